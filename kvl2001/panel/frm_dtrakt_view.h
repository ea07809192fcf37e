#pragma once
// The view of the double-traction dialog (a number field that gets the focus is checked again): real widgets for every control of its state.

#include "kvl2001/editors/dialog_view.h"

namespace kvl {

class FrmDTrakt;

class FrmDTraktView : public DialogAnsicht {
public:
    explicit FrmDTraktView(FrmDTrakt& form, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace kvl
