#pragma once
// Globals that belong to the main window: its start-up, layout, tool-tip and
// printer marks. One instance, reached through HF(); resetForms() renews it.

#include <QString>
#include <cstdint>

namespace kvl {

struct FrmKVL_Daten {
    // The command line without leading and trailing blanks ("" without one).
    QString Startparameter;
    // -1 once the palette was widened for a wide window (once per run).
    int16_t Palette_Breit = 0;
    // The file of the next schedule load was picked in the recent list.
    int16_t Fpl_AusListe = 0;
    // -1 once a menu command was used.
    int16_t Menue_Benutzt = 0;
    // The help grid is drawn (a full redraw removes it).
    int16_t Gitter_Ein = 0;
    // The default printer's font at start-up, given back at the end; only
    // kept when a printer exists.
    bool Drucker_Gemerkt = false;
    QString Drucker_Font;
    float Drucker_FontSize = 0.0f;
};

FrmKVL_Daten& HF();

// The re-initialisation's share of these: the marks of the run (help grid,
// schedule picked from the list). The command line, the palette widening, the
// menu-used mark and the printer font belong to the program run and stay.
void HF_Laufzustand_Ruecksetzen();

} // namespace kvl
