#pragma once
// The view of the splash window: a small fixed window, centred, with the two
// wait labels.

#include "platform/ui/control_binder.h"

#include <QWidget>

namespace kvl {

class FrmStart;

class FrmStartView : public QWidget {
public:
    explicit FrmStartView(FrmStart& form);
    ~FrmStartView() override;

private:
    void showAsState();
    FrmStart& form_;
    vb::ControlBinder binder_;
    int listener_ = 0;
};

} // namespace kvl
