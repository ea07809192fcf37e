#pragma once
// The placing operations of the diagram editor: turning the symbol being
// placed, erasing an element's picture and snapping a position to the grid.
// They draw only on the diagram picture and take what they need from the
// editor's placing state: the core's globals (Aufbau_Art, Sym_Richtung,
// Palette_Index, Sym_X, Sym_Y, Sym_Laenge), the drawing's transfer variables
// (Sym_PosX, Sym_PosY, Kont_Laenge, FSt_Laenge, Sym_Zustand) and the editor
// values below, which the editor fills before each call.

#include <QString>
#include <cstdint>

namespace kvl {

// The special symbol being placed (the special-symbol dialog's working record).
struct SonderZ_Daten {
    int16_t Art = 0;       // 31 to 42
    int16_t Farbe = 0;     // palette index 0 to 15
    int16_t Richtung = 0;  // 0 to 7
    int16_t Groesse = 0;   // 1 to 16
    int16_t Breite = 0;    // pen width 1 to 5
    QString Text;          // kind 42

    bool operator==(const SonderZ_Daten&) const = default;
};

// Editor values the placing operations and the full redraw use.
struct Platzier_Zustand {
    int16_t Such_Art = 0;   // kind found by the last hit test (30: special-symbol palette entry)
    int16_t Such_Nr = 0;    // number of the element found by the last hit test
    QString Aufbau_Code;    // symbol code of the chosen palette button
    SonderZ_Daten SonderZ_Satz;
};

Platzier_Zustand& PZ();
// A fresh instance (tests start from it).
void resetPlatzierZustand();

// Snaps (x, y) to the grid: x to the nearest multiple of 8 (halves up, a
// negative x towards zero), y likewise with a step of 4 while the special
// symbol palette entry is chosen (Such_Art 30), else 8; then caps them at
// Raster_Breite and Raster_Hoehe. The snapped values are 16-bit: beyond,
// error 6 goes to the caller.
void Raster_Fang(const float& x, const float& y, int32_t& snappedX, int32_t& snappedY);

// Erases the picture of an element of `kind` at (Sym_X, Sym_Y) by drawing it
// in the background colour (labels included where the element has one);
// afterwards Sym_Laenge, Kont_Laenge and FSt_Laenge are 1.
void Sym_Radieren(const int16_t& kind);

// Turns the symbol being placed (Aufbau_Art) a quarter turn clockwise and
// draws it again; special symbols turn one of their eight directions.
// Names the symbol and its direction in the status label sevKVLBez.
void Sym_Drehen();

} // namespace kvl
