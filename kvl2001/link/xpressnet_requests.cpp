/*
 * Builds the version-dependent XpressNet frames for driving a loco, asking for its data and asking
 * for feedback, and converts between speed steps and speed bytes. The frames are laid into the
 * shared Lenz_Buf from slot 0, and the request functions pass them to Lenz_Out themselves.
 * Lenz_Fahrstufe only fills the buffer, so its caller must send before another frame is built. The
 * two loco requests then wait with events running, which gives the receiver time to take the
 * answer. Lenz_FS_Kodieren and Lenz_FS_Dekodieren are each other's inverse for the step modes both
 * know, so a change to one needs the same change in the other.
 */
#include "kvl2001/link/xpressnet_requests.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/waits.h"

namespace kvl {

namespace {

// Slots behind the last byte given keep what an earlier frame left there.
void puffer(std::initializer_list<int> bytes)
{
    auto& g = G();
    int i = 0;
    for (int b : bytes)
        g.Lenz_Buf(i++) = static_cast<int16_t>(b);
}

// Gives a pointer into the loco table, or null for a number outside it, so callers must test it
// before use.
Lok_Satz* lokVon(int lok)
{
    auto& g = G();
    if (lok < 0 || lok > g.Lok_Tab.ubound())
        return nullptr;
    return &g.Lok_Tab(lok);
}

// The information request of the version; false when none is defined.
bool infoAnfrage(int lok)
{
    // Versions 1 and 2 have a single address byte. For an undefined version the buffer stays
    // untouched, and the caller must not send it.
    switch (L().Lenz_Version) {
    case 1: puffer({0xA1, lok}); return true;
    case 2: puffer({0xA2, lok, 0}); return true;
    case 3: puffer({0xE3, 0x00, Lenz_AdresseHoch(lok), Lenz_AdresseNiedrig(lok)}); return true;
    default: return false;
    }
}

} // namespace

int16_t Lenz_AdresseHoch(int Lok)
{
    // From 100 on the address takes two bytes, the high one marked with C0. Loco 1000 gives 1000 /
    // 256 + C0 = C3 here and 1000 & 255 = E8 as the low byte; loco 99 gives 0 and 99.
    return static_cast<int16_t>(Lok < 100 ? 0 : Lok / 256 + 0xC0);
}

int16_t Lenz_AdresseNiedrig(int Lok)
{
    return static_cast<int16_t>(Lok < 100 ? Lok : Lok & 255);
}

void Lenz_Fahrstufe(int16_t Lok, int16_t Code, int16_t Richtung, int16_t)
{
    auto& g = G();
    Link_Daten& l = L();
    Lok_Satz* lok = lokVon(Lok);
    // A loco outside the table is still given a frame, with its functions off and step code -1.
    const int16_t fkt = lok ? lok->Fkt1_4 : 0;
    int16_t stufenCode = lok ? lok->StufenCode : -1;
    const int16_t richtung = Richtung == 1 ? l.Richtung_Vor : l.Richtung_Rueck;
    switch (l.Lenz_Version) {
    case 1:
        // The limit of 15 keeps Code within four bits, so a higher one cannot run into the
        // direction and light values added to it.
        puffer({0xB3, Lok, richtung + l.Licht_Wert + std::min<int>(Code, 15), fkt});
        g.Lenz_Buf(4) = 0;
        break;
    case 2: {
        // The byte starts as Code because the encoder leaves its result alone in modes it does not
        // handle. The encoder takes references, so it gets a copy of Code.
        int16_t byte = Code;
        int16_t code = Code;
        Lenz_FS_Kodieren(Lok, code, stufenCode, byte);
        const int16_t zentrale = lok ? lok->StufenCodeZentrale : -1;
        puffer({0xB4, Lok, richtung + l.Licht_Wert + byte, fkt, zentrale >= 0 ? stufenCode : 0});
        break;
    }
    case 3: {
        int16_t byte = Code;
        if (stufenCode >= 1 && stufenCode <= 3) {
            int16_t code = Code;
            Lenz_FS_Kodieren(Lok, code, stufenCode, byte);
        }
        // A step code above 3 keeps the identification byte the buffer had.
        const int16_t kennung = stufenCode <= 0 ? 0x10 : stufenCode <= 3 ? 0x10 + stufenCode : g.Lenz_Buf(1);
        // The direction is the top bit of the speed byte. In step mode 2, Code 6 is encoded as 4,
        // so forwards sends 12 as identification and 128 + 4 = 132 as speed.
        puffer({0xE4, kennung, Lenz_AdresseHoch(Lok), Lenz_AdresseNiedrig(Lok), byte + (Richtung == 1 ? 128 : 0)});
        break;
    }
    default: break;
    }
    if (lok)
        lok->Fahrstufe = static_cast<int16_t>(std::max(Code - 1, 0));
}

void Lenz_Lokinfo(int16_t Lok)
{
    auto& g = G();
    g.Lenz_LokAnfrage = Lok;
    const int16_t version = L().Lenz_Version;
    // Their single address byte has no room for the two-byte form that starts at loco 100.
    if ((version == 1 || version == 2) && Lok >= 100) {
        int16_t antwort = 0;
        Fehler_Melden(26028, 28, 0, QStringLiteral(" ") + g.FehlerTexte(28) + QString::number(Lok), antwort);
        return;
    }
    // Before the version is known no request is defined: only the wait.
    const bool gebaut = infoAnfrage(Lok);
    // The status is set before sending, so an answer read during the wait can change it without
    // being overwritten here.
    L().Antwort_Status = -1;
    if (gebaut)
        Lenz_Out();
    Warten_Ereignisse(0.111f);
}

void Lenz_Lok_Holen(int16_t& Lok)
{
    auto& g = G();
    if (g.ComPortNr == 0)
        return;
    switch (g.DigSysNr) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 6: return;
    default: break;
    }
    Lok_Satz* lok = lokVon(Lok);
    if (!lok || lok->Abfragen == 0)
        return;
    // The request is built in the same buffer as other commands, so a frame already standing there
    // is set aside and put back at the end, after the receiver has run.
    for (int i = 0; i <= 10; ++i)
        g.Lenz_Sicherung(i) = g.Lenz_Buf(i);
    g.Lenz_LokAnfrage = Lok;
    if (infoAnfrage(Lok))
        Lenz_Out();
    Warten_Ereignisse(0.111f);
    // The shortest frame has three bytes: header, one data byte and check byte. This reads one
    // that the events during the wait have not taken.
    if (frmKVL().trfCom.inputLen() > 2)
        if (auto& h = linkHooks().Lenz_Input)
            h();
    for (int i = 0; i <= 10; ++i)
        g.Lenz_Buf(i) = g.Lenz_Sicherung(i);
}

