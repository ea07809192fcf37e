#pragma once
// The converter's window on screen: widgets built once from the state of
// frmConv and bound to it; clicks go to the handlers through the controls.

#include "platform/ui/control_binder.h"

#include <QMainWindow>

namespace kvlconv {

struct FrmConv;

class ConvView : public QMainWindow {
public:
    explicit ConvView(FrmConv& form);
    ~ConvView() override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void placeAsState();
    void reportFrame();
    FrmConv& form_;
    vb::ControlBinder binder_;
    int listener_ = 0;
};

} // namespace kvlconv
