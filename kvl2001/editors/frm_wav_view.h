#pragma once
// The view of the sound dialog: real widgets for every control of frmWav.

#include "kvl2001/editors/dialog_view.h"

namespace kvl {

class FrmWav;

class FrmWavView : public DialogAnsicht {
public:
    explicit FrmWavView(FrmWav& form, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kvl
