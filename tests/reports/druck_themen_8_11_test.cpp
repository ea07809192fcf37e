// Printed topics 8 to 11 read back from the PDF (item -> column), the bold
// "UND" and the underlined heading row seen in pictures of the pages.
#include "reports_fixture.h"
#include "pdf_lesen.h"

#include "kvl2001/files/files_data.h"
#include "kvl2001/files/files_hooks.h"
#include "kvl2001/forms/frm_dru.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/service_data.h"
#include "kvl2001/services/state_texts.h"
#include "kvl2001/reports/themen.h"
#include "platform/vb_clock.h"
#include "platform/win1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace kvl::reports_test {

namespace {

// A word with its box (points), as pdftotext -bbox gives it.
struct Kasten {
    // Counted from 1; wort() uses 0 to mean any page.
    int seite = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    QString text;
};

// Cuts the output at each page tag. The piece before the first tag holds no words and takes number
// 0, so the first page gets number 1. The entity for "&" is replaced last; done earlier, an
// escaped "&lt;" in the text would wrongly become "<".
std::vector<Kasten> kaesten(const QString& pdf)
{
    const QString html = werkzeug(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
    static const QRegularExpression wort(
        u"<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"_s);
    std::vector<Kasten> k;
    int nr = 0;
    for (const QString& teil : html.split(u"<page "_s)) {
        auto it = wort.globalMatch(teil);
        while (it.hasNext()) {
            const auto m = it.next();
            k.push_back({nr, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), m.captured(5).replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s).replace(u"&quot;"_s, u"\""_s).replace(u"&amp;"_s, u"&"_s)});
        }
        ++nr;
    }
    return k;
}

// The words of one printed line (same top) of the page, left to right.
std::vector<Kasten> zeile(const std::vector<Kasten>& alle, const Kasten& an)
{
    // Tops may differ by less than one point, since words of one line need not have exactly equal
    // boxes. The given word is part of the result. Sorting by left edge makes the order
    // independent of the order in the PDF.
    std::vector<Kasten> z;
    for (const Kasten& k : alle)
        if (k.seite == an.seite && std::abs(k.y0 - an.y0) < 1.0)
            z.push_back(k);
    std::sort(z.begin(), z.end(), [](const Kasten& a, const Kasten& b) { return a.x0 < b.x0; });
    return z;
}

constexpr double dpi = 300;

// Pictures of the pages are kept beside the test program, for a look by eye.
QString bildDatei(const QString& name, const QString& pdf, int seite)
{
    // The folder is made on demand. The base name is passed without an ending because pdftoppm
    // adds ".png" itself, and -singlefile keeps it from adding a page number. First and last page
    // are the same, so one picture results.
    const QString ordner = QCoreApplication::applicationDirPath() + u"/artefakte"_s;
    QDir().mkpath(ordner);
    const QString basis = ordner + u'/' + name;
    werkzeug(u"pdftoppm"_s, {u"-r"_s, QString::number(dpi), u"-f"_s, QString::number(seite), u"-l"_s,
                             QString::number(seite), u"-singlefile"_s, u"-png"_s, pdf, basis});
    return basis + u".png"_s;
}

// PDF positions count 72 points to the inch. At 300 dpi the factor is 300 / 72, so 36 points
// become 150 pixels. Both corners belong to the rectangle.
QRect pixel(const Kasten& k)
{
    const double f = dpi / 72.0;
    return QRect(QPoint(static_cast<int>(k.x0 * f), static_cast<int>(k.y0 * f)),
                 QPoint(static_cast<int>(k.x1 * f), static_cast<int>(k.y1 * f)));
}

bool dunkel(const QImage& b, int x, int y) { return qGray(b.pixel(x, y)) < 128; }

