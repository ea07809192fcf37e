#pragma once
// The view of the decoder programming window: real widgets for every
// control of frmLoDec; a main-row scroll bar taking the focus runs the
// window's focus rule before the user's first change with it.

#include "kvl2001/editors/dialog_view.h"

namespace kvl {

class FrmLoDec;

class FrmLoDecView : public DialogAnsicht {
public:
    explicit FrmLoDecView(FrmLoDec& form, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FrmLoDec& f_;
};

} // namespace kvl
