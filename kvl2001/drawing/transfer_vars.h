#pragma once
// Transfer variables of the drawing code that the core's global data does not
// hold: callers hand an element to the drawing routines through them, and
// they keep the values of the last element handled. One instance, reached
// through ZG(); resetTransferVars() gives tests a clean start.

#include <cstdint>

namespace kvl {

struct Zeichen_Transfer {
    int32_t Sym_PosX = 0;       // symbol being placed or handed to an editor dialog
    int32_t Sym_PosY = 0;
    int16_t Sym_Zustand = 0;    // state handed to the renderer
    int16_t Sym_Variante = 0;   // variant handed to the renderer
    int16_t Kont_Laenge = 0;    // length of the contact track being placed
    int16_t FSt_Laenge = 0;     // length of the route symbol or element being placed
    int16_t Mag_Zustand = 0;    // state of the accessory, counter or companion being redrawn
    int16_t Akt_Teil = 0;       // part of a two-part accessory: 3 first, 2 second
    int16_t Akt_WavNr = 0;      // sound being drawn
    int32_t SonderZ_X = 0;      // origin of the special symbol last drawn
    int32_t SonderZ_Y = 0;
};

Zeichen_Transfer& ZG();
void resetTransferVars();

} // namespace kvl
