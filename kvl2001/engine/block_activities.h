#pragma once
// The activities of a contact's activity block that do not command a loco:
// sound, one accessory, routes (with alternatives) and markers. The OCCUPIED
// and the FREE run share them; Block names the run.

#include "kvl2001/core/records/contacts.h"

#include <cstdint>

namespace kvl {

enum class Block { Belegt, Frei };

void Akt_Ton(const Kont_Aktion& a);
// Switches the block's accessory; the OCCUPIED run also names it in
// Zaehler_MagNr for the cycle's counter check.
void Akt_Magnet(const Kont_Aktion& a, Block b);
// Sets (3, 9) or releases (2, 8) route r; a route that cannot be set gives
// way to the next one between the same two symbols. r below 0: nothing.
void Akt_Fahrstrasse(int16_t r, int16_t aktion);
// The route named by the block's marker (FStMarker): a marker value of 0 or
// beyond the route table is skipped.
void Akt_Marker_Fahrstrasse(const Kont_Aktion& a);
void Akt_Marker_Setzen(const Kont_Aktion& a);
void Akt_Marker_Loeschen(const Kont_Aktion& a);

// The model-clock contacts (Max_KontNr - 2 starts the clock, - 1 stops it);
// any other contact: nothing.
void Uhrkontakt_Schalten(int16_t k);
// False when contact k's check condition is not met: k is then filed as
// waiting in the check contact's row.
bool Pruefkontakt_Erfuellt(int16_t k);
// Whether the loco on k (or on the OCCUPIED block's source contact, for a
// "?" loco) is one of k's special locos; true without special locos.
bool Sonderlok_Passt(int16_t k);

} // namespace kvl
