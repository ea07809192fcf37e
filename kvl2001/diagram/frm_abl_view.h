#pragma once
// The view of the track-diagram window: built once from frmAbl's state and
// bound to it. The start logo and wait labels are measured in twips, the
// controls inside the diagram picture in pixels.

#include "platform/ui/control_binder.h"

#include <QLabel>
#include <QWidget>

namespace kvl {

class FrmAbl;

class FrmAblView : public QWidget {
public:
    explicit FrmAblView(FrmAbl& form, QWidget* parent = nullptr);
    ~FrmAblView() override;

    QWidget* diagramPicture() const { return picGlBild_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    FrmAbl& form_;
    QLabel* fplMsg_ = nullptr;
    QLabel* sonderf_ = nullptr;
    vb::ControlBinder binder_;
    QWidget* picGlBild_ = nullptr;
    int formListener_ = 0;
};

} // namespace kvl
