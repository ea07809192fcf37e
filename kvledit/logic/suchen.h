#pragma once
// Search, replace and the about box.

#include <QString>
#include <cstdint>

namespace kvledit {

struct Fenster;
struct Fenster_Satz;

void Text_Suchen(const QString& text, int16_t& zeile, int16_t& pos);
// The windows' Load: caption and place; shown again after their close
// button unloaded them, they are loaded anew.
void KVLEdit_Such_Load();
void KVLEdit_ZErs_Load();
void KVLEdit_Such_Zeigen();
void KVLEdit_ZErs_Zeigen();
void Such_sevCmdBef_Click(int index);
// Closes the search or the replace window: its close button and the
// program's end unload it (the window system's close is refused, the window
// having no control box), so that the next show loads it anew with empty
// text boxes.
void Suchfenster_Schliessen(Fenster& fenster);
void ZErs_sevCmdBef_Click(int index);
void KVLEdit_Info_Load();
void KVLEdit_Info_Activate();
void Suchfenster_Verbinden(Fenster_Satz& w);

} // namespace kvledit
