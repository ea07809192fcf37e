// View pages 8 (tracking rules), 9 (parameters), 10 (schedules) and 11
// (markers): (row, column) -> text, colour, bold, and the row counts.
#include "reports_fixture.h"

#include "kvl2001/files/files_hooks.h"
#include "kvl2001/forms/frm_anz.h"
#include "kvl2001/forms/frm_dru.h"
#include "kvl2001/services/service_data.h"
#include "platform/vb_colour.h"
#include "platform/win1252.h"

#include <QFile>
#include <QTemporaryDir>

namespace kvl::reports_test {

namespace {

vb::Grid& seite(int n) { return frmAnz().fgrAnz[static_cast<std::size_t>(n)]; }

// Each call opens the view again and refills page n, so a change of data or language made before
// it is picked up without activate().
void zeigen(int n)
{
    Anz_Zeigen();
    picAnzTyp_Click(n);
}

// Has no field for bold because the cells compared through it are expected bold throughout.
struct Zelle {
    int row, col;
    QString text;
    uint32_t farbe = 0;
};

void pruefen(int s, const std::vector<Zelle>& zellen)
{
    for (const Zelle& z : zellen) {
        SCOPED_TRACE(testing::Message() << "page " << s << " row " << z.row << " col " << z.col);
        EXPECT_EQ(seite(s).textMatrix(z.row, z.col), z.text);
        EXPECT_EQ(seite(s).cellForeColor(z.row, z.col), z.farbe);
        EXPECT_TRUE(seite(s).cellFontBold(z.row, z.col));
    }
}

// Colours hold red in the lowest byte and blue in the highest, so 0x0000FF is red and 0xFF0000
// blue.
constexpr uint32_t dunkelgruen = 0x008000;
constexpr uint32_t rot = 0x0000FF;
constexpr uint32_t blau = 0xFF0000;

} // namespace

using AnzThemen = ReportsTest;

TEST_F(AnzThemen, TrackingPageListsEachRuleWithItsConditionsColouredByPosition)
{
    auto& g = G();
    // The last index is the target, the first the alternative rule, and the middle one picks the
    // field: 0 for column 1, then the conditions from column 2 on. Both rules for target 17 thus
    // get a row of their own.
    g.LokV_Tab(0, 0, 17) = 5;
    // A condition packs the position times 1000 plus the accessory: 2012 is position 2 of
    // accessory 12, green, and 3007 position 3 of accessory 7, red.
    g.LokV_Tab(0, 1, 17) = 2012;
    g.LokV_Tab(0, 2, 17) = 3007;
    g.LokV_Tab(1, 0, 17) = 9;
    for (bool deutsch : {true, false}) {
        if (!deutsch)
            Texte_Englisch();
        zeigen(8);
        const QString gruen = deutsch ? u"GRÜN"_s : u"GREEN"_s;
        const QString rotText = deutsch ? u"ROT"_s : u"RED"_s;
        pruefen(8, {{1, 0, u" 17"_s}, {1, 1, u" 5"_s}, {1, 2, u"MG# 12 "_s + gruen, dunkelgruen},
                    {1, 3, u"MG# 7 "_s + rotText, rot}, {1, 4, QString()}, {2, 0, u" 17"_s}, {2, 1, u" 9"_s}});
        // Two rules keep one empty row below them.
        EXPECT_EQ(seite(8).rows(), 4);
        EXPECT_EQ(seite(8).textMatrix(0, 0), deutsch ? u"Ziel"_s : u"Target"_s);
        EXPECT_EQ(seite(8).textMatrix(0, 7), deutsch ? u"Bedingung # 6"_s : u"Condition # 6"_s);
        EXPECT_TRUE(seite(8).cellFontBold(0, 7));
    }
}

TEST_F(AnzThemen, TrackingPageDecodesTheConditionBoundsAndEndsWithTheThirdRule)
{
    auto& g = G();
    g.LokV_Tab(0, 0, 3) = 1;
    // Accessories run from 1 to 1000, so the split has to work on the code less one: 3999 gives
    // position 3 and rest 999, hence accessory 1000, while 4001 gives 4000, position 4 and
    // accessory 1. Plain division would read 4000 as position 4 of accessory 0.
    g.LokV_Tab(0, 1, 3) = 4000; // position 3 of accessory 1000
    g.LokV_Tab(0, 2, 3) = 4001; // position 4 of accessory 1
    // By the same split this is position 1 of accessory 1000, which does not count as a condition,
    // so the cell stays empty.
    g.LokV_Tab(0, 3, 3) = 2000; // no condition
    // Alternatives 1 to 3 have no entry, so a search that stopped at the first empty one would
    // lose this rule.
    g.LokV_Tab(4, 0, 3) = 120;  // alternatives are all visited
    g.LokV_Tab(0, 0, 40) = 2;
    zeigen(8);
    pruefen(8, {{1, 2, u"MG# 1000 ROT"_s, rot}, {1, 3, u"MG# 1 ORANGE"_s, 0}, {1, 4, QString()},
                {2, 1, u" 120"_s}, {3, 0, u" 40"_s}});
    // Three rules fill the rows exactly, without the empty row that follows two rules.
    EXPECT_EQ(seite(8).rows(), 4);

    // Clearing field 0 is enough to remove a rule; the conditions of target 3 stay in the table
    // and must not bring it back.
    for (int t = 1; t <= g.Max_KontNr; ++t)
        for (int a = 0; a <= 8; ++a)
            g.LokV_Tab(a, 0, t) = 0;
    zeigen(8);
    EXPECT_EQ(seite(8).rows(), 2);
}

// Page 9 from freshly initialised settings: every row against the table of
// labels, values and colours, under both control modes, in both languages.
TEST_F(AnzThemen, ParameterPageFromFreshSettingsMatchesTheTableInBothModesAndLanguages)
{
    struct Zeile {
        QString de, en, aktDe, aktEn, stdDe, stdEn;
        // fa and fs are classic colour indexes for the current and the standard value; 0 means
        // black. Rows with nurFahrplan appear only under schedule control.
        int16_t fa = 0, fs = 0;
        bool nurFahrplan = false;
    };
    const QString leer = u" "_s;
    // The order is the order on the page. Where current and standard differ, as with 55 and 111 or
    // 80 and 99, a page that mixed up the two columns would fail.
    const std::vector<Zeile> fest{
        {u"Gleisbildbreite "_s, u"Track layout width  "_s, u"110"_s, u"110"_s, u"110"_s, u"110"_s},
        {u"Gleisbildhöhe "_s, u"Track layout height "_s, u"110"_s, u"110"_s, u"110"_s, u"110"_s},
        {u"Max. Zahl von Magnetartikeln"_s, u"Max. no. of magnetic articles"_s, u"256"_s, u"256"_s, u"256"_s, u"256"_s},
        {u"Pause zwischen Schaltungen (msek)"_s, u"Pause between switching (msec)"_s, u"55"_s, u"55"_s, u"111"_s, u"111"_s},
        {u"Anzeige Magnet-Nummern ?"_s, u"Display magnetic numbers ?"_s, u"JA"_s, u"YES"_s, u"JA"_s, u"YES"_s, 2, 2},
        {u"Anzeige Kontakt-Nummern ?"_s, u"Display contact numbers ?"_s, u"JA"_s, u"YES"_s, u"JA"_s, u"YES"_s, 2, 2},
        {leer, leer, leer, leer, leer, leer},
        {u"Digital System / Interface-Typ"_s, u"Digital System / Interface type"_s, u"MÄRKLIN mit 6050/6051"_s,
         u"MÄRKLIN with 6050/6051"_s, u"MÄRKLIN mit 6050/6051"_s, u"MÄRKLIN with 6050/6051"_s},
        {u"Datenrate (Baud)"_s, u"Data Rate (Baud)"_s, u"2.400"_s, u"2.400"_s, u"2.400"_s, u"2.400"_s},
        {u"PC-Schnittstelle (RS232/COM)"_s, u"PC Interface (RS232/COM)"_s, u"ohne"_s, u"none"_s, u"ohne"_s, u"none"_s},
        {u"Unterbrechungszeit (nach)"_s, u"Interrupt time (after)"_s, u"5 Sekunde(n)"_s, u"5 second(s)"_s,
         u"5 Sekunde(n)"_s, u"5 second(s)"_s},
        {leer, leer, leer, leer, leer, leer},
        {u"Höchste verwendete Loknummer"_s, u"Highest used locomotive number."_s, u"80"_s, u"80"_s, u"99"_s, u"99"_s},
        {u"Steuerung (manuell und über ....)"_s, u"Control (manual and by ....)"_s, u"Kontakt-Steuerung"_s,
         u"Contact controlling"_s, u"Kontakt-Steuerung"_s, u"Contact controlling"_s},
        {u"Max. Zahl paralleler Fahrpläne"_s, u"Max. no. of parallel schedules"_s, u"3"_s, u"3"_s, u"3"_s, u"3"_s, 0, 0, true},
        {u"Max. Zahl aller Fahrplanzeilen"_s, u"Max. no. of all schedule lines"_s, u"3000"_s, u"3000"_s, u"3000"_s,
         u"3000"_s, 0, 0, true},
        {u"Max. Adressen je Fahrplan"_s, u"Max. addresses per schedule"_s, u"300"_s, u"300"_s, u"300"_s, u"300"_s, 0, 0,
         true},
        {u"Anzeige aller Fahrplan Befehle ?"_s, u"Display all schedule commands ?"_s, u"NEIN"_s, u"NO"_s, u"NEIN"_s,
         u"NO"_s, 0, 0, true},
        {u"Fahrplan laden über F11"_s, u"Loading schedule by F11"_s, QString(), QString(), leer, leer, 0, 0, true},
        {u"Fahrplan laden über F12"_s, u"Loading schedule by F12"_s, QString(), QString(), leer, leer, 0, 0, true},
        {leer, leer, leer, leer, leer, leer},
        {u"Standard Kontakt-Typ"_s, u"Standard contact type"_s, u"Reed-Kontakt"_s, u"Reed contact"_s, u"Reed-Kontakt"_s,
         u"Reed contact"_s},
        {u"Höchste Kontaktnummer"_s, u"Highest contact number"_s, u"64"_s, u"64"_s, u"496"_s, u"496"_s},
        {u"Kontakt automatisch frei?"_s, u"Contact free automatically?"_s, u"JA"_s, u"YES"_s, u"JA"_s, u"YES"_s, 2, 2},
        {u"Abfrage Rückmeldemodule"_s, u"Triggering feedback modules"_s, u"alle 150 msek."_s, u"every 150 msec."_s,
         u"alle 150 msek."_s, u"every 150 msec."_s},
        {leer, leer, leer, leer, leer, leer},
    };
    // The colour rows: group prefix, parameter name, standard palette index.
    struct Farbzeile {
        QString de, en;
        int16_t index;
    };
    // Each index serves twice, for the colour name and for the colour of the value cells. Fresh
    // settings use the standard colours, so one index covers both columns.
    const std::vector<Farbzeile> farben{
        {u"Farbe: Hintergrund"_s, u"Color: Background"_s, 8},
        {u"Farbe: Meldungen"_s, u"Color: Messages"_s, 9},
        {u"Farbe: Ziffern Kontakt-Nummern"_s, u"Color: Digits contact numbers"_s, 0},
        {u"Farbe: Ziffern Magnetartikel-Nr.'n."_s, u"Color: Digits magnetic article no's"_s, 9},
        {u"Farbe: Fehlertext"_s, u"Color: Error text"_s, 12},
        {u"Farbe: Gleise, Kreuzungen"_s, u"Color: Tracks / Crossings"_s, 0},
        {u"Kontaktfarbe: Frei-Status"_s, u"Color contacts: Free status"_s, 14},
        {u"Kontaktfarbe: Belegt-Status"_s, u"Color contacts: Occupied status"_s, 12},
        {u"Kontaktfarbe: Blockier-Status"_s, u"Color contacts: Blocked status"_s, 4},
        {u"Weichenfarbe: Geradeaus"_s, u"Color switches: Straight"_s, 10},
        {u"Weichenfarbe: 1. Abzweigung"_s, u"Color switches: 1. Diverging"_s, 12},
        {u"Weichenfarbe: 2. Abzweigung (Sonderst.)"_s, u"Color switches: 2. Diverging (spec. pos)"_s, 14},
        {u"Weichenfarbe: Falsche Stellung"_s, u"Color switches: False position"_s, 0},
        {u"Farbe Magnete: Ein / Grün"_s, u"Color magnetics: On / Green"_s, 11},
        {u"Farbe Magnete: Aus / Rot"_s, u"Color magnetics: Off / Red"_s, 13},
        {u"Signalfarbe: Freie Fahrt / Hp1"_s, u"Color signals: Proceed / Hp1"_s, 10},
        {u"Signalfarbe: Zughalt / Hp0"_s, u"Color signals: Stop / Hp0"_s, 12},
        {u"Signalfarbe: Langsamfahrt / Hp2"_s, u"Color signals: Slow down / Hp2"_s, 14},
        {u"Signalfarbe: Fahrverbot aufgehoben / Sh1"_s, u"Color signals: Free for shunting /Sh1"_s, 15},
        {u"Signalfarbe: Zughalt erwarten / Vr0"_s, u"Color signals: Stop exspecting / Vr0"_s, 14},
        {u"Fahrstr.-Farbe: Frei (Start-/Zielpunkt)"_s, u"Color switch routes: Free (Start-/Dest.-Point)"_s, 14},
        {u"Fahrstr.-Farbe: Frei (Gleisteil)"_s, u"Color switch routes: Free (Track part)"_s, 0},
        {u"Fahrstr.-Farbe: Reserviert (Punkt/Gleis)"_s, u"Color switch routes: Reserved (Point/Track)"_s, 12},
    };
    // The position in the list is the classic index, so neither list may be reordered: 7 is
    // dunkelgrau and 8 is grau.
    const QStringList namenDe{u"schwarz"_s, u"dunkelblau"_s, u"dunkelgrün"_s, u"dunkelcyan"_s, u"dunkelrot"_s,
                              u"dunkelviolett"_s, u"dunkelgelb"_s, u"dunkelgrau"_s, u"grau"_s, u"blau"_s, u"grün"_s,
                              u"cyan"_s, u"rot"_s, u"violett"_s, u"gelb"_s, u"weiss"_s};
    const QStringList namenEn{u"black"_s, u"dark blue"_s, u"dark green"_s, u"dark cyan"_s, u"dark red"_s,
                              u"dark violet"_s, u"dark yellow"_s, u"dark gray"_s, u"gray"_s, u"blue"_s, u"green"_s,
                              u"cyan"_s, u"red"_s, u"violet"_s, u"yellow"_s, u"white"_s};
    // White, index 15, is drawn in black, so the colours stop at 14 while the name lists go on to
    // 15.
    auto farbe = [](int16_t i) { return i <= 14 ? vb::ClassicColor(i) : 0u; };
    std::vector<Zeile> alle = fest;
    for (const Farbzeile& f : farben)
        alle.push_back({f.de, f.en, namenDe[f.index], namenEn[f.index], namenDe[f.index], namenEn[f.index], f.index,
                        f.index});
    // Separator between the colours and the trace rows. It holds a blank in each cell, whereas the
    // row after the last parameter holds empty strings.
    alle.push_back({leer, leer, leer, leer, leer, leer});
    alle.push_back({u"Ausführen \"Ein/Aus-Trace\" ?"_s, u"Execute \"Trace in/out\" ?"_s, u"NEIN"_s, u"NO"_s, u"NEIN"_s,
                    u"NO"_s, 12, 12});
    alle.push_back({u"Ausführen \"Fehler-Trace\" ?"_s, u"Execute \"Trace errors\" ?"_s, u"NEIN"_s, u"NO"_s, u"NEIN"_s,
                    u"NO"_s, 12, 12});
    alle.push_back({u"Ausführen \"Fahrplan-Trace\" ?"_s, u"Execute \"Trace schedule\" ?"_s, u"NEIN"_s, u"NO"_s,
                    u"NEIN"_s, u"NO"_s, 12, 12, true});

    // 0 is contact control and -1 schedule control. Both run in each language, giving four fills
    // of the page.
    for (int16_t fpl : {0, -1}) {
        for (bool deutsch : {true, false}) {
            SCOPED_TRACE(testing::Message() << "schedule control " << fpl << (deutsch ? " German" : " English"));
            deutsch ? Texte_Deutsch() : Texte_Englisch();
            G().Fpl_Betrieb = fpl;
            zeigen(9);
            int row = 1;
            for (const Zeile& z : alle) {
                // A skipped row must not advance the counter, or the later rows would be compared
                // one line too low.
                if (z.nurFahrplan && fpl == 0)
                    continue;
                SCOPED_TRACE(testing::Message() << "row " << row << " " << z.de.toStdString());
                const QString aktuell = deutsch ? z.aktDe : z.aktEn;
                const QString standard = deutsch ? z.stdDe : z.stdEn;
                QString steuerung = deutsch ? u"Fahrplan-Steuerung"_s : u"Schedule controlling"_s;
                // The control row is the one value that depends on the mode. It is recognised by
                // its German label in both languages, since z.de is at hand either way.
                const bool istSteuerung = z.de.startsWith(u"Steuerung"_s);
                EXPECT_EQ(seite(9).textMatrix(row, 0), deutsch ? z.de : z.en);
                EXPECT_EQ(seite(9).textMatrix(row, 1), istSteuerung && fpl ? steuerung : aktuell);
                EXPECT_EQ(seite(9).textMatrix(row, 2), standard);
                EXPECT_EQ(seite(9).cellForeColor(row, 0), 0u);
                EXPECT_EQ(seite(9).cellForeColor(row, 1), farbe(z.fa));
                EXPECT_EQ(seite(9).cellForeColor(row, 2), farbe(z.fs));
                for (int c = 0; c < 3; ++c)
                    EXPECT_TRUE(seite(9).cellFontBold(row, c));
                ++row;
            }
            // 46 rows with contact control, 53 with schedule control, and the empty row.
            EXPECT_EQ(row - 1, fpl ? 53 : 46);
            // row now stands on the empty row: 46 parameters leave it at 47, and with the captions
            // the grid has 48 rows.
            EXPECT_EQ(seite(9).rows(), row + 1);
            EXPECT_EQ(seite(9).textMatrix(row, 0), QString());
            EXPECT_EQ(seite(9).textMatrix(0, 1), deutsch ? u"Aktueller Wert"_s : u"Actual value"_s);
        }
    }
}

namespace {

// The view's cell of the parameter row whose label starts with the text.
struct ParamWert {
    QString aktuell, standard;
    uint32_t farbeAktuell = 0, farbeStandard = 0;
};

// Refills page 9, so a setting changed just before the call takes effect, and searches from row 1
// for the first label that starts with the text. If none does, the marker text makes the caller's
// comparison fail instead of reading a wrong row.
ParamWert param(const QString& label)
{
    zeigen(9);
    for (int r = 1; r < seite(9).rows(); ++r)
        if (seite(9).textMatrix(r, 0).startsWith(label))
            return {seite(9).textMatrix(r, 1), seite(9).textMatrix(r, 2), seite(9).cellForeColor(r, 1),
                    seite(9).cellForeColor(r, 2)};
    return {u"<missing>"_s, {}, 0, 0};
}

} // namespace

TEST_F(AnzThemen, ParameterPageValuesFollowTheSettings)
{
    auto& g = G();
    constexpr uint32_t gruen = 0x008000;
    constexpr uint32_t hellrot = 0x0000FF;
    // The rows for schedules and their trace exist only under schedule control, and some cases
    // below look for them.
    g.Fpl_Betrieb = -1;
    struct Case {
        // Run just before the page is read. The settings are not put back between cases, so each
        // case has to set whatever it depends on.
        std::function<void()> setzen;
        QString label, aktuell;
        uint32_t farbe = 0;
    };
    // The pause counts in steps of 1000 / 18 milliseconds with the fraction dropped: 1 gives 55,
    // 18 gives 1000 and 40 gives 2222. The product 40 * 1000 no longer fits a signed 16-bit
    // number. Seconds keep a decimal point even in German, as in 2.5, while the baud rate gets a
    // point for the thousands. The suffix (P50X) needs both system 5 and IB_Syntax -1.
    const std::vector<Case> cases{
        {[&] { g.Magn_Pause = 0; }, u"Pause"_s, u"0"_s},
        {[&] { g.Magn_Pause = 1; }, u"Pause"_s, u"55"_s},
        {[&] { g.Magn_Pause = 18; }, u"Pause"_s, u"1000"_s},
        {[&] { g.Magn_Pause = 40; }, u"Pause"_s, u"2222"_s}, // no 16-bit overflow
        {[&] { g.BaudZahl = u"2400"_s; }, u"Datenrate"_s, u"2.400"_s},
        {[&] { g.BaudZahl = u"19200"_s; }, u"Datenrate"_s, u"19.200"_s},
        {[&] { g.BaudZahl = u"57600"_s; }, u"Datenrate"_s, u"57.600"_s},
        {[&] { g.BaudZahl = u"115200"_s; }, u"Datenrate"_s, u"115.200"_s},
        {[&] { g.BaudZahl = u"300"_s; }, u"Datenrate"_s, u"300"_s}, // outside its range: as it is
        {[&] { g.Com_Timeout = 5000.0f; }, u"Unterbrechungszeit"_s, u"5 Sekunde(n)"_s},
        {[&] { g.Com_Timeout = 2500.0f; }, u"Unterbrechungszeit"_s, u"2.5 Sekunde(n)"_s},
        {[&] { g.Com_Timeout = 500.0f; }, u"Unterbrechungszeit"_s, u"0.5 Sekunde(n)"_s},
        {[&] { g.RMAbfr = 0; }, u"Abfrage"_s, u"0 = automatisch"_s},
        {[&] { g.RMAbfr = 300; }, u"Abfrage"_s, u"alle 300 msek."_s},
        {[&] { g.Trace_FplNr = -1; }, u"Ausführen \"Fahrplan"_s, u"NEIN"_s, hellrot},
        {[&] { g.Trace_FplNr = 0; }, u"Ausführen \"Fahrplan"_s, u"Alle Fahrplan-Nummern"_s},
        {[&] { g.Trace_FplNr = 4; }, u"Ausführen \"Fahrplan"_s, u"Fahrplan-Nr.: 4"_s},
        {[&] { g.DigSysNr = 5, g.IB_Syntax = -1; }, u"Digital"_s, u"UHLENBROCK Intellibox (P50X)"_s},
        {[&] { g.DigSysNr = 5, g.IB_Syntax = 0; }, u"Digital"_s, u"UHLENBROCK Intellibox"_s},
        {[&] { g.DigSysNr = 2, g.IB_Syntax = -1; }, u"Digital"_s, G().DigSys_Namen(2)},
        {[&] { g.DigSysNr = 12; }, u"Digital"_s, u"12"_s}, // outside its range: the number
        {[&] { g.ComPortNr = 3; }, u"PC-Schnitt"_s, u"COM3"_s},
        // A flag other than 0 and -1 is "no" where -1 is asked, "yes" where non-zero is.
        {[&] { g.Anz_MagNr = 1; }, u"Anzeige Magnet"_s, u"NEIN"_s, hellrot},
        {[&] { g.Anz_KontNr = 1; }, u"Anzeige Kontakt"_s, u"NEIN"_s, hellrot},
        {[&] { g.KontAutofr = 1; }, u"Kontakt automatisch"_s, u"NEIN"_s, hellrot},
        {[&] { g.Fpl_AlleBef = 1; }, u"Anzeige aller"_s, u"NEIN"_s},
        {[&] { g.TraceInOut = 1; }, u"Ausführen \"Ein"_s, u"JA"_s, gruen},
        {[&] { g.TraceError = 1; }, u"Ausführen \"Fehler"_s, u"JA"_s, gruen},
        // Values are coloured with the classic table, not the colour dialog's
        // palette: the two differ at 6, 7 and 8; white shows black.
        {[&] { g.FarbParam_Namen(3).Index = 6; }, u"Farbe: Ziffern Magnet"_s, u"dunkelgelb"_s, vb::RGB(128, 128, 0)},
        {[&] { g.FarbParam_Namen(3).Index = 7; }, u"Farbe: Ziffern Magnet"_s, u"dunkelgrau"_s,
         vb::RGB(192, 192, 192)},
        {[&] { g.FarbParam_Namen(3).Index = 8; }, u"Farbe: Ziffern Magnet"_s, u"grau"_s, vb::RGB(128, 128, 128)},
        {[&] { g.FarbParam_Namen(3).Index = 15; }, u"Farbe: Ziffern Magnet"_s, u"weiss"_s, 0},
        {[&] { g.FarbParam_Namen(3).Index = 17; }, u"Farbe: Ziffern Magnet"_s, u"17"_s, 0},
    };
    for (const Case& c : cases) {
        c.setzen();
        const ParamWert w = param(c.label);
        SCOPED_TRACE(c.label.toStdString());
        EXPECT_EQ(w.aktuell, c.aktuell);
        EXPECT_EQ(w.farbeAktuell, c.farbe);
    }
    // The standard of the schedule trace is "NEIN" in red in every case.
    EXPECT_EQ(param(u"Ausführen \"Fahrplan"_s).farbeStandard, hellrot);
}

// Schedules loaded through the loader into slots 1 and 2.
class AnzFahrplaene : public ReportsTest {
public:
    void SetUp() override
    {
        ReportsTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests may rely on both
        // slots being loaded.
        ASSERT_TRUE(ordner.isValid());
        laden(1, u"EINS.SFP"_s,
              {u"F, K, 5, B"_s, u"D, 1, 1"_s, u"G, ZIEL"_s, u"F, K, 6, F"_s, u"* Bemerkung"_s, u"D, 1, 2"_s,
               u"!ZIEL"_s, u"E"_s});
        laden(2, u"ZWEI.SFP"_s, {u"D, 2, 1"_s, u"E"_s});
    }

