#pragma once
// The route dialog frmFSt: a route is defined by picks on the diagram (start
// symbol, end symbol, then its elements) into the edit buffer FSt_Kopf(0) and
// FSt_Elemente(., 0), and stored, dropped or deleted by the dialog's buttons.

#include "kvl2001/forms/frm_fst.h"

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace kvl {

// What the route editor keeps beyond the controls and the diagram's pick
// globals (FSt_StartSymNr is ED().FSt_SymNr, FSt_NurAnzeige is
// ED().FSt_OhneWahl, Such_OK is ED().Such_Gewaehlt).
struct FSt_Editor_Daten {
    int16_t FSt_ElAnzahl = 0;    // element count of the route last loaded
    int16_t FSt_Vorhanden = 0;   // -1 once a route was stored
};
FSt_Editor_Daten& FSD();

// Shows the dialog (pick, right click, hover): loads it when it is closed,
// brings it to the front and runs its activation.
void FSt_Zeigen();
// The view made when the dialog is loaded (none: the dialog runs headless).
void FSt_Ansicht_Setzen(std::function<QWidget*()> fabrik);

// Edit buffer.
void FStNr_holen();
void FStNr_zurueck();
void FstNr_neu();
void FStNr_loesch();

// Element display.
void Anz_Inf(QString& Teil, int16_t& ElNr);
void GrsT_Darst(int16_t& Art);

// Step machine.
void FST_Def(int16_t& Nr, int16_t& Art, int16_t& Ergebnis);

// Window and fields.
void frmFSt_Load();
void frmFSt_Activate();
void frmFSt_KeyDown(int16_t& KeyCode, int16_t& Shift);
void frmFSt_txtFStNr_Change();
void frmFSt_vsbFSTNr_Change();
void frmFSt_vsbSchNr_Change();
void frmFSt_txtMagNr_Change();
void frmFSt_lstStel_Click();
void frmFSt_txtWZeit_Change();
void frmFSt_chkGrst_s_Click();
void frmFSt_txbBem_Change();

// Buttons.
void frmFSt_sevFAcc_Click();
void frmFSt_sevFOK_Click();
void frmFSt_sevFCanc_Click();
void frmFSt_sevLoesch_Click();

// Text helpers shared by the parts of the dialog: a number with a leading
// blank unless negative, and a position (table units / 4) as "X,Y".
QString FSt_Vorzeichen(long long n);
QString FSt_Position(int32_t X, int32_t Y);

// A run-state reset (layout opened or new) closes an open dialog as Cancel.
void FSt_Laufzustand_Ruecksetzen();

} // namespace kvl
