#pragma once
// Bulk operations that bring the layout and the diagram into a known state:
// the home position, the update after opening a layout in start mode L, and
// the resending of the stored accessory positions at run start.

#include <QString>
#include <cstdint>

namespace kvl {

// Modus 0 everything, 1 routes and accessories, 2 contacts only, 3 routes
// only. Quelle "M" shows a message line per accessory.
void Grundstellung_Schalten(QString& Quelle, int16_t& Modus);
void Anlage_Update();
void Magn_Update();

// Lets events run until the XpressNet station's answers have been read (at
// most 3 bytes wait), Com_Timeout at the longest.
void Empfangspuffer_Abwarten();

} // namespace kvl