// The mean length of the dark runs across the word's pixel rows: the width
// of its strokes, which bold letters make wider whatever the letters are.
double strichbreite(const QImage& b, const QRect& r)
{
    // Adds up all dark pixels and divides by the number of separate runs. A row with runs of 3 and
    // 5 pixels gives 8 / 2 = 4. Without any dark pixel the result is 0, which avoids a division by
    // zero.
    long laenge = 0, laeufe = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        bool drin = false;
        for (int x = r.left(); x <= r.right() + 1; ++x) {
            const bool d = x <= r.right() && dunkel(b, x, y);
            if (d)
                ++laenge;
            if (d && !drin)
                ++laeufe;
            drin = d;
        }
    }
    return laeufe ? static_cast<double>(laenge) / static_cast<double>(laeufe) : 0;
}

// The longest dark run of a pixel row between the two x positions.
int laengsterLauf(const QImage& b, int y, int von, int bis)
{
    // A light pixel sets the run back to 0. Both ends are included: two dark, one light and three
    // dark pixels give 3.
    int best = 0, lauf = 0;
    for (int x = von; x <= bis; ++x) {
        lauf = dunkel(b, x, y) ? lauf + 1 : 0;
        best = std::max(best, lauf);
    }
    return best;
}

} // namespace

// Prints like a user of the window, then keeps every word of the PDF with its box. Most checks
// compare a whole printed line, written as columns and words, so one string shows both content and
// layout.
class DruckVerfolgungBisMarker : public ReportsTest {
public:
    void SetUp() override
    {
        ReportsTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        mainWindowHooks().Drucker_Anzahl = [] { return 1; };
        drucker().setAusgabeDatei(pdf());
        FD().AnlagePfad = u"C:\\Anlagen\\Test.kvl"_s;
        // The window has to be shown and the font chosen before a topic is printed; the columns
        // are computed from that font's size.
        Dru_Zeigen();
        // A fixed-pitch font, so that the columns can be read back.
        port.answerFont(vb::FontChoice{u"Courier New"_s, groesse});
        sevSchrift_Click();
    }

    // Prints the topic through the window's buttons; false without poppler.
    bool drucken(int thema)
    {
        picDruTyp_Click(thema);
        EXPECT_TRUE(frmDru().sevDruAkt.enabled());
        sevDruAkt_Click();
        if (!popplerDa())
            return false;
        // The list is replaced at each print, so pointers obtained from wort() before it must not
        // be used afterwards.
        woerter = kaesten(pdf());
        return true;
    }

    int spalte(const Kasten& k) const { return pdfSpalte(PdfWort{k.seite, k.x0, k.y0, k.text}, groesse); }

    // The first word with the text (on the page, when given).
    const Kasten* wort(const QString& text, int seite = 0) const
    {
        // The pointer leads into the stored list. The whole word must match, so "17" does not find
        // "?(17)".
        for (const Kasten& k : woerter)
            if (k.text == text && (seite == 0 || k.seite == seite))
                return &k;
        return nullptr;
    }

    // The line's words as "column:text" joined by blanks.
    std::string zeileMit(const QString& text, int seite = 0) const
    {
        // A missing word gives a text such as "<no Ziel>", which matches no expected line and
        // names the word in the failure message.
        const Kasten* k = wort(text, seite);
        return k ? zeileVon(*k) : "<no " + text.toStdString() + '>';
    }

    std::string zeileVon(const Kasten& k) const
    {
        QStringList teile;
        for (const Kasten& w : zeile(woerter, k))
            teile << QString::number(spalte(w)) + u':' + w.text;
        return teile.join(u' ').toStdString();
    }

    QString pdf() const { return dir.filePath(u"themen.pdf"_s); }

    // Writes the lines as a Windows-1252 file with CR LF and lets the program's own reader load it
    // into the slot; the path travels through LadeDatei. The function is void because the ASSERT
    // macros demand it, and a failed one leaves only this helper, not the calling test.
    void fahrplan(int16_t slot, const QString& name, const QStringList& zeilen)
    {
        const QString pfad = dir.filePath(name);
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& z : zeilen)
            f.write(vb::toWin1252(z) + "\r\n");
        f.close();
        D().LadeDatei = pfad;
        int16_t antwort = 0;
        filesHooks().Fahrplan_Datei_Einlesen(slot, antwort);
        // A last line of 0 would mean that nothing was loaded.
        ASSERT_NE(G().Fpl_Tab(slot).LetzteZeile, 0);
    }

    static constexpr double groesse = 8;
    QTemporaryDir dir;
    std::vector<Kasten> woerter;
    vb::ScopedManualClock uhr{QDateTime(QDate(2026, 3, 7), QTime(10, 0))};
};

