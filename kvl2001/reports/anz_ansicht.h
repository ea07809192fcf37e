#pragma once
// The Qt view of the operating-data view window: page buttons, the twelve
// grids, the slot selector, title, lines and buttons, bound to frmAnz.
// A sizable window that keeps its state's size (twips) in step.

#include "platform/ui/control_binder.h"

#include <QWidget>

namespace kvl {

class FrmAnz;

class AnzAnsicht : public QWidget {
public:
    explicit AnzAnsicht(FrmAnz& form, QWidget* parent = nullptr);
    ~AnzAnsicht() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void groesseZeigen();

    FrmAnz& form_;
    vb::ControlBinder binder_;
    int listener_ = 0;
    bool eigeneGroesse_ = false;
};

} // namespace kvl
