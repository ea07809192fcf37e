#pragma once
// The decoder programming window frmLoDec: the CV rows and the single-CV
// panel, the speed table and the CV29 options, the decoder identification,
// the read and program runs and the decoder files. Handlers are named after
// the window's controls and run when their control changes, whoever changes
// it; tests call them headless.

#include <QString>

#include <cstdint>

namespace kvl {

// The options menu's call: a fresh window, loaded and shown modally.
void LoDec_Zeigen();
// A fresh state with its handlers connected, then the window's load.
void frmLoDec_Laden();

// ---- Window, main rows, single-CV panel ------------------------------------
void frmLoDec_Form_Load();
void frmLoDec_Form_KeyDown(int16_t& KeyCode, int16_t& Shift);
void frmLoDec_Form_MouseDown(int16_t Button);
void frmLoDec_Form_QueryUnload();
// Shows the value of CV CVNr where it belongs; nothing while no answer came.
void frmLoDec_Anz_CVs(int16_t& CVNr);
void frmLoDec_vscEWert_Change(int16_t Index);
void frmLoDec_vscEWert_GotFocus(int16_t Index);
void frmLoDec_txbEWert_Change(int16_t Index);
void frmLoDec_txbCV_AWert_Change();
void frmLoDec_vscAusl_Change();
void frmLoDec_vscProgr_Change();
// The single-CV panel selects CV n (its rule runs also when it stood there).
void Einzel_CV_Waehlen(int n);
// The maker line of lblBem(1): maker code and version.
QString Hersteller_Zeile(int Hersteller, int Version);

// ---- Speed table and CV29 ---------------------------------------------------
void Kennl_Balken(int16_t i, int16_t w);
void frmLoDec_vscEprom_Change(int16_t Index);
void frmLoDec_sevoptCV67_Click(int16_t Index);
void CV29_Bilden();
// Pair 1 to 5 (optCV29_1 .. optCV29_5), option 0 or 1.
void frmLoDec_optCV29_Click(int Paar, int16_t Index);
// The option pairs take the bits of a CV29 value (bit 5, 4, 2, 1, 0).
void CV29_Optionen_Setzen(int Wert);
// Chooses an option of a pair unless it is chosen already.
void CV29_Option_Waehlen(int Paar, int Index);

// ---- Identification ----------------------------------------------------------
void Init_CV();
void Test_Eprom();
void Test_Dec_Typ();

// ---- Runs and files ------------------------------------------------------------
void frmLoDec_sevEprom_Click(int16_t Index);
void frmLoDec_sevInout_Click(int16_t Index);

// The reset of a re-initialisation.
void LoDec_Laufzustand_Ruecksetzen();

} // namespace kvl
