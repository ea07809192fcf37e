#pragma once
// The colour palette, the colour parameters of the colour dialog and the
// factory colours of the colour matrix. A colour value is red + 256 * green
// + 65536 * blue (&HBBGGRR), held as uint32_t like every other colour.

#include "platform/vb_colour.h"

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace kvl {

// One entry of the 16-colour palette. The name is filled in the current
// language by the texts.
struct Farbe_Satz {
    uint32_t Farbe = 0;
    QString Name;

    bool operator==(const Farbe_Satz&) const = default;
};

// One colour parameter of the colour dialog: its name (filled by the texts),
// the palette index chosen last and the fixed standard index.
struct FarbParam_Satz {
    QString Name;
    int16_t Index = 0;
    int16_t StdIndex = 0;

    bool operator==(const FarbParam_Satz&) const = default;
};

inline constexpr int AnzFarben = 16;       // palette entries 0..15
inline constexpr int AnzFarbParam = 23;    // colour parameters 0..22

// Colour value of palette index k (0..15); the same colours wherever the
// program speaks of "the platform's palette". Error 9 outside 0..15.
uint32_t Palettenfarbe(int k);

// Writes the palette's colour values into Farbpalette (entries 0..15).
void Palette_Fuellen();

// Sets the standard indexes of the colour parameters and copies them into
// the current indexes.
void FarbParam_Fuellen();

// Writes the factory colours into Farb_Tab.
void Farben_Standard();

// The matrix cells (row, slot) that colour parameter p (0..22) governs.
std::vector<std::pair<int, int>> FarbParam_Zellen(int p);

// The colour dialog's contract: parameter p takes palette index k, its
// colour goes into every cell the parameter governs and k becomes the
// parameter's current index.
void FarbParam_Setzen(int p, int k);

} // namespace kvl