void Lenz_RM_Anfrage(int16_t& Kontakt)
{
    auto& g = G();
    if (g.ComPortNr == 0)
        return;
    switch (g.DigSysNr) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 11: return;
    default: break;
    }
    // Contacts count from 1, eight to a module and four to a half. Contact 12 gives module 1 with
    // 80, contact 13 gives module 1 with 81.
    puffer({0x42, (Kontakt - 1) / 8, (Kontakt - 1) % 8 < 4 ? 0x80 : 0x81});
    Lenz_Out();
}

void Lenz_FS_Kodieren(int16_t, int16_t& Code, int16_t& Modus, int16_t& Ergebnis)
{
    const int16_t version = L().Lenz_Version;
    if (version == 1) {
        Ergebnis = Code;
        return;
    }
    if (version != 2 && version != 3)
        return;
    if (Modus == 0 || (Modus == 3 && version == 3)) {
        Ergebnis = Code;
        return;
    }
    // In other modes Ergebnis is left as the caller preset it.
    if (Modus != 1 && Modus != 2)
        return;
    // The highest code is the last step plus 1: 28 for 27 steps, 29 for 28 steps. Codes 0 and 1
    // (stop and emergency stop) and codes above the highest pass unchanged.
    const int hoechster = Modus == 1 ? 28 : 29;
    const int c = Code;
    if (c <= 1 || c > hoechster) {
        Ergebnis = Code;
    } else if (c == 2) {
        Ergebnis = 2;
    } else if (c % 2 == 1) {
        // Neighbouring steps share the low four bits and differ in bit 4, which odd codes set:
        // code 4 gives 3 / 2 + 2 = 3, code 5 gives 4 / 2 + 17 = 19.
        Ergebnis = static_cast<int16_t>((c - 1) / 2 + 17);
    } else {
        Ergebnis = static_cast<int16_t>((c - 1) / 2 + 2);
    }
}

void Lenz_FS_Dekodieren(int16_t, int16_t& Byte, int16_t& Modus, int16_t& Ergebnis)
{
    const int16_t version = L().Lenz_Version;
    // This mode is decoded alike in every version. Values 0 and 1 both give step 0.
    if (Modus == 0) {
        Byte = static_cast<int16_t>(Byte & 15);
        Ergebnis = static_cast<int16_t>(std::max(Byte - 1, 0));
        return;
    }
    if ((version == 2 || version == 3) && (Modus == 1 || Modus == 2)) {
        Byte = static_cast<int16_t>(Byte & 31);
        const int b = Byte;
        // Undoes the encoder: 3 gives step 3, 19 gives 38 - 34 = step 4, and 31 gives step 28. The
        // encoder makes no 16 or 17 from a step, nor 31 in mode 1, whose last step gives 15; for
        // these Ergebnis keeps its old value, though Byte is already masked.
        if (b <= 1)
            Ergebnis = 0;
        else if (b <= 15)
            Ergebnis = static_cast<int16_t>(2 * b - 3);
        else if (b == 16 || b == 17 || (b == 31 && Modus == 1))
            return;
        else
            Ergebnis = static_cast<int16_t>(2 * b - 34);
        return;
    }
    if (version == 3 && Modus == 3) {
        // 128 steps: the encoder sends step + 1, so the masked byte less one
        // is the step (0 stays 0).
        Byte = static_cast<int16_t>(Byte & 127);
        Ergebnis = static_cast<int16_t>(std::max(Byte - 1, 0));
    }
}

} // namespace kvl
