// Run-time blocks of the contact commands: B sets a contact, K waits for a
// chain of contacts, H reads the loco on a contact.

#include "kvl2001/core/feedback_bits.h"
#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/contact_drawing.h"
#include "kvl2001/engine/contact_activities.h"
#include "kvl2001/engine/train_tracking.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/schedule/run.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/schedule/schedule_text.h"
#include "kvl2001/services/contact_loco.h"
#include "kvl2001/services/service_hooks.h"
#include "kvl2001/texts/texts.h"
#include "platform/vb_clock.h"

#include <cstdlib>

namespace kvl {

namespace {

// Each drawing and each contact activity is a statement of its own: Retry
// after an error in one does not repeat the others.
void beschriftung(int16_t c, int16_t modus, int16_t lok)
{
    // Without a registered hook there is no labelling, and the caller goes on as usual.
    const auto& schreiben = diensteHooks().Magn_Beschriftung;
    if (!schreiben)
        return;
    Fpl_Schritt([&] {
        Kont_Satz& k = G().Kont_Tab(c);
        int16_t art = k.Art;
        int16_t richtung = k.Richtung;
        int16_t m = modus;
        int16_t l = lok;
        int32_t x = k.X;
        int32_t y = k.Y;
        schreiben(art, richtung, m, l, x, y);
    });
}

void zeichnen(int16_t c, int16_t stat)
{
    Fpl_Schritt([&] {
        // The copies are made inside the step, so a repeated step starts from the same values
        // whatever the call did to its arguments.
        int16_t kontakt = c;
        int16_t zustand = stat;
        Kont_Zeichnen(kontakt, zustand);
    });
}

void aktivitaeten(int16_t c)
{
    Fpl_Schritt([&] { Kont_Aktivitaeten(c, 1); });
}

// Takes the contact from Modus, or from the slot's variable when that is 0, and sets it free with
// a Wert1 of 1 or occupied with -1. The branches settle the loco and the bit; feedback buffer,
// Stat and drawing follow from the bit at the end.
void belegen(const FplZeile_Satz& z)
{
    Glob& g = G();
    FplLauf& l = FL();
    const Texte& t = Txt();
    const int slot = l.Fpl_AktNr;
    int16_t c = z.Modus != 0 ? z.Modus : g.Fpl_SetVar(slot);
    if (Fpl_Kontakt_Ohne_Satz(c, z.Modus != 0) || g.Kont_Tab(c).Art == 0) {
        Fpl_Nicht_Vorhanden(c);
        return;
    }
    Kont_Satz& k = g.Kont_Tab(c);
    // A blocked contact keeps its loco, feedback bit and state; the line only reports it.
    if (k.Gesperrt == -1) {
        l.Fpl_AnzText += QStringLiteral(" (") + t.Keine_Aktivitaet + QStringLiteral(": ") + t.Kontakt + vb::Str(c) +
                         QStringLiteral(" ") + t.blockiert + QStringLiteral("!)");
        Fpl_Zeigen();
        return;
    }
    // Serves as feedback bit and as state: bit + 2 gives 2 for free and 3 for occupied.
    int bit = 0;
    if (z.Wert1 == 1.0f) {
        if (k.Loco >= 0) {
            // The label needs the old loco number, so it is changed before Loco is set to -1.
            beschriftung(c, 1, k.Loco);
            k.Loco = -1;
        }
        // Ends a running lock time: kontaktTest takes a start of 0 as none, so the next occupation
        // counts at once.
        g.bTime(c) = 0.0f;
    } else if (z.Wert1 == -1.0f) {
        bit = 1;
        if (z.Modus == 0) {
            if (c >= 1 && c <= highestContact()) {
                g.Akt_KontNr = c;
                l.Fpl_AnzText += QStringLiteral(" (SetVar=") + CStr(c);
                k.OhneVerfolgung = vb::True;
                k.Loco = vb::CInt(z.Wert2);
                Fpl_Schritt([&] {
                    int16_t lok = k.Loco;
                    int16_t zeigen = vb::True;
                    KontLok_Zeigen(lok, c, zeigen);
                });
                // The variable held the contact number up to here and now takes the loco. With 12
                // in the variable and a Wert2 of 5, contact 12 gets loco 5 and the variable then
                // holds the contact's loco, read again after the display call.
                g.Fpl_SetVar(slot) = k.Loco;
                l.Fpl_AnzText += QStringLiteral("==>") + CStr(g.Fpl_SetVar(slot)) + QStringLiteral(")");
            }
        } else if (z.Wert2 == 0.0f && g.Fpl_SetVar(slot) != 0) {
            k.Loco = g.Fpl_SetVar(slot);
            beschriftung(c, 2, k.Loco);
            l.Fpl_AnzText += QStringLiteral(" (SetVar=") + CStr(g.Fpl_SetVar(slot)) + QStringLiteral(")");
        } else if (z.Wert2 > 0.0f) {
            // A loco number above MaxLok is passed over, but the contact is still set occupied
            // below.
            if (z.Wert2 <= g.MaxLok) {
                k.Loco = vb::CInt(z.Wert2);
                beschriftung(c, 2, k.Loco);
            }
        } else if (g.LNV == -1 && g.ComPortNr == 0) {
            Fpl_Schritt([&] {
                int16_t start = 0;
                Lok_Verfolgen(c, start);
            });
        }
    }
    Fpl_Zeigen();
    kontaktBitSetzen(g.BufRM, c, bit != 0);
    g.Kont_Tab(c).Stat = static_cast<int16_t>(bit + 2);
    zeichnen(c, g.Kont_Tab(c).Stat);
}

// Does not block: each visit tests the whole chain once. If it does not hold, LaufZeile goes back
// so that the same lines are visited again; if it holds, the wait ends and the contacts are
// released. WarteZeile carries the wait from one visit to the next.
void warten()
{
    Glob& g = G();
    FplLauf& l = FL();
    const Texte& t = Txt();
    const int slot = l.Fpl_AktNr;
    Fpl_Satz& s = Fpl_Akt();
    l.Fpl_WarteKontakt = 0;
    const int16_t erste = l.Fpl_AktZeile[0];
    const int16_t r = s.LaufZeile;

    for (;;) {
        const FplZeile_Satz& zl = g.FplZeilen(l.Fpl_AktZeile[0]);
        if (l.Fpl_BedVerkn != 0) {
            l.Fpl_AnzText += QStringLiteral(" ") + vb::Trim(zl.Anzeige);
            l.Einzug = true;
        }
        int16_t c = zl.Modus;
        if (c == 0) {
            c = g.Fpl_SetVar(slot);
            l.Fpl_LetzterKontakt.at(slot) = c;
            l.Fpl_AnzText += QStringLiteral(" (SetVar=") + CStr(c) + QStringLiteral(")");
        }
        // A missing contact ends the wait instead of holding the schedule on a line that could not
        // come true.
        if (Fpl_Kontakt_Ohne_Satz(c, zl.Modus != 0) || g.Kont_Tab(c).Art == 0) {
            Fpl_Nicht_Vorhanden(c);
            s.WarteZeile = 0;
            return;
        }
        const Kont_Satz& k = g.Kont_Tab(c);
        const int16_t soll = zl.Wert1 == -1.0f ? 3 : 2;
        // Fpl_Wartet at -1 makes every line of the chain true, whatever the contacts show. Without
        // it a blocked contact does not fulfil its line even when its state fits.
        int16_t ergebnis =
            g.Fpl_Wartet(slot) == -1 || (std::abs(k.Stat) == soll && k.Gesperrt != -1) ? vb::True : vb::False;
        // The first contact found occupied as wanted is kept, and at the end becomes the slot's
        // last contact, which command H can read.
        if (ergebnis == -1 && soll == 3 && l.Fpl_WarteKontakt == 0)
            l.Fpl_WarteKontakt = c;
        Fpl_Bedingung(ergebnis, l.Fpl_BedWeiter);
        // The chain ends at the slot's last line, never in another slot.
        if (l.Fpl_BedWeiter == -1 && s.LaufZeile < s.ErsteZeile + s.Kapazitaet) {
            s.LaufZeile = static_cast<int16_t>(s.LaufZeile + 1);
            l.Fpl_AktZeile[0] = s.LaufZeile;
            continue;
        }
        break;
    }

    // Later records of this visit name the chain's last line.
    l.TraceZeile = s.LaufZeile;
    vb::Control& meldung = frmKVL().slbAblaufMeldung;
    meldung.setForeColor(g.Farb_Tab(0, 1));
    meldung.setCaption(vb::Str(erste) + QStringLiteral(": ") + l.Fpl_AnzText);
    // Only the first visit finds 0 here, so the start of the wait is recorded once. The trace line
    // names the chain's first line for this one record and is put back afterwards.
    if (s.WarteZeile == 0) {
        s.WarteZeile = erste;
        l.Einzug = false;
        l.TraceZeile = erste;
        Fpl_Zeigen(FplAnzeige::Erzwungen);
        l.TraceZeile = s.LaufZeile;
    }
    if (l.Fpl_BedAkku != -1) {
        s.WarteZeile = erste;
        // One line before the chain, because the run goes on with the line after LaufZeile: a
        // chain starting at 20 leaves 19 here and is visited again from 20.
        s.LaufZeile = static_cast<int16_t>(r - 1);
        l.Fpl_WarteKontakt = 0;
        l.Fpl_LetzterKontakt.at(slot) = 0;
        return;
    }
    // Cleared only after the whole chain has been folded, since each of its lines looks at it.
    g.Fpl_Wartet(slot) = 0;
    s.WarteZeile = 0;
    l.Fpl_AnzText = vb::Trim(t.Ende) + QStringLiteral(": ") + t.Status_Kontakt_e + t.abwarten;
    l.Einzug = true;
    Fpl_Zeigen(FplAnzeige::Ruhig);
    for (int i = r; i <= l.Fpl_AktZeile[0]; ++i) {
        int16_t c = g.FplZeilen(i).Modus;
        if (c == 0)
            c = g.Fpl_SetVar(slot);
        Kont_Satz& k = g.Kont_Tab(c);
        // Contacts without AutoFrei keep their state. Unlike the release after a condition,
        // KontArt does not matter for the release here, only for the activities.
        if (k.AutoFrei != -1)
            continue;
        // Saved before Stat is overwritten with -2, so that a contact that stood at 2 runs no
        // activities.
        const int16_t vorher = k.Stat;
        k.Stat = -2;
        g.bTime(c) = vb::Timer();
        kontaktBitLoeschen({&g.BufRM, &g.BufTrn}, c);
        if (k.KontArt < 3 && vorher != 2)
            aktivitaeten(c);
        // Stat is read again after the activities. A 0 is not drawn, and abs turns the -2 of the
        // release into the 2 for free.
        if (g.Kont_Tab(c).Stat != 0)
            zeichnen(c, static_cast<int16_t>(std::abs(g.Kont_Tab(c).Stat)));
    }
    // Replaces a number the chain may have stored here from the slot's variable; 0 if no line
    // waited for an occupied contact.
    l.Fpl_LetzterKontakt.at(slot) = l.Fpl_WarteKontakt;
}

// The loco on contact c; none above the highest contact, where no contact
// is placed, whichever way the number came (a line, or the contact a chain
// left before the highest contact was lowered).
int16_t lokAuf(int16_t c)
{
    return c > highestContact() ? int16_t(-1) : G().Kont_Tab(c).Loco;
}

void holen(const FplZeile_Satz& z)
{
    Glob& g = G();
    FplLauf& l = FL();
    const Texte& t = Txt();
    if (g.LNV == 0)
        return;
    const int slot = l.Fpl_AktNr;
    // 9999 is no contact number but stands for the contact the slot's last chain left behind.
    if (z.Modus == 9999) {
        const int16_t c = l.Fpl_LetzterKontakt.at(slot);
        const int16_t lok = lokAuf(c);
        g.Fpl_SetVar(slot) = lok;
        l.Fpl_AnzText += QStringLiteral("(") + CStr(c) + QStringLiteral(") (") + t.Lok_Nr + QStringLiteral("=") +
                         CStr(lok) + QStringLiteral(")");
    } else {
        const int16_t lok = lokAuf(z.Modus);
        // Wert1 can send the loco number to another slot's variable: 3 writes to slot 3 if there
        // are that many. Outside 1 to AnzFpl it stays in the own slot.
        const int ziel = z.Wert1 > 0 && z.Wert1 <= g.AnzFpl ? vb::CInt(z.Wert1) : slot;
        g.Fpl_SetVar(ziel) = lok;
        l.Fpl_AnzText += QStringLiteral(" (") + t.Lok_Nr + QStringLiteral("=") + CStr(lok) + QStringLiteral(")");
    }
    Fpl_Zeigen();
}

} // namespace

// Judges a number above the highest contact by its origin. With a highest contact of 200 and a
// Max_KontNr of 500, 300 gives true either way, but 600 gives true only when it comes from a line,
// not from the variable.
bool Fpl_Kontakt_Ohne_Satz(int16_t c, bool vonZeile)
{
    return c > highestContact() && (vonZeile || c <= G().Max_KontNr);
}

void Fpl_Kontakt_Ausfuehren(const FplZeile_Satz& z)
{
    switch (z.Befehl) {
    case 'B':
        belegen(z);
        return;
    case 'K':
        warten();
        return;
    default:
        holen(z);
        return;
    }
}

} // namespace kvl
