#pragma once
// Search, replace and the about box.

#include <QString>
#include <cstdint>

namespace kvledit {

struct Fenster_Satz;

void Text_Suchen(const QString& text, int16_t& zeile, int16_t& pos);
// The windows' Load (caption and place) and Activate (texts of the current
// language, help page 110), run by their lifecycle: a window closed by its
// close button is unloaded, and shown again it is loaded anew.
void KVLEdit_Such_Load();
void KVLEdit_Such_Activate();
void KVLEdit_ZErs_Load();
void KVLEdit_ZErs_Activate();
void KVLEdit_Such_Zeigen();
void KVLEdit_ZErs_Zeigen();
void Such_sevCmdBef_Click(int index);
void ZErs_sevCmdBef_Click(int index);
void KVLEdit_Info_Load();
void KVLEdit_Info_Activate();
// The buttons' clicks and the three windows' Load, Activate and unload
// events (their QueryUnload closes the help window).
void Suchfenster_Verbinden(Fenster_Satz& w);

} // namespace kvledit
