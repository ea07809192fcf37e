#pragma once
// Field entry: the change handling of the edit row (Test_Eingabe), the
// long-text boxes, and what happens when a field gets the focus.

#include "platform/control_state.h"

#include <QString>
#include <cstdint>

namespace kvledit {

struct Fenster_Satz;

void Test_Eingabe(int16_t& Feld);
void txbTxt2_Change();
void txbTxt3_Change();
// GotFocus of any control of the editor's windows.
void GotFocus(vb::Control& control);
// The hint of field k for command c; mit_eingeben adds the "eingeben." line.
QString Hinweis(int k, int c, bool mit_eingeben);

// Connects the controls' events to their handlers (once per window set).
void Ereignisse_Verbinden(Fenster_Satz& w);

} // namespace kvledit
