// Loco information, busy notices and double headers of the XpressNet
// receiver, in the first-generation form (loco named in the frame) and the
// version-3 form (the loco of the pending request).

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/xpressnet_data.h"
#include "kvl2001/link/xpressnet_intern.h"
#include "kvl2001/link/xpressnet_requests.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"
#include "platform/input_waits.h"

#include <QCoreApplication>

#include <cstdlib>

namespace kvl::lenz {

namespace {

// Must hold before a received number indexes Lok_Tab; 0 is accepted, and MaxLok alone is not
// enough if the table is shorter.
bool lokGueltig(int n)
{
    const auto& g = G();
    return n >= 0 && n <= g.MaxLok && n <= g.Lok_Tab.ubound();
}

// A loco address of two bytes: the low byte for a high byte of 0, else
// (high - 192) * 256 + low; -1 for a high byte of 1 to 191, which no
// address has.
int adresse(int hoch, int tief)
{
    if (hoch == 0)
        return tief;
    if (hoch < 192)
        return -1;
    // High byte 195 and low byte 232 give 3 * 256 + 232 = 1000.
    return (hoch - 192) * 256 + tief;
}

void stufenCodes(Lok_Satz& lok, int code)
{
    lok.StufenCode = static_cast<int16_t>(code);
    lok.StufenCodeZentrale = static_cast<int16_t>(code);
}

void richtung(int n, bool vor)
{
    Lok_Satz& lok = G().Lok_Tab(n);
    const int16_t neu = vor ? 1 : -1;
    // The arrows are redrawn only on a real reversal, not when the stored direction is 0 or
    // already the same. The hook runs before the table takes the new direction.
    if (lok.Fahrtrichtung == -neu)
        if (auto& h = linkHooks().Richtungspfeile_Lok) {
            int16_t nr = static_cast<int16_t>(n);
            int16_t r = neu;
            h(nr, r);
        }
    G().Lok_Tab(n).Fahrtrichtung = neu;
}

QString beiAnderem(const QString& nummer)
{
    const Texte& t = Txt();
    return t.Lok_Nr + nummer + QStringLiteral(" ") + t.bei + t.anderem_Fahrgeraet + QStringLiteral("!");
}

bool zeigtLok(int n)
{
    return static_cast<int>(Val(frmKVL().lblLokNr.caption())) == n;
}

// Speed, direction, light and F1-F4 of a first-generation answer, and the
// panel of the current loco.
void lokDaten(int n)
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    FrmAbl& abl = frmAbl();
    // Bit 6 is the direction, bit 5 the light, the low four bits the step: 0x65 means forward,
    // light on, step 5. Loco Lok0_Nr counts as lit whatever the bit says.
    const int s = Byte(2);
    richtung(n, s & 0x40);
    Lok_Satz& lok = g.Lok_Tab(n);
    lok.Licht = (s & 0x20) || n == g.Lok0_Nr ? -1 : 0;
    lok.Fkt1_4 = static_cast<int16_t>(Byte(3) & 0x0F);
    lok.Fahrstufe = static_cast<int16_t>(s & 0x0F);
    if (n != g.AktLokNr)
        return;
    const bool deutsch = g.Sprache.startsWith(QLatin1Char('D'));
    if (lok.Fahrtrichtung == 1)
        f.picUmschalt.setPicture(deutsch ? abl.imgUmschaltD_v.picture() : abl.imgUmschaltE_v.picture());
    else
        f.picUmschalt.setPicture(deutsch ? abl.imgUmschaltD_r.picture() : abl.imgUmschaltE_r.picture());
    vb::letEventsRun();
    // Events handled in between may have changed the loco's record, so it is fetched again rather
    // than used from before.
    const Lok_Satz& jetzt = g.Lok_Tab(n);
    if (jetzt.Licht != 0) {
        f.picLicht.setTag(QStringLiteral("1"));
        f.picLicht.setPicture(abl.imgLicht_on.picture());
    } else {
        f.picLicht.setTag(QStringLiteral("0"));
        f.picLicht.setPicture(abl.imgLicht_off.picture());
    }
    g.AktGeschw = jetzt.Fahrstufe;
    g.Geschw_Merker = g.AktGeschw;
    if (zeigtLok(g.AktLokNr)) {
        if (auto& h = linkHooks().Fahrpult_Anzeigen)
            h(g.AktGeschw);
    } else if (auto& h = linkHooks().Lokleiste_Stand) {
        int16_t nr = g.AktLokNr;
        int16_t stufe = g.AktGeschw;
        int16_t richtung = g.Lok_Tab(nr).Fahrtrichtung;
        h(nr, stufe, richtung);
    }
}

void begrenzen(Lok_Satz& lok)
{
    // Only ever lowers the limit: 28 becomes 14 when the loco runs with 14 steps, but 10 stays 10.
    if (lok.MaxStufe > lok.Fahrstufen)
        lok.MaxStufe = lok.Fahrstufen;
}

void funktionsZustand()
{
    // The frame carries no loco number, so the pending request supplies it; -1 means none is
    // pending. The request is left pending here.
    const int l = G().Lenz_LokAnfrage;
    if (l == -1)
        return;
    if (!lokGueltig(l)) {
        Verworfen(QStringLiteral("Lok"), l);
        return;
    }
    G().Lok_Tab(l).Fkt13_16 = static_cast<int16_t>(Byte(2) & 0x0F);
}

} // namespace

