// Run-time block of the condition command F and the folding of condition
// chains (shared with the contact wait K).

#include "kvl2001/core/feedback_bits.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/engine/contact_activities.h"
#include "kvl2001/engine/contact_evaluation.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/schedule/run.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/schedule/schedule_text.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/vb_clock.h"

#include <cstdlib>
#include <optional>

namespace kvl {

namespace {

// Runs chains of condition lines and decides whether the line after a chain is carried out.
// Fpl_Bedingung_Ausfuehren takes the lines in order, auswerten gives each a result, and
// Fpl_Bedingung folds it into Fpl_BedAkku and tells from the connector whether another line
// follows. A false chain skips the line behind it; if a K line found its contact occupied,
// kontakteFreigeben then goes over the chain again and releases contacts. Text, current line,
// connector and accumulator are shared through FL(), and a connector of 0 left by the line before
// is what marks the start of a new chain.
bool getraced() { return Fpl_Akt().TraceAn == -1; }

// Marker and counter codes: odd, even, greater, less or equal.
bool vergleichen(long long wert, float code)
{
    const double w = code;
    // The two exact codes come before the ranges: 300001 would otherwise fall into the next range
    // and ask for a value greater than 100001.
    if (w == 300001.0)
        return wert % 2 != 0;
    if (w == 300002.0)
        return wert % 2 == 0;
    // 200005 asks for a value greater than 5. The range above 200000 has to be tested before the
    // one above 100000, which contains it.
    if (w >= 200000.0)
        return wert > w - 200000.0;
    if (w >= 100000.0)
        return wert < w - 100000.0;
    // The negative codes carry negative limits: -200005 gives wert > -5, and -100005 gives wert <
    // -5.
    if (w <= -200000.0)
        return wert > w + 200000.0;
    if (w <= -100000.0)
        return wert < w + 100000.0;
    return static_cast<double>(wert) == w;
}

// The value is put in before the connector word at the end of the text.
void einfuegen(const QString& wert, bool magnet)
{
    const Texte& t = Txt();
    QString& text = FL().Fpl_AnzText;
    QString wort = t.dann;
    // Correction to the length of the tail that is cut off: 1 takes one character more than the
    // connector word, -1 one less. For a word of four characters that is 5 or 3. If neither known
    // connector ends the text, t.dann is assumed without a look at the text.
    int k = -1;
    if (text.endsWith(t.ODER)) {
        wort = t.ODER;
        k = 1;
    } else if (text.endsWith(t.UND_Fahrplan_Laden)) {
        wort = t.UND_Fahrplan_Laden;
        k = magnet ? 1 : 0;
    }
    const QString schluss = magnet ? (k == -1 ? QStringLiteral(")") : QStringLiteral(")  ")) : QStringLiteral(") ");
    // The lower limit of 0 keeps Left from getting a negative length when the text is shorter than
    // the tail.
    text = vb::Left(text, std::max<long long>(0, text.size() - wort.size() - k)) + t.ist + wert + schluss + wort;
}

// A contact's activities are a statement of their own: Retry after an error
// in them does not repeat what the chain did before.
void aktivitaeten(int16_t c)
{
    Fpl_Schritt([&] { Kont_Aktivitaeten(c, 1); });
}

QString bildZeichen(const QByteArray& bild)
{
    // The cast to unsigned shows a byte above 127 as a positive number; a buffer of fewer than
    // three bytes shows 0.
    return CStr(bild.size() > 2 ? static_cast<int>(static_cast<uint8_t>(bild.at(2))) : 0);
}

// Gives -1 for true and 0 for false, and two results for an occupied contact that is blocked or
// still within its lock time: 1 when occupied was asked for, 2 otherwise. Fpl_Bedingung_Ausfuehren
// counts 2 as true and 1 as false, so in both cases such a contact is taken as not occupied.
int16_t kontaktTest(int16_t n, float code)
{
    Glob& g = G();
    FplLauf& l = FL();
    const Texte& t = Txt();
    Kont_Satz& k = g.Kont_Tab(n);
    // The sign of Stat plays no part in the test itself: -2 is free like 2, -3 occupied like 3.
    const int16_t s = static_cast<int16_t>(std::abs(k.Stat));
    // A contact neither free nor occupied does not hold.
    int16_t r = 0;
    const QString frei = t.ist + UT(g.MagStell_Texte(39)) + QStringLiteral(")");
    const QString belegt = t.ist + UT(g.MagStell_Texte(7)) + QStringLiteral(")");
    const QString sperrText = QStringLiteral(" (") + t.Keine_Aktivitaet + QStringLiteral(": ") + t.Kontakt + vb::Str(n) +
                              QStringLiteral(" ") + t.blockiert + QStringLiteral("!)");
    const QString wartText = QStringLiteral("(<") + CStr(k.Sperrzeit) + QStringLiteral(" ") +
                             vb::Left(t.Sekunde_n, 3) + QStringLiteral(".!)");
    if (s == 2) {
        if (code == 1.0f) {
            // Code 1 asks for the change to free, not for the free state. The occupied branch
            // below sets the mark, the first test that finds the contact free uses it up and gives
            // -1, and the next one gives 0.
            int16_t& gesehen = Belegt_Gesehen(n);
            if (gesehen == -1) {
                r = -1;
                l.Fpl_AnzText += t.ist + QStringLiteral("gerade Wechsel auf FREI");
                gesehen = 0;
            } else {
                r = 0;
            }
        } else {
            r = code == -1.0f ? int16_t(0) : int16_t(-1);
            if (getraced())
                l.Fpl_AnzText += frei;
        }
    } else if (s == 3) {
        l.Kont_PruefZeit = vb::Timer();
        Belegt_Gesehen(n) = -1;
        const float bt = g.bTime(n);
        if (code == -1.0f) {
            if (k.Gesperrt == -1) {
                l.Fpl_AnzText += sperrText;
                Fpl_Zeigen();
                return 1;
            }
            // A start time of 0 or less means that no lock time is running. With a start at 100
            // and a Sperrzeit of 5 the contact counts as occupied again from 105.055.
            if (bt <= 0 || Zeit_Erreicht(bt + static_cast<float>(k.Sperrzeit) + 0.055f)) {
                if (getraced())
                    l.Fpl_AnzText += belegt;
                r = -1;
                // A hit starts the lock time anew, so a further test within Sperrzeit gives 1.
                if (k.KontArt < 3)
                    g.bTime(n) = l.Kont_PruefZeit;
                // Keeps the first occupied contact of the chain; later ones do not replace it. A
                // value above 0 also starts the release at the chain's end.
                if (l.Fpl_BedKontakt == 0)
                    l.Fpl_BedKontakt = n;
            } else {
                r = 1;
                if (getraced())
                    l.Fpl_AnzText += wartText + QStringLiteral("\r\n RM=") + bildZeichen(g.BufRM) +
                                     QStringLiteral(" RMa=") + bildZeichen(g.BufRMa) + QStringLiteral(" Trn=") +
                                     bildZeichen(g.BufTrn) + QStringLiteral(" Tra=") + bildZeichen(g.BufTra);
            }
        } else {
            // Past the lock time the contact is really occupied and the question for free is
            // false. With a start at 100 and a Sperrzeit of 5, a test at 106 gives 0 and starts
            // the time anew, while one at 103 goes on to the branches below and gives 2.
            if (bt <= 0 || Zeit_Vergangen(bt) > static_cast<float>(k.Sperrzeit)) {
                if (getraced())
                    l.Fpl_AnzText += belegt;
                r = 0;
                g.bTime(n) = l.Kont_PruefZeit;
                if (k.KontArt < 3 && k.Sperrzeit > 0 && k.Stat > 0)
                    aktivitaeten(n);
            } else if (k.Gesperrt == -1) {
                l.Fpl_AnzText += sperrText;
                Fpl_Zeigen();
                return 2;
            } else {
                if (getraced())
                    l.Fpl_AnzText += wartText;
                r = 2;
                aktivitaeten(n);
            }
        }
    }
    Fpl_Zeigen();
    const Kont_Satz& nach = g.Kont_Tab(n);
    // Runs after the activities and works on the state they left. The contact's number goes along
    // as third argument only with AutoFrei set, otherwise 0.
    if (std::abs(nach.Stat) != 2 && nach.KontArt < 3)
        Fpl_Schritt([&] { Kont_Bereich_Auswerten(n, n, nach.AutoFrei == -1 ? n : int16_t(0)); });
    if (nach.Sperrzeit == 0)
        Fpl_Ereignisse();
    return r;
}

// One condition line; nothing when the line holds no condition kind.
std::optional<int16_t> auswerten(const FplZeile_Satz& z)
{
    Glob& g = G();
    FplLauf& l = FL();
    const Texte& t = Txt();
    const int slot = l.Fpl_AktNr;
    int16_t n = vb::CInt(z.Wert1);
    const bool vonZeile = n != 0;
    // A Wert1 of 0 stands for the number in the slot's variable. Modus D is left out, since 0
    // stays a marker number there.
    if (!vonZeile && z.Modus != 'D')
        n = g.Fpl_SetVar(slot);
    switch (z.Modus) {
    case 'K':
        // The limit is tested first, so that Kont_Tab is not read for a number the limit test has
        // ruled out.
        if (Fpl_Kontakt_Ohne_Satz(n, vonZeile) || g.Kont_Tab(n).Art == 0)
            break;
        return kontaktTest(n, z.Wert2);
    case 'M': case 'S': {
        if (g.Mag_Tab(n).Art == 0)
            break;
        const int16_t p = g.Mag_Tab(n).Stellung;
        // A position without an entry in the name table is shown as its number.
        const bool name = p >= 0 && p <= g.Stell_Namen.ubound();
        einfuegen(name ? g.Stell_Namen(p) : CStr(p), true);
        Fpl_Zeigen();
        return z.Wert2 == p ? vb::True : vb::False;
    }
    case 'Z': {
        if (g.Mag_Tab(n).Art == 0)
            break;
        const int32_t c = g.Mag_Tab(n).Zaehlerstand;
        einfuegen(CStr(static_cast<long long>(c)), false);
        Fpl_Zeigen();
        return vergleichen(c, z.Wert2) ? vb::True : vb::False;
    }
    case 'D': {
        const int16_t m = g.Marker_Tab(n);
        einfuegen(CStr(m), false);
        Fpl_Zeigen();
        return vergleichen(m, z.Wert2) ? vb::True : vb::False;
    }
    case 'X': {
        if (FD().FStVorhanden != -1)
            break;
        const int16_t aktiv = g.FSt_Kopf(n).Aktiv;
        l.Fpl_AnzText += t.ist + UT(g.MagStell_Texte(aktiv == -1 ? 40 : 39)) + QStringLiteral(")");
        Fpl_Zeigen();
        return z.Wert2 == aktiv ? vb::True : vb::False;
    }
    case 'V': {
        const int16_t s = g.Fpl_SetVar(slot);
        l.Fpl_AnzText += t.ist + CStr(s) + QStringLiteral(")");
        Fpl_Zeigen();
        // A Wert2 of 60 asks for less, 62 for greater, and any other value for equal.
        const bool wahr = z.Wert2 == 60.0f ? s < z.Wert1 : z.Wert2 == 62.0f ? s > z.Wert1 : s == z.Wert1;
        return wahr ? vb::True : vb::False;
    }
    case 'T': {
        // Time of day in minutes since midnight, the unit Wert1 is compared in: 14:30 is 870.
        const int jetzt = g.Uhr_Stunden * 60 + g.Uhr_Minuten;
        l.Fpl_AnzText += t.ist + zweistellig(g.Uhr_Stunden) + QStringLiteral(":") + zweistellig(g.Uhr_Minuten) +
                         QStringLiteral(")");
        Fpl_Zeigen();
        // Without 60 or 62 the condition means "from this time on" and not equality: a line for
        // 870 still holds at 14:31, when jetzt is 871.
        const bool wahr = z.Wert2 == 60.0f ? jetzt < z.Wert1 : z.Wert2 == 62.0f ? jetzt > z.Wert1 : jetzt >= z.Wert1;
        return wahr ? vb::True : vb::False;
    }
    default:
        return std::nullopt;
    }
    // Reached by the breaks above when the object is missing. The line then counts as false and
    // the chain goes on, whereas an empty result would end the whole evaluation.
    Fpl_Nicht_Vorhanden(n);
    return int16_t(0);
}

// Stores free as -2, which the tests read like 2 through abs, and notes the time from which
// kontaktTest measures the lock time.
void freigeben(int16_t c)
{
    Glob& g = G();
    g.Kont_Tab(c).Stat = -2;
    g.bTime(c) = vb::Timer();
    kontaktBitLoeschen({&g.BufRM, &g.BufTrn}, c);
}

// Goes over the chain's K lines once more and releases contacts with AutoFrei set and KontArt
// below 3. A true chain releases them before their activities run. A false chain runs the
// activities first; if its last line held, this covers all these contacts, otherwise only those
// still occupied.
void kontakteFreigeben(int16_t start, int16_t letztes)
{
    Glob& g = G();
    FplLauf& l = FL();
    const bool kette = l.Fpl_BedAkku == -1;
    for (int i = start; i <= l.Fpl_AktZeile[0]; ++i) {
        const FplZeile_Satz& z = g.FplZeilen(i);
        if (z.Befehl != 'F' || z.Modus != 'K')
            continue;
        int16_t c = vb::CInt(z.Wert1);
        const bool vonZeile = c != 0;
        if (!vonZeile)
            c = g.Fpl_SetVar(l.Fpl_AktNr);
        if (Fpl_Kontakt_Ohne_Satz(c, vonZeile))
            continue;
        const Kont_Satz& k = g.Kont_Tab(c);
        if (k.AutoFrei != -1 || k.KontArt >= 3)
            continue;
        if (kette) {
            // Has to be read before freigeben, which sets Stat to -2; after it the comparison with
            // 2 would let the activities run for free contacts too.
            const int16_t vorher = k.Stat;
            freigeben(c);
            if (vorher != 2)
                aktivitaeten(c);
        } else if (letztes == -1) {
            aktivitaeten(c);
            freigeben(c);
        } else if (std::abs(k.Stat) == 3) {
            aktivitaeten(c);
            freigeben(c);
        }
    }
    // An "or" chain can be true although its last line is false, as with -1 and then 0. The
    // remembered contact is dropped then, and the slot's last contact becomes 0.
    if (kette && letztes == 0)
        l.Fpl_BedKontakt = 0;
}

} // namespace

// Folds strictly from left to right, with no precedence of "and" over "or": true or true and false
// gives false. Ergebnis has to be -1 for true, since the "or" branch accepts no other value.
void Fpl_Bedingung(int16_t& Ergebnis, int16_t& Weiter)
{
    FplLauf& l = FL();
    // This is the connector of the line before: 0 starts the accumulator afresh, 1 is "and", -1 is
    // "or".
    switch (l.Fpl_BedVerkn) {
    case 0:
        l.Fpl_BedAkku = Ergebnis != 0 ? vb::True : vb::False;
        break;
    case 1:
        if (Ergebnis == 0)
            l.Fpl_BedAkku = 0;
        break;
    case -1:
        if (Ergebnis == -1)
            l.Fpl_BedAkku = vb::True;
        break;
    default:
        break;
    }
    const FplZeile_Satz& z = G().FplZeilen(l.Fpl_AktZeile[0]);
    // A line of command K keeps its connector in Wert2, other lines in Verkn. A connector of 0
    // ends the chain and leaves Fpl_BedVerkn ready for the next one.
    const int16_t verbinder = z.Befehl == 'K' ? vb::CInt(z.Wert2) : z.Verkn;
    Weiter = verbinder != 0 ? vb::True : vb::False;
    l.Fpl_BedVerkn = verbinder;
}

void Fpl_Bedingung_Ausfuehren()
{
    Glob& g = G();
    FplLauf& l = FL();
    const int slot = l.Fpl_AktNr;
    Fpl_Satz& s = Fpl_Akt();
    // Kept because LaufZeile moves along with the chain, while the release at the end has to begin
    // at the first line.
    const int16_t start = s.LaufZeile;
    l.Fpl_BedKontakt = 0;
    int16_t letztes = 0;
    for (;;) {
        const FplZeile_Satz& z = g.FplZeilen(l.Fpl_AktZeile[0]);
        if (l.Fpl_BedVerkn != 0) {
            l.Fpl_AnzText = vb::Trim(z.Anzeige);
            l.Einzug = true;
            l.TraceZeile = l.Fpl_AktZeile[0];
        }
        // Each line of the chain is a statement of its own: Retry after an
        // error in a later line does not repeat the activities of an earlier
        // one.
        const QString text = l.Fpl_AnzText;
        std::optional<int16_t> r;
        Fpl_Schritt([&] {
            // Puts the text back as it was before the step; otherwise a repeated step would add
            // its value to the text a second time.
            l.Fpl_AnzText = text;
            r = auswerten(z);
        });
        // A line of no known condition kind ends the chain at once: nothing is skipped and no
        // contact released.
        if (!r) {
            l.Fpl_LetzterKontakt.at(slot) = l.Fpl_BedKontakt;
            l.Einzug = false;
            Fpl_Ereignisse();
            return;
        }
        letztes = *r == -1 || *r == 2 ? vb::True : vb::False;
        Fpl_Bedingung(letztes, l.Fpl_BedWeiter);
        // The chain ends at the slot's last line, never in another slot.
        if (l.Fpl_BedWeiter == -1 && s.LaufZeile < s.ErsteZeile + s.Kapazitaet) {
            s.LaufZeile = static_cast<int16_t>(s.LaufZeile + 1);
            // Both line numbers have to move together: Fpl_Bedingung reads the connector from
            // Fpl_AktZeile, while the limit check uses LaufZeile.
            l.Fpl_AktZeile[0] = s.LaufZeile;
            continue;
        }
        break;
    }
    l.Einzug = true;
    if (l.Fpl_BedAkku == 0) {
        s.LaufZeile = static_cast<int16_t>(s.LaufZeile + 1);
        const int naechste = l.Fpl_AktZeile[0] + 1;
        // A chain on the last line of the table has no following line to quote, so the text stays
        // empty.
        const QString quelle = naechste <= g.FplZeilen.ubound() ? g.FplZeilen(naechste).Quelltext : QString();
        l.Fpl_AnzText = Txt().unausgefuehrt + QStringLiteral(": ") + quelle;
        Fpl_Zeigen();
    }
    l.Einzug = false;
    if (l.Fpl_BedKontakt > 0)
        kontakteFreigeben(start, letztes);
    l.Fpl_LetzterKontakt.at(slot) = l.Fpl_BedKontakt;
    Fpl_Ereignisse();
}

} // namespace kvl
