#pragma once
// The working values of one drive command, shared by its family branches
// and the partner step (files loco_drive*.cpp).

#include <cstdint>

namespace kvl::fahren {

struct Befehl {
    int16_t LokNr = 0;
    int16_t Stufe = 0;
    int16_t Richtung = 1;
    int16_t Licht = 0;
    int16_t* Fkt_nachsenden = nullptr;
    int16_t* Bremsen_FS1 = nullptr;
    // P50X speed value and direction bit, DIMAX speed byte: the partner
    // gets the same.
    int16_t V = 0;
    int16_t D = 0;
    int16_t DimaxByte = 0;
};

// false: the branch refused the command (nothing stored).
bool zweigXpressNet(Befehl& b);
bool zweigDimax(Befehl& b);

void partnerSchritt(Befehl& b);
// Registers a loco at the DIMAX central (query, then the registration with
// its step mode); a partner takes its registration value from its long name
// and is always registered.
void dimaxAnmelden(int lok, bool partner);
void pruefungNachSenden(const Befehl& b);

// The number shown on the throttle panel is this loco.
bool amFahrpult(int lok);
// The panel's hooks (idle until connected).
void richtungspfeile(int lok, int richtung);
void fahrpultAnzeigen(int16_t& stufe);
void lokleisteStand(int lok, int16_t stufe, int richtung);
void prLokTimer();
// Waits with events until the receive buffer is empty; bounded by
// Com_Timeout, then message 26026.
void eingangLeeren(float schritt);
// The DIMAX address bytes of a loco into Dimax_Buf(1), (2).
void dimaxAdresse(int lok);

} // namespace kvl::fahren
