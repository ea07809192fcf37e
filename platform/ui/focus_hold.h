#pragma once
// A control the program disables while it has the keyboard focus keeps the
// focus to itself, as on the system the programs come from: no other control
// takes it by itself. Qt hands it on to the next control of the tab order,
// which then took a Return or Space meant for the disabled one (the
// converter's START, disabled while its file dialogs run, left the focus on
// "Abbruch", and the next Return ended the program). Here the window holds
// the focus meanwhile, so keys press no control, and the control has it
// again when it is enabled, unless the focus has gone elsewhere since (the
// user's click or Tab, or the program's own SetFocus). A window with a rule
// of its own for a focus taken from its control (KVL2001's run gives it to
// the diagram) places it instead, as the focus leaves the control.
// Where the control stays disabled and the program meanwhile enables
// another command button of the window (or enables one that is enabled
// already), the first such button takes the keys once the program's step
// is done: after the converter's run START stays disabled and ENDE, whose
// Return ends the program, has them.

class QWidget;

namespace vb {

// Enables or disables the widget, holding its focus as above.
void setEnabledHoldingFocus(QWidget* w, bool enabled);

// The program enabled the widget, which was enabled already: a command
// button among them takes the keys its window holds, as above.
void offerHeldFocus(QWidget* w);

} // namespace vb
