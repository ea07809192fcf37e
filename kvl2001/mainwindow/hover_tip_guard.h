#pragma once
// The hover tip belongs to the pointer on the diagram: it goes when the
// pointer leaves the diagram picture and when a menu or another window
// opens (the tick that brings a waiting editor back excepted).

#include <QObject>

class QWidget;

namespace kvl {

class HoverTipGuard : public QObject {
public:
    // diagram: the widget of frmAbl.picGlBild; mainWindow: the window whose
    // own showing hides nothing.
    HoverTipGuard(QWidget* diagram, QWidget* mainWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* diagram_;
    QWidget* mainWindow_;
};

} // namespace kvl