    // Returns nothing because the ASSERT macros leave the function with a plain return; a failure
    // inside ends this call, not the caller.
    void laden(int16_t slot, const QString& name, const QStringList& zeilen)
    {
        const QString pfad = ordner.filePath(name);
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& z : zeilen)
            f.write(vb::toWin1252(z) + "\r\n");
        // Closing flushes the buffered lines; the loader reads the file by its path and could
        // otherwise find it incomplete.
        f.close();
        // The loader takes the path from here and the slot as an argument, so the path has to be
        // set before the call.
        D().LadeDatei = pfad;
        int16_t antwort = 0;
        filesHooks().Fahrplan_Datei_Einlesen(slot, antwort);
        ASSERT_EQ(antwort, 0);
        ASSERT_NE(G().Fpl_Tab(slot).LetzteZeile, 0);
    }

    // Belongs to the fixture, so each test writes its schedules into a new directory that is
    // deleted with it.
    QTemporaryDir ordner;
};

TEST_F(AnzFahrplaene, SchedulePageShowsTitleIndentsRemarksAndJumpTargetsWithSlotAndLine)
{
    const auto& g = G();
    // n counts from 1 within the schedule, while FplZeilen is indexed from the slot's first line
    // on: n = 1 is ErsteZeile itself.
    const auto zeile = [&](int n) { return g.FplZeilen(g.Fpl_Tab(1).ErsteZeile + n - 1); };
    const QString einzug(7, u' ');
    zeigen(10);
    pruefen(10, {{1, 0, u" 1"_s},
                 {1, 2, u" 1. Fahrplandatei:  "_s + g.Fpl_Dateien(1), blau},
                 {2, 0, u" 1"_s},
                 {2, 1, u" 1"_s},
                 {2, 2, zeile(1).Anzeige},
                 {2, 3, zeile(1).Quelltext},
                 {3, 2, einzug + zeile(2).Anzeige},
                 {4, 2, zeile(3).Anzeige + u" <ZNr.= 1: 7>"_s},
                 {5, 2, zeile(4).Anzeige},
                 // The remark after a condition takes the indent; the command after it has none.
                 {6, 2, einzug + zeile(5).Anzeige},
                 {6, 3, u"* Bemerkung"_s},
                 {7, 2, zeile(6).Anzeige},
                 {8, 1, u" 7"_s},
                 {9, 1, u" 8"_s}});
    EXPECT_EQ(seite(10).textMatrix(1, 1), QString());
    EXPECT_EQ(seite(10).textMatrix(1, 3), QString());
    EXPECT_TRUE(g.Fpl_Dateien(1).endsWith(u"EINS.SFP"_s, Qt::CaseInsensitive));
    EXPECT_EQ(seite(10).rows(), 10);
    EXPECT_EQ(seite(10).textMatrix(0, 1), u"ZNr."_s);

    Texte_Englisch();
    // Activation renews the captions, the click the title and the jump text inside the rows.
    frmAnz().activate();
    picAnzTyp_Click(10);
    EXPECT_EQ(seite(10).textMatrix(0, 0), u"S#"_s);
    EXPECT_TRUE(seite(10).textMatrix(1, 2).startsWith(u" 1. Schedule file:  "_s));
    EXPECT_TRUE(seite(10).textMatrix(4, 2).endsWith(u" <LNo.= 1: 7>"_s));
}

