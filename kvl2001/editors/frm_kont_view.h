#pragma once
// The view of the contact dialog: real widgets for every control of
// frmKont, placed by their twips and bound to the state.

#include "kvl2001/editors/dialog_view.h"

namespace kvl {

class FrmKont;
class KontSeite;

class FrmKontView : public DialogAnsicht {
public:
    explicit FrmKontView(FrmKont& form, QWidget* parent = nullptr);

private:
    void seite(KontSeite& s);
};

} // namespace kvl
