#pragma once
// The section routines of the layout file. Each reader and writer takes the
// file number (1 for the layout file, 4 for the check point) and reads or
// writes only the section's body, terminator included; the markers belong to
// the frame. Readers follow FormatStufe; writers always write the current
// level. None traps errors: a run-time error goes to the caller's trap.

#include <cstdint>

namespace kvl {

// INITIALIZATION: the settings and the colour matrix. flag -1 asks for fresh
// tables when the settings are applied.
void Init_Aus(int16_t& nr);
void Init_Ein(int16_t& nr, int16_t& flag);

// GRAPHIC FILE (written to file number 1; read by the frame).
void Grafik_Aus();
// Loads the picture GrafikPfad into the diagram (the number is not used).
void GrafikDatei_Laden(int16_t nr);

// SYMBOLS, with the sort before writing and the re-linking of route elements.
void Sym_Aus(int16_t& nr);
void Sym_Ein(int16_t& nr);
void Sym_Sortieren();
void Sym_Alt_Umsetzen();
void FStEl_Symbole();
// The first route-element symbol (kind 21 or 22) at exactly (x, y);
// ergebnis is left as it is when there is none.
void FstEl_Suchen(float x, float y, int16_t& ergebnis);

// MAGNETICS: capacity, timing, accessories, parts, lock contacts, distant signals.
void Magn_Aus(int16_t& nr);
void Magn_Ein(int16_t& nr);

// CONTACTS.
void Kont_Aus(int16_t& nr);
void Kont_Ein(int16_t& nr);

// SOUNDS.
void Ton_Aus(int16_t& nr);
void Ton_Ein(int16_t& nr);

// ROUTES and ROUTE-ELEMENTS.
void FSt_Aus(int16_t& nr);
void FSt_Ein(int16_t& nr);
void FStEl_Aus(int16_t& nr);
void FStEl_Ein(int16_t& nr);

// MARKER.
void Marker_Aus(int16_t& nr);
void Marker_Ein(int16_t& nr);

// LOCOMOTIVES (ends with 10999).
void Lok_Aus(int16_t& nr);
void Lok_Ein(int16_t& nr);

// TRACKING.
void ZugV_Aus(int16_t& nr);
void ZugV_Ein(int16_t& nr);

// TIMER CONTROL (file number 1 only).
void Uhr_Aus(int16_t& nr);
void Uhr_Ein(int16_t& nr);

// One schedule file: the slot's loaded lines as plain text lines and the
// end-of-schedule line, to file number 1.
void Fahrplan_Schreiben(int16_t& modus, int16_t& slot, int16_t& flag);

} // namespace kvl
