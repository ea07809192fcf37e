// Contact topic 3: the view page and the printed contact list.
#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_anz.h"
#include "kvl2001/reports/anz_fenster.h"
#include "kvl2001/reports/dru_fenster.h"
#include "kvl2001/reports/drucker.h"
#include "kvl2001/reports/themen.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/state_texts.h"
#include "kvl2001/texts/texts.h"

namespace kvl {

namespace {

// Lists the contacts with state, loco, type, position and coupling, as a grid page and on paper.
// Both run up to highestContact or the end of the table, whichever is lower, but the view leaves
// out contacts by their kind and the paper list by a state of 0. The grid takes state texts and
// colours from MagStell_Text, the paper list knows just free and occupied. Kont_Dru_1 leaves the
// page number ready for whatever prints next, and Kont_Dru_Legende explains the short forms of its
// columns.
constexpr int16_t seite = 3;
constexpr int16_t seitenHilfe = 26;

QString zahl(long long n) { return QString::number(n); }

void zelle(vb::Grid& g, int16_t spalte, const QString& text, uint32_t farbe = 0)
{
    // Receives the column, which the two calls below do not, so it has to run first.
    Zelle_Fett(seite, spalte);
    g.setCellForeColor(farbe);
    g.setCellText(text);
}

} // namespace

QString Kont_Spalten()
{
    const Texte& t = Txt();
    auto spalte = [](const char* marke, const QString& text, int blanks) {
        return QString::fromLatin1(marke) + text + QString(blanks, u' ');
    };
    // "^" centres and "<" aligns left, "|" starts the next column. Columns count from 0 in this
    // order, and Kont_Seite_Fuellen writes to them by number.
    return spalte("^", t.Nr, 6) + spalte("|<", t.Status, 28) + spalte("|^", t.Lok_Nr, 3)
        + spalte("|^", QStringLiteral("# / ") + t.Typ, 10) + spalte("|^", t.Laenge_Length, 2)
        + spalte("|<", t.Grundstellung, 6) + spalte("|^", t.Pos_X_Y, 6) + spalte("|^", t.gek, 3)
        + spalte("|<", t.Beschreibung, 80);
}

void Kont_Seite_Fuellen()
{
    auto& g = G();
    if (g.AnlageVorhanden == 0)
        return;
    g.HilfeID = seitenHilfe;
    HilfeID_Zuweisen(frmAnz(), 1, seitenHilfe);
    vb::Grid& grid = frmAnz().fgrAnz[seite];
    // Large enough for the title row and all contacts; the rows not needed are cut off after the
    // loop.
    grid.setRows(highestContact() + 2);
    grid.setRow(0);
    const int16_t letzter = std::min<int16_t>(highestContact(), static_cast<int16_t>(g.Kont_Tab.ubound()));
    for (int16_t k = 1; k <= letzter; ++k) {
        const Kont_Satz& c = g.Kont_Tab(k);
        if (c.Art <= 0)
            continue;
        Anz_Naechste_Zeile(grid);
        zelle(grid, 0, zahl(k));
        uint32_t farbe = 0;
        QString text;
        MagStell_Text(c.Art, k, c.Stat, farbe, text);
        // A blocked contact, marked by -1, replaces both text and colour found above: state 2
        // takes text 1, other states text 7, followed by the note in brackets.
        if (c.Gesperrt == -1) {
            farbe = g.Farb_Tab(c.Art + 1, 4);
            text = g.MagStell_Texte(c.Stat == 2 ? 1 : 7) + QStringLiteral(" (") + Txt().blockiert
                + QLatin1Char(')');
        }
        zelle(grid, 1, text, farbe);
        // Loco number 0 is shown; a negative value leaves the cell empty.
        zelle(grid, 2, c.Loco >= 0 ? zahl(c.Loco) : QString());
        zelle(grid, 3, zahl(c.Typ) + QStringLiteral(" / ") + zahl(c.Art));
        zelle(grid, 4, zahl(c.Laenge));
        // Both variables are used a second time, now for the basic position, and are cleared so
        // that nothing of the current state, such as the blocked note, can remain.
        farbe = 0;
        text.clear();
        MagStell_Text(c.Art, k, c.I_St, farbe, text);
        zelle(grid, 5, text, farbe);
        zelle(grid, 6, zahl(c.X / 4) + QLatin1Char(',') + zahl(c.Y / 4));
        zelle(grid, 7, c.KoppelKont > 0 ? zahl(c.KoppelKont) : QString());
        zelle(grid, 8, c.Bemerkung);
    }
    // The cursor stands on the last filled row, and since rows count from 0 the grid needs one
    // more than that.
    grid.setRows(grid.row() + 1);
}

namespace {

// A blank takes the place of the missing sign, so 7 becomes " 7" and lines up with -7.
QString vorzeichen(long long n) { return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n); }

// Only 2 and -2 are free; every other state prints as occupied.
QString zustand(int16_t stat) { return G().Zustand_Texte(stat == 2 || stat == -2 ? 0 : 1).trimmed(); }

void kontaktKopf(int16_t& Seite)
{
    Drucker& d = drucker();
    const Texte& t = Txt();
    int16_t slot = 0;
    Seiten_Kopf(DD().Druck_Thema, Seite, slot);
    d.print({vb::Tab{10}, t.Nr, vb::Tab{17}, QStringLiteral("# / ") + t.Typ, vb::Tab{26}, t.Laenge_Length,
             vb::Tab{35}, t.Pos_X_Y, vb::Tab{48}, t.Status, vb::Tab{63}, t.gek, vb::Tab{70}, t.Lok_Dru, vb::Tab{78},
             t.GrSt, vb::Tab{88}, t.Beschreibung});
    d.setFontUnderline(false);
}

} // namespace

