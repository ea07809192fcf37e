#pragma once
// The start-mode question (frmLaDat) that follows the choice of a layout
// file: its handlers and the call that shows it modally.

#include <cstdint>

namespace kvl {

void frmLaDat_Load();
void frmLaDat_sevOK_Click();
// Enter clicks the button, Space is the button's own; any other key beeps.
void frmLaDat_sevOK_KeyDown(int16_t& KeyCode, int16_t& Shift);
// Key preview of the window: F1 opens its help page.
void frmLaDat_KeyDown(int16_t& KeyCode, int16_t& Shift);

// Loads the window, shows it modally and leaves the chosen letter in
// Startmodus.
void Startmodus_Fragen();

// Connects the window's events to the handlers (again after resetForms()).
void LaDat_Verbinden();

} // namespace kvl
