#pragma once
// KVLEdit_Glob: the editor's module state, alive for the whole process and
// read and written directly by all its windows. One instance, reached
// through Glob(); tests start each case from a fresh one (Glob_Neu).

#include "platform/vb_table.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace kvledit {

inline constexpr int16_t Max_Zeilen = 9999;
inline constexpr int Befehl_Leer = 28; // row of the blank: no valid command

struct KVLEdit_Glob {
    // Start-up and window state.
    QString Prog_Pfad;
    QString EdSprache = QStringLiteral("D");
    QString Version_Text;
    int32_t Win_Version = 0;
    QString Zeilenwechsel;
    int16_t EdHilfeID = 1;
    int16_t Neu_Init = 0;
    int16_t Init_Laeuft = 0;
    int16_t Load_Laeuft = 0;
    int16_t Fenster_Hoehe = 0;
    int16_t Fenster_Breite = 0;
    int16_t Fokus_Merker = 0;
    int16_t Akt_Befehl = 0;
    int16_t Befehl_Auswahl = 0;
    // The help file of the current language (program folder and name); the
    // application's help file follows the language switch.
    QString EdHilfe_Pfad;
    QString App_HelpFile;

    // File state.
    int16_t EdGeaendert = 0;
    int16_t EdAntwort = 9;
    int16_t Dialog_Abbruch = 0;
    int16_t Ohne_Dialog = 0;
    QString Datei_Pfad;
    QString Datei_Name;

    // The command table: rows 0..28, columns 0..7.
    vb::Table<QString, 2> Befehl_Tab{28, 7};

    // The lines of the schedule, one per grid row.
    vb::Table<QString> Zeilen_Tab{100};
    int16_t Zeilen_Anzahl = 99;
    // Code and fields 1..5 of a split line, elements 1..6.
    std::array<QString, 8> Zeilen_Teile;
    // Explanation pieces: 1 the code, 2..7 fields 1..6.
    std::array<QString, 8> Zeilen_Erklaerung;

    // Search and replace.
    int16_t Such_Zeile = 0;
    int16_t Such_Pos = 0;

    // Set when the end command has ended the program.
    bool Programm_Beendet = false;
};

KVLEdit_Glob& Glob();
// A fresh module state (program start, and each test).
void Glob_Neu();

// The joined explanation pieces 1..n.
QString Erklaerung_bis(int n);

} // namespace kvledit
