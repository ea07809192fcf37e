#pragma once
// The record of the symbol table: placed diagram symbols that have no table of
// their own kind (tracks, crossings, route symbols, turntable graphic, special
// symbols).

#include "kvl2001/core/records/fixed_text.h"

#include <QString>
#include <cstdint>

namespace kvl {

struct Sym_Satz {
    int32_t X = 0;          // diagram pixels, 4 x the file value
    int32_t Y = 0;
    int16_t CodeNr = 0;     // symbol number (palette button, index into SymCode)
    int16_t Laenge = 0;     // track length 1 or 2; size of a special symbol
    int16_t Richtung = 0;   // orientation 0/3/6/9; direction 0..7 of a special symbol
    int16_t Art = 0;        // symbol kind 0..42
    QString Code = emptyCode(); // three characters, blank-padded
    int16_t Param1 = 0;     // line width of a special symbol
    int16_t Param2 = 0;     // colour index of a special symbol; route-element state
    QString Text;           // text of a special symbol

    bool operator==(const Sym_Satz&) const = default;
};

// Symbol kinds referred to by name.
inline constexpr int16_t SymArt_Sonder = 30;      // special-symbol tool
inline constexpr int16_t SymArt_SonderErst = 31;  // line
inline constexpr int16_t SymArt_SonderLetzt = 42; // text

} // namespace kvl