TEST_F(AnzFahrplaene, SlotSelectorShowsTheChosenSlotOnPage10AndAnEmptySlotShowsOneEmptyRow)
{
    FrmAnz& f = frmAnz();
    zeigen(10);
    EXPECT_TRUE(f.vsbFNr.visible());
    // Moving the selector refills the page by itself, without a page click. Its values are
    // negative slot numbers, so -2 is slot 2: captions, title and two lines make four rows.
    f.vsbFNr.setValue(-2);
    EXPECT_EQ(f.lblFNr.caption(), u"2"_s);
    EXPECT_EQ(f.tag(), u"10"_s);
    EXPECT_TRUE(seite(10).visible());
    EXPECT_EQ(seite(10).textMatrix(1, 0), u" 2"_s);
    EXPECT_EQ(seite(10).rows(), 4);
    // Slot 3 holds nothing, but schedules are loaded in other slots, so the page keeps an empty
    // row. With no schedule at all it has the captions alone.
    f.vsbFNr.setValue(-3);
    EXPECT_EQ(seite(10).rows(), 2);
    EXPECT_EQ(seite(10).textMatrix(1, 2), QString());
    picAnzTyp_Click(9);
    EXPECT_FALSE(f.vsbFNr.visible());
}

TEST_F(AnzThemen, SchedulePageWithoutAnyScheduleShowsItsCaptionsAlone)
{
    zeigen(10);
    EXPECT_EQ(seite(10).rows(), 1);
}

