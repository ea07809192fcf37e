#pragma once
// The operating-data view frmAnz: the page buttons, the grid frame every
// topic's page plugs into (Anz_Fuellen, Anz_Kopf, Zelle_Fett), resizing,
// Refresh, Close, help and keys.

#include <cstdint>
#include <functional>

class QWidget;

namespace vb { class Grid; }

namespace kvl {

// Fills the grid of page Seite from the tables; a page above 11 fills nothing.
void Anz_Fuellen(int16_t& Seite);
// Lays out all grids and writes their column captions in the current language.
void Anz_Kopf();
// Makes column Spalte of the current row of grid Seite current, bold and black.
void Zelle_Fett(int16_t Seite, int16_t& Spalte);
// The step to the next row of a filling page: the grid grows when the current
// row is its last, so a page never runs out of rows.
void Anz_Naechste_Zeile(vb::Grid& grid);

void frmAnz_Load();
void frmAnz_Activate();
void frmAnz_Resize();
void frmAnz_Click();
void frmAnz_KeyDown(int16_t& KeyCode);
void frmAnz_QueryUnload();
void picAnzTyp_Click(int Index);
void sevBOK_Click(int Index);
void sevBOK_KeyPress(int Index, int16_t& KeyAscii);

// Shows the view (the menu, the tool-bar button): loads it when it is closed,
// brings it to the front and runs its activation.
void Anz_Zeigen();
// The view made when the window is loaded (none: the window runs headless).
void Anz_Ansicht_Setzen(std::function<QWidget*()> fabrik);

} // namespace kvl
