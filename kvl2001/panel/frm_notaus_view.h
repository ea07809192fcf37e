#pragma once
// The view of the emergency-stop window: red, without close box, its texts,
// the GO button and the poll timer; it sees every key first (KeyPreview) and
// goes when its state is hidden.

#include "platform/ui/control_binder.h"

#include <QWidget>

namespace kvl {

class FrmNotaus;

class FrmNotausView : public QWidget {
public:
    explicit FrmNotausView(FrmNotaus& form);
    ~FrmNotausView() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    FrmNotaus& form_;
    vb::ControlBinder binder_;
    int listener_ = 0;
};

} // namespace kvl
