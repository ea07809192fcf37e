#pragma once
// The contact-test dialog frmTKo and its dump on channel 12 (KVLKTEST.DAT in
// the user data folder, opened by Ctrl+F12): the feedback images and every
// contact, then the contact that did not switch, which is freed, and its
// state after the correction.

namespace kvl {

inline constexpr int KTest_Kanal = 12;

// Loads the dialog afresh (which writes the dump) and shows it modally.
void frmTKo_Zeigen();

void frmTKo_Form_Load();
// Writes parts 1 and 2 of the dump and the start of part 3 while the test is
// switched on and the run panel is shown.
void frmTKo_TestKont_Fe();
void frmTKo_sevOK_Click();

} // namespace kvl
