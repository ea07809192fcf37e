#pragma once
// The layout-wide run buttons: NOTHALT (all locos stop, power stays on),
// NOTAUS (power off, the emergency window takes over), GO and the
// automatic mode of the contacts.

#include <cstdint>

namespace kvl {

void frmKVL_picNothalt_Click();
void frmKVL_picFrei_Click();
void frmKVL_picNotaus_Click();
void frmKVL_picAutomatik_Click();

// The emergency stop on the main window: the emergency-off picture, the main
// window disabled, "NOTAUS" in the run message line and the hint label.
void Notaus_Anzeigen();

} // namespace kvl
