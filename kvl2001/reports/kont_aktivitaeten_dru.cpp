// Topic 3's activity listing with its legend, and the cross-reference of the
// accessories that trigger or lock each contact.
#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/reports/dru_fenster.h"
#include "kvl2001/reports/drucker.h"
#include "kvl2001/reports/themen.h"
#include "kvl2001/texts/texts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvl {

namespace {

using vb::Tab;

QString zahl(long long n) { return QString::number(n); }
// A blank takes the place of the minus sign, so the digits of positive and negative numbers start
// in the same column.
QString vorzeichen(long long n) { return n < 0 ? zahl(n) : QLatin1Char(' ') + zahl(n); }
// Rounding is needed because the float fractions are inexact: 0.29f times 100 is slightly below 29
// and would be cut to 28.
long long prozent(float v) { return std::lround(static_cast<double>(v) * 100.0); }

// The caller passes erste as true for the first page only; later pages head the second column with
// "Art", one column further right. The headings must stay in ascending column order, since a Tab
// to a column already passed moves to the next line.
void aktivKopf(int16_t& Seite, bool erste)
{
    Drucker& d = drucker();
    const Texte& t = Txt();
    int16_t slot = 0;
    Seiten_Kopf(DD().Druck_Thema, Seite, slot);
    d.print({Tab{9}, t.Nr + QStringLiteral("  "), erste ? Tab{15} : Tab{16},
             erste ? t.Aktivitaeten_fuer.left(3) : QStringLiteral("Art"), Tab{20}, t.FSt + QStringLiteral("1 "),
             Tab{28}, t.FSt + QStringLiteral("2 "), Tab{36}, t.Magn, Tab{44}, t.Lok, Tab{51}, t.Gs, Tab{60},
             QStringLiteral("L"), Tab{63}, QStringLiteral("F"), Tab{69}, t.spZ, Tab{76}, t.gKo, Tab{83},
             t.Nur_fuer_Lok_Nr_n, Tab{103}, t.WAV_Datei});
    d.setFontUnderline(false);
    ++Seite;
}

// Column and text of a speed code.
std::pair<int, QString> geschwindigkeit(float v)
{
    const Texte& t = Txt();
    if (v == 0.0f || v == 1000.0f || v == -1000.0f)
        return {51, QStringLiteral(" 0 ")};
    if (v == -1.0f)
        return {50, QStringLiteral(" 0 ")};
    if (v >= 0.01f && v <= 0.99f)
        return {50, zahl(prozent(v)) + QLatin1Char('%')};
    // Starting at 50 puts the sign blank there and the first digit at 51, below the heading.
    if (v >= 1.0f && v <= 990.0f)
        return {50, vorzeichen(std::lround(v)) + QLatin1Char(' ')};
    if (v == 991.0f)
        return {51, t.langsam};
    if (v == 992.0f)
        return {51, t.mittlere};
    if (v == 993.0f)
        return {51, t.hoch};
    if (v == 997.0f)
        return {51, t.ALT};
    // Subtracting 1000 leaves a coarse fraction: 1000.29f yields about 0.28998, which prozent
    // rounds to 29.
    if (v >= 1000.01f && v <= 1000.99f)
        return {50, QLatin1Char('+') + zahl(prozent(v - 1000.0f)) + QLatin1Char('%')};
    if (v >= 1001.0f)
        return {50, QLatin1Char('+') + zahl(static_cast<long long>(std::floor(v - 1000.0f)))};
    if (v >= -1000.99f && v <= -1000.01f)
        return {50, QLatin1Char('-') + zahl(prozent(std::fabs(v + 1000.0f))) + QLatin1Char('%')};
    if (v <= -1001.0f)
        return {50, QLatin1Char('-') + zahl(std::lround(std::fabs(v + 1000.0f)))};
    return {51, QStringLiteral("===")};
}

// The sign of the code becomes the trailing plus or minus: 3 gives "F3+" and -3 gives "F3-". Codes
// from 102 up to 100 plus FktBild_Anzahl count from 100, so with 5 pictures 102 to 105 give "P2+"
// to "P5+". Codes in between, such as 13 or 101, give an empty text.
QString funktion(int16_t f)
{
    const int bilder = 100 + G().FktBild_Anzahl;
    if (f == 0 || f == 99)
        return QStringLiteral("ST");
    if (f >= 1 && f <= 12)
        return QLatin1Char('F') + zahl(f) + QLatin1Char('+');
    if (f >= -12 && f <= -1)
        return QLatin1Char('F') + zahl(-f) + QLatin1Char('-');
    if (f >= 102 && f <= bilder)
        return QLatin1Char('P') + zahl(f - 100) + QLatin1Char('+');
    if (f <= -102 && f >= -bilder)
        return QLatin1Char('P') + zahl(-f - 100) + QLatin1Char('-');
    return {};
}

// The sign counts here: -3 is not red but falls to the question mark.
QString stellBuchstabe(int16_t s)
{
    switch (s) {
    case 2: return QStringLiteral("g");
    case 3: return QStringLiteral("r");
    case 4: return QStringLiteral("o");
    default: return QStringLiteral("?");
    }
}

// Prints one action's fields and leaves the line open, so the caller can add further columns and
// must end it. The fields go out from left to right, because a Tab back would break the line.
void ereignisFelder(const Kont_Aktion& a, int16_t k)
{
    Drucker& d = drucker();
    const Texte& t = Txt();
    auto fst = [&](int spalte, int16_t nr, int16_t modus) {
        // A number of 0 or less leaves its column empty. The letter after the number is the first
        // of the release text for mode 2, and of the set text for every other mode.
        if (nr > 0)
            d.print({Tab{spalte}, zahl(nr) + (modus == 2 ? t.f_freigeben.left(1) : t.s_stellen.left(1))}, false);
    };
    fst(20, a.FStNr1, a.FStAktion1);
    fst(28, a.FStNr2, a.FStAktion2);
    if (a.MagArtikel > 0)
        d.print({Tab{35}, zahl(a.MagArtikel) + stellBuchstabe(a.MagStellung)}, false);
    // With -1 the locomotive, speed, direction, light and function columns all stay empty.
    if (a.LokNr == -1)
        return;
    // With -2 the number comes from a contact: "?" means the contact being listed, "?(7)" means
    // contact 7.
    if (a.LokNr == -2)
        d.print({Tab{44}, a.LokVonKont == k ? QStringLiteral("?") : QStringLiteral("?(") + zahl(a.LokVonKont) + QLatin1Char(')')},
                false);
    else if (a.LokNr >= 0)
        d.print({Tab{43}, a.LokNr}, false);
    const auto [spalte, text] = geschwindigkeit(a.Geschw);
    const QString richtung = a.Fahrtrichtung == -1 ? QStringLiteral(" <-")
        : a.Fahrtrichtung == 1                     ? QStringLiteral(" ->")
        : a.Fahrtrichtung == 9                     ? QStringLiteral(" <>")
                                                   : QString();
    // The direction arrow has no column of its own and follows the speed text directly.
    d.print({Tab{spalte}, text, richtung}, false);
    const QString licht = a.Licht == 0 ? QStringLiteral("0")
        : a.Licht == 1                 ? QStringLiteral("1")
        : a.Licht == 2                 ? QStringLiteral("<>")
        : a.Licht == -1                ? QStringLiteral("=")
                                       : QString();
    d.print({Tab{60}, licht, Tab{63}, funktion(a.Funktion)}, false);
}

// The sound file's name: the path and the last four characters (".wav") go.
QString wavName(const QString& datei)
{
    // Four characters or fewer leave no name once the ending is cut off.
    if (datei.size() <= 4)
        return {};
    const QString ohne = datei.left(datei.size() - 4);
    // Both kinds of separator count and the later one wins, so "sounds\horn.wav" gives "horn". A
    // name without a separator gives an empty text, and the caller then prints no sound column.
    const qsizetype strich = std::max(ohne.lastIndexOf(QLatin1Char('\\')), ohne.lastIndexOf(QLatin1Char('/')));
    return strich < 0 ? QString() : ohne.mid(strich + 1);
}

// Prints the contact's second row, for the Frei action; Kont_Dru_2 has just ended the first row,
// for Belegt. The closing blank ends the line that ereignisFelder left open.
void Kont_Dru_3(int16_t k)
{
    const Kont_Satz& c = G().Kont_Tab(k);
    drucker().print({Tab{16}, G().KontZustand_Namen(2).left(1)}, false);
    ereignisFelder(c.Frei, k);
    drucker().print({QStringLiteral(" ")});
}

} // namespace

