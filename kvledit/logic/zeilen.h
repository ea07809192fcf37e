#pragma once
// The line table Zeilen_Tab and the grid grdFahrpl that mirrors it: growth,
// inserting and deleting rows, typing into the grid and cursor moves.

#include <cstdint>

namespace kvledit {

// 99 empty rows, numbered; used at first start, by New and before Open.
void Tabelle_Leeren();
// Grows table and grid by n rows (asks from 100 rows on).
void Tab_Erweitern(const int16_t& n);
// The captions of the row buttons for row n, in the current language.
void Knopf_Beschriftungen(int n);
// The row-number field in red when the table entry differs from the grid
// cell of the current row, else in the normal text colour.
void Zeilennummer_Faerben(int tabellenZeile);

void cmdEinf_leerZ_Click();
void cmdLoe_Zei_Click();
void grdFahrpl_KeyPress(int& KeyAscii);
void grdFahrpl_RowColChange();

// The grid row shows table entry r.
void Zeile_Zeigen(int r);

} // namespace kvledit
