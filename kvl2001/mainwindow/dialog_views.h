#pragma once
// The views of the main window's small dialogs (start mode, end, program
// information): a window built from the state's controls and bound to
// them, hidden again when its state hides.

#include <QString>
#include <QWidget>

#include <memory>

namespace kvl {

// The view of frmLaDat, frmEnde or frmInfo; nullptr for another name.
std::unique_ptr<QWidget> Dialog_View(const QString& name);

} // namespace kvl
