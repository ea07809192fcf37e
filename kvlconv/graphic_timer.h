#pragma once
// The GRAPHIC FILE and TIMER CONTROL sections of the new layout file.

#include <cstdint>

namespace kvlconv {

// Writes GRAPHIC FILE on channel 1; with 1 it names the copy of the old
// picture (Ausgabe_Name + ".bmp") and copies Grafik_Alt there.
void Grafik_Schreiben(int16_t Grafik);
// Writes an empty TIMER CONTROL section on channel 1.
void Timer_Schreiben();

} // namespace kvlconv
