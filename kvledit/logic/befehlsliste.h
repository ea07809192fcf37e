#pragma once
// The command-list window KVLEdit_FPL and the layout of the edit row per
// command: masks, lengths, widths, help texts and explanation piece.

#include <QString>

namespace kvledit {

void Befehlsliste_Fuellen();
void lstBefehle_Click();
// Sets the list's current row; a real change runs lstBefehle_Click, as the
// user's choice does. A row the list does not have selects none (-1).
void Liste_Waehlen(int index);
void Felder_Zeigen(int befehl);

void KVLEdit_FPL_Load();
void KVLEdit_FPL_Activate();
void KVLEdit_FPL_Resize();
// The list box fitted to the window's outer size, as its resize fits it
// (also when the window's frame is reported later).
void Befehlsliste_Einpassen();
void KVLEdit_FPL_QueryUnload();

// The help texts of fields 1..5 of a command (columns 2..6 of Befehl_Tab)
// in the current language.
void Hilfetexte_Setzen(int befehl);

// Lays the edit row out from left to right, 3 pixels apart.
void Felder_Anordnen();

} // namespace kvledit
