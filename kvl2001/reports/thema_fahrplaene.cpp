// Schedule topic 10: the compiled lines of one slot on view page 10, the two
// slot selectors, and the printout of one slot or of all.
#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_anz.h"
#include "kvl2001/forms/frm_dru.h"
#include "kvl2001/reports/anz_fenster.h"
#include "kvl2001/reports/dru_fenster.h"
#include "kvl2001/reports/drucker.h"
#include "kvl2001/reports/themen.h"
#include "kvl2001/services/help.h"
#include "kvl2001/texts/texts.h"
#include "platform/vb_strings.h"

#include <cstdlib>

namespace kvl {

namespace {

// Shows and prints the compiled lines of schedule slots. The selector handlers turn a scroll bar
// value into a slot number by its absolute value, and geladen decides whether that slot has
// anything to show. The view fills one grid for one slot, while the printout takes one slot or, at
// selector value 0, all loaded ones, each with its own page count. Both number the lines from the
// start of the slot and pass jump commands through zielZeile, so a printed target can be found in
// the line number column.
constexpr int16_t seite = 10;
constexpr int16_t seitenHilfe = 31;
// Colours carry red in the lowest byte and blue in the third, so 0xFF0000 is blue and 0x0000FF is
// red.
constexpr uint32_t blau = 0xFF0000;
constexpr uint32_t rot = 0x0000FF;
// The line after a befehlF line is indented; lines with befehlG or befehlR carry an entry address
// in Modus and get a jump target appended.
constexpr int16_t befehlF = 70;
constexpr int16_t befehlG = 71;
constexpr int16_t befehlR = 82;

bool geladen(int n)
{
    const auto& g = G();
    // The range and contains tests stand before the table access, so any number may be passed. A
    // last line of 0 marks a slot without lines.
    return n >= 1 && n <= g.AnzFpl && g.Fpl_Tab.contains(n) && g.Fpl_Tab(n).LetzteZeile != 0;
}

// The line number within slot s of the line that carries entry address m.
int zielZeile(int m, int s)
{
    const auto& g = G();
    if (m < 0 || m > g.Fpl_AdrZeile.ubound(1) || s > g.Fpl_AdrZeile.ubound(2))
        return 0;
    return g.Fpl_AdrZeile(m, s) - g.Fpl_Tab(s).ErsteZeile + 1;
}

QString sprung(const Texte& t) { return QStringLiteral(" <") + t.ZNr + QLatin1Char('='); }

// " Ausdruck ist vorbereitet!": the general note without "> " and " <".
QString vorbereitet()
{
    const QString& n = Txt().Ausdruck_ist_vorbereitet;
    // Drops one character in front and two at the end: "> Druck <" has nine characters, and six
    // from position 1 leave " Druck". The blank kept in front separates the note from the name
    // that vsbPFNr_Change puts before it.
    return n.mid(1, n.size() - 3);
}

void druckKopf(int16_t& Seite, int16_t& slot, int16_t& zeile)
{
    Drucker& d = drucker();
    const Texte& t = Txt();
    Seiten_Kopf(DD().Druck_Thema, Seite, slot);
    d.print({vb::Tab{10}, t.ZNr, vb::Tab{16}, t.Fahrplan_Textanweisung, vb::Tab{75}, t.Befehlszeile});
    d.setFontUnderline(false);
    zeile = 5;
    ++Seite;
}

void slotDrucken(int16_t slot)
{
    const auto& g = G();
    const Texte& t = Txt();
    Drucker& d = drucker();
    const Fpl_Satz& f = g.Fpl_Tab(slot);
    int16_t Seite = 1;
    // Starting above 59 makes the first printed line open a page, so a slot whose lines all have
    // command 0 prints no header.
    int16_t zeile = 60;
    for (int L = f.ErsteZeile; L <= f.LetzteZeile; ++L) {
        const FplZeile_Satz& z = g.FplZeilen(L);
        if (z.Befehl == 0)
            continue;
        if (zeile > 59)
            druckKopf(Seite, slot, zeile);
        const QString einzug = L > 0 && g.FplZeilen(L - 1).Befehl == befehlF ? QString(6, u' ') : QString();
        // Skipped lines still count in the number; otherwise the jump targets from zielZeile would
        // point to wrong lines.
        const QString nummer = Vorzeichen_Text(L - f.ErsteZeile + 1);
        QString text;
        if (z.Befehl == befehlG || z.Befehl == befehlR)
            text = einzug + vb::Left(vb::Trim(z.Anzeige), 60 - einzug.size()) + sprung(t)
                + Vorzeichen_Text(zielZeile(z.Modus, slot)) + QLatin1Char('>');
        else
            text = einzug + vb::Trim(z.Anzeige);
        d.print({vb::Tab{Rechts_Buendig(nummer, 11)}, nummer, vb::Tab{16}, text, vb::Tab{75}, vb::Trim(z.Quelltext)});
        ++zeile;
    }
}

} // namespace

QString Fpl_Spalten()
{
    const Texte& t = Txt();
    // In this column format "|" parts the columns, "<" aligns left and the trailing blanks widen a
    // column. The order must match the column numbers 0 to 3 used in Fpl_Seite_Fuellen.
    return QStringLiteral("<") + t.F_Nr + QString(3, u' ') + QStringLiteral("|<") + t.ZNr + QString(8, u' ')
        + QStringLiteral("|<") + t.Fahrplan_Textanweisung + QString(90, u' ') + QStringLiteral("|<") + t.Befehlszeile
        + QString(150, u' ');
}

void Fpl_Seite_Fuellen()
{
    const auto& g = G();
    const Texte& t = Txt();
    if (g.FplVorhanden == 0)
        return;
    HilfeID_Zuweisen(frmAnz(), 1, seitenHilfe);
    vb::Grid& grid = frmAnz().fgrAnz[seite];
    grid.setRows(2);
    grid.setRow(1);
    const int n = std::abs(frmAnz().vsbFNr.value());
    if (!geladen(n))
        return;
    auto zelle = [&](int16_t spalte, const QString& text, uint32_t farbe = 0) {
        // Zelle_Fett comes first because it alone receives the column; colour and text then go to
        // the current cell.
        Zelle_Fett(seite, spalte);
        grid.setCellForeColor(farbe);
        grid.setCellText(text);
    };
    zelle(0, Vorzeichen_Text(n));
    zelle(2, Vorzeichen_Text(n) + QStringLiteral(". ") + t.Fahrplandatei + QStringLiteral(":  ") + g.Fpl_Dateien(n),
          blau);
    const Fpl_Satz& f = g.Fpl_Tab(n);
    // A line listed after a condition stands indented.
    QString einzug;
    for (int L = f.ErsteZeile; L <= f.LetzteZeile; ++L) {
        const FplZeile_Satz& z = g.FplZeilen(L);
        if (vb::Trim(z.Quelltext).isEmpty())
            continue;
        Anz_Naechste_Zeile(grid);
        zelle(0, Vorzeichen_Text(n));
        zelle(1, Vorzeichen_Text(L - f.ErsteZeile + 1));
        if (z.Befehl == befehlF) {
            zelle(2, einzug + z.Anzeige);
            // The indent is kept until the next line that is shown, so an empty source line in
            // between does not use it up.
            einzug = QString(7, u' ');
        } else if (z.Befehl == befehlG || z.Befehl == befehlR) {
            zelle(2, einzug + z.Anzeige + sprung(t) + Vorzeichen_Text(n) + QLatin1Char(':')
                         + Vorzeichen_Text(zielZeile(z.Modus, n)) + QLatin1Char('>'));
            einzug.clear();
        } else {
            zelle(2, einzug + z.Anzeige);
            einzug.clear();
        }
        zelle(3, z.Quelltext);
    }
}

void vsbFNr_Change()
{
    FrmAnz& f = frmAnz();
    f.lblFNr.setCaption(QString::number(std::abs(f.vsbFNr.value())));
    // Goes through the handler of the topic page instead of filling the grid here.
    picAnzTyp_Click(seite);
}

void vsbPFNr_Change()
{
    FrmDru& f = frmDru();
    const Texte& t = Txt();
    const auto& g = G();
    const int v = f.vsbPFNr.value();
    const int n = std::abs(v);
    f.lblPFNr.setCaption(v == 0 ? QStringLiteral("A") : QString::number(n));
    bool da = false;
    QString was;
    if (v == 0) {
        // One loaded slot is enough for printing all, so the search stops at the first hit.
        for (int s = 1; s <= g.AnzFpl && !da; ++s)
            da = geladen(s);
        was = t.Fahrplaene;
    } else {
        da = geladen(n);
        was = t.Fahrplan_Nr + Vorzeichen_Text(n);
    }
    if (da) {
        f.slbDruBem.setForeColor(blau);
        f.slbDruBem.setCaption(was + vorbereitet());
        f.sevDruAkt.setEnabled(true);
        if (f.picDruTyp[seite].tag() == QStringLiteral("1"))
            f.setTag(QString::number(seite));
    } else {
        f.slbDruBem.setForeColor(rot);
        f.slbDruBem.setCaption(QStringLiteral("> ") + was + QLatin1Char(' ') + t.nicht_vorhanden + QStringLiteral(" <"));
        f.sevDruAkt.setEnabled(false);
    }
}

void Fpl_Dru()
{
    const auto& g = G();
    const int v = frmDru().vsbPFNr.value();
    const int von = v == 0 ? 1 : std::abs(v);
    const int bis = v == 0 ? g.AnzFpl : std::abs(v);
    // The test is repeated for each slot, as a run over all of them may meet gaps.
    for (int s = von; s <= bis; ++s)
        if (geladen(s))
            slotDrucken(static_cast<int16_t>(s));
    drucker().print({QStringLiteral(" ")});
}

} // namespace kvl
