// Parameter topic 9: every setting with its current and its standard value,
// on view page 9 (coloured) and on paper (one header, no page check).
#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_anz.h"
#include "kvl2001/reports/anz_fenster.h"
#include "kvl2001/reports/dru_fenster.h"
#include "kvl2001/reports/drucker.h"
#include "kvl2001/reports/themen.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"
#include "platform/vb_colour.h"
#include "platform/vb_strings.h"

#include <vector>

namespace kvl {

namespace {

// Builds the list of settings once, in zeilen(), and lets the grid and the printer each go through
// the result. A row carries its three texts, two colour indexes for the view, and flags that tell
// the printer to drop the row, drop its last column or add an empty line. Which rows exist depends
// on the settings themselves, since the timetable block appears only while Fpl_Betrieb is set. The
// order in which zeilen() adds rows is the order in both outputs.
constexpr int16_t seite = 9;
constexpr int16_t seitenHilfe = 38;
// These are palette indexes, not colour values; ansichtsFarbe converts them when a cell is
// written.
constexpr int16_t schwarz = 0;
constexpr int16_t gruen = 2;
constexpr int16_t rot = 12;

// One row of the list. The view and the paper differ in a few rows; the
// differences are marked here so both read the same settings the same way.
struct ParamZeile {
    QString bezeichnung, aktuell, standard;
    // Used by the view only; the printer ignores both.
    int16_t farbeAktuell = schwarz, farbeStandard = schwarz;
    bool leer = false;          // the blank row
    bool nurAnsicht = false;    // not printed
    bool ohneStandard = false;  // printed without its standard column
    bool leerDanach = false;    // printed with an empty line after it
};

// A table entry by number; a number outside the table shows itself.
QString eintrag(const vb::Table<QString>& tabelle, long long n)
{
    return tabelle.contains(n) ? tabelle(static_cast<int>(n)) : QString::number(n);
}

// Colour name of a palette index; an index outside the palette shows itself.
QString farbName(int16_t index)
{
    const auto& g = G();
    return g.Farbpalette.contains(index) ? g.Farbpalette(index).Name : QString::number(index);
}

// Cuts a fixed number of characters from the end of a text. The lower limit of 0 turns a text
// shorter than the cut into an empty one instead of passing a negative length.
QString ohneEnde(const QString& text, int zeichen) { return vb::Left(text, std::max<long long>(text.size() - zeichen, 0)); }

// "2400" -> "2.400"; a text of another length than 4 to 6 digits stays as it is.
QString tausender(const QString& baud)
{
    const auto n = baud.size();
    if (n < 4 || n > 6)
        return baud;
    // Works from the right, so "19200" becomes "19.200" and "115200" becomes "115.200".
    return vb::Left(baud, n - 3) + QLatin1Char('.') + vb::Right(baud, 3);
}

QString jaNein(bool ja) { return ja ? Txt().JA : Txt().NEIN; }

std::vector<ParamZeile> zeilen(bool druck)
{
    const auto& g = G();
    const Texte& t = Txt();
    std::vector<ParamZeile> z;
    // Returns the new row so that a flag can be set in the same statement. The reference must not
    // be kept, since the next push_back may move the rows.
    auto zeile = [&](const QString& b, const QString& a, const QString& s, int16_t fa = schwarz,
                     int16_t fs = schwarz) -> ParamZeile& {
        z.push_back({b, a, s, fa, fs});
        return z.back();
    };
    auto leer = [&] {
        ParamZeile l{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
        l.leer = true;
        z.push_back(l);
    };
    // Flags tested for -1: JA in green, NEIN in red.
    auto minusEins = [&](const QString& b, int16_t flag) {
        // The standard is JA, so red in the middle column marks a departure from it.
        zeile(b, JaNein_Text(flag), t.JA, flag == -1 ? gruen : rot, gruen);
    };
    // Here any value other than 0 counts as yes and the standard is NEIN, the reverse of
    // minusEins.
    auto nichtNull = [&](const QString& b, int16_t flag) {
        const bool ja = flag != 0;
        zeile(b, jaNein(ja), t.NEIN, ja ? gruen : rot, rot);
    };
    auto zahl = [](long long n) { return QString::number(n); };

    // The last 15 characters of the label are cut off, so a changed or translated text must keep
    // an ending of that length.
    zeile(ohneEnde(t.Gleisbildbreite_100_bis_500, 15), zahl(g.Abl_Breite_Proz), zahl(110));
    zeile(ohneEnde(t.Gleisbildhoehe_100_bis_500, 15), zahl(g.Abl_Hoehe_Proz), zahl(110));
    zeile(t.Max_Zahl_von_Magnetartikeln, zahl(g.MaxMag), zahl(256));
    // Ticks of 1/18 s in milliseconds; formed wide enough for any tick count.
    zeile(t.Pause_zwischen_Schaltungen, zahl(static_cast<long long>(g.Magn_Pause) * 1000 / 18), zahl(2000 / 18));
    minusEins(t.Anzeige_Magnet_Nummern, g.Anz_MagNr);
    minusEins(t.Anzeige_Kontakt_Nummern, g.Anz_KontNr);
    leer();
    QString system = eintrag(g.DigSys_Namen, g.DigSysNr);
    // The addition appears in the view only; the printed row shows the bare system name.
    if (!druck && g.DigSysNr >= 4 && g.DigSysNr <= 6 && g.IB_Syntax == -1)
        system += QStringLiteral(" (") + QStringLiteral("P50X)");
    zeile(t.Digital_System_Interface_Typ, system, eintrag(g.DigSys_Namen, 1));
    zeile(t.Datenrate_Baud, tausender(g.BaudZahl), QStringLiteral("2.400"));
    zeile(t.PC_Schnittstelle_RS232_COM, eintrag(g.COM_Namen, g.ComPortNr), eintrag(g.COM_Namen, 0));
    // The stored value is divided by 1000 as a float, so 2500 shows as 2.5 seconds and not as 2.
    zeile(t.Unterbrechungszeit_nach, vb::itemText(g.Com_Timeout / 1000.0f) + QLatin1Char(' ') + t.Sekunde_n,
          QStringLiteral("5 ") + t.Sekunde_n);
    leer();
    zeile(t.Hoechste_verwendete_Loknummer, zahl(g.MaxLok), QStringLiteral("99"));
    const QString kontaktSteuerung = ohneEnde(t.Kontakt_Steuerung, 2);
    zeile(t.Steuerung_manuell_und_ueber, g.Fpl_Betrieb != 0 ? ohneEnde(t.Fahrplan_Steuerung, 2) : kontaktSteuerung,
          kontaktSteuerung);
    if (g.Fpl_Betrieb != 0) {
        zeile(t.Max_Zahl_paralleler_Fahrplaene, zahl(g.AnzFpl), zahl(3));
        zeile(t.Max_Zahl_aller_Fahrplanzeilen, zahl(g.MaxFplBef), zahl(3000));
        zeile(t.Max_Adressen_je_Fahrplan, zahl(g.MaxFplAdr), zahl(300));
        // The flag is set on the row just added; the view shows this row, while Param_Dru skips
        // it.
        zeile(t.Anzeige_aller_Fahrplan_Befehle, JaNein_Text(g.Fpl_AlleBef), t.NEIN).nurAnsicht = true;
        zeile(t.Fahrplan_laden_ueber + QStringLiteral("F11"), g.Fpl_F11, QStringLiteral(" ")).ohneStandard = true;
        zeile(t.Fahrplan_laden_ueber + QStringLiteral("F12"), g.Fpl_F12, QStringLiteral(" ")).ohneStandard = true;
    }
    leer();
    zeile(t.Standard_Kontakt_Typ, eintrag(g.KontArt_Namen, g.Std_KontArt), eintrag(g.KontArt_Namen, 0));
    zeile(t.Hoechste + t.Kontaktnummer_contact_number, zahl(g.Max_KontNr), zahl(496));
    minusEins(t.Kontakt_automatisch_frei + QLatin1Char('?'), g.KontAutofr);
    const QString alle150 = t.alle + QLatin1Char(' ') + zahl(150) + QLatin1Char(' ') + t.msek;
    // 0 is not an interval but stands for automatic polling, so it gets a text of its own.
    zeile(t.Abfrage_Rueckmeldemodule,
          g.RMAbfr != 0 ? t.alle + QLatin1Char(' ') + zahl(g.RMAbfr) + QLatin1Char(' ') + t.msek
                        : QStringLiteral("0 = ") + t.automatisch,
          alle150);
    leer();
    // Covers entries 0 to 22, or fewer if the table ends earlier. The branches below sort them by
    // their upper limits: 6 to 8 are contact colours, 9 to 12 turnout colours, 20 to 22 route
    // colours.
    for (int i = 0; i <= std::min(22, g.FarbParam_Namen.ubound()); ++i) {
        const FarbParam_Satz& p = g.FarbParam_Namen(i);
        QString gruppe;
        if (i <= 5)
            gruppe = t.Farbe;
        else if (i <= 8)
            gruppe = t.Kontaktfarbe;
        else if (i <= 12)
            gruppe = t.Weichenfarbe;
        else if (i <= 14)
            gruppe = t.Farbe + QLatin1Char(' ') + t.Magnete;
        else if (i <= 19)
            gruppe = t.Signalfarbe;
        else
            gruppe = t.Fahrstr_Farbe;
        // Each index is used twice, for the colour's name and for the colour the name is shown in.
        // The entries flagged here are the last of their groups, so paper gets a gap there; the
        // final group is followed by leer() instead.
        zeile(gruppe + QStringLiteral(": ") + p.Name, farbName(p.Index), farbName(p.StdIndex), p.Index, p.StdIndex)
            .leerDanach = i == 5 || i == 8 || i == 12 || i == 14 || i == 19;
    }
    leer();
    auto trace = [&](const QString& name) {
        return t.Ausfuehren + QLatin1Char(' ') + QLatin1Char('"') + name + QLatin1Char('"') + QStringLiteral(" ?");
    };
    nichtNull(trace(t.Ein_Aus_Trace), g.TraceInOut);
    nichtNull(trace(t.Fehler_Trace), g.TraceError);
    // The view hides this row without timetable operation, but paper has it in either case.
    if (g.Fpl_Betrieb != 0 || druck) {
        // -1 means no trace, 0 a trace of all timetables, and another value the number of a single
        // one.
        if (g.Trace_FplNr == -1)
            zeile(trace(t.Fahrplan_Trace), t.NEIN, t.NEIN, rot, rot);
        else if (g.Trace_FplNr == 0)
            zeile(trace(t.Fahrplan_Trace), t.Alle_Fahrplan_Nummern, t.NEIN, schwarz, rot);
        else
            zeile(trace(t.Fahrplan_Trace), t.Fahrplan_Nr + QStringLiteral(": ") + zahl(g.Trace_FplNr), t.NEIN, schwarz,
                  rot);
    }
    return z;
}

// The classic 16-colour table; white (15) and anything outside show black.
uint32_t ansichtsFarbe(int16_t index) { return index >= 0 && index <= 14 ? vb::ClassicColor(index) : 0; }

// Writes into the current row and then steps on, so the caller must have set the first row. A grid
// row is added beforehand, which keeps the step at the end within the grid.
void Param_Zeile(const QString& bezeichnung, const QString& aktuell, const QString& standard, int16_t farbeAktuell,
                 int16_t farbeStandard)
{
    vb::Grid& grid = frmAnz().fgrAnz[seite];
    grid.setRows(grid.rows() + 1);
    int16_t spalte = 0;
    Zelle_Fett(seite, spalte);
    grid.setCellText(bezeichnung);
    spalte = 1;
    Zelle_Fett(seite, spalte);
    grid.setCellForeColor(ansichtsFarbe(farbeAktuell));
    grid.setCellText(aktuell);
    spalte = 2;
    Zelle_Fett(seite, spalte);
    grid.setCellForeColor(ansichtsFarbe(farbeStandard));
    grid.setCellText(standard);
    grid.setRow(grid.row() + 1);
}

} // namespace

QString Param_Spalten()
{
    const Texte& t = Txt();
    return QStringLiteral("<") + t.Parameter_Bezeichnung + QString(35, u' ') + QStringLiteral("|<") + t.Aktueller_Wert
        + QString(30, u' ') + QStringLiteral("|<") + t.Standard + QString(80, u' ');
}

void Param_Seite_Fuellen()
{
    HilfeID_Zuweisen(frmAnz(), 1, seitenHilfe);
    vb::Grid& grid = frmAnz().fgrAnz[seite];
    grid.setRows(2);
    // Row 0 is the heading. Starting with two rows and row 1, the first entry raises the count to
    // 3 and leaves row 2 current, so one empty row remains after the last entry.
    grid.setRow(1);
    for (const ParamZeile& z : zeilen(false))
        Param_Zeile(z.bezeichnung, z.aktuell, z.standard, z.farbeAktuell, z.farbeStandard);
}

void Param_Dru()
{
    Drucker& d = drucker();
    const Texte& t = Txt();
    int16_t Seite = 1;
    int16_t slot = 0;
    // Called once for the whole list; Seite stays 1.
    Seiten_Kopf(DD().Druck_Thema, Seite, slot);
    d.print({vb::Tab{10}, t.Parameter_Bezeichnung, vb::Tab{57}, t.Aktueller_Wert, vb::Tab{90}, t.Standard});
    d.setFontUnderline(false);
    for (const ParamZeile& z : zeilen(true)) {
        if (z.nurAnsicht)
            continue;
        // A blank row holds single spaces for the grid cells; on paper an empty line takes its
        // place, so this test comes before the column layouts.
        if (z.leer)
            d.print({});
        else if (z.ohneStandard)
            d.print({vb::Tab{10}, z.bezeichnung, vb::Tab{57}, z.aktuell});
        else
            d.print({vb::Tab{10}, z.bezeichnung, vb::Tab{57}, z.aktuell, vb::Tab{90}, z.standard});
        // Checked after the row itself, so the gap falls below the last entry of a colour group.
        if (z.leerDanach)
            d.print({});
    }
}

} // namespace kvl
