#pragma once
// What every definition dialog does alike: the keys on its buttons, F1 with
// the form's key preview, moving the dialog with a mouse button on its free
// area, option buttons that exclude one another, and handlers that run when
// a control changes, whoever changed it.

#include "kvl2001/forms/form_state.h"
#include "platform/control_state.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kvl {

inline constexpr int16_t vbKeyReturn = 13;
inline constexpr int16_t vbKeySpace = 32;

// A character typed while a button has the focus: Enter clicks it and is
// used up (KeyAscii 0), Space is left to the button, any other character
// beeps.
void Knopf_Taste(vb::Control& knopf, int16_t& KeyAscii);
// The character code a key gives (its KeyPress), 0 for keys that type none
// (shift, arrows, function keys). Letters give their upper-case code.
int16_t Taste_Zeichen(int16_t KeyCode);
// Connects Knopf_Taste to the keys of the button.
void Knopf_Tasten_Verbinden(vb::Control& knopf);

// The form's key preview: F1 opens the help page of HilfeID, or of the
// form's own help context while HilfeID is below 2; other keys pass.
void Dialog_Taste(const FormState& form, int16_t& KeyCode);

// A mouse button on the free area moves the dialog by 200 twips: the left
// button up, any other down. The dialog stays on the screen, so a window
// without a close box cannot be pushed out of reach.
void Dialog_Verschieben(FormState& form, int16_t Button);

// Runs the handler whenever the property of the control changes (a text,
// a check value, a list index, a scroll value), nested in whatever changed it.
void Bei_Aenderung(vb::Control& c, vb::Prop p, std::function<void()> handler);
inline void Bei_Text(vb::Control& c, std::function<void()> h) { Bei_Aenderung(c, vb::Prop::Caption, std::move(h)); }
inline void Bei_Wert(vb::Control& c, std::function<void()> h) { Bei_Aenderung(c, vb::Prop::Value, std::move(h)); }
// A list's click: runs when an entry becomes selected, not when the
// selection is cleared.
void Bei_Auswahl(vb::Control& liste, std::function<void()> handler);

// Option buttons of one group: a click selects the one clicked, clears the
// others and runs its handler with the position in the group.
void Optionen_Verbinden(const std::vector<vb::Control*>& gruppe, std::function<void(int)> handler = {});
// Selecting an option from code runs its click, also when it is selected
// already (the handlers rely on that, e.g. the speed range of a loco line).
void Option_Waehlen(vb::Control& option);

// The value of a number text: the number it begins with, rounded half to
// even, held in 16 bits (texts beyond that range give the nearest bound).
int16_t Zahl(const QString& text);

// A number as the boxes show it: decimal digits, a minus sign when negative.
QString Zahl_Text(long long n);

} // namespace kvl

namespace kvl {

// Gives the focus to a control: the view of the dialog moves it there.
// The last control asked for is kept, so handlers can be followed headless.
void Fokus_Setzen(vb::Control& c);
vb::Control* Fokus_Letzter();
void Fokus_Vergessen();
// The view that moves the focus (one at a time: the dialog in front).
void Fokus_Ziel_Setzen(std::function<void(vb::Control&)> ziel);

} // namespace kvl
