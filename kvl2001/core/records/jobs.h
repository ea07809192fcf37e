#pragma once
// Records of the run-time job tables. A row's Zeit says its state: 99999 empty,
// below 0 done, otherwise pending and due at Zeit; row 0 holds the earliest
// pending due time of its table.

#include <cstdint>

namespace kvl {

// Due time of an empty job row (and of row 0 when nothing is pending).
inline constexpr float EmptyJobTime = 99999.0f;

// A pending accessory setting.
struct Schaltauftrag_Satz {
    float Zeit = 0.0f;
    int16_t MagNr = 0;
    int16_t SollStellung = 0;   // position 2, 3 or 4
    int16_t Zaehlen = 0;        // flag: run the counter check afterwards

    bool operator==(const Schaltauftrag_Satz&) const = default;
};

// A pending contact event.
struct Zeitauftrag_Satz {
    float Zeit = 0.0f;
    int16_t KontNr = 0;
    int16_t NeuStat = 0;        // 2 free, 3 occupied

    bool operator==(const Zeitauftrag_Satz&) const = default;
};

// A delayed loco drive or function command.
struct Lok_Auftrag_Satz {
    float Zeit = 0.0f;
    int16_t LokNr = 0;
    int16_t Fahrstufe = 0;      // -1 stop, -150 reverse the direction
    int16_t Fahrtrichtung = 0;  // 1 or -1
    int16_t Licht = 0;          // flag
    int16_t Auftragsart = 0;    // -99 / 99 drive job, else function job +-1..16
    int16_t Anzeigen = 0;       // flag: refresh panel or loco bar afterwards
    int16_t Antwortflag = 0;    // flag handed to the link's drive command

    bool operator==(const Lok_Auftrag_Satz&) const = default;
};

// Entry c of the wait table belongs to contact c as the contact waited for.
// (Named with _Satz so that the table member can carry the name Kont_Zusatz.)
struct Kont_Zusatz_Satz {
    int16_t WartenderKont = 0;  // 0 = none
    int16_t WarteLok = 0;       // -2/-3 any loco, n = only loco n

    bool operator==(const Kont_Zusatz_Satz&) const = default;
};

// One step of the switching chain; MagNr 0 ends the chain.
struct Kette_Satz {
    int16_t MagNr = 0;
    int16_t SollStellung = 0;

    bool operator==(const Kette_Satz&) const = default;
};

} // namespace kvl
