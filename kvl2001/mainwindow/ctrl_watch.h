#pragma once
// Watches every key the program gets, whichever window or shortcut takes it,
// and tells the Ctrl mark of the keyboard commands what the user did
// between a press of Ctrl and its release (ctrl_mark.h). One per program,
// living as long as the main window's view.

#include <QObject>

namespace kvl {

class StrgWache : public QObject {
public:
    explicit StrgWache(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace kvl
