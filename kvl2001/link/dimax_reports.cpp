// Accessory commands the DIMAX central passes on (740 and 750) and its
// feedback report (1370): accessory positions, and contacts set in the
// images and triggered at once.

#include "kvl2001/core/feedback_bits.h"
#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/contact_drawing.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/dimax_data.h"
#include "kvl2001/link/dimax_intern.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/services/service_hooks.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"
#include "platform/ui_port.h"

#include <algorithm>

namespace kvl::dimax {

namespace {

// Row 0 and numbers past the table are refused, so callers may pass computed numbers, even
// negative ones.
bool imTab(int k)
{
    return k >= 1 && k <= G().Kont_Tab.ubound();
}

// Placed on the diagram.
bool platziert(int k)
{
    return imTab(k) && G().Kont_Tab(k).Art != 0;
}

// Contact track or occupancy detector: reports occupied and free.
bool meldetFrei(int k)
{
    return imTab(k) && G().Kont_Tab(k).KontArt >= 3;
}

// The partner contact of a report is released, unless an accessory
// position locks it.
void freigeben(int k)
{
    auto& g = G();
    if (!imTab(k))
        return;
    // The accessory count is cut to both tables, as the loop indexes Mag_Tab and Mag_SperrKont
    // with the same n.
    const int letzte = std::min<int>(g.MaxMag, g.Mag_Tab.ubound());
    const int spalten = std::min(letzte, g.Mag_SperrKont.ubound(2));
    for (int n = 1; n <= spalten; ++n) {
        const int16_t st = g.Mag_Tab(n).Stellung;
        for (int j = 0; j <= 19; ++j) {
            if (g.Mag_SperrKont(j, n) != k)
                continue;
            // Entries 0 to 9 lock their contact in positions 2 and 8, entries 10 to 19 in 3 and 9.
            // A match in another position does not end the search, because a later entry may still
            // lock the contact.
            if (j <= 9 && (st == 2 || st == 8))
                return;
            if (j >= 10 && (st == 3 || st == 9))
                return;
        }
    }
    Kont_Satz& c = g.Kont_Tab(k);
    c.SperrEnde = 0.0f;
    // Only the lock value -1 is lifted; other values of Gesperrt stay.
    if (c.Gesperrt == -1)
        c.Gesperrt = 0;
    c.Stat = Kont_Frei;
    int16_t nr = static_cast<int16_t>(k);
    int16_t zustand = Kont_Frei;
    Kont_Zeichnen(nr, zustand);
}

// The contact of an accessory report, when placed and within the limit.
void melden(int k)
{
    if (platziert(k) && k <= highestContact() && Kontakt_Im_Bild(k))
        Kontakt_Ausloesen(k);
}

// Each accessory number owns two consecutive contacts, and this is the number just before the
// first. Bytes 1 and 8 name accessory 66, giving 128 + (2 - 1) * 2 = 130, so contacts 131 and 132.
// Accessory number 0 gives -2.
int kontaktBasis()
{
    return Byte(1) * 128 + ((Byte(2) & 0xFC) / 4 - 1) * 2;
}

void kontaktZuHoch(int k)
{
    auto& g = G();
    const Texte& t = Txt();
    g.Antwort = static_cast<int16_t>(vb::MsgBox(
        t.Hoechste_Kontaktnummer_in + QStringLiteral("\n\r") + QString(16, u' ') + QStringLiteral("****  ") + t.Kontakt_Nr +
            vb::Str(k) + QStringLiteral("  ****") + QStringLiteral("\n\r") + t.Aenderungen_im,
        vb::vbCritical | vb::vbOKOnly | vb::vbSystemModal, QStringLiteral("FEHLER")));
}

} // namespace

bool Kontakt_Im_Bild(int k)
{
    // Eight contacts share a byte: contact 8 lies in byte 0, contact 9 in byte 1.
    return imTab(k) && (k - 1) / 8 < G().BufRM.size();
}

void Kontakt_Ausloesen(int k)
{
    auto& g = G();
    Schritt([&] { kontaktBitSetzen(g.BufRM, k, true); });
    Schritt([&] {
        // BufTr gathers the single reports; it has the image's length even
        // before a complete reading.
        if (g.BufTr.size() < g.BufRM.size())
            g.BufTr.append(QByteArray(g.BufRM.size() - g.BufTr.size(), '\0'));
        kontaktBitSetzen(g.BufTr, k, true);
    });
    // The previous image must move to BufTra before BufTrn takes the new one, or the old state
    // would be lost.
    g.BufTra = g.BufTrn;
    g.BufTrn = g.BufTr;
    if (g.RMa_Nachfuehren == -1)
        g.BufRMa = g.BufRM;
    // The hook comes last, when the images already hold the contact.
    if (auto& h = linkHooks().Kont_Ausloesen)
        h(static_cast<int16_t>(k));
}

void Magnet_Meldung()
{
    auto& g = G();
    Dimax_Empfang_Daten& d = DX();
    d.Dimax_Richtung = static_cast<int16_t>(Byte(2) & 1);
    d.Dimax_MagNr = static_cast<int16_t>(Byte(1) * 64 + (Byte(2) & 0xFC) / 4);
    int basis = kontaktBasis();
    d.Dimax_KontBasis = static_cast<int16_t>(basis);
    const int nr = d.Dimax_MagNr;
    // Row 0 is the edit buffer, not an accessory.
    if (nr >= 1 && nr <= g.MaxMag && nr <= g.Mag_Tab.ubound()) {
        const bool getauscht = g.Mag_Tab(nr).Getauscht != 0;
        // A swapped accessory reverses the meaning: direction 0 is green normally and red when
        // Getauscht is set.
        const int16_t stellung = (d.Dimax_Richtung == 0) != getauscht ? Stellung_Gruen : Stellung_Rot;
        if (auto& h = linkHooks().Magn_Rueckmeldung)
            h(static_cast<int16_t>(nr), stellung, d.Dimax_Richtung);
        // The position is read from the table only now, so a change made by the hook before it
        // counts.
        if (auto& h = linkHooks().Magn_SperrKont_Setzen)
            h(static_cast<int16_t>(nr), g.Mag_Tab(nr).Stellung);
    }
    // Direction 1 reports the second contact of the pair. If the first is a placed detector it is
    // released, and a partner that was a detector becomes type 1, so meldetFrei no longer holds
    // for it.
    if (d.Dimax_Richtung == 1) {
        if (meldetFrei(basis + 1) && platziert(basis + 1)) {
            if (meldetFrei(basis + 2))
                g.Kont_Tab(basis + 2).KontArt = 1;
            freigeben(basis + 1);
        }
        ++basis;
        // From base 130, direction 0 reports contact 131 and direction 1 contact 132.
        d.Dimax_KontBasis = static_cast<int16_t>(basis);
    }
    g.Akt_KontNr = static_cast<int16_t>(basis + 1);
    melden(basis + 1);
}

void Kontakt_Meldung()
{
    auto& g = G();
    Dimax_Empfang_Daten& d = DX();
    int basis = kontaktBasis();
    d.Dimax_KontBasis = static_cast<int16_t>(basis);
    // These contacts start at 513: bytes 0 and 4 give base 0 and contact 513, or 514 when bit 0 of
    // byte 2 is set.
    const int k = basis + 513;
    // Numbers beyond 16 bits are beyond every contact table as well.
    if (k <= 32767)
        g.Akt_KontNr = static_cast<int16_t>(k);
    // This tests the first contact of the pair; melden tests the limit again for the one finally
    // reported.
    if (k > highestContact()) {
        kontaktZuHoch(k);
        return;
    }
    if (Byte(2) & 1) {
        if (meldetFrei(basis + 513) && platziert(basis + 514)) {
            if (meldetFrei(basis + 514))
                g.Kont_Tab(basis + 514).KontArt = 1;
            freigeben(basis + 513);
        }
        ++basis;
        d.Dimax_KontBasis = static_cast<int16_t>(basis);
        g.Akt_KontNr = static_cast<int16_t>(basis + 513);
    } else if (meldetFrei(basis + 514) && platziert(basis + 513)) {
        freigeben(basis + 514);
    }
    melden(basis + 513);
}

void Rueckmeldung_1370()
{
    auto& g = G();
    const int v = Byte(1) & 0x7F;
    const int lok = Byte(2) < 1 ? Byte(3) : Byte(2) * 256 + Byte(3);
    const int k = v <= 16 ? v + 656 : v + 641;
    g.Akt_KontNr = static_cast<int16_t>(k);
    // Passing this test is what allows both the Kont_Tab access and Kontakt_Ausloesen below.
    if (!Kontakt_Im_Bild(k)) {
        Meldung(QStringLiteral("verworfen: Kontakt=") + QString::number(k));
        return;
    }
    // A loco number above MaxLok leaves the contact's label alone, yet the contact is still
    // triggered.
    if (lok <= g.MaxLok) {
        Kont_Satz& c = g.Kont_Tab(k);
        if (auto& schreiben = diensteHooks().Magn_Beschriftung) {
            // The label is written twice, in mode 1 with the old loco number and in mode 2 with
            // the new one, so c.Loco may change only between the calls. The arguments are refilled
            // from the record, so the second call does not depend on what the first did to them.
            int16_t art = c.Art, richtung = c.Richtung, modus = 1, nummer = c.Loco;
            int32_t x = c.X, y = c.Y;
            schreiben(art, richtung, modus, nummer, x, y);
            c.Loco = static_cast<int16_t>(lok);
            art = c.Art, richtung = c.Richtung, modus = 2, nummer = c.Loco, x = c.X, y = c.Y;
            schreiben(art, richtung, modus, nummer, x, y);
        } else {
            c.Loco = static_cast<int16_t>(lok);
        }
    }
    Kontakt_Ausloesen(k);
}

} // namespace kvl::dimax
