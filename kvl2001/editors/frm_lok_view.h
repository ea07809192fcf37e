#pragma once
// The view of the loco editor: real widgets for every control of frmLok.
// Returning to the window from another window of the program activates it
// again (the loco shown is loaded afresh); closing it by the window system
// acts as Cancel.

#include "kvl2001/editors/dialog_view.h"

namespace kvl {

class FrmLok;

class FrmLokView : public DialogAnsicht {
public:
    explicit FrmLokView(FrmLok& form, QWidget* parent = nullptr);
    ~FrmLokView() override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool verlassen_ = false;
    int listener_ = 0;
};

} // namespace kvl
