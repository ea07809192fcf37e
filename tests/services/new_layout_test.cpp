/*
 * Checks what Anlage_Neu asks and clears when a layout is about to be replaced. The main scenarios
 * fill the global tables, script the answer to the box, run the call and compare the tables
 * through four predicates: layout cleared or untouched, locos and jobs kept or reset. The mode
 * selects the box title, and Loks_Behalten decides whether a Yes spares the locos and pending
 * jobs. With no layout to lose there is no box and the answer is Yes.
 */
#include "services_fixture.h"

#include "kvl2001/services/new_layout.h"
#include "platform/vb_msgbox.h"

namespace kvl::testing {
namespace {

class NewLayout : public ServicesTest {
protected:
    // A layout with something in every table Anlage_Neu resets.
    static void fillLayout()
    {
        auto& g = G();
        g.Sym_Anzahl = 1;
        g.Sym_Tab(1).Art = 3;
        g.Mag_Tab(3).Art = 6;
        g.Kont_Tab(4).Art = 3;
        g.FSt_Kopf(2).Definiert = -1;
        g.FSt_Elemente(1, 2).MagNr = 5;
        g.Wav_Tab(1).Nr = 1;
        g.LokV_Tab(0, 0, 4) = 7;
        g.UhrSt_Zeit(2).Stunde = 7;
        g.UhrSt_Zeit(5).Kontakte(1) = 9;
        g.UhrSt_Takt(5).Abstand = 9;
        g.Lok_Tab(1).Definiert = -1;
        g.Lok_Wert(1) = 3;
        // Pending jobs, with row 0 lowered to them as the job writers do.
        g.Lok_Auftrag_Tab(0).Zeit = g.Lok_Auftrag_Tab(1).Zeit = 50.0f;
        g.Schaltauftrag_Tab(0).Zeit = g.Schaltauftrag_Tab(1).Zeit = 60.0f;
        g.Zeitauftrag_Tab(0).Zeit = g.Zeitauftrag_Tab(1).Zeit = 70.0f;
        g.Daten_Geaendert = -1;
        g.Marker_Tab.fill(5);
        g.Grafik_Flag = -1;
        g.Aufbau_Art = 7;
        g.AnlageVorhanden = -1;
        frmAbl().picGlBild.setPicture(QStringLiteral("C:\\bild.bmp"));
    }
    // An empty layout is not all zero: Sym_Anzahl, Aufbau_Art and the LokV_Tab entry go to -1, the
    // other fields to 0 or to a default record.
    static bool layoutCleared()
    {
        const auto& g = G();
        return g.Sym_Anzahl == -1 && g.Sym_Tab(1).Art == 0 && g.Mag_Tab(3).Art == 0 && g.Kont_Tab(4).Art == 0 &&
               g.FSt_Kopf(2).Definiert == 0 && g.FSt_Elemente(1, 2).MagNr == 0 && g.Wav_Tab(1).Nr == 0 &&
               g.LokV_Tab(0, 0, 4) == -1 && g.UhrSt_Zeit(2) == UhrSt_Zeit_Satz{} &&
               g.UhrSt_Zeit(5) == UhrSt_Zeit_Satz{} && g.UhrSt_Takt(5) == UhrSt_Takt_Satz{} &&
               g.Aufbau_Art == -1 && g.AnlageVorhanden == 0 && g.Grafik_Flag == 0 &&
               frmAbl().picGlBild.picture().isEmpty();
    }
    // Not the negation of layoutCleared: a half cleared layout makes both false, so a test that
    // checks both notices it.
    static bool layoutUntouched()
    {
        const auto& g = G();
        return g.Sym_Anzahl == 1 && g.Mag_Tab(3).Art == 6 && g.Kont_Tab(4).Art == 3 && g.UhrSt_Zeit(2).Stunde == 7 &&
               g.Aufbau_Art == 7 && g.AnlageVorhanden == -1 && g.Grafik_Flag == -1 &&
               frmAbl().picGlBild.picture() == QStringLiteral("C:\\bild.bmp") && g.Marker_Tab(0) == 5;
    }
    static bool locosAndJobsKept()
    {
        const auto& g = G();
        return g.Lok_Tab(1).Definiert == -1 && g.Lok_Wert(1) == 3 && g.Lok_Auftrag_Tab(1).Zeit == 50.0f &&
               g.Schaltauftrag_Tab(1).Zeit == 60.0f && g.Zeitauftrag_Tab(1).Zeit == 70.0f && g.Daten_Geaendert == -1;
    }
    // The reset values differ by table: 999 for Lok_Wert, EmptyJobTime for the job rows, 0 for the
    // loco definition and Daten_Geaendert.
    static bool locosAndJobsReset()
    {
        const auto& g = G();
        return g.Lok_Tab(1).Definiert == 0 && g.Lok_Wert(1) == 999 && g.Lok_Auftrag_Tab(1).Zeit == EmptyJobTime &&
               g.Schaltauftrag_Tab(1).Zeit == EmptyJobTime && g.Zeitauftrag_Tab(1).Zeit == EmptyJobTime &&
               g.Daten_Geaendert == 0;
    }
    static int16_t run(int16_t mode)
    {
        int16_t m = mode;
        int16_t answer = 0;
        Anlage_Neu(m, answer);
        return answer;
    }
};

TEST_F(NewLayout, StartUpAsksNothing)
{
    // The fixture's Initialize ran it already.
    EXPECT_EQ(G().Sym_Anzahl, -1);
    EXPECT_EQ(G().Antwort, vb::vbYes);

    auto& g = G();
    // A symbol count of 0 does not bring up the box; afterwards the count is at its empty value
    // -1, while picture and Grafik_Flag are not touched.
    g.Sym_Anzahl = 0;
    g.Grafik_Flag = -1;
    frmAbl().picGlBild.setPicture(QStringLiteral("C:\\bild.bmp"));
    EXPECT_EQ(run(0), vb::vbYes);
    EXPECT_TRUE(port.asked().empty());
    EXPECT_EQ(frmAbl().picGlBild.picture(), QStringLiteral("C:\\bild.bmp")); // nothing to lose: picture stays
    EXPECT_EQ(g.Grafik_Flag, -1);
    EXPECT_EQ(g.Sym_Anzahl, -1);
}

struct NewCase {
    const char* what;
    int16_t keepLocos;
    int16_t mode;
    int answer;
    QString title;
    bool cleared;
    bool locosKept;
    // Yes uses the request up, so 1 becomes 0; No leaves it at 1 for the next call.
    int16_t keepLocosAfter;
};

TEST_F(NewLayout, AnswersDecideWhatIsCleared)
{
    const NewCase cases[] = {
        {"File New, Yes", 0, 0, vb::vbYes, QStringLiteral("Neuaufbau Gleisbild"), true, false, 0},
        {"File New, No", 0, 0, vb::vbNo, QStringLiteral("Neuaufbau Gleisbild"), false, true, 0},
        {"opening a file, Cancel", 0, 1, vb::vbCancel, QStringLiteral("Einlesen Datei"), false, true, 0},
        {"opening a file, Yes", 0, 1, vb::vbYes, QStringLiteral("Einlesen Datei"), true, false, 0},
        {"tool bar New, Yes", 1, 0, vb::vbYes, QStringLiteral("Neuaufbau Gleisbild"), true, true, 0},
        {"tool bar New, No", 1, 0, vb::vbNo, QStringLiteral("Neuaufbau Gleisbild"), false, true, 1},
    };
    for (const NewCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled again in each row, because a row answered Yes empties the tables and the next one
        // would have nothing to ask about.
        fillLayout();
        G().Loks_Behalten = c.keepLocos;
        port.answerMsgBox(c.answer);
        EXPECT_EQ(run(c.mode), c.answer);
        ASSERT_EQ(port.asked().size(), 1u);
        EXPECT_EQ(port.last().prompt, QStringLiteral("26011 Dargestelltes Gleisbild vorher löschen?"));
        // 3 + 32 + 4096 = 4131. There is no default button flag, so the first button, Yes, is
        // preselected.
        EXPECT_EQ(port.last().style, vb::vbYesNoCancel + vb::vbQuestion + vb::vbSystemModal);
        EXPECT_EQ(port.last().title, c.title);
        EXPECT_EQ(layoutCleared(), c.cleared);
        EXPECT_EQ(layoutUntouched(), !c.cleared);
        EXPECT_EQ(locosAndJobsKept(), c.locosKept);
        EXPECT_EQ(locosAndJobsReset(), !c.locosKept);
        EXPECT_EQ(G().Loks_Behalten, c.keepLocosAfter);
        port.clearRecord();
    }
}

TEST_F(NewLayout, YesRemovesTheBackgroundImageItself)
{
    vb::PictureBox& bild = frmAbl().picGlBild;
    bild.resize(40, 30);
    bild.setBackColor(0xC0C0C0);
    QImage hintergrund(20, 20, QImage::Format_RGB32);
    hintergrund.fill(QColor(255, 0, 0));
    bild.setPictureImage(hintergrund);
    // point gives the colour with red in the lowest byte, so the pure red of the image reads as
    // 0x0000FF.
    ASSERT_EQ(bild.point(5, 5), 0x0000FF);

    fillLayout();
    port.answerMsgBox(vb::vbYes);
    run(0);
    // Cleared now and after the next clear of the picture: no red pixel left.
    for (bool nachCls : {false, true}) {
        // An image that was merely painted over, but still held as the background, would come back
        // with this cls.
        if (nachCls)
            bild.cls();
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(bild.point(x, y), 0xC0C0C0) << x << "," << y << (nachCls ? " after cls" : "");
    }
}

// The No leaves Loks_Behalten at 1, so the File New that follows acts like the tool bar's and
// spares the locos; its Yes then sets the flag to 0.
TEST_F(NewLayout, ToolBarNoThenFileNewYesKeepsTheLocos)
{
    fillLayout();
    G().Loks_Behalten = 1;
    port.answerMsgBox(vb::vbNo);
    run(0);
    port.answerMsgBox(vb::vbYes);
    run(0);
    EXPECT_TRUE(layoutCleared());
    EXPECT_TRUE(locosAndJobsKept());
    EXPECT_EQ(G().Loks_Behalten, 0);
}

// AnlageVorhanden at -1 is enough to bring up the question, even when Sym_Anzahl says there are no
// symbols.
TEST_F(NewLayout, LoadedLayoutWithoutSymbolsIsAskedAbout)
{
    auto& g = G();
    g.Sym_Anzahl = -1;
    g.AnlageVorhanden = -1;
    port.answerMsgBox(vb::vbNo);
    EXPECT_EQ(run(0), vb::vbNo);
    EXPECT_EQ(g.AnlageVorhanden, -1);
}

TEST_F(NewLayout, ClearsEveryMarkerInUse)
{
    auto& g = G();
    g.Marker_Tab.fill(5);
    // Works as the last index in use, not as a count: 0 to 99 are cleared and 100 keeps its 5. No
    // answer is scripted, since without a layout the box does not come up.
    g.AnzMarker = 99;
    run(0);
    for (int i = 0; i <= 99; ++i)
        ASSERT_EQ(g.Marker_Tab(i), 0) << i;
    EXPECT_EQ(g.Marker_Tab(100), 5);
}

TEST_F(NewLayout, QuestionInEnglish)
{
    Texte_Englisch();
    fillLayout();
    port.answerMsgBox(vb::vbCancel);
    run(1);
    EXPECT_EQ(port.last().prompt, QStringLiteral("26011 Erase displayed track layout at first?"));
    EXPECT_EQ(port.last().title, QStringLiteral("reading File"));
}

TEST_F(NewLayout, LimitsStayWhenTheyExceedTheTables)
{
    auto& g = G();
    g.MaxMag = 400; // larger than Mag_Tab: the range routines clamp their own copies
    g.Max_KontNr = 2000;
    // A limit written back after clamping would show up below as a changed MaxMag or Max_KontNr.
    run(0);
    EXPECT_EQ(g.MaxMag, 400);
    EXPECT_EQ(g.Max_KontNr, 2000);
}

} // namespace
} // namespace kvl::testing
