#pragma once
// Route header and route element. Every default of the clearing routines is 0
// (and the empty text), which is also the empty value of a fresh table.

#include <QString>
#include <cstdint>

namespace kvl {

// Symbol numbers of the route symbols (kinds 17, 18, 19).
inline constexpr int16_t FSt_SymNr_Erst = 132;
inline constexpr int16_t FSt_SymNr_Letzt = 141;

struct FSt_Satz {
    int16_t Definiert = 0;      // flag
    int16_t FStNr = 0;          // own number = index, 0 in a free record
    int32_t StartX = 0;
    int32_t StartY = 0;
    int32_t ZielX = 0;
    int32_t ZielY = 0;
    int16_t StartLaenge = 0;
    int16_t ZielLaenge = 0;
    int16_t StartRichtung = 0;
    int16_t ZielRichtung = 0;
    int16_t StartArt = 0;       // 17, 18, 19
    int16_t ZielArt = 0;
    int16_t StartCodeNr = 0;    // 132..141 = complete route; 0 = free number
    int16_t ZielCodeNr = 0;
    int16_t AnzEl = 0;
    int16_t Reserve1 = 0;
    int16_t Reserve2 = 0;
    int16_t Aktiv = 0;          // flag: the route is set
    QString Bemerkung;          // at most 60 characters

    bool operator==(const FSt_Satz&) const = default;
};

// A route is complete when its start symbol is a route symbol.
inline bool isCompleteRoute(const FSt_Satz& fst)
{
    return fst.StartCodeNr >= FSt_SymNr_Erst && fst.StartCodeNr <= FSt_SymNr_Letzt;
}

struct FSt_El_Satz {
    int16_t MagNr = 0;          // accessory > 0; -(Sym_Tab index) of a shown symbol; 0 empty
    int16_t Art = 0;            // accessory kind or 21 / 22
    int16_t SollStellung = 0;   // 2, 3, 4 (3 for a route-element symbol)
    int16_t FStZustand = 0;     // kept by route setting and release
    int16_t Wartezeit = 0;      // seconds before the element is set, 0..999
    int32_t X = 0;
    int32_t Y = 0;
    int16_t Richtung = 0;
    int16_t Laenge = 0;
    int16_t GrstBeiFreigabe = 0;// 1 = release returns the accessory to its basic position

    bool operator==(const FSt_El_Satz&) const = default;
};

} // namespace kvl