TEST_F(DruckVerfolgungBisMarker, TrackingRulesPrintTwoConditionsALineJoinedByABoldUnd)
{
    auto& g = G();
    g.Max_KontNr = 130;
    magnet(12, 6);
    g.LokV_Tab(0, 0, 17) = 5;
    // Each value is position * 1000 + article: 2012 is article 12 in position 2, 3007 is article 7
    // in position 3 (ROT), 4004 is article 4 in position 4 (ORANGE).
    const int16_t bedingungen[] = {2012, 3007, 2003, 4004, 3001};
    for (int k = 0; k < 5; ++k)
        g.LokV_Tab(0, k + 1, 17) = bedingungen[k];
    // A second rule for contact 17, without conditions: its line must hold only the contact and
    // the 9.
    g.LokV_Tab(1, 0, 17) = 9;
    g.LokV_Tab(0, 0, 120) = 33;

    // The page as laid out: every "UND" bold, nothing else on its line.
    DD().Druck_Thema = 8;
    // Called directly, so the topic is set by hand first. The pieces on the sheet can then be
    // examined with their bold flag, which the text read from a PDF does not give.
    LokV_Dru();
    int fett = 0;
    // Pieces with y up to 60 are left out of the plain-text check, because the page header there
    // is bold.
    for (const DruckStueck& s : drucker().blaetter().front().stuecke) {
        if (s.text == u"UND"_s) {
            EXPECT_TRUE(s.bold);
            ++fett;
        } else if (s.y > 60) {
            EXPECT_FALSE(s.bold) << s.text.toStdString();
        }
    }
    // Five conditions need four joints.
    EXPECT_EQ(fett, 4);
    // Ends this job before the button prints the same topic again into the same file.
    drucker().endDoc();

    if (!drucken(8))
        GTEST_SKIP() << "poppler-utils not installed";
    uint32_t farbe = 0;
    QString gerade;
    // Fetches the program's own wording for kind 6, article 12, position 2. Only its first word is
    // searched for below, because zeileMit() puts a column number before each further word.
    MagStell_Text(6, 12, 2, farbe, gerade);
    EXPECT_EQ(pdfSeitenzahl(pdf()), 1);
    EXPECT_EQ(zeileMit(u"Ziel"_s), "10:Ziel 16:Start 24:unter 30:den 34:(max. 40:6) 44:B 46:e 48:d 50:i 52:n 54:g "
                                    "56:u 58:n 60:g 62:e 64:n 67:von:");
    // Five conditions on three lines; the last line of a continued rule ends with "UND".
    const std::string erste = zeileMit(u"17"_s);
    EXPECT_TRUE(erste.starts_with("10:17 19:5 24:Nr. 28:12 31:= 33:")) << erste;
    EXPECT_NE(erste.find("56:UND 69:Nr. 73:7 75:= 77:ROT 96:UND"), std::string::npos) << erste;
    EXPECT_NE(erste.find(gerade.section(u' ', 0, 0).toStdString()), std::string::npos) << gerade.toStdString();
    const Kasten* z17 = wort(u"17"_s);
    ASSERT_NE(z17, nullptr);
    std::vector<std::string> folgende;
    // Collects the lines below that of contact 17 that begin a condition in column 24, no further
    // than 36 points down. A rule without conditions has no word there and is not picked up.
    for (const Kasten& k : woerter)
        if (spalte(k) == 24 && k.seite == z17->seite && k.y0 > z17->y0 + 1 && k.y0 < z17->y0 + 3 * 12)
            folgende.push_back(zeileVon(k));
    ASSERT_GE(folgende.size(), 2u);
    EXPECT_EQ(folgende[0], "24:Nr. 28:3 30:= 32:GRÜN 56:UND 69:Nr. 73:4 75:= 77:ORANGE 96:UND");
    EXPECT_EQ(folgende[1], "24:Nr. 28:1 30:= 32:ROT");
    EXPECT_EQ(zeileMit(u"9"_s), "10:17 19:9");
    // Numbers are aligned on the right: 120 starts in column 9 where 17 starts in 10, and 33 in 18
    // where 5 starts in 19.
    EXPECT_EQ(zeileMit(u"120"_s), "9:120 18:33");

    // In the picture the strokes of "UND" are wider than those of the plain "Nr." beside it.
    const QString bild = bildDatei(u"thema8_und_fett"_s, pdf(), 1);
    const QImage b(bild);
    ASSERT_FALSE(b.isNull()) << bild.toStdString();
    const Kasten* und = wort(u"UND"_s);
    const Kasten* nr = wort(u"Nr."_s);
    ASSERT_TRUE(und && nr);
    const double breitFett = strichbreite(b, pixel(*und));
    const double breitNormal = strichbreite(b, pixel(*nr));
    // The limit is relative, so it does not depend on font or resolution: with plain strokes of 4
    // pixels the bold ones must exceed 5.
    EXPECT_GT(breitFett, 1.25 * breitNormal) << breitFett << " / " << breitNormal << " in " << bild.toStdString();
}

