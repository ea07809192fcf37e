// Feedback answers (42 to 4E) of the XpressNet receiver: contact inputs of
// feedback modules into the received image, positions of accessory decoders
// with their lock contacts.

#include "kvl2001/core/feedback_bits.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/xpressnet_data.h"
#include "kvl2001/link/xpressnet_intern.h"

#include <algorithm>

namespace kvl::lenz {

namespace {

// The smaller of MaxMag and the table's bound, so a number from 1 up to it can index Mag_Tab.
int hoechsteMagNr()
{
    const auto& g = G();
    return std::min<int>(g.MaxMag, g.Mag_Tab.ubound());
}

// Handles one address and info pair of a feedback module. Bit 4 of info picks the half of the
// address's eight contacts: address 2 with bit 4 set gives contacts 21 to 24, from bits 0 to 3.
void modulPaar(int adresse, int info)
{
    auto& g = G();
    Link_Daten& l = L();
    if (info & 0x80)
        return;
    // BufTr gathers the single reports; it has the images' length even
    // before the first complete reading.
    if (g.BufTr.size() < volleBildLaenge())
        g.BufTr.append(QByteArray(volleBildLaenge() - g.BufTr.size(), '\0'));
    const int halb = (info >> 4) & 1;
    for (int j = 0; j <= 3; ++j) {
        const int kontakt = adresse * 8 + halb * 4 + j + 1;
        // Checked per contact, so the ones still in range are stored even when others of the same
        // pair are dropped.
        if (kontakt > g.MaxRM * 16) {
            Verworfen(QStringLiteral("Kontakt"), kontakt);
            continue;
        }
        kontaktBitSetzen(g.BufTr, kontakt, (info >> j) & 1);
    }
    // While Antwort_Status is -1 the bits only gather in BufTr; the images are not moved on and
    // the hook is not called.
    if (l.Antwort_Status == -1)
        return;
    if (g.RMa_Nachfuehren == -1) {
        g.BufRMa = g.BufRM;
        g.BufRM = QByteArray(volleBildLaenge(), '\0');
    }
    // BufTra keeps the previous image for the comparison. With Fpl_Betrieb at 1 the hook runs even
    // when nothing changed.
    g.BufTra = g.BufTrn;
    g.BufTrn = g.BufTr;
    if (g.Fpl_Betrieb == 1 || g.BufTrn != g.BufTra)
        if (auto& h = linkHooks().RM_Uebernehmen)
            h();
}

void melden(int nr, int stellung, int code)
{
    if (nr > hoechsteMagNr())
        return;
    if (auto& h = linkHooks().Magn_Rueckmeldung)
        h(static_cast<int16_t>(nr), static_cast<int16_t>(stellung), static_cast<int16_t>(code));
}

void sperrKontakte(int nr)
{
    if (nr > hoechsteMagNr())
        return;
    if (auto& h = linkHooks().Magn_SperrKont_Setzen)
        h(static_cast<int16_t>(nr), G().Mag_Tab(nr).Stellung);
}

void magnetPaar(int adresse, int info)
{
    auto& g = G();
    // Each address covers four accessories, bit 4 choosing the upper pair: address 5 gives c = 21,
    // or 23 with the bit set. The low nibble holds two bits each, c in bits 0 and 1, c + 1 in bits
    // 2 and 3.
    const int c = adresse * 4 + ((info & 0x10) ? 3 : 1);
    const int d = info & 0x0F;
    // Only c is checked here; melden and sperrKontakte check c + 1 themselves.
    if (d == 0 || c > hoechsteMagNr())
        return;
    const bool getauscht = g.Mag_Tab(c).Getauscht != 0;
    const int p1 = getauscht ? 3 : 2;
    const int p2 = getauscht ? 2 : 3;
    switch (d) {
    case 1: melden(c, p1, d); break;
    case 2: melden(c, p2, d); break;
    case 4: melden(c + 1, p1, d); break;
    case 5: melden(c + 1, p1, d); melden(c, p1, d); break;
    case 6: melden(c + 1, p1, d); melden(c, p2, d); break;
    case 8: melden(c + 1, p2, d); break;
    case 9: melden(c + 1, p2, d); melden(c, p1, d); break;
    case 10: melden(c + 1, p2, d); melden(c, p2, d); break;
    default: return;  // invalid combination
    }
    const int gestellt = g.Lenz_SchaltMag;
    // At -1 the lock contacts of both are set, c last unless it stands at 3; otherwise only those
    // of the accessory named.
    if (gestellt == -1) {
        if (g.Mag_Tab(c).Stellung == 3) {
            sperrKontakte(c);
            sperrKontakte(c + 1);
        } else {
            sperrKontakte(c + 1);
            sperrKontakte(c);
        }
    } else if (gestellt == c) {
        sperrKontakte(c);
    } else if (gestellt == c + 1) {
        sperrKontakte(c + 1);
    }
    g.Lenz_SchaltMag = -1;
}

} // namespace

void Rueckmeldungen()
{
    const int n = LE().Anz_Bytes;
    if (L().Lenz_Version < 3 && Byte(1) > 127)
        return;
    // Two data bytes make a pair, so four give two pairs. Bits 5 and 6 of the second choose the
    // handler; the value 3 is skipped.
    for (int p = 1; p <= n / 2; ++p) {
        const int adresse = Byte(2 * p - 1);
        const int info = Byte(2 * p);
        const int tt = (info >> 5) & 3;
        Schritt([&] {
            if (tt == 2)
                modulPaar(adresse, info);
            else if (tt != 3)
                magnetPaar(adresse, info);
        });
    }
}

} // namespace kvl::lenz
