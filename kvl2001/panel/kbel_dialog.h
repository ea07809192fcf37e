#pragma once
// The contact occupation dialog frmKBel: occupies a contact with a loco or
// frees it by hand, in the contact record, the feedback image and the
// diagram; under contact control the occupation is filed as a contact event.

#include <cstdint>

namespace kvl {

// Connects the dialog's events (once per set of windows).
void frmKBel_Verbinden();
// Loads the dialog when needed and shows it without waiting; the contact
// field shows Akt_KontNr (locked) or is empty for 0.
void frmKBel_Zeigen();

void frmKBel_Form_Load();
void frmKBel_Form_Activate();
void frmKBel_Form_Paint();
void frmKBel_txtKonNr_Change();
void frmKBel_txtKLokNr_Change();
void frmKBel_sevKOK_Click();
void frmKBel_sevKCanc_Click();

} // namespace kvl
