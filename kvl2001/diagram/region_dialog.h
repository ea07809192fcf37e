#pragma once
// The region tool's choice dialog frmDialog: each of its four buttons stores
// its index in ED().Bereich_Aktion and closes it.

#include <cstdint>

namespace kvl {

void frmDialog_Load();
void frmDialog_sevAkt_Click(int Index);
void frmDialog_KeyDown(int16_t& KeyCode, int16_t& Shift);

// Connects the dialog's events to the handlers above.
void frmDialog_Verbinden();

// Shows the dialog modally and returns the choice; a close other than by a
// button leaves 0 (cancel).
int16_t Bereich_Dialog();

} // namespace kvl