void Kont_Dru_2(int16_t& Seite)
{
    const auto& g = G();
    Drucker& d = drucker();
    // Starting at 60 makes the first pass print a header, even if that contact is then skipped.
    int16_t zeile = 60;
    const int16_t letzter = std::min<int16_t>(highestContact(), static_cast<int16_t>(g.Kont_Tab.ubound()));
    for (int16_t k = 1; k <= letzter; ++k) {
        if (zeile > 59) {
            aktivKopf(Seite, true);
            zeile = 5;
        }
        const Kont_Satz& c = g.Kont_Tab(k);
        if (c.Art <= 0)
            continue;
        const QString nummer = vorzeichen(k);
        d.print({Tab{Rechts_Buendig(nummer, 11)}, nummer, Tab{16}, g.KontZustand_Namen(3).left(1)}, false);
        ereignisFelder(c.Belegt, k);
        d.print({Tab{69}, c.Sperrzeit}, false);
        if (c.KoppelKont > 0)
            d.print({Tab{76}, zahl(c.KoppelKont)}, false);
        int spalte = 83;
        // At most five numbers are printed, at 83, 87, 91, 95 and 99, which keeps column 103 free
        // for the sound name. Negative entries are passed over without leaving a gap.
        for (int i = 1; i <= std::min<int>(c.AnzSpezLok, 5); ++i) {
            if (c.SpezLok(i) >= 0) {
                d.print({Tab{spalte}, zahl(c.SpezLok(i))}, false);
                spalte += 4;
            }
        }
        const QString wav = wavName(c.Belegt.WavDatei);
        if (!wav.isEmpty())
            d.print({Tab{103}, wav}, false);
        d.print({QStringLiteral(" ")});
        ++zeile;
        Kont_Dru_3(k);
        ++zeile;
        // The check comes after both rows, so a contact's pair stays on one page. From 5, 28
        // contacts bring the count to 61 and cause the next header.
        if (zeile > 59) {
            aktivKopf(Seite, false);
            zeile = 5;
        }
    }
}

