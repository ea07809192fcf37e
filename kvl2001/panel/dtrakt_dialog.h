#pragma once
// The double-traction dialog frmDTrakt: couples two standing locos or
// dissolves their coupling, in both loco records and, on XpressNet
// stations, with the station's own double-header command.

#include <QString>

#include <cstdint>

namespace kvl {

void frmDTrakt_Verbinden();
// Loads the dialog and shows it modally through the UI port.
void frmDTrakt_Zeigen();

void frmDTrakt_Form_Load();
// The number check of field 1 or 2, on every change and on getting the focus.
void frmDTrakt_txtLNr_Change(int Feld);
void frmDTrakt_optDTr_Click(int Index);
void frmDTrakt_sevDTrOK_Click();
void frmDTrakt_sevDTrCanc_Click();

// The last texts of the two fields that reached the speed check; they fill
// the fields at the next opening. Reset with the run state.
QString& DTr_Text(int Feld);
void DTrakt_Laufzustand_Ruecksetzen();

} // namespace kvl
