#pragma once
// The views of the two schedule dialogs on their state objects: the slot
// question (no close box) and the start/stop dialog, whose close box and
// keys go to its own handlers first.

#include "kvl2001/editors/dialog_view.h"
#include "kvl2001/forms/frm_fpl.h"
#include "kvl2001/forms/frm_fpl_st.h"

namespace kvl {

class FrmFplView : public DialogAnsicht {
public:
    explicit FrmFplView(FrmFpl& f, QWidget* parent = nullptr);
};

class FrmFPLStView : public DialogAnsicht {
public:
    explicit FrmFPLStView(FrmFPL_St& f, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

} // namespace kvl
