#pragma once
// Routes at run time: setting (reservations and switching jobs one after the
// other), release, and the route meant by two clicks on the diagram.

#include <QString>
#include <array>
#include <cstdint>

namespace kvl {

// The routes' own run state.
struct FSt_Daten {
    // Running due time while a route is set or released; kept between calls.
    float FSt_Zeit = 0.0f;
    // Route found or being tried by the click search.
    int16_t Akt_FStNr = 0;
    // Click request: 0 none, 1 first symbol taken.
    int16_t FSt_Anfrage = 0;
    // Positions of the first [0] and the second [1] symbol clicked.
    std::array<int32_t, 2> FSt_PosX {0, 0};
    std::array<int32_t, 2> FSt_PosY {0, 0};
    // The first symbol's position as kept by the request, and its mode.
    int16_t FSt_X1 = 0;
    int16_t FSt_Y1 = 0;
    int16_t FSt_Modus = 0;
    // Refusal text waiting to be shown when no alternative can be set.
    QString Verweigert;
    // Result of the last route command: -1 done, 0 refused.
    int16_t FSt_Ergebnis = 0;
};

FSt_Daten& FStD();
void resetFStDaten();

// Sets route r; Ohne_Pruefung other than 0 skips the checks of an active
// route, of reserved accessories and of the route's own reserved elements.
// Auftraege: the switching jobs filed; Ergebnis -1 set, 0 refused.
void FSt_Reservieren(int16_t& r, int16_t& Ohne_Pruefung, int16_t& Auftraege, int16_t& Ergebnis);

// Releases route r (or, when r is not active, the next route between the
// same two symbols: r is advanced). Ergebnis is always -1.
void FSt_Freigeben(int16_t& r, int16_t& Flag, int16_t& Ergebnis);

// From route i on, the first defined route starting at the first symbol
// clicked; f 0 when there is none.
void FSt_Finden(int16_t& i, int16_t& f);

// One click on a route symbol in run mode (Sym_X, Sym_Y hold its position):
// Modus 3 sets (left button), 2 releases (right button).
void FSt_Suchen(int16_t Modus);

} // namespace kvl
