// Track and special-symbol topic 4: the view page and the printed list.
#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_anz.h"
#include "kvl2001/reports/anz_fenster.h"
#include "kvl2001/reports/dru_fenster.h"
#include "kvl2001/reports/drucker.h"
#include "kvl2001/reports/themen.h"
#include "kvl2001/services/help.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"

namespace kvl {

namespace {

// Lists the track pieces and special symbols, as a grid page and as a paper list. Both walk the
// symbol table and write one line per symbol, with the kind number deciding which columns are
// filled and how the description is put together. Special symbols use the length field as the
// first half of their size and show a palette colour, while track kinds show a length. The view
// and the paper list have separate rules for the selection and the description, so a new kind has
// to be considered in both.
constexpr int16_t seite = 4;
constexpr int16_t seitenHilfe = 24;
constexpr int16_t weiss = 15;

QString zahl(long long n) { return QString::number(n); }

bool sonderzeichen(int16_t Art) { return Art >= 30 && Art <= 42; }

// Selects the kinds for the view page only; the paper list does not ask it.
bool gelistet(int16_t Art)
{
    switch (Art) {
    case 0:
    case 1:
    case 2:
    case 17:
    case 18:
    case 19:
    case 21:
    case 22:
    case 26: return true;
    default: return sonderzeichen(Art);
    }
}

// A list entry, or "" for an index the list does not hold.
QString eintrag(const Table<QString>& liste, int i) { return liste.contains(i) ? liste(i) : QString(); }

const Farbe_Satz* palette(int16_t i)
{
    const auto& p = G().Farbpalette;
    // Accepts 0 to 15 and tests the table as well, so a symbol may carry any number in its colour
    // field. Null means that there is no such colour.
    return i >= 0 && i <= weiss && p.contains(i) ? &p(i) : nullptr;
}

QString paletteName(int16_t i)
{
    const Farbe_Satz* f = palette(i);
    return f ? f->Name : QString();
}

// White would vanish on the white grid; an unknown index shows nothing, in black.
uint32_t paletteFarbe(int16_t i)
{
    const Farbe_Satz* f = palette(i);
    return f && i != weiss ? f->Farbe : 0;
}

bool diagonal(int16_t Art) { return Art == 1 || Art == 18 || Art == 22; }

QString richtung(const Sym_Satz& s)
{
    const auto& g = G();
    // Diagonal kinds take their direction names from a list of their own, so the same direction
    // number can read differently for kinds 0 and 1.
    return eintrag(diagonal(s.Art) ? g.Diagonal_Namen : g.Richtung_Namen, s.Richtung);
}

QString ansichtBeschreibung(const Sym_Satz& s)
{
    const Texte& t = Txt();
    // A text entered for the symbol wins over anything derived; one made of blanks counts as
    // empty.
    if (!s.Text.trimmed().isEmpty())
        return s.Text;
    const QString name = eintrag(G().Sym_Namen, s.Art);
    switch (s.Art) {
    case 0:
    case 1:
    case 21:
    case 22:
        return name + QLatin1Char(' ') + t.mit + QLatin1Char(' ') + t.Laenge + vb::Str(s.Laenge) + QStringLiteral(" (")
            + richtung(s) + QLatin1Char(')');
    default: break;
    }
    if (sonderzeichen(s.Art))
        return (s.Art == 42 ? t.Sondertext : t.Sonderzeichen) + QStringLiteral(": ") + s.Text;
    // Crossing, route symbol, turntable: their kind's name, as on paper.
    return name;
}

QString druckBeschreibung(const Sym_Satz& s)
{
    const Texte& t = Txt();
    if (!s.Text.trimmed().isEmpty())
        return s.Text;
    const QString name = eintrag(G().Sym_Namen, s.Art);
    // Kinds 17 and 18 also get direction and length here, whereas the view shows just their name.
    switch (s.Art) {
    case 0:
    case 17:
    case 21:
    case 1:
    case 18:
    case 22:
        return name + QLatin1Char(' ') + richtung(s) + QLatin1Char(' ') + QLatin1Char(' ') + t.mit + QLatin1Char(' ')
            + t.Laenge_Length + vb::Str(s.Laenge);
    default: return name;
    }
}

void zelle(vb::Grid& g, int16_t spalte, const QString& text, uint32_t farbe = 0)
{
    // Must come before colour and text, which apply to the current cell, as it is the call that is
    // given the column.
    Zelle_Fett(seite, spalte);
    g.setCellForeColor(farbe);
    g.setCellText(text);
}

void kopf(int16_t& Seite)
{
    Drucker& d = drucker();
    const Texte& t = Txt();
    int16_t slot = 0;
    Seiten_Kopf(DD().Druck_Thema, Seite, slot);
    // Seiten_Kopf is called before the titles, and underlining goes off after them so that the
    // list rows print plain.
    d.print({vb::Tab{10}, QStringLiteral("# / ") + t.Typ, vb::Tab{23}, t.Laenge_Length, vb::Tab{32}, t.Pos_X_Y,
             vb::Tab{45}, t.Gr_Br, vb::Tab{55}, t.Farbe, vb::Tab{70}, t.Bezeichnung_der_Gleise});
    d.setFontUnderline(false);
}

} // namespace

QString Gleis_Spalten()
{
    const Texte& t = Txt();
    auto spalte = [](const char* marke, const QString& text, int blanks) {
        return QString::fromLatin1(marke) + text + QString(blanks, u' ');
    };
    return spalte("^", QStringLiteral("# / ") + t.Typ, 10) + spalte("|^", t.Laenge_Length, 10)
        + spalte("|^", t.Pos_X_Y, 6) + spalte("|^", t.Gr_Br, 4) + spalte("|", t.Farbe, 10)
        + spalte("|<", t.Bezeichnung_der_Gleise, 80);
}

void Gleis_Seite_Fuellen()
{
    auto& g = G();
    if (g.AnlageVorhanden == 0)
        return;
    g.HilfeID = seitenHilfe;
    HilfeID_Zuweisen(frmAnz(), 1, seitenHilfe);
    vb::Grid& grid = frmAnz().fgrAnz[seite];
    grid.setRows(2);
    grid.setRow(1);
    // Bounded by the table as well as by the symbol count, so a count larger than the table cannot
    // lead outside it.
    const int32_t letzter = std::min<int32_t>(g.Sym_Anzahl, g.Sym_Tab.ubound());
    for (int32_t i = 1; i <= letzter; ++i) {
        const Sym_Satz& s = g.Sym_Tab(i);
        if (s.Laenge == 0 || !gelistet(s.Art))
            continue;
        // A row is added before writing and the cursor moves on after it. With three symbols the
        // grid grows from 2 to 5 rows, they fill rows 1 to 3 and the cursor ends on row 4, so it
        // stays inside the grid.
        grid.setRows(grid.rows() + 1);
        const bool sonder = sonderzeichen(s.Art);
        zelle(grid, 0, zahl(s.CodeNr) + QStringLiteral(" / ") + zahl(s.Art));
        // For a special symbol this field is half of a size, so it appears in column 3 together
        // with Param1 and the length column stays empty.
        zelle(grid, 1, sonder ? QString() : vb::Str(s.Laenge));
        zelle(grid, 2, vb::Str(s.X / 4) + QLatin1Char(',') + vb::Str(s.Y / 4));
        zelle(grid, 3, sonder ? vb::Str(s.Laenge) + QStringLiteral(" /") + vb::Str(s.Param1) : QString());
        if (sonder)
            zelle(grid, 4, paletteName(s.Param2), paletteFarbe(s.Param2));
        else
            zelle(grid, 4, QString());
        zelle(grid, 5, ansichtBeschreibung(s));
        grid.setRow(grid.row() + 1);
    }
}

void Gleis_Dru(int16_t& Seite)
{
    const auto& g = G();
    Drucker& d = drucker();
    Seite = 1;
    // Above the limit of 57, so the first pass opens a page before anything is printed.
    int16_t zeile = 60;
    const int letzter = std::min<int>(g.MaxSym, g.Sym_Tab.ubound());
    for (int i = 1; i <= letzter; ++i) {
        if (zeile > 57) {
            kopf(Seite);
            zeile = 5;
            ++Seite;
        }
        const Sym_Satz& s = g.Sym_Tab(i);
        // Skipped entries do not raise the line counter; they take no space on paper.
        if (s.Laenge <= 0)
            continue;
        // The same six kinds for which druckBeschreibung names a length; the two lists should be
        // changed together.
        const bool laenge = s.Art == 0 || s.Art == 1 || s.Art == 17 || s.Art == 18 || s.Art == 21 || s.Art == 22;
        const QString nummer = zahl(s.CodeNr) + QStringLiteral(" / ") + zahl(s.Art);
        const QString pos = zahl(s.X / 4) + QLatin1Char(',') + vb::Str(s.Y / 4);
        const bool sonder = sonderzeichen(s.Art);
        // The line is put together from parts: printing with false keeps it open, and the
        // description at the end closes it. Parts left out leave their columns blank because each
        // part sets its own tab.
        d.print({vb::Tab{10}, nummer}, false);
        if (laenge)
            d.print({vb::Tab{24}, s.Laenge}, false);
        d.print({vb::Tab{33}, pos}, false);
        if (sonder)
            d.print({vb::Tab{45}, vb::Str(s.Laenge) + QStringLiteral(" /") + vb::Str(s.Param1), vb::Tab{55},
                     paletteName(s.Param2)},
                    false);
        d.print({vb::Tab{70}, druckBeschreibung(s)});
        ++zeile;
    }
    d.print({QStringLiteral(" ")});
}

} // namespace kvl
