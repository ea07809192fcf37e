#pragma once
// Records of the schedule memory: one per schedule slot and one per compiled
// schedule line. Their contents belong to the schedule engine; the sizes and
// the partition of the lines among the slots are set here.

#include <QString>
#include <cstdint>

namespace kvl {

// Slot codes of Fpl_Satz::Status.
inline constexpr int16_t FplStatus_Leer = -10;    // no schedule in the slot
inline constexpr int16_t FplStatus_Beendet = -1;
inline constexpr int16_t FplStatus_Geladen = 0;
inline constexpr int16_t FplStatus_Laeuft = 1;
inline constexpr int16_t FplStatus_Angehalten = 2;

// A schedule slot: nine 16-bit words, in this order.
struct Fpl_Satz {
    int16_t Status = 0;
    int16_t Kapazitaet = 0;   // lines of the slot minus 1
    int16_t LaufZeile = 0;    // line executed last
    int16_t ErsteZeile = 0;   // first line of the slot in FplZeilen
    int16_t LetzteZeile = 0;  // last line of the loaded schedule
    int16_t Reserve1 = 0;     // 1 in slot 1 after start-up, 0 after a load
    int16_t Reserve2 = 0;
    int16_t WarteZeile = 0;   // line of a pending wait, 0 none
    int16_t TraceAn = 0;      // flag: the slot's lines go to the trace

    bool operator==(const Fpl_Satz&) const = default;
};

// A compiled schedule line.
struct FplZeile_Satz {
    int16_t Kenn = 0;
    int16_t Befehl = 0;       // character code of the command letter, 0 empty
    int16_t Modus = 0;
    float Wert1 = 0.0f;
    float Wert2 = 0.0f;
    int16_t Verkn = 0;        // 0 none, 1 AND, -1 OR
    QString Quelltext;
    QString Anzeige;
    QString Bemerkung;

    bool operator==(const FplZeile_Satz&) const = default;
};

} // namespace kvl