// Column 57 holds the current value and column 90 the standard. The settings below differ from the
// standard, so a mix-up of the two columns would show.
TEST_F(DruckVerfolgungBisMarker, ParameterListFollowsTheViewExceptForTheListedDifferences)
{
    auto& g = G();
    g.DigSysNr = 5;
    g.IB_Syntax = -1;
    g.BaudZahl = u"19200"_s;
    g.Fpl_Betrieb = -1;
    g.Fpl_F11 = u"C:\\FPL\\A.SFP"_s;
    g.Trace_FplNr = 2;
    if (!drucken(9))
        GTEST_SKIP() << "poppler-utils not installed";
    const QStringList seiten = pdfSeiten(pdf());
    ASSERT_EQ(seiten.size(), 1);
    EXPECT_EQ(seiten[0].count(u"Seite:"_s), 1);
    EXPECT_EQ(zeileMit(u"Parameter-Bezeichnung"_s), "10:Parameter-Bezeichnung 57:Aktueller 67:Wert 90:Standard");
    // The rate is set as the text "19200" but printed with a thousands point.
    EXPECT_EQ(zeileMit(u"Datenrate"_s), "10:Datenrate 20:(Baud) 57:19.200 90:2.400");
    EXPECT_EQ(zeileMit(u"Intellibox"_s), "10:Digital 18:System 25:/ 27:Interface-Typ 57:UHLENBROCK 68:Intellibox "
                                         "90:MÄRKLIN 98:mit 102:6050/6051");
    EXPECT_EQ(zeileMit(u"F11"_s), "10:Fahrplan 19:laden 25:über 30:F11 57:C:\\FPL\\A.SFP");
    EXPECT_FALSE(seiten[0].contains(u"Anzeige aller"_s));
    EXPECT_EQ(zeileMit(u"\"Fahrplan-Trace\""_s), "10:Ausführen 20:\"Fahrplan-Trace\" 37:? 57:Fahrplan-Nr.: 71:2 90:NEIN");
    EXPECT_EQ(zeileMit(u"Pause"_s), "10:Pause 16:zwischen 25:Schaltungen 37:(msek) 57:55 90:111");
    // An empty line after the last row of each of the first five colour groups.
    const double zeilenabstand = wort(u"Meldungen"_s)->y0 - wort(u"Hintergrund"_s)->y0;
    // Each pair names a word in the last row of one group and a word in the first row of the next.
    // With one empty row between them the tops are two row heights apart.
    for (const auto& [letzte, naechste] : std::vector<std::pair<QString, QString>>{
             {u"Kreuzungen"_s, u"Frei-Status"_s}, {u"Blockier-Status"_s, u"Geradeaus"_s},
             {u"Falsche"_s, u"Ein"_s}, {u"Aus"_s, u"Freie"_s}, {u"Vr0"_s, u"(Start-/Zielpunkt)"_s}}) {
        ASSERT_TRUE(wort(letzte) && wort(naechste)) << letzte.toStdString();
        EXPECT_NEAR(wort(naechste)->y0 - wort(letzte)->y0, 2 * zeilenabstand, 0.5) << letzte.toStdString();
    }
    // The counter-check: inside a group the rows follow without a gap.
    EXPECT_NEAR(wort(u"Blockier-Status"_s)->y0 - wort(u"Belegt-Status"_s)->y0, zeilenabstand, 0.5);

    // Under contact control the schedule rows go, the schedule trace stays.
    g.Fpl_Betrieb = 0;
    g.Trace_FplNr = -1;
    // The result needs no look, since the test would have ended above without poppler. The words
    // are read anew, so zeileMit() below sees the second print.
    drucken(9);
    const QStringList kontakt = pdfSeiten(pdf());
    EXPECT_FALSE(kontakt.join(u'\n').contains(u"F11"_s));
    EXPECT_EQ(zeileMit(u"\"Fahrplan-Trace\""_s), "10:Ausführen 20:\"Fahrplan-Trace\" 37:? 57:NEIN 90:NEIN");
}

