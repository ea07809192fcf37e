// Marker topic 11: each marker's value and the contacts whose occupied
// activities fill it, use it as a route number or erase it.
#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_anz.h"
#include "kvl2001/reports/anz_fenster.h"
#include "kvl2001/reports/dru_fenster.h"
#include "kvl2001/reports/drucker.h"
#include "kvl2001/reports/themen.h"
#include "kvl2001/services/help.h"
#include "kvl2001/texts/texts.h"

#include <algorithm>

namespace kvl {

namespace {

// Relates each marker to the contacts that refer to it in the Belegt action of their record.
// Neither output has an index to use, so for each marker all contacts are searched, and one
// contact may match in up to three roles. A marker's value and its first contact share a line;
// further contacts get lines of their own with the marker number repeated. The flag offen carries
// this from step to step: it says whether a line has been started that the next contact can still
// use.
constexpr int16_t seite = 11;
constexpr int16_t seitenHilfe = 30;
constexpr uint32_t gruen = 0x008000;
constexpr uint32_t rot = 0x0000FF;
constexpr uint32_t blau = 0xFF0000;

// Marker 99 is in use like the others, so the lists run up to AnzMarker.
int letzterMarker()
{
    const auto& g = G();
    return std::min<int>(g.AnzMarker, g.Marker_Tab.ubound());
}

// Kept within the contact table even if highestContact() reports more.
int letzterKontakt()
{
    const auto& g = G();
    return std::min<int>(highestContact(), g.Kont_Tab.ubound());
}

// True if the contact refers to m in at least one of the three roles; the printed list uses it to
// decide whether a marker or a contact gets a line.
bool bezieht(const Kont_Aktion& a, int m) { return a.MarkerNr == m || a.MarkerFSt == m || a.MarkerLoeschen == m; }

// "freigeben" for mode 2, "stellen" for 3, nothing for any other mode.
QString modus(int16_t m)
{
    const Texte& t = Txt();
    return m == 2 ? t.freigeben : m == 3 ? t.stellen : QString();
}

QString ja() { return Txt().JA.toLower(); }

// Resets zeile to 5 and moves Seite on, so the caller only has to test the limit.
void druckKopf(int16_t& Seite, int16_t& zeile)
{
    Drucker& d = drucker();
    const Texte& t = Txt();
    int16_t slot = 0;
    Seiten_Kopf(DD().Druck_Thema, Seite, slot);
    d.print({vb::Tab{10}, t.Marker_Nr, vb::Tab{23}, t.Aktueller_Wert, vb::Tab{39}, t.bei + t.Kontakt_Nr, vb::Tab{56},
             t.wird_gefuellt_mit_Wert, vb::Tab{80}, t.Marker + QLatin1Char('-') + t.Fahrstrasse, vb::Tab{102},
             t.wird_geloescht});
    d.setFontUnderline(false);
    zeile = 5;
    ++Seite;
}

} // namespace

// Seven columns for cells 0 to 6. The third is a blank divider that the fill loop leaves
// unwritten, so the contact number goes to cell 3.
QString Marker_Spalten()
{
    const Texte& t = Txt();
    auto spalte = [](const QString& text, int blanks, bool erste = false) {
        return QString::fromLatin1(erste ? "^" : "|^") + text + QString(blanks, u' ');
    };
    return spalte(t.Marker_Nr, 5, true) + spalte(t.Aktueller_Wert, 8) + spalte(QStringLiteral(" "), 0)
        + spalte(t.bei + t.Kontakt_Nr, 12) + spalte(t.wird_gefuellt_mit_Wert, 15)
        + spalte(t.Marker + QLatin1Char('-') + t.Fahrstrasse, 15) + spalte(t.wird_geloescht, 12);
}

void Marker_Seite_Fuellen()
{
    const auto& g = G();
    HilfeID_Zuweisen(frmAnz(), 1, seitenHilfe);
    vb::Grid& grid = frmAnz().fgrAnz[seite];
    grid.setRows(2);
    grid.setRow(0);
    auto zelle = [&](int16_t spalte, const QString& text, uint32_t farbe = 0) {
        Zelle_Fett(seite, spalte);
        grid.setCellForeColor(farbe);
        grid.setCellText(text);
    };
    for (int m = 1; m <= letzterMarker(); ++m) {
        // Open while m's value line or a contact line of m is the current row.
        bool offen = false;
        // A marker without a positive value gets no line at this point; its number then appears
        // with the first contact that refers to it.
        if (g.Marker_Tab(m) > 0) {
            Anz_Naechste_Zeile(grid);
            zelle(0, Vorzeichen_Text(m));
            zelle(1, Vorzeichen_Text(g.Marker_Tab(m)), gruen);
            offen = true;
        }
        for (int c = 1; c <= letzterKontakt(); ++c) {
            const Kont_Aktion& a = g.Kont_Tab(c).Belegt;
            bool kontaktZeile = false;
            if (a.MarkerNr == m) {
                if (!offen) {
                    // The grid grows before the row moves, so the row moved to exists.
                    grid.setRows(grid.rows() + 1);
                    grid.setRow(grid.row() + 1);
                    zelle(0, Vorzeichen_Text(m));
                }
                zelle(3, Vorzeichen_Text(c));
                zelle(4, QString::number(a.MarkerWert));
                offen = kontaktZeile = true;
            }
            // Not an alternative to the test above: a contact that fills the marker and also uses
            // it as a route writes both into one row, because offen is still true.
            if (a.MarkerFSt == m) {
                if (!offen) {
                    Anz_Naechste_Zeile(grid);
                    zelle(0, Vorzeichen_Text(m));
                }
                zelle(3, Vorzeichen_Text(c));
                zelle(5, modus(a.MarkerFStAktion), a.MarkerFStAktion == 2 ? gruen : a.MarkerFStAktion == 3 ? rot : 0);
                offen = kontaktZeile = true;
            }
            if (a.MarkerLoeschen == m) {
                if (!offen) {
                    Anz_Naechste_Zeile(grid);
                    zelle(0, Vorzeichen_Text(m));
                }
                zelle(3, Vorzeichen_Text(c));
                zelle(6, ja(), blau);
                // Closed without a row in reserve.
                offen = kontaktZeile = false;
            }
            // The contact's row is finished and a row is added behind it. With offen false the
            // next contact starts a new row and does not overwrite this one.
            if (kontaktZeile) {
                grid.setRows(grid.rows() + 1);
                offen = false;
            }
        }
    }
}

void Marker_Dru()
{
    const auto& g = G();
    Drucker& d = drucker();
    int16_t Seite = 1;
    int16_t zeile = 60;
    // Printed before the loop, so the page has its heading even if no marker is in use.
    druckKopf(Seite, zeile);
    for (int m = 1; m <= letzterMarker(); ++m) {
        // Checked between markers only, so the contact lines of one marker are not separated by a
        // heading.
        if (zeile > 59)
            druckKopf(Seite, zeile);
        const bool wert = g.Marker_Tab(m) > 0;
        bool kontakte = false;
        // Searches ahead, and stops at the first hit, because the blank line and the marker number
        // may only be printed once it is known that the marker is in use.
        for (int c = 1; c <= letzterKontakt() && !kontakte; ++c)
            kontakte = bezieht(g.Kont_Tab(c).Belegt, m);
        if (!wert && !kontakte)
            continue;
        // Markers on one page stand apart by an empty line the rule does not count.
        if (zeile > 5)
            d.print({});
        bool offen = false;
        if (wert) {
            // The line stays open so the first contact can be added to it. Marker 5 with a value
            // and contacts 3 and 8 takes two lines: number, value and contact 3, then the number
            // again with contact 8.
            d.print({vb::Tab{14}, Vorzeichen_Text(m), vb::Tab{31}, g.Marker_Tab(m)}, false);
            offen = true;
        }
        for (int c = 1; c <= letzterKontakt(); ++c) {
            const Kont_Aktion& a = g.Kont_Tab(c).Belegt;
            if (!bezieht(a, m))
                continue;
            if (!offen)
                d.print({vb::Tab{14}, Vorzeichen_Text(m)}, false);
            d.print({vb::Tab{45}, Vorzeichen_Text(c)}, false);
            if (a.MarkerNr == m)
                d.print({vb::Tab{65}, a.MarkerWert}, false);
            if (a.MarkerFSt == m)
                d.print({vb::Tab{81}, modus(a.MarkerFStAktion)}, false);
            if (a.MarkerLoeschen == m)
                d.print({vb::Tab{105}, ja()}, false);
            d.print({});
            ++zeile;
            offen = false;
        }
        // A value without any contact has left its line open; it is ended and counted here.
        if (offen) {
            d.print({});
            ++zeile;
        }
    }
}

} // namespace kvl
