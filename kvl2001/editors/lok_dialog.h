#pragma once
// The loco editor frmLok: one loco at a time, chosen by its number; choosing
// another number stores the loco shown and loads the next. OK stores the loco
// shown and refreshes the operating panel and the loco bar; Cancel, or any
// unload without OK, puts back what the window stored while it was open.

#include <cstdint>
#include <functional>

class QWidget;

namespace kvl {

// The openers' routine (registered as "frmLok"): modal unloads a window
// left open and waits until it closes; modeless shows it beside the panel.
void Lok_Zeigen(bool modal);
// The view made when the window is shown without waiting (none: headless).
void Lok_Ansicht_Setzen(std::function<QWidget*()> fabrik);
// A run-state reset closes an open window and keeps the renewed tables.
void Lok_Laufzustand_Ruecksetzen();

// Record transfer and checks.
void Lokwerte_Ein(int16_t n);
void Lokwerte_Aus(int16_t n);
void Pruef_StndGS(int16_t k);

// Window events (the view and the tests call them as the user would).
void frmLok_Load();
void frmLok_Activate();
void frmLok_Unload();
void vsbLokNr_Change();
void txtLokNr_Change();
void vsbLEinst_Change(int Index);
void vsbStndGS_Change(int Index);
void picFunkt_Click(int Index);
void lbxFunkt_Click();
void optFkt_ps_Click(int Index);
void txtLokKBez_Change();
void txtLokBez_Change();
void txtLDatei_Change();
void sevLBild_Click();
void chkLokUeb_Click(int Index);
void sevLok_OK_Click();
void sevLok_Abr_Click();

} // namespace kvl