TEST_F(AnzFahrplaene, PrintWindowPresetsItsSelectorFromTheMainWindowAndNamesEmptySlots)
{
    // The print window opens only when a printer is reported, so the hook reports one.
    mainWindowHooks().Drucker_Anzahl = [] { return 1; };
    FrmDru& f = frmDru();
    // Set before the print window opens, because its own selector takes over the main window's
    // slot.
    frmKVL().vsbFplName.setValue(-2);
    Dru_Zeigen();
    picDruTyp_Click(10);
    EXPECT_TRUE(f.vsbPFNr.visible());
    EXPECT_EQ(f.vsbPFNr.value(), -2);
    EXPECT_EQ(f.lblPFNr.caption(), u"2"_s);
    EXPECT_EQ(f.tag(), u"10"_s);
    EXPECT_TRUE(f.sevDruAkt.enabled());

    // An empty slot can be selected, but it turns the message red and disables printing.
    f.vsbPFNr.setValue(-3);
    EXPECT_EQ(f.lblPFNr.caption(), u"3"_s);
    EXPECT_EQ(f.slbDruBem.caption(), u"> Fahrplan-Nr. 3 nicht vorhanden! <"_s);
    EXPECT_EQ(f.slbDruBem.foreColor(), rot);
    EXPECT_FALSE(f.sevDruAkt.enabled());

    // 0 stands for all schedules together, shown as A, and can be printed although slot 3 is
    // empty.
    f.vsbPFNr.setValue(0);
    EXPECT_EQ(f.lblPFNr.caption(), u"A"_s);
    EXPECT_EQ(f.slbDruBem.caption(), u"Fahrpläne Ausdruck ist vorbereitet!"_s);
    EXPECT_EQ(f.slbDruBem.foreColor(), blau);
    EXPECT_TRUE(f.sevDruAkt.enabled());

    f.vsbPFNr.setValue(-1);
    EXPECT_EQ(f.slbDruBem.caption(), u"Fahrplan-Nr. 1 Ausdruck ist vorbereitet!"_s);

    // Another topic keeps the selector; moving it leaves that topic chosen.
    picDruTyp_Click(9);
    EXPECT_TRUE(f.vsbPFNr.visible());
    f.vsbPFNr.setValue(-2);
    EXPECT_EQ(f.tag(), u"9"_s);
}