// Slots 1 and 3 are loaded and slot 2 stays empty. Two sheets must come out, both numbered 1,
// because the count starts afresh with each schedule.
TEST_F(DruckVerfolgungBisMarker, AllSchedulesPrintEachLoadedSlotFromItsOwnFirstPage)
{
    fahrplan(1, u"EINS.SFP"_s,
             {u"F, K, 5, B"_s, u"D, 1, 1"_s, u"G, ZIEL"_s, u"F, K, 6, F"_s, u"* Bemerkung"_s, u"D, 1, 2"_s,
              u"!ZIEL"_s, u"E"_s});
    fahrplan(3, u"DREI.SFP"_s, {u"D, 3, 1"_s, u"E"_s});
    const auto& g = G();
    frmKVL().vsbFplName.setValue(-1);
    picDruTyp_Click(10);
    // 0 selects all schedules, as the closing message confirms. It is set after the click on the
    // topic.
    frmDru().vsbPFNr.setValue(0);
    sevDruAkt_Click();
    EXPECT_EQ(frmDru().slbDruBem.caption(), u"Drucken von >Alle Fahrplan-Nummern< beendet!"_s);
    if (!popplerDa())
        GTEST_SKIP() << "poppler-utils not installed";
    // The buttons are clicked here directly, not through drucken(), so the words have to be loaded
    // by hand.
    woerter = kaesten(pdf());
    ASSERT_EQ(pdfSeitenzahl(pdf()), 2);
    const QString datei1 = g.Fpl_Dateien(1).left(35);
    EXPECT_TRUE(zeileMit(u"Fahrplan-Nr."_s, 1).starts_with("9:Fahrplan-Nr. 22:1 25:"));
    EXPECT_TRUE(zeileMit(u"Seite:"_s, 1).ends_with("70:07.03.2026 90:Seite: 97:1")) << zeileMit(u"Seite:"_s, 1);
    EXPECT_TRUE(zeileMit(u"Seite:"_s, 2).ends_with("90:Seite: 97:1"));
    EXPECT_TRUE(zeileMit(u"Fahrplan-Nr."_s, 2).starts_with("9:Fahrplan-Nr. 22:3 25:"));
    EXPECT_NE(zeileMit(u"Fahrplan-Nr."_s, 2).find("DREI.SFP"), std::string::npos);
    EXPECT_EQ(zeileMit(u"ZNr."_s, 1), "10:ZNr. 16:F 18:a 20:h 22:r 24:p 26:l 28:a 30:n 32:- 34:Textanweisung "
                                        "75:Befehlszeile");
    // Maps a line number within schedule 1, counted from 1, to the common line table: n = 1 is
    // ErsteZeile itself.
    const auto& z = [&](int n) { return g.FplZeilen(g.Fpl_Tab(1).ErsteZeile + n - 1); };
    // Line 2 follows a condition: indented by 6; the jump names the line alone.
    EXPECT_TRUE(zeileMit(u"D,"_s, 1).starts_with("11:2 22:")) << zeileMit(u"D,"_s, 1);
    const std::string sprung = zeileMit(u"G,"_s, 1);
    EXPECT_TRUE(sprung.starts_with("11:3 16:")) << sprung;
    EXPECT_NE(sprung.find(":<ZNr.= "), std::string::npos) << sprung;
    EXPECT_NE(sprung.find(":7> 75:G,"), std::string::npos) << sprung;
    EXPECT_FALSE(z(3).Anzeige.isEmpty());
    // The remark line carries the command code of "*", so it is printed; the
    // command after it is not indented.
    EXPECT_TRUE(zeileMit(u"Bemerkung"_s, 1).starts_with("11:5 22:*"));
    // The digit 6 also occurs in a command, so only the one in column 11, where the line numbers
    // end, is taken. The word after it must start at 16, the column without indent; an indented
    // one would start at 22.
    const Kasten* sechs = nullptr;
    for (const Kasten& k : woerter)
        if (k.seite == 1 && k.text == u"6"_s && spalte(k) == 11)
            sechs = &k;
    ASSERT_NE(sechs, nullptr);
    EXPECT_EQ(spalte(zeile(woerter, *sechs)[1]), 16);
}

