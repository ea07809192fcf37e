#pragma once
// XpressNet request builders and the speed-step coding of the 27- and
// 28-step modes. The frames are built in Lenz_Buf; Lenz_Out sends them.

#include <cstdint>

namespace kvl {

// The loco's speed-and-direction frame for Lenz_Version (Code: 0 stop,
// 1 emergency stop, n + 1 step n); sets the loco's Fahrstufe to Code - 1
// (not below 0). Sends nothing. The light argument is not read: the light
// is in Licht_Wert.
void Lenz_Fahrstufe(int16_t Lok, int16_t Code, int16_t Richtung, int16_t Licht);

// Asks the station for the loco's information and waits 0.111 s; versions
// 1 and 2 refuse loco 100 and above with message 26028.
void Lenz_Lokinfo(int16_t Lok);

// Asks for the loco's information when the station reported it as driven
// elsewhere (refresh flag); Lenz_Buf is left as it was found.
void Lenz_Lok_Holen(int16_t& Lok);

// The feedback request for the half module that holds the contact.
void Lenz_RM_Anfrage(int16_t& Kontakt);

// The speed byte of Code in step mode Modus (the caller has set Ergebnis to
// Code).
void Lenz_FS_Kodieren(int16_t Lok, int16_t& Code, int16_t& Modus, int16_t& Ergebnis);

// Masks the speed byte in place and sets Ergebnis to its speed step.
void Lenz_FS_Dekodieren(int16_t Lok, int16_t& Byte, int16_t& Modus, int16_t& Ergebnis);

// Address bytes of a loco in version 3 frames.
int16_t Lenz_AdresseHoch(int Lok);
int16_t Lenz_AdresseNiedrig(int Lok);

} // namespace kvl