TEST_F(AnzThemen, PrintWindowOnAnEmptyMainWindowSlotNamesTheSchedules)
{
    mainWindowHooks().Drucker_Anzahl = [] { return 1; };
    Dru_Zeigen();
    picDruTyp_Click(10);
    // The main window stands on an empty slot and the test loads no schedule, so the message
    // speaks of schedules in general. The topic is not taken either: the tag stays -1.
    EXPECT_EQ(frmDru().slbDruBem.caption(), u"> FAHRPLÄNE nicht vorhanden! <"_s);
    EXPECT_FALSE(frmDru().sevDruAkt.enabled());
    EXPECT_EQ(frmDru().tag(), u"-1"_s);
}

TEST_F(AnzThemen, MarkerPageListsValuesAndTheContactsThatFillRouteOrEraseThem)
{
    auto& g = G();
    g.Max_KontNr = 30;
    g.Marker_Tab(5) = 3;
    // Contact 12 fills marker 5 with 7. The marker's own value 3 goes to column 1, the fill value
    // to column 4, so both share one row.
    g.Kont_Tab(12).Belegt.MarkerNr = 5;
    g.Kont_Tab(12).Belegt.MarkerWert = 7;
    // Marker 6: two erasing contacts.
    g.Kont_Tab(13).Belegt.MarkerLoeschen = 6;
    g.Kont_Tab(20).Belegt.MarkerLoeschen = 6;
    // Marker 7: fill and erase on one contact, a route use with an unnamed mode.
    g.Kont_Tab(14).Belegt.MarkerNr = 7;
    // A negative fill value is shown with its sign, unlike a negative marker value, which is not
    // listed.
    g.Kont_Tab(14).Belegt.MarkerWert = -4;
    g.Kont_Tab(14).Belegt.MarkerLoeschen = 7;
    g.Kont_Tab(15).Belegt.MarkerFSt = 7;
    // Action 8 has no name, so column 5 stays empty while the contact still gets its row; action 3
    // below reads "stellen".
    g.Kont_Tab(15).Belegt.MarkerFStAktion = 8;
    g.Kont_Tab(16).Belegt.MarkerFSt = 7;
    g.Kont_Tab(16).Belegt.MarkerFStAktion = 3;
    g.Kont_Tab(17).Frei.MarkerNr = 7; // the free event is not examined
    g.Marker_Tab(8) = -2;             // a negative value is not listed
    g.Marker_Tab(99) = 1;             // marker 99 is listed like the others
    for (bool deutsch : {true, false}) {
        if (!deutsch)
            Texte_Englisch();
        zeigen(11);
        const QString ja = deutsch ? u"ja"_s : u"yes"_s;
        // A contact line leaves a row in reserve, which the next marker's line takes.
        pruefen(11, {{1, 0, u" 5"_s}, {1, 1, u" 3"_s, dunkelgruen}, {1, 3, u" 12"_s}, {1, 4, u"7"_s},
                     {2, 0, u" 6"_s}, {2, 3, u" 13"_s}, {2, 6, ja, blau},
                     {3, 0, u" 6"_s}, {3, 3, u" 20"_s}, {3, 6, ja, blau},
                     {4, 0, u" 7"_s}, {4, 3, u" 14"_s}, {4, 4, u"-4"_s}, {4, 6, ja, blau},
                     {5, 0, u" 7"_s}, {5, 3, u" 15"_s}, {5, 5, QString()},
                     {6, 0, u" 7"_s}, {6, 3, u" 16"_s}, {6, 5, deutsch ? u"stellen"_s : u"set"_s, rot},
                     {7, 0, u" 99"_s}, {7, 1, u" 1"_s, dunkelgruen}});
        // Captions and seven lines. Marker 99 has no contact and takes the row left in reserve
        // after contact 16, so no empty row remains.
        EXPECT_EQ(seite(11).rows(), 8);
        EXPECT_EQ(seite(11).textMatrix(0, 3), deutsch ? u"bei Kontakt-Nr."_s : u"at Contact no."_s);
        EXPECT_EQ(seite(11).textMatrix(0, 5), deutsch ? u"Marker-Fahrstraße"_s : u"Marker-Switch route"_s);
    }
}

TEST_F(AnzThemen, MarkerPageWithoutMarkersShowsItsCaptionsAndOneEmptyRow)
{
    zeigen(11);
    // With nothing listed one empty row stays, unlike on the schedule page, which drops to its
    // captions.
    EXPECT_EQ(seite(11).rows(), 2);
    EXPECT_EQ(seite(11).textMatrix(1, 0), QString());
}

} // namespace kvl::reports_test