// The scroll bar holds the slot as a negative number: -2 must appear as 2 in the window. The empty
// slot 1 must not cost a sheet.
TEST_F(DruckVerfolgungBisMarker, OneScheduleSlotAboveOnePrintsFromTheFirstSheet)
{
    fahrplan(2, u"ZWEI.SFP"_s, {u"D, 2, 1"_s, u"E"_s});
    frmKVL().vsbFplName.setValue(-2);
    picDruTyp_Click(10);
    EXPECT_EQ(frmDru().lblPFNr.caption(), u"2"_s);
    sevDruAkt_Click();
    EXPECT_EQ(frmDru().slbDruBem.caption(), u"Drucken von >Fahrplan-Nr. 2< beendet!"_s);
    EXPECT_EQ(frmDru().slbDruBem.foreColor(), 0x008000u);
    if (!popplerDa())
        GTEST_SKIP() << "poppler-utils not installed";
    woerter = kaesten(pdf());
    EXPECT_EQ(pdfSeitenzahl(pdf()), 1);
    EXPECT_TRUE(zeileMit(u"Fahrplan-Nr."_s, 1).starts_with("9:Fahrplan-Nr. 22:2 25:"));
    EXPECT_TRUE(zeileMit(u"E"_s, 1).starts_with("11:2 16:"));
}

