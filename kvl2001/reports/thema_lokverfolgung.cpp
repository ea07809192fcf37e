// Train-tracking topic 8: the view page and the printed rules.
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

#include <algorithm>

namespace kvl {

namespace {

// Lists the rules kept in G().LokV_Tab, on a grid and on paper. The table is read as (alternative,
// slot, target contact): slot 0 holds the start contact, and the slots from 1 up hold encoded
// conditions. Both outputs go through the targets and their alternatives, skip an alternative
// whose start is not positive, and decode each slot with entschluesseln. The grid gives each
// condition a column of its own, while the paper packs the conditions two to a line and keeps
// count of the lines used.
constexpr int16_t seite = 8;
constexpr int16_t seitenHilfe = 29;
constexpr uint32_t dunkelgruen = 0x008000;
constexpr uint32_t rot = 0x0000FF;

// A condition slot: 1000 x position + accessory; up to 2000 means none.
struct Bedingung {
    int16_t stellung = 0; // 0 none, else 2, 3 or 4
    int16_t magnet = 0;
};

// 2015 gives position 2, accessory 15; 3007 gives 3 and 7; 4007 gives 4 and 7. The upper limits
// are inclusive, so 3000 is still position 2 with accessory 1000, not position 3 with accessory 0.
Bedingung entschluesseln(int16_t v)
{
    if (v <= 2000)
        return {};
    if (v <= 3000)
        return {2, static_cast<int16_t>(v - 2000)};
    if (v <= 4000)
        return {3, static_cast<int16_t>(v - 3000)};
    return {4, static_cast<int16_t>(v - 4000)};
}

// Only the upper bound is checked; callers drop position 0 first and so pass 2, 3 or 4.
QString stellName(int16_t stellung)
{
    const auto& g = G();
    return stellung <= g.Stell_Namen.ubound() ? g.Stell_Namen(stellung) : QString();
}

int letzterKontakt()
{
    const auto& g = G();
    return std::min<int>(highestContact(), g.LokV_Tab.ubound(3));
}

// Alternatives count from 0, so a target has at most nine, fewer if the table is smaller.
int letzteAlternative() { return std::min<int>(8, G().LokV_Tab.ubound(1)); }

// On paper a condition names the accessory's own position text; a number
// without a record (unused, or above MaxMag) gets the plain position name.
QString druckBedingung(const Bedingung& b)
{
    const auto& g = G();
    QString text;
    // The bound is tested first, so Mag_Tab is not read for a number above its end.
    if (b.magnet <= std::min<int>(g.MaxMag, g.Mag_Tab.ubound()) && g.Mag_Tab(b.magnet).Art != 0) {
        uint32_t farbe = 0;
        MagStell_Text(g.Mag_Tab(b.magnet).Art, b.magnet, b.stellung, farbe, text);
    } else {
        text = stellName(b.stellung).trimmed();
    }
    return Txt().Nr + Vorzeichen_Text(b.magnet) + QStringLiteral(" = ") + text;
}

// Leaves zeile at 5, the first line after the heading, and Seite ready for the following page.
void seitenAnfang(int16_t& Seite, int16_t& zeile)
{
    Drucker& d = drucker();
    const Texte& t = Txt();
    int16_t slot = 0;
    Seiten_Kopf(DD().Druck_Thema, Seite, slot);
    d.print({vb::Tab{10}, t.Ziel, vb::Tab{16}, t.Start, vb::Tab{24}, t.unter_den_max_Bedingungen});
    d.setFontUnderline(false);
    zeile = 5;
    ++Seite;
}

// The false argument keeps the print line open, so the next condition can follow on it. Bold is
// switched on for the word alone.
void und(int spalte)
{
    Drucker& d = drucker();
    d.print({vb::Tab{spalte}}, false);
    d.setFontBold(true);
    d.print({Txt().UND}, false);
    d.setFontBold(false);
}

} // namespace

QString LokV_Spalten()
{
    const Texte& t = Txt();
    QString format = QStringLiteral("^") + t.Ziel + QString(6, u' ') + QStringLiteral("|^") + t.Start + QString(6, u' ');
    // Condition k becomes column k + 1, after target and start, which is where LokV_Seite_Fuellen
    // writes it.
    for (int k = 1; k <= G().LokV_MaxBed; ++k)
        format += QStringLiteral("|<") + t.Bedingung + QStringLiteral(" # ") + QString::number(k) + QString(10, u' ');
    return format;
}

void LokV_Seite_Fuellen()
{
    const auto& g = G();
    HilfeID_Zuweisen(frmAnz(), 1, seitenHilfe);
    vb::Grid& grid = frmAnz().fgrAnz[seite];
    // Keeps one row in reserve: the loop first moves to the next row and only then adds another.
    grid.setRows(grid.rows() + 1);
    grid.setRow(0);
    // Limited by the headings as well as by the table, so no condition is written to a column
    // without a heading.
    const int bedingungen = std::min<int>(g.LokV_MaxBed, g.LokV_Tab.ubound(2));
    auto zelle = [&](int16_t spalte, const QString& text, uint32_t farbe = 0) {
        Zelle_Fett(seite, spalte);
        grid.setCellForeColor(farbe);
        grid.setCellText(text);
    };
    for (int t = 1; t <= letzterKontakt(); ++t) {
        for (int a = 0; a <= letzteAlternative(); ++a) {
            const int16_t s = g.LokV_Tab(a, 0, t);
            if (s <= 0)
                continue;
            grid.setRow(grid.row() + 1);
            grid.setRows(grid.rows() + 1);
            zelle(0, Vorzeichen_Text(t));
            zelle(1, Vorzeichen_Text(s));
            for (int k = 1; k <= bedingungen; ++k) {
                const Bedingung b = entschluesseln(g.LokV_Tab(a, k, t));
                auto spalte = static_cast<int16_t>(k + 1);
                if (b.stellung == 0) {
                    Zelle_Fett(seite, spalte); // an empty cell, bold like the others
                    continue;
                }
                // Position 2 is green, 3 red, and 4 stays black.
                const uint32_t farbe = b.stellung == 2 ? dunkelgruen : b.stellung == 3 ? rot : 0;
                zelle(spalte, QStringLiteral("MG#") + Vorzeichen_Text(b.magnet) + QLatin1Char(' ') + stellName(b.stellung),
                      farbe);
            }
        }
    }
    // Three or more rules: the grid ends with the last one.
    if (grid.row() > 2)
        grid.setRows(grid.rows() - 1);
}

void LokV_Dru()
{
    const auto& g = G();
    Drucker& d = drucker();
    int16_t Seite = 1;
    int16_t zeile = 60;
    // Paper takes at most six conditions per rule, whatever LokV_MaxBed allows on the grid.
    const int bedingungen = std::min(6, g.LokV_Tab.ubound(2));
    for (int t = 1; t <= letzterKontakt(); ++t) {
        // Takes effect for the first target only, because later overflows are dealt with right
        // after the rule that causes them. A rule therefore is not split between pages.
        if (zeile > 59)
            seitenAnfang(Seite, zeile);
        for (int a = 0; a <= letzteAlternative(); ++a) {
            const int16_t s = g.LokV_Tab(a, 0, t);
            if (s <= 0)
                continue;
            // The start column moves one to the left for each further digit, so the numbers line
            // up on the right.
            d.print({vb::Tab{t < 10 ? 10 : t < 100 ? 9 : 8}, Vorzeichen_Text(t), vb::Tab{s < 10 ? 18 : s < 100 ? 17 : 16},
                     Vorzeichen_Text(s)},
                    false);
            // Two conditions a line: the second after "UND" at 56, a third
            // ends the line with "UND" at 96 and goes on at 24.
            int gedruckt = 0;
            for (int k = 1; k <= bedingungen; ++k) {
                const Bedingung b = entschluesseln(g.LokV_Tab(a, k, t));
                // Empty slots may lie between used ones, so the layout follows gedruckt and not k.
                if (b.stellung == 0)
                    continue;
                const QString text = druckBedingung(b);
                if (gedruckt == 0) {
                    d.print({vb::Tab{24}, text}, false);
                } else if (gedruckt % 2 == 1) {
                    und(56);
                    d.print({vb::Tab{69}, text}, false);
                } else {
                    und(96);
                    d.print({}, true);
                    ++zeile;
                    d.print({vb::Tab{24}, text}, false);
                }
                ++gedruckt;
            }
            // The first print ends the open line, the second leaves a blank one. With five
            // conditions zeile grows by 4: two continuation lines counted in the loop and these
            // two.
            d.print({QStringLiteral(" ")});
            d.print({QStringLiteral(" ")});
            zeile = static_cast<int16_t>(zeile + 2);
            if (zeile > 59)
                seitenAnfang(Seite, zeile);
        }
    }
    d.print({QStringLiteral(" ")});
}

} // namespace kvl