void Kont_Dru_1(int16_t& Seite)
{
    const auto& g = G();
    Drucker& d = drucker();
    Seite = 1;
    int16_t zeile = 60;
    const int16_t letzter = std::min<int16_t>(highestContact(), static_cast<int16_t>(g.Kont_Tab.ubound()));
    for (int16_t k = 1; k <= letzter; ++k) {
        // The start value of 60 opens the first page. After a header the counter runs from 5 to
        // 59, which gives 55 contacts on a page.
        if (zeile > 59) {
            kontaktKopf(Seite);
            ++Seite;
            zeile = 5;
        }
        const Kont_Satz& c = g.Kont_Tab(k);
        // Tested after the page check and without counting a line, so unused contacts leave no
        // gaps.
        if (c.Stat == 0)
            continue;
        const QString nummer = vorzeichen(k);
        // The tab is computed from the width of the number, so that numbers of different length
        // end in the same column.
        d.print({vb::Tab{Rechts_Buendig(nummer, 11)}, nummer, vb::Tab{17},
                 zahl(c.Typ) + QStringLiteral(" /") + zahl(c.Art), vb::Tab{27}, c.Laenge, vb::Tab{35},
                 zahl(c.X / 4) + QLatin1Char(',') + zahl(c.Y / 4), vb::Tab{48},
                 zustand(c.Stat) + (c.Gesperrt == -1 ? QStringLiteral(" (bl.)") : QString()), vb::Tab{63},
                 c.KoppelKont > 0 ? vorzeichen(c.KoppelKont) + QLatin1Char(' ') : QString(), vb::Tab{71},
                 c.Loco >= 0 ? zahl(c.Loco) : QString(), vb::Tab{78}, zustand(c.I_St), vb::Tab{88},
                 c.Bemerkung.trimmed()});
        ++zeile;
    }
    if (zeile > 59) {
        // The last page is full: what follows starts a page of its own.
        int16_t slot = 0;
        // Only the page header, without the contact titles, since no contact rows follow. It also
        // runs when the loop had no contact to visit, as the counter is then still 60.
        Seiten_Kopf(DD().Druck_Thema, Seite, slot);
        d.setFontUnderline(false);
        ++Seite;
    }
}

void Kont_Dru_Legende()
{
    Drucker& d = drucker();
    const Texte& t = Txt();
    // Sets the notes apart from the list by five lines with a single blank each.
    for (int i = 0; i < 5; ++i)
        d.print({QStringLiteral(" ")});
    d.setFontUnderline(true);
    d.print({vb::Tab{9}, t.Anmerkungen + QLatin1Char(':')});
    d.setFontUnderline(false);
    // The short form must match the mark that Kont_Dru_1 puts behind the state of a blocked
    // contact.
    d.print({vb::Tab{9}, QStringLiteral("(bl.)"), vb::Tab{20}, QStringLiteral("= ") + t.Kontakt + QLatin1Char(' ') + t.blockiert});
    d.print({vb::Tab{9}, t.gek, vb::Tab{20}, QStringLiteral("= ") + t.gekoppelt_mit_Kontakt_Nr});
}

} // namespace kvl