TEST_F(DruckVerfolgungBisMarker, MarkersRunOverThreeNumberedPagesKeepingEachMarkerWhole)
{
    auto& g = G();
    constexpr int marker = 35, jeMarker = 4;
    g.Max_KontNr = marker * jeMarker;
    // The table is enlarged only when it is too small for 140 contacts; what it already holds is
    // kept.
    if (g.Kont_Tab.ubound() < g.Max_KontNr)
        g.Kont_Tab.redimPreserve(g.Max_KontNr);
    for (int m = 1; m <= marker; ++m) {
        g.Marker_Tab(m) = static_cast<int16_t>(100 + m);
        for (int i = 0; i < jeMarker; ++i) {
            // Contacts are dealt out in blocks of four: marker 15 with i = 0 gets (15 - 1) * 4 + 0
            // + 1 = 57, and marker 35 with i = 3 gets 140.
            Kont_Aktion& a = g.Kont_Tab((m - 1) * jeMarker + i + 1).Belegt;
            a.MarkerNr = static_cast<int16_t>(m);
            a.MarkerWert = static_cast<int16_t>(i);
        }
    }
    // Only the last contact has these extra entries, so "freigeben" and "ja" are expected on its
    // line.
    Kont_Aktion& letzter = g.Kont_Tab(g.Max_KontNr).Belegt;
    letzter.MarkerFSt = 35;
    letzter.MarkerFStAktion = 2;
    letzter.MarkerLoeschen = 35;
    if (!drucken(11))
        GTEST_SKIP() << "poppler-utils not installed";
    // Fourteen markers on each of the first two pages leave 35 - 28 = 7 for the third.
    ASSERT_EQ(pdfSeitenzahl(pdf()), 3);
    for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_TRUE(zeileMit(u"Seite:"_s, s).ends_with("95:Seite: 102:" + std::to_string(s)));
        EXPECT_TRUE(zeileMit(u"Marker-Nr."_s, s).starts_with("10:Marker-Nr. 23:Aktueller 33:Wert 39:bei "
                                                              "43:Kontakt-Nr. 56:wird")) << zeileMit(u"Marker-Nr."_s, s);
    }
    // Fourteen markers of four lines a page: marker 15 opens page 2, 29 page 3.
    EXPECT_EQ(zeileMit(u"115"_s), "15:15 32:115 46:57 66:0");
    // 115 is also a contact number, but that contact belongs to marker 29 on page 3. The first
    // match is therefore the value of marker 15.
    EXPECT_EQ(wort(u"115"_s)->seite, 2);
    EXPECT_EQ(wort(u"129"_s)->seite, 3);
    // The fourth line of marker 35 repeats the marker's number but not its value 135, which stands
    // only on the marker's first line.
    EXPECT_EQ(zeileMit(u"140"_s), "15:35 46:140 66:3 81:freigeben 105:ja");
    const Kasten* erster = wort(u"101"_s);
    const Kasten* zweiter = wort(u"102"_s);
    ASSERT_TRUE(erster && zweiter);
    // Four lines of marker 1 and the empty line between the markers.
    const double abstand = zweiter->y0 - erster->y0;
    const Kasten* k2 = wort(u"2"_s, 1);
    ASSERT_NE(k2, nullptr);
    // Contacts 2 and 3 stand on neighbouring lines of marker 1, so their distance is one row.
    EXPECT_NEAR(abstand, 5 * (wort(u"3"_s, 1)->y0 - k2->y0), 1.0);
}

// The page header is bold and the heading row underlined: checked in a
// picture of a contact list page, kept beside the test program.
TEST_F(DruckVerfolgungBisMarker, PageHeaderIsBoldAndTheHeadingRowUnderlinedInThePicture)
{
    auto& g = G();
    g.Max_KontNr = 10;
    for (int k = 1; k <= 10; ++k)
        kontakt(k);
    if (!drucken(3))
        GTEST_SKIP() << "poppler-utils not installed";
    const QString bild = bildDatei(u"kontakte_seite_1"_s, pdf(), 1);
    const QImage b(bild);
    ASSERT_FALSE(b.isNull());
    const Kasten* datum = wort(u"07.03.2026"_s, 1);
    const Kasten* nr = wort(u"Nr."_s, 1);
    const Kasten* beschreibung = wort(u"Beschreibung"_s, 1);
    const Kasten* zahl = wort(u"10"_s, 1);
    ASSERT_TRUE(datum && nr && beschreibung && zahl);
    // The date from the page header is measured against a plain number from the list.
    EXPECT_GT(strichbreite(b, pixel(*datum)), 1.25 * strichbreite(b, pixel(*zahl)))
        << strichbreite(b, pixel(*datum)) << " / " << strichbreite(b, pixel(*zahl)) << " in " << bild.toStdString();
    // Each heading word has a line under it as wide as the word; a list row has none.
    auto unterstrichen = [&](const Kasten& k) {
        // Searches from the middle of the word's box to a third of its height below it. A run of
        // nine tenths of the width counts as a line: 90 pixels for a word of 100. Strokes of
        // single letters are broken by the gaps between them and stay shorter.
        const QRect r = pixel(k);
        int laengste = 0;
        for (int y = r.top() + r.height() / 2; y <= r.bottom() + r.height() / 3; ++y)
            laengste = std::max(laengste, laengsterLauf(b, y, r.left(), r.right()));
        return laengste >= r.width() * 9 / 10;
    };
    EXPECT_TRUE(unterstrichen(*nr)) << bild.toStdString();
    EXPECT_TRUE(unterstrichen(*beschreibung));
    EXPECT_FALSE(unterstrichen(*zahl));
    // The date is bold but not underlined, so the two kinds of emphasis are told apart.
    EXPECT_FALSE(unterstrichen(*datum));
}

} // namespace kvl::reports_test
