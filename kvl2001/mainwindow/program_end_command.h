#pragma once
// The program end: track power off, the save question, the end dialog
// frmEnde, the closing trace lines and the end of the process. Also the
// main window's close box.

#include <cstdint>

namespace kvl {

// File menu item 9.
void Programm_Ende();
// The close box: the program end; Cancel 1 keeps the window open.
void frmKVL_QueryUnload(int16_t& Cancel, int16_t UnloadMode);

void frmEnde_Load();
// Buttons 0 normal end, 1 end with check point, 2 save and end, 3 cancel.
void frmEnde_sevEnde_Click(int Index);

// Connects the end dialog's events and the main window's close box.
void Ende_Verbinden();

} // namespace kvl
