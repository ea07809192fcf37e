#pragma once
// The text and display colour of an accessory's or contact's state, and the
// palette name of a colour of the colour matrix, for the editors and the
// operating-data view.

#include <QString>
#include <cstdint>

namespace kvl {

// Art: symbol kind (15 for a plain contact state); Nr: the accessory (read
// for turnouts only); Zustand: the state. Farbe and Text are the results;
// "" and 0 for a kind below 1 or after a run-time error.
void MagStell_Text(int16_t Art, int16_t Nr, int16_t Zustand, uint32_t& Farbe, QString& Text);

// The palette entry of the colour Farb_Tab(Index + 1, Slot); Slot other
// than 2..4 reads slot 0. Index outside 0..19 leaves the results alone;
// 14 to 16 give "" and 0.
void Farbe_Name(int16_t Index, int16_t Slot, int16_t& PalIndex, QString& Name);

} // namespace kvl