// The keys are the same text fields that aktivKopf prints as headings, so a heading changed there
// needs its change here too. Rows are not counted: a legend that does not fit runs on to a new
// sheet without a page header.
void Kont_Dru_Aktiv_Legende()
{
    Drucker& d = drucker();
    const Texte& t = Txt();
    const auto& g = G();
    auto zeile = [&](const QString& kurz, const QString& text) {
        d.print({Tab{9}, kurz, Tab{16}, QStringLiteral(" =  ") + text});
    };
    d.setFontUnderline(true);
    d.print({Tab{9}, t.Anmerkungen + QLatin1Char(':')});
    d.setFontUnderline(false);
    zeile(t.Aktivitaeten_fuer.left(3), t.Aktivitaeten_fuer);
    for (int n : {1, 2})
        d.print({Tab{9}, t.FSt + zahl(n), Tab{16},
                 QStringLiteral(" =  ") + zahl(n) + QStringLiteral(". ") + t.Fahrstrassen_Nr_mit + QStringLiteral("  (")
                     + t.f_freigeben + QStringLiteral("  ") + t.s_stellen + QLatin1Char(')')});
    // The positions 2, 3 and 4 are named here for the letters g, r and o, matching stellBuchstabe.
    zeile(t.Magn, t.Magnetartikel_Nr_mit + QStringLiteral("  (g = ") + g.Stell_Namen(2) + QStringLiteral("  r = ")
                      + g.Stell_Namen(3) + QStringLiteral("  o = ") + g.Stell_Namen(4) + QLatin1Char(')'));
    zeile(t.Lok, t.Zu_steuernde_Loknummer_Wenn);
    zeile(t.Gs, t.Geschwindigkeit_evtl_mit);
    zeile(QStringLiteral("L"), t.Licht_schalten_nein_0_aus_1);
    zeile(QStringLiteral("F"), t.Funktionsnummer_zum_Ausloesen);
    zeile(t.spZ, t.Kontakt_Sperrzeit_in_Sekunden);
    zeile(t.gKo, t.Gekoppelt_mit_Kontaktnummer);
}

