#pragma once
// The XpressNet information window on its state object; closed by the
// window system it acts as its button.

#include "kvl2001/editors/dialog_view.h"
#include "kvl2001/forms/frm_lenz_inf.h"

namespace kvl {

class FrmLenzInfView : public DialogAnsicht {
public:
    explicit FrmLenzInfView(FrmLenzInf& f, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace kvl
