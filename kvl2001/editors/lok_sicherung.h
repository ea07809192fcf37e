#pragma once
// What the loco editor wrote while it was open, so that leaving it without
// OK puts the loco records, their function icons, Daten_Geaendert and
// LokVorhanden back as they were. A field that somebody else (the run-time
// engine, a command-station receiver) wrote while the editor was open gets
// back what they wrote, even when the editor stored the loco again later: a
// step code reported meanwhile stays.

#include <cstdint>
#include <functional>

namespace kvl {

// Runs the writes of the editor to loco n (record and Lok_FktBild) and
// notes them.
void Lok_Schreiben(int16_t n, const std::function<void()>& schreiben);
// Sets Daten_Geaendert and LokVorhanden to -1 and notes it.
void Lok_Geaendert_Setzen();
// Puts back every noted field nobody else changed since, and forgets.
void Lok_Zuruecknehmen();
// Keeps what was written (OK, or tables renewed by a reset).
void Lok_Sicherung_Verwerfen();

} // namespace kvl