void Kont_Magn_Dru(int16_t& Seite)
{
    const auto& g = G();
    const Texte& t = Txt();
    Drucker& d = drucker();
    // 70 stands for no header printed yet; the check before the legend relies on it.
    int16_t zeile = 70;
    QString links, rechts;
    int position = 17;
    auto kopf = [&] {
        int16_t slot = 0;
        Seiten_Kopf(DD().Druck_Thema, Seite, slot);
        d.print({Tab{9}, t.Nr, Tab{17}, t.wird_aktiviert_durch_Magn_Nr + QLatin1Char(':'), Tab{65},
                 t.wird_gesperrt_durch_Magn_Nr + QLatin1Char(':')});
        d.setFontUnderline(false);
        zeile = 5;
        ++Seite;
    };
    // A semicolon is not printed but moves to the next seven-column slot; spalte is a copy, so the
    // caller's value is unchanged.
    auto liste = [&](const QString& text, int spalte) {
        d.print({Tab{spalte}}, false);
        for (const QChar ch : text.trimmed()) {
            if (ch == QLatin1Char(';')) {
                spalte += 7;
                d.print({Tab{spalte}}, false);
            } else {
                d.print({QString(ch)}, false);
            }
        }
    };
    // The right-hand list goes last and moves the position to at least column 65, even when empty,
    // so whatever is printed next at a smaller column begins a new line.
    auto leeren = [&] {
        liste(links, 17);
        liste(rechts, 65);
        ++zeile;
        links.clear();
        rechts.clear();
        position = 17;
    };
    const int magnete = std::min<int>(g.MaxMag, g.Mag_Tab.ubound());
    const int16_t letzter = std::min<int16_t>(highestContact(), static_cast<int16_t>(g.Kont_Tab.ubound()));
    // Per contact its entries in accessory order, each accessory's triggers
    // (any change, green, red) before its locks (green, then red): one pass
    // over the accessories instead of one per contact.
    struct Eintrag {
        int magnet;
        bool sperre;
        int feld; // trigger entry 1..3 or lock slot 0..19
    };
    // Indexed by contact number, with element 0 unused; the lower bound of 0 keeps the size valid
    // when there is no contact.
    std::vector<std::vector<Eintrag>> eintraege(static_cast<std::size_t>(std::max<int>(letzter, 0) + 1));
    auto merken = [&](int16_t c, Eintrag e) {
        // Numbers outside 1 to letzter are dropped here, so the tables may hold 0 or a contact
        // beyond the listed range.
        if (c >= 1 && c <= letzter)
            eintraege[static_cast<std::size_t>(c)].push_back(e);
    };
    // The order of these loops is the printed order, as nothing is sorted later. If accessory 4
    // has contact 12 as trigger 3 and in lock slot 10, contact 12 gets "r4" on the left and "r4"
    // on the right.
    for (int k = 1; k <= magnete; ++k) {
        for (int e = 1; e <= 3; ++e)
            merken(g.Mag_Tab(k).AuslKont(e), {k, false, e});
        for (int i = 0; i <= 19; ++i)
            merken(g.Mag_SperrKont(i, k), {k, true, i});
    }
    for (int16_t c = 1; c <= letzter; ++c) {
        bool nummer = false;
        // What the previous contact left over belongs beside its own number, so it goes out before
        // this contact prints one.
        if (!links.trimmed().isEmpty() || !rechts.trimmed().isEmpty())
            leeren();
        auto nummerDrucken = [&] {
            const QString text = zahl(c);
            // The start column depends on the length, so numbers end at column 10: 7 starts at 10,
            // 12 at 9 and 123 at 8.
            d.print({Tab{11 - static_cast<int>(text.size())}, text}, false);
            nummer = true;
            position = 17;
        };
        for (const Eintrag& e : eintraege[static_cast<std::size_t>(c)]) {
            if (!e.sperre) {
                if (zeile > 59)
                    kopf();
                if (!nummer)
                    nummerDrucken();
                // Trigger 1, for any change, gets no letter; 2 gives g and 3 gives r.
                links += (e.feld == 2 ? QStringLiteral("g") : e.feld == 3 ? QStringLiteral("r") : QString())
                    + zahl(e.magnet) + QLatin1Char(';');
                // Triggers and locks advance the same counter. With triggers alone, the sixth
                // takes it from 57 to 65 and sends the line out.
                position += 8;
                if (position > 60)
                    leeren();
            } else {
                if (!nummer) {
                    if (zeile > 69)
                        kopf();
                    nummerDrucken();
                }
                // Slots 0 to 9 are the green locks, 10 to 19 the red ones.
                rechts += (e.feld <= 9 ? QStringLiteral("g") : QStringLiteral("r")) + zahl(e.magnet) + QLatin1Char(';');
                position += 8;
                if (position > 105)
                    leeren();
            }
        }
        // This also prints the first header when contact 1 has no entries, since the count still
        // stands at 70.
        if (zeile > 59)
            kopf();
    }
    if (!links.trimmed().isEmpty() || !rechts.trimmed().isEmpty())
        leeren();
    // After a pass over at least one contact the count is far below 70, so this leaves only when
    // there was no contact, and then no legend is printed.
    if (zeile >= 70)
        return;
    // If a row is still open, this ends it, and the next print gives the blank line.
    d.print({QStringLiteral(" ")});
    d.print({QStringLiteral(" ")});
    d.setFontUnderline(true);
    d.print({Tab{9}, t.Bedeutung + QLatin1Char(' ') + t.links + QStringLiteral(" (") + t.Beispiele + QStringLiteral("):")});
    d.setFontUnderline(false);
    d.print({Tab{9}, QStringLiteral("r1"), Tab{17}, QStringLiteral("= ") + t.Kontakt_Nr_wird_durch_Magnetartikel_Nr_1 + QLatin1Char('.')});
    d.print({Tab{9}, QStringLiteral("2"), Tab{17}, QStringLiteral("= ") + t.Kontakt_Nr_wird_durch_Magnetartikel_Nr_2 + QLatin1Char('.')});
    d.print({QStringLiteral(" ")});
    d.setFontUnderline(true);
    d.print({Tab{9}, t.Bedeutung + QLatin1Char(' ') + t.rechts + QStringLiteral(" (") + t.Beispiel + QStringLiteral("):")});
    d.setFontUnderline(false);
    d.print({Tab{9}, QStringLiteral("g3"), Tab{17}, QStringLiteral("= ") + t.Kontakt_Nr_wird_durch_Magnetartikel_Nr_3 + QLatin1Char('.')});
}

} // namespace kvl
