#pragma once
// The contact record and its activity block (one for OCCUPIED, one for FREE).
// Member initialisers give the empty value of a freshly sized table; the
// defaults of a cleared contact are set by KontSatz_Init.

#include "kvl2001/core/records/fixed_array.h"
#include "kvl2001/core/records/fixed_text.h"

#include <QString>
#include <cstdint>

namespace kvl {

struct Kont_Aktion {
    QString WavDatei;           // empty = no sound
    int16_t FStNr1 = 0;         // -1 = none
    int16_t FStAktion1 = 0;     // 2 release, 3 set
    int16_t FStNr2 = 0;
    int16_t FStAktion2 = 0;
    int16_t MarkerFSt = 0;      // marker naming the route, 0 = none
    int16_t MarkerFStAktion = 0;
    int16_t MarkerNr = 0;       // marker to fill, 0 = none
    int16_t MarkerWert = 0;
    int16_t MarkerLoeschen = 0; // marker to erase, 0 = none
    int16_t MagArtikel = 0;     // -1 = none
    int16_t MagStellung = 0;    // 2, 3 or 4
    int16_t LokNr = 0;          // -1 none, -2 the loco on contact LokVonKont
    float Geschw = 0.0f;        // speed code (999 unchanged, 997 previous, ...)
    int16_t Fahrtrichtung = 0;  // 0 keep, 9 reverse, 1 forwards, -1 backwards
    int16_t Licht = 0;          // -1 unchanged, 0 off, 1 on, 2 toggle
    int16_t Funktion = 0;       // -99 none, 99 emergency halt, +-n, +-(100 + icon)
    int16_t LokVonKont = 0;

    bool operator==(const Kont_Aktion&) const = default;
};

// Speed codes of Kont_Aktion::Geschw with a name of their own.
inline constexpr float Geschw_Unveraendert = 999.0f;
inline constexpr float Geschw_Alt = 997.0f;
inline constexpr float Geschw_StdLangsam = 991.0f;
inline constexpr float Geschw_StdMittel = 992.0f;
inline constexpr float Geschw_StdHoch = 993.0f;

// Contact states.
inline constexpr int16_t Kont_Frei = 2;
inline constexpr int16_t Kont_Belegt = 3;

// SperrEnde of a contact held by an accessory lock: beyond any time of day.
inline constexpr float SperrEnde_Magnet = 88888.0f;

struct Kont_Satz {
    int32_t X = 0;              // diagram pixels, 4 x the file value
    int32_t Y = 0;
    int16_t Typ = 0;            // palette index of the symbol
    int16_t Art = 0;            // 3 straight, 4 diagonal, 0 = not in use
    int16_t Richtung = 0;       // 0, 3, 6, 9
    int16_t Laenge = 0;
    int16_t I_St = 0;           // initial state 2 / 3
    int16_t Stat = 0;           // current state 2 / 3, negated as a transient mark
    int16_t Gesperrt = 0;       // flag: locked by an accessory position
    int16_t Sperrzeit = 0;      // block time in seconds
    int16_t KontArt = 0;        // 1 reed, 2 circuit track, 3 contact track, 4 detector
    int16_t AutoFrei = 0;       // flag
    int16_t AnzSpezLok = 0;     // used entries of SpezLok
    FixedArray<int16_t, 1, 5> SpezLok; // -1 = empty, used entries first
    int16_t WarteKont = 0;      // 0 = no wait
    int16_t WarteLok = 0;       // -3 any, -2 "?", -1 no wait, n = loco n
    int16_t Loco = 0;           // loco on the contact, -1 = none
    int16_t KoppelKont = 0;     // coupled contact, 0 = none
    float SperrEnde = 0.0f;     // time of day the block ends; 88888 = accessory lock
    int16_t KoppelErledigt = 0; // flag
    int16_t OhneVerfolgung = 0; // flag
    QString Code = emptyCode(); // three characters, blank-padded
    QString Bemerkung;
    int16_t Gekoppelt = 0;      // flag, derived from the partners' KoppelKont
    int16_t GekoppeltVon = 0;   // derived
    int16_t FreiAusstehend = 0; // flag: FREE activities deferred to the block end
    Kont_Aktion Belegt;
    Kont_Aktion Frei;

    bool operator==(const Kont_Satz&) const = default;
};

} // namespace kvl
