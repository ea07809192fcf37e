#pragma once
// Every field of the tables that names a contact, in one place. The layout
// and check-point reader refuses a number above the highest contact in any
// of them; lowering the highest contact clears those above it. Both walk the
// lists below, so that whatever the program keeps it can read again.
//
// 0 and below are each field's "none", as the run reads them; a cleared
// field gets 0, a tracking rule's start -1 (its alternative then goes). What
// a field's contact decided goes with it: a wait's loco and both activity
// blocks that waited (they could never run again, and with the wait gone
// they would run at once), and the loco item of an activity whose loco was
// the one on that contact (loco -1, none).

#include "kvl2001/core/records/accessories.h"
#include "kvl2001/core/records/contacts.h"
#include "kvl2001/core/records/sounds_markers_clock.h"

#include <cstdint>
#include <vector>

namespace kvl {

// A contact's wait, coupling and the loco-from contacts of both blocks.
template <class Feld>
void Kontaktfelder(Kont_Satz& k, Feld&& feld)
{
    feld(k.WarteKont);
    feld(k.KoppelKont);
    feld(k.Belegt.LokVonKont);
    feld(k.Frei.LokVonKont);
}

// An accessory's or a counter's triggered contacts.
template <class Feld>
void Kontaktfelder(Mag_Satz& m, Feld&& feld)
{
    for (int i = 1; i <= 4; ++i)
        feld(m.AuslKont(i));
}

// The contacts a clock entry sets.
template <class Feld>
void Kontaktfelder(UhrSt_Zeit_Satz& z, Feld&& feld)
{
    for (int i = 1; i <= 5; ++i)
        feld(z.Kontakte(i));
}

template <class Feld>
void Kontaktfelder(UhrSt_Takt_Satz& t, Feld&& feld)
{
    for (int i = 1; i <= 5; ++i)
        feld(t.Kontakte(i));
}

// The lock contacts of an accessory: Mag_SperrKont(slot, n), two lists of
// ten slots (green from 0, red from 10), each filled from its front.
constexpr int Sperrkontakte_Liste = 10;
constexpr int Sperrkontakte = 2 * Sperrkontakte_Liste;

// The train tracking names contacts twice: LokV_Tab(a, ., k) is a rule of
// target contact k, and LokV_Tab(a, 0, k) its start contact. A target's
// alternatives are filled from the front (-1 ends them).

// The highest contact number the tables name: placed contacts and every
// field above of the contacts and accessories in use; 0 when none.
int16_t Hoechste_Kontaktnummer_Belegt();

// The placed contacts up to hoechste whose activities wait for a contact
// above it, in their order.
std::vector<int16_t> Wartende_Kontakte(int16_t hoechste);

// Clears every field above that names a contact above hoechste: to 0, an
// alternative whose start goes as a whole, and what depended on the field
// (above) to its own "none". The lock lists and a target's
// alternatives close up behind what goes; a contact coupled from one that
// goes takes its back-link from those that stay. Placed contacts and the
// rules of targets above hoechste go with the tables' resizing.
void Kontaktverweise_Kuerzen(int16_t hoechste);

} // namespace kvl
