#pragma once
// Accessory records: the accessory itself, the two part symbols of a two-part
// general accessory and the distant signal drawn apart from its home signal.
// Member initialisers give the empty value of a freshly sized table; the
// defaults of a cleared accessory are set by Magn_Init.

#include "kvl2001/core/records/fixed_array.h"
#include "kvl2001/core/records/fixed_text.h"

#include <QString>
#include <cstdint>

namespace kvl {

// Positions.
inline constexpr int16_t Stellung_Gruen = 2;
inline constexpr int16_t Stellung_Rot = 3;
inline constexpr int16_t Stellung_Dritte = 4;

struct Mag_Satz {
    int32_t X = 0;              // diagram pixels, 4 x the file value
    int32_t Y = 0;
    int16_t Art = 0;            // accessory kind, 0 = not in use
    int16_t Richtung = 0;       // 0, 3, 6, 9
    int16_t Typ = 0;            // palette index / drive variant
    int16_t Grundstellung = 0;  // 2, 3, 4; negative = inverted
    int16_t Stellung = 0;       // current position 2, 3, 4
    int16_t Schaltdauer = 0;    // actuation time in ms
    int16_t Getauscht = 0;      // flag: setting direction swapped
    int16_t Adresse2 = 0;       // second accessory number, 0 = none
    int16_t KoppelMag = 0;      // coupled accessory; -n = distant signal VS_Tab(n)
    int32_t Zaehlerstand = 0;   // universal counter
    int32_t ZaehlerStart = 0;
    int32_t ZaehlerMax = 0;
    int32_t ZaehlerMin = 0;
    int16_t RichtungsLok = 0;   // direction arrow's loco, -1 = none
    FixedArray<int16_t, 1, 4> AuslKont; // triggered on any change / on 2 / 3 / 4
    int16_t AuchReserviert = 0; // flag
    int16_t KoppelGetauscht = 0;// flag
    int16_t Reserviert = 0;     // flag: reserved by a set route
    QString Code = emptyCode(); // three characters, blank-padded
    QString Bemerkung;

    bool operator==(const Mag_Satz&) const = default;
};

// Note the order Typ, Art, Richtung of the two companion records.
struct Mag_Teil_Satz {
    int32_t X = 0;
    int32_t Y = 0;
    int16_t Typ = 0;
    int16_t Art = 0;            // 5 when in use
    int16_t Richtung = 0;
    int16_t Grundstellung = 0;
    int16_t Stellung = 0;
    int16_t Schaltdauer = 0;
    int16_t Getauscht = 0;      // flag
    int16_t KoppelMag = 0;
    int16_t AuchReserviert = 0; // flag
    int16_t Reserviert = 0;     // flag
    QString Code = emptyCode();
    QString Bemerkung;

    bool operator==(const Mag_Teil_Satz&) const = default;
};

struct VS_Satz {
    int32_t X = 0;
    int32_t Y = 0;
    int16_t Typ = 0;
    int16_t Art = 0;            // 13 when in use
    int16_t Richtung = 0;
    int16_t Grundstellung = 0;
    int16_t Stellung = 0;
    int16_t Schaltdauer = 0;
    int16_t Getauscht = 0;      // flag
    int16_t AuchReserviert = 0; // flag
    QString Code = emptyCode();
    QString Bemerkung;

    bool operator==(const VS_Satz&) const = default;
};

} // namespace kvl
