#pragma once
// What the run-mode dialogs share: F1 and closing the help, placing them in
// the middle of the screen, and the views of those shown without waiting
// (the program sets a factory per window; a dialog made without one, in
// tests, runs headless; a view made before is closed when the window is
// loaded again).

#include <QString>

#include <functional>

class QWidget;

namespace kvl {

class FormState;

// F1 shows the dialog's help; unloading it closes the help.
void Laufdialog_Grundlagen(FormState& fenster);
// Places the dialog in the middle of the screen.
void Laufdialog_Zentrieren(FormState& fenster);

void Ansicht_Fabrik_Setzen(const QString& fenster, std::function<QWidget*()> fabrik);
// Makes the window's view afresh (nothing without a factory).
void Ansicht_Oeffnen(const QString& fenster);

} // namespace kvl