void LokInfo_Erste()
{
    auto& g = G();
    const Link_Daten& l = L();
    // Set before the checks, so the status is 0 even when the frame is dropped below.
    L().Antwort_Status = 0;
    const int n = Byte(1);
    if (g.Lenz_InBuf(0) == 0x83 && l.Lenz_Version == 2)
        return;
    if (!lokGueltig(n))
        return;
    Lok_Satz& lok = g.Lok_Tab(n);
    // Byte(4) is read as the step mode only if the request went out with header A2; otherwise 14
    // steps and code 0 are assumed. Modes 1 and 2 raise MaxStufe to the full count, mode 0 merely
    // caps it, and an unknown mode leaves the codes as they were.
    if (l.Lenz_LokAnfrage_Kopf == 0xA2) {
        switch (Byte(4)) {
        case 0:
            if (lok.MaxStufe > 14)
                lok.MaxStufe = 14;
            lok.Fahrstufen = 14;
            stufenCodes(lok, 0);
            break;
        case 1:
            lok.Fahrstufen = 27;
            stufenCodes(lok, 1);
            lok.MaxStufe = 27;
            break;
        case 2:
            lok.Fahrstufen = 28;
            stufenCodes(lok, 2);
            lok.MaxStufe = 28;
            break;
        default: lok.Fahrstufen = 14; break;
        }
    } else {
        stufenCodes(lok, 0);
        lok.Fahrstufen = 14;
    }
    begrenzen(lok);
    lokDaten(n);
}

void LokBesetzt_Erste()
{
    auto& g = G();
    const Link_Daten& l = L();
    const int n = Byte(1);
    if (!lokGueltig(n)) {
        Verworfen(QStringLiteral("Lok"), n);
        return;
    }
    // For A3 with version 2 the loco's data is left alone, yet the busy notice below still
    // appears. Unlike LokInfo_Erste, this path never raises MaxStufe.
    if (!(g.Lenz_InBuf(0) == 0xA3 && l.Lenz_Version == 2)) {
        Lok_Satz& lok = g.Lok_Tab(n);
        if (l.Lenz_LokAnfrage_Kopf == 0xA2) {
            // Only the step modes the station knows become a step code.
            const int art = Byte(4);
            stufenCodes(lok, art == 1 || art == 2 ? art : 0);
            lok.Fahrstufen = art == 1 ? 27 : art == 2 ? 28 : 14;
        } else {
            stufenCodes(lok, 0);
            lok.Fahrstufen = 14;
        }
        begrenzen(lok);
        lokDaten(n);
    }
    if (n == g.AktLokNr) {
        Alarm(frmKVL().slbLokBez, beiAnderem(QStringLiteral(" ") + vb::Str(n)));
        // Replaces the codes set above with -1 in both fields; the step count stays.
        if (g.Lenz_Buf(0) != l.Lenz_LokAnfrage_Kopf)
            stufenCodes(g.Lok_Tab(n), -1);
    }
}

void Doppeltraktion_Info()
{
    auto& g = G();
    const int akt = g.AktLokNr;
    // Byte(2) counts only when Byte(1) is 5, while a match in Byte(5) is enough by itself. Frames
    // not about the current loco are ignored.
    if (!((Byte(1) == 5 && Byte(2) == akt) || Byte(5) == akt))
        return;
    Alarm(frmKVL().slbLokBez, beiAnderem(QStringLiteral(" ") + vb::Str(akt)));
    if (lokGueltig(akt))
        stufenCodes(g.Lok_Tab(akt), -1);
}

void Lok_E3()
{
    auto& g = G();
    if (L().Lenz_Version < 3)
        return;
    if (Byte(1) == 0x52) {
        funktionsZustand();
        return;
    }
    if (Byte(1) != 0x40)
        return;
    const int a = adresse(Byte(2), Byte(3));
    if (a < 0) {
        Verworfen(QStringLiteral("Adresse"), Byte(2) * 256 + Byte(3));
        return;
    }
    // Compared before the table check, so the notice needs no valid table entry; the marking and
    // the timer hook below do.
    if (a == g.AktLokNr)
        Alarm(frmKVL().slbLokBez, beiAnderem(vb::Str(a)));
    if (!lokGueltig(a))
        return;
    g.Lok_Tab(a).Abfragen = -1;
    if (auto& h = linkHooks().PrLok_Timer)
        h(static_cast<int16_t>(a));
}

