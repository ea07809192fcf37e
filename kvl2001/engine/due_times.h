#pragma once
// The engine's time rules for the job tables, all built on the shared helper
// Zeit_Erreicht (reached when the clock passed a time by less than half a
// day, round midnight). Due times stay seconds since midnight; 99999 marks an
// empty row, 88888 and above the lock of a contact, never reached.

namespace kvl {

// Whether a pending row's due time has come at Jetzt, the time the pass
// read at its start: a row that falls due while the pass waits (an
// accessory's hold) runs in the next pass. 0 is due at once.
bool Auftrag_Faellig(float Zeit, float Jetzt);

// How far a due time lies behind the clock reading, round midnight: in
// (-43200, 43200], negative when it lies ahead. 0 counts as furthest behind.
float Zeit_Rueckstand(float Zeit, float Jetzt);

// Whether time A lies later than time B, round midnight (by less than half
// a day).
bool Zeit_Spaeter(float A, float B);

// A row is done: minus its due time; a row due at 0 becomes -86400 (the same
// moment), so it never runs twice.
float Auftrag_Erledigt(float Zeit);

} // namespace kvl
