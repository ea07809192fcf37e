#pragma once
// Globals that belong to the main window: its start-up, layout, tool-tip and
// printer marks. One instance, reached through HF(); resetForms() renews it.

#include <QString>
#include <cstdint>

namespace kvl {

struct FrmKVL_Daten {
    // The command line without leading and trailing blanks ("" without one).
    QString Startparameter;
    // -1 while a check-point start leaves the schedule start for the event
    // loop, once the main window is shown.
    int16_t Fpl_Nach_Start = 0;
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

    // ---- Run commands ----
    // -1 after the run menu's stop until the next continue.
    int16_t Ablauf_Gestoppt = 0;
    // -1 while a check-point restart waits for the P50X start to send the
    // stored accessory positions.
    int16_t Magn_Update_Offen = 0;
    // The loco function panel of the diagram window is shown.
    int16_t FktPult_Offen = 0;
    // -1 while the P50X station's system data wait to be asked for.
    int16_t IB_Wartet = 0;
    // Answer of the end dialog: 6 end, 7 cancelled.
    int16_t Ende_Antwort = 7;

    // The information window / the loco editor is open without waiting.
    int16_t Info_Offen = 0;
    int16_t Lok_Offen = 0;
    // -1 once the printout window was opened.
    int16_t Druck_Geoeffnet = 0;

    // The check-point step under way ("Einlesen", "Update", "Ausgabe"), for
    // its error report.
    QString Chkp_Vorgang;

    // ---- Keyboard commands ----
    int16_t Taste_Aktiv = 0;     // -1 while a key is handled
    int16_t Halt_Taste = 0;      // the halt key (F8, Space) that came meanwhile, run after it
    int16_t Strg_Taste = 0;      // 17 after Ctrl alone: the next F4, F6..F12 count as Ctrl
    bool Strg_Allein = false;    // Ctrl held since its press at a run window, nothing else pressed
    int16_t Ziffer_Zahl = 0;     // digits of a loco number typed so far
    int16_t Ziffer_1 = 0;
    int16_t Ziffer_2 = 0;
    int16_t Ziffer_3 = 0;
    int16_t KTest_Datei = 0;     // -1 once the contact-test file was created in this run

    // Source of the next load: "M" recent-file menu, "C" command line, " " ask.
    QString Ladequelle = QStringLiteral(" ");

    // ---- Schedule loading ----
    int16_t Fpl_Platz = 0;       // slot of the next schedule load, 0 cancelled
    int16_t Fpl_Taste = 0;       // the schedule file is preset by F11 or F12
};

FrmKVL_Daten& HF();

// The re-initialisation's share of these: the marks of the run (help grid,
// schedule picked from the list). The command line, the palette widening, the
// menu-used mark and the printer font belong to the program run and stay.
void HF_Laufzustand_Ruecksetzen();

} // namespace kvl