void LokInfo_Dritte()
{
    auto& g = G();
    const int kopf = g.Lenz_InBuf(0);
    if (L().Lenz_Version < 3)
        return;
    if (Byte(1) == 0x52) {
        funktionsZustand();
        return;
    }
    // This form names no loco either, so the data goes to the one requested. Without a pending
    // request the frame is dropped. An invalid number also ends the request, so it is not tried
    // again with the next frame.
    const int l = g.Lenz_LokAnfrage;
    if (l == -1)
        return;
    if (!lokGueltig(l)) {
        Verworfen(QStringLiteral("Lok"), l);
        g.Lenz_LokAnfrage = -1;
        return;
    }
    Lok_Satz& lok = g.Lok_Tab(l);
    // The low three bits give the step mode; 4 means 126 steps with code 3. Values not listed keep
    // the loco's present mode.
    switch (Byte(1) & 7) {
    case 0: lok.Fahrstufen = 14; stufenCodes(lok, 0); break;
    case 1: lok.Fahrstufen = 27; stufenCodes(lok, 1); break;
    case 2: lok.Fahrstufen = 28; stufenCodes(lok, 2); break;
    case 4: lok.Fahrstufen = 126; stufenCodes(lok, 3); break;
    default: break;
    }
    richtung(l, Byte(2) & 0x80);
    {
        int16_t stufenByte = static_cast<int16_t>(Byte(2));
        // Must follow the switch, because the speed byte is decoded by the step code just stored.
        // The byte is passed as a copy, since the decoder masks it in place.
        int16_t modus = g.Lok_Tab(l).StufenCode;
        int16_t ergebnis = 0;
        Lenz_FS_Dekodieren(static_cast<int16_t>(l), stufenByte, modus, ergebnis);
        g.Lok_Tab(l).Fahrstufe = ergebnis;
    }
    Lok_Satz& jetzt = g.Lok_Tab(l);
    jetzt.Licht = (Byte(3) & 0x10) ? -1 : 0;
    jetzt.Fkt1_4 = static_cast<int16_t>(Byte(3) & 0x0F);
    // Function byte B: F5-F8 in its low, F9-F12 in its high nibble.
    jetzt.Fkt5_8 = static_cast<int16_t>(Byte(4) & 0x0F);
    jetzt.Fkt9_12 = static_cast<int16_t>((Byte(4) >> 4) & 0x0F);
    if (kopf == 0xE4) {
        // -10000 stands for no partner. Header E4 dissolves a stored pair on both sides: if loco 3
        // held 7 or -7, both 3 and 7 end at -10000.
        if (jetzt.DoppelLok != -10000) {
            const int p = std::abs(static_cast<int>(jetzt.DoppelLok));
            if (lokGueltig(p))
                g.Lok_Tab(p).DoppelLok = -10000;
            g.Lok_Tab(l).DoppelLok = -10000;
        }
    } else if (kopf == 0xE6) {
        const int p = adresse(Byte(5), Byte(6));
        // The link is written in both records so that either loco leads to the other. An invalid
        // partner is only traced and the old entry stays; for an impossible address the trace
        // shows the two raw bytes as one number.
        if (lokGueltig(p)) {
            g.Lok_Tab(l).DoppelLok = static_cast<int16_t>(p);
            g.Lok_Tab(p).DoppelLok = static_cast<int16_t>(l);
        } else {
            Verworfen(QStringLiteral("Partner"), p < 0 ? Byte(5) * 256 + Byte(6) : p);
        }
    }
    FrmKVL& f = frmKVL();
    if (zeigtLok(l)) {
        // The number shown is the partner already stored in the table, not one read from this
        // frame.
        if (kopf == 0xE5)
            f.slbLokBez.setCaption(f.slbLokBez.caption() + QStringLiteral(" (MTR=") +
                                   QString::number(g.Lok_Tab(l).DoppelLok) + QStringLiteral(")"));
        g.AktLokNr = static_cast<int16_t>(l);
        if (auto& h = linkHooks().Lok_Waehlen)
            h(static_cast<int16_t>(l));
    }
    if (Byte(1) & 0x08)
        Alarm(f.slbLokBez, beiAnderem(vb::Str(l)));
    // The request is used up, so a later frame without a new request cannot overwrite this loco.
    g.Lenz_LokAnfrage = -1;
}

} // namespace kvl::lenz
