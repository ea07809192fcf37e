#pragma once
// The schedule engine's own run state: the slot and line being executed, the
// display text of the visit, the condition chain, the trace's indent and the
// message panel's owner. One instance, reached through FL();
// Fpl_Laufzustand_Ruecksetzen() gives the re-initialisation (and every test)
// a clean start. The slot tables themselves live in the core's G().

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace kvl {

// Highest slot count the settings allow; per-slot arrays of this struct use it.
inline constexpr int FplSlotGrenze = 9;

// Where an N line loads from, kept apart from its display text so a language
// switch or a second run of the line still finds file and label.
struct FplLadeZiel {
    QString Datei;
    QString Marke;
};

struct FplLauf {
    int16_t Fpl_AktNr = 0;
    // Element 0: line compiled or executed; element 1: -1 while the
    // interpreter runs.
    std::array<int16_t, 2> Fpl_AktZeile {0, 0};
    QString Fpl_AnzText;
    float Fpl_TraceStart = 0.0f;

    // Condition chains.
    int16_t Fpl_BedAkku = 0;
    int16_t Fpl_BedVerkn = 0;
    int16_t Fpl_BedWeiter = 0;
    int16_t Fpl_BedKontakt = 0;
    int16_t Fpl_WarteKontakt = 0;
    // The contact left by the last K or F of each slot, for "H, ?".
    std::array<int16_t, FplSlotGrenze + 1> Fpl_LetzterKontakt {};
    float Kont_PruefZeit = 0.0f;
    // Per contact: a condition saw it occupied (-1).
    std::vector<int16_t> Belegt_Gesehen;

    // The slot the loader fills (the slot dialog's choice).
    int16_t Fpl_LadeNr = 0;

    // Display-and-trace step: the next record is indented; a forced line
    // is showing in the run-message line.
    bool Einzug = false;
    bool ErzwungenZeigt = false;
    // The line the current trace record names.
    int16_t TraceZeile = 0;

    // The 6050 family's feedback reading was set up for the schedules (-1).
    int16_t RM_Abfrage_Ein = 0;

    // The slot that showed the message panel (0 none).
    int16_t MeldungSlot = 0;

    // The loop: passes since events last ran; visits in a row that left
    // their slot on its line (as many as slots run: a whole round waited);
    // an error answer ended the call.
    int Durchlauf = 0;
    int WartendeBesuche = 0;
    bool Abgebrochen = false;

    // N lines by line index.
    QHash<int, FplLadeZiel> LadeZiele;

    // The event pump: lets pending window events run once; and the wait of
    // an idle loop: blocks in the event loop until an event came or the
    // seconds are up (a manual clock moves on by them).
    std::function<void()> Pumpe;
    std::function<void(float)> Warten;

    // The random generator of I: uniform in [0, 1), reseeded from the time
    // of day before each draw. Tests install their own.
    std::function<double()> Zufall;
};

FplLauf& FL();
void Fpl_Laufzustand_Ruecksetzen();

// The occupied-seen mark of contact n (grows with the table).
int16_t& Belegt_Gesehen(int n);

} // namespace kvl
