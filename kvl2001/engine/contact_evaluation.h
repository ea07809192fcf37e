#pragma once
// Evaluation of single contacts against the feedback images: new state in
// Kont_Tab, train tracking, contact events filed for the cycle, drawing.
// Contact c is bit c - 1 of an image.

#include <cstdint>

namespace kvl {

// One contact against BufRM and the previous images. Contacts outside
// 1 .. highestContact() and numbers without a placed contact track are ignored.
void Kont_Auswerten(int16_t& KontNr);

// A range of contacts against BufRM alone; the third argument is not used.
void Kont_Bereich_Auswerten(int16_t Erster, int16_t Letzter, int16_t Dritter);

// Copies the contact's bit and state to its coupled contact (which the caller
// has made sure exists).
void Kont_Koppeln(int16_t& KontNr);

// Whether the contact's activity time has passed: 0 is no activity time,
// 88888 and above hold while the contact is locked.
bool Aktivitaetszeit_Vorbei(float SperrEnde);

} // namespace kvl
