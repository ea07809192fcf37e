// Loco topic 7: the view page (record 0 first, under 0) and the printed list
// (record 0 last, under the number it stands for).
#include "kvl2001/core/globals.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/forms/frm_anz.h"
#include "kvl2001/reports/anz_fenster.h"
#include "kvl2001/reports/dru_fenster.h"
#include "kvl2001/reports/drucker.h"
#include "kvl2001/reports/themen.h"
#include "kvl2001/services/help.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"
#include "platform/vb_strings.h"

#include <cstdlib>

namespace kvl {

namespace {

// Shows the locomotive records in two forms, as rows of a view grid and as lines sent to the
// printer. Both walk G().Lok_Tab up to letzteLok() and hand each defined record to a row writer,
// lokZeile for the grid and lokDruckZeile for paper. The grid writer fills whatever row is
// current, so the row has to be chosen before it runs. The printed form counts its lines itself
// and calls kopf when a page is full.
constexpr int16_t seite = 7;
constexpr int16_t seitenHilfe = 28;
constexpr uint32_t rot = 0x0000FF;     // RGB(255, 0, 0)
constexpr uint32_t hellgruen = 0x00FF00; // RGB(0, 255, 0)

// Takes the smaller of MaxLok and the table's upper bound, so a MaxLok larger than the table
// cannot lead a loop past its end.
int letzteLok()
{
    const auto& g = G();
    return std::min<int>(g.MaxLok, g.Lok_Tab.ubound());
}

// The partner as a positive number (a 16-bit minimum stays in range).
int partner(int16_t DoppelLok) { return std::abs(static_cast<int>(DoppelLok)); }

void lokZeile(vb::Grid& grid, int n, const Lok_Satz& l)
{
    const Texte& t = Txt();
    auto zelle = [&](int16_t spalte, const QString& text, uint32_t farbe = 0) {
        Zelle_Fett(seite, spalte);
        grid.setCellForeColor(farbe);
        grid.setCellText(text);
    };
    zelle(0, vb::Str(n));
    zelle(1, vb::UCase(l.Kurzname.left(15)).trimmed());
    if (l.Fahrstufe != 0)
        zelle(2, QString::number(l.Fahrstufe));
    else
        zelle(2, QStringLiteral("STOP"), rot);
    // Only the value 1 counts as forward; any other value shows as backward, here and in the
    // printed arrow.
    zelle(3, l.Fahrtrichtung == 1 ? t.vorwaerts_Anz : t.rueckwaerts_backward);
    if (l.Licht == -1)
        zelle(4, t.ein, hellgruen);
    else
        zelle(4, t.aus);
    // A partner of 0 shows as 0, the number record 0 has on this page, while partnerFeld replaces
    // it with Lok0_Nr. A negative value above DoppelLok_Keine is shown without its sign.
    zelle(5, l.DoppelLok > DoppelLok_Keine ? vb::Str(partner(l.DoppelLok)) : QString());
    zelle(6, vb::Str(l.MinStufe));
    zelle(7, vb::Str(l.MaxStufe));
    zelle(8, vb::Str(l.Fahrstufen));
    zelle(9, vb::Str(l.VerzBeschl));
    zelle(10, vb::Str(l.VerzBrems));
    zelle(11, l.SeriellFkt != 0 ? t.seriell : t.parallel);
    zelle(12, l.Langname.left(80).trimmed());
}

void kopf(int16_t& Seite)
{
    Drucker& d = drucker();
    const Texte& t = Txt();
    int16_t slot = 0;
    Seiten_Kopf(DD().Druck_Thema, Seite, slot);
    d.print({vb::Tab{10}, t.Nr, vb::Tab{16}, t.Ri, vb::Tab{22}, t.Licht, vb::Tab{29}, t.DT_Nr.left(2), vb::Tab{35},
             t.GS, vb::Tab{40}, t.min_max_theor, vb::Tab{58}, t.BsV, vb::Tab{64}, t.BrV, vb::Tab{70}, t.F_p_s,
             vb::Tab{77}, t.Doppelpfeil_P, vb::Tab{85}, t.Beschreibung});
    // Underlining ends with the heading, otherwise the locomotive lines below would be underlined
    // too.
    d.setFontUnderline(false);
}

// Three characters: blanks without a partner, else the partner right-aligned.
QString partnerFeld(int16_t DoppelLok)
{
    if (DoppelLok <= DoppelLok_Keine)
        return QStringLiteral("   ");
    const QString p = vb::Str(DoppelLok == 0 ? static_cast<int>(G().Lok0_Nr) : partner(DoppelLok));
    // vb::Str puts a blank before a positive number: 5 arrives as two characters and gets one more
    // blank, 12 arrives as three and stays.
    return p.size() < 3 ? QLatin1Char(' ') + p : p;
}

void lokDruckZeile(int n, const Lok_Satz& l)
{
    const Texte& t = Txt();
    // The last digit of a number below 1000 stands in column 11.
    const int nummer = n == 0 ? G().Lok0_Nr : n;
    // The text begins with a blank, so 7 starts at column 10, 42 at 9 and 305 at 8. Record 0
    // starts at 9, which suits a two-digit Lok0_Nr.
    const int spalte = n == 0 ? 9 : n < 10 ? 10 : n < 100 ? 9 : 8;
    // The speed limits form one field: 1, 14 and 28 give " 1 / 14 / (28)". The last number goes
    // through QString::number, so no blank follows the bracket.
    drucker().print({vb::Tab{spalte}, vb::Str(nummer), vb::Tab{16},
                     l.Fahrtrichtung == 1 ? QStringLiteral("==>") : QStringLiteral("<=="), vb::Tab{22},
                     l.Licht == -1 ? t.EIN : t.AUS, vb::Tab{28}, partnerFeld(l.DoppelLok), vb::Tab{35},
                     vb::Str(l.Fahrstufe), vb::Tab{41},
                     vb::Str(l.MinStufe) + QStringLiteral(" /") + vb::Str(l.MaxStufe) + QStringLiteral(" / (")
                         + QString::number(l.Fahrstufen) + QLatin1Char(')'),
                     vb::Tab{58}, vb::Str(l.VerzBeschl), vb::Tab{64}, vb::Str(l.VerzBrems), vb::Tab{71},
                     l.SeriellFkt != 0 ? t.ser : t.par, vb::Tab{77}, l.Wendezeit, vb::Tab{85}, l.Langname.trimmed()});
}

} // namespace

// The thirteen headings stand in the order of the cell numbers 0 to 12 in lokZeile; a column moved
// here must move there as well. The trailing blanks widen a column.
QString Lok_Spalten()
{
    const Texte& t = Txt();
    auto spalte = [](const char* marke, const QString& text, int blanks) {
        return QString::fromLatin1(marke) + text + QString(blanks, u' ');
    };
    return spalte("^", t.Nr, 8) + spalte("|<", t.Kurzname_Anz, 25) + spalte("|^", t.akt_GS, 4)
        + spalte("|<", t.Richtung, 4) + spalte("|^", t.Licht, 4) + spalte("|^", t.DT_Nr, 4)
        + spalte("|^", t.min_GS, 2) + spalte("|^", t.max_GS, 2) + spalte("|^", t.theor_max, 4)
        + spalte("|^", t.Beschl_V, 4) + spalte("|^", t.Brems_V, 4) + spalte("|^", t.Fkt_p_s, 4)
        + spalte("|<", t.Beschreibung, 100);
}

void Lok_Seite_Fuellen()
{
    auto& g = G();
    if (FD().LokVorhanden == 0)
        return;
    g.HilfeID = seitenHilfe;
    HilfeID_Zuweisen(frmAnz(), 1, seitenHilfe);
    vb::Grid& grid = frmAnz().fgrAnz[seite];
    // One heading row plus records 0 to MaxLok make MaxLok + 2 rows, the most that can be needed.
    grid.setRows(g.MaxLok + 2);
    grid.setRow(0);
    const int letzte = letzteLok();
    for (int n = 0; n <= letzte; ++n) {
        const Lok_Satz& l = g.Lok_Tab(n);
        if (l.Definiert != -1)
            continue;
        Anz_Naechste_Zeile(grid);
        lokZeile(grid, n, l);
    }
    // Cuts off the rows that undefined records left unused; the current row is the last one
    // filled.
    grid.setRows(grid.row() + 1);
}

void Lok_Dru(int16_t& Seite)
{
    const auto& g = G();
    Seite = 1;
    // Starting above 59 makes the first pass print the heading.
    int16_t zeile = 60;
    const int letzte = letzteLok();
    // Numbers 1 up, then record 0; the page check runs for every number visited.
    for (int k = 1; k <= letzte + 1; ++k) {
        // With letzte = 3 the order is 1, 2, 3, 0.
        const int n = k <= letzte ? k : 0;
        if (zeile > 59) {
            kopf(Seite);
            zeile = 5;
            // Counted up after the heading is printed, so on return Seite holds the number for the
            // next page, not the last one printed.
            ++Seite;
        }
        if (!g.Lok_Tab.contains(n))
            continue;
        const Lok_Satz& l = g.Lok_Tab(n);
        // Tested inside the loop, so the page heading is printed even when no locomotive data is
        // present.
        if (l.Definiert != -1 || FD().LokVorhanden != -1)
            continue;
        lokDruckZeile(n, l);
        ++zeile;
    }
    drucker().print({QStringLiteral(" ")});
}

} // namespace kvl
