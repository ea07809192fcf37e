// Version and status answers, CV results and the service-mode states.

#include "xpressnet_fixture.h"

#include "kvl2001/forms/frm_lodec.h"

namespace kvl::testing {
namespace {

// One version answer and what the link must learn from it: the version class, the text with its
// leading blank, and the three header bytes that depend on the version.
struct VersionFall {
    const char* name;
    QByteArray frame;
    int16_t version;
    QString text;
    int info, anfrage, belegt;
};

class VersionAnswers : public XpressNetTest, public ::testing::WithParamInterface<VersionFall> {};

// The station starts with version 0, so the expected version can only come from the answer. The
// status goes from -1 to 0, which shows that the answer also settles the pending command.
TEST_P(VersionAnswers, LearnTheVersionAndItsHeaderBytes)
{
    const VersionFall& f = GetParam();
    lenzStation(8, 0);
    L().Antwort_Status = -1;
    ankommen(f.frame);
    Lenz_Input();
    const Link_Daten& l = L();
    EXPECT_EQ(l.Lenz_Version, f.version);
    EXPECT_EQ(LE().Lenz_VersionText, f.text);
    EXPECT_EQ(l.Lenz_LokInfo_Kopf, f.info);
    EXPECT_EQ(l.Lenz_LokAnfrage_Kopf, f.anfrage);
    EXPECT_EQ(l.Lenz_LokBesetzt_Kopf, f.belegt);
    EXPECT_EQ(l.Antwort_Status, 0);
}

// The byte after 21 holds the version as two digits: 25 gives 2.5. A major digit of 0 still counts
// as version 1 and gets its header bytes, as the row with 05 shows. The longer answer with header
// 63 adds a fourth byte, the station type. Frames written with hexBytes already carry their check
// byte, for example 62 ^ 21 ^ 25 = 66.
INSTANTIATE_TEST_SUITE_P(
    Frames, VersionAnswers,
    ::testing::Values(VersionFall{"Version2", hexBytes("62 21 25 66"), 2, QStringLiteral(" 2.5"), 0x84, 0xA2, 0xA4},
                      VersionFall{"Version1", mitXor("62 21 17"), 1, QStringLiteral(" 1.7"), 0x83, 0xA1, 0xA3},
                      VersionFall{"Version0Major", mitXor("62 21 05"), 1, QStringLiteral(" 0.5"), 0x83, 0xA1, 0xA3},
                      VersionFall{"Version3", hexBytes("63 21 37 03 76"), 3, QStringLiteral(" 3.7"), 0x84, 0xE3,
                                  0xA4}),
    [](const ::testing::TestParamInfo<VersionFall>& i) { return std::string(i.param.name); });

// Starting from version 2 makes the change to 3 visible. The fourth byte, 03, becomes both
// Lenz_Zentrale and the unit number in the trace.
TEST_F(XpressNetTest, VersionThreeAnswerNamesTheStationTypeAndOpensTheVersionThreeFrames)
{
    lenzStation(8, 2);
    traceEin();
    ankommen(hexBytes("63 21 37 03 76"));
    Lenz_Input();
    EXPECT_EQ(G().Lenz_Zentrale, 3);
    EXPECT_TRUE(traceZeilen().last().contains(QStringLiteral("***** Lenz-SW-Ver=3.7 (3)  Unit=3")));
    G().MaxLok = 400;
    // The table must reach index 300 before the answer is stored there.
    G().Lok_Tab.redim(400);
    // The loco answer carries no address, so its data goes to the loco noted here as asked for.
    G().Lenz_LokAnfrage = 300;
    empfangen("E4 02 97 10 00");
    // 97 without the direction bit is 17. With 28 steps bit 4 is the lowest bit of the speed: 7 *
    // 2 + 1 = 15, and the first codes are stops, so 15 - 3 = 12.
    EXPECT_EQ(G().Lok_Tab(300).Fahrstufe, 12);
}

// The index of Lenz_Status is the value of the bit in the status byte. 09 is 8 + 1 and sets
// entries 1 and 8; 06 is 4 + 2, sets entry 2 and clears the other two.
TEST_F(XpressNetTest, StatusAnswerSetsTheFlagsTheStartModeAndTheIndicators)
{
    lenzStation(8, 3);
    FrmLenzInf& inf = frmLenzInf();
    inf.show();
    // Shown beforehand, so that finding it hidden after 09 proves that the frame clears indicators
    // as well as setting them.
    inf.lblLe4.setVisible(true);
    empfangen("62 22 09");
    auto& g = G();
    EXPECT_EQ(g.Lenz_Status(1), -1);
    EXPECT_EQ(g.Lenz_Status(2), 0);
    EXPECT_EQ(g.Lenz_Status(8), -1);
    EXPECT_TRUE(inf.lblLe5.visible());
    EXPECT_FALSE(inf.lblLe4.visible());
    EXPECT_TRUE(inf.lblLe3.visible());
    EXPECT_EQ(LE().Lenz_StartModus, QStringLiteral("Null"));
    empfangen("62 22 06");
    EXPECT_EQ(g.Lenz_Status(1), 0);
    EXPECT_EQ(g.Lenz_Status(2), -1);
    EXPECT_EQ(g.Lenz_Status(8), 0);
    EXPECT_EQ(LE().Lenz_StartModus, QStringLiteral("manuell"));
    // The window closed: only the flags follow.
    inf.hide();
    empfangen("62 22 00");
    // The label still shows what 06 switched on, although the flag behind it is already 0.
    EXPECT_TRUE(inf.lblLe4.visible());
    EXPECT_EQ(g.Lenz_Status(2), 0);
}

TEST_F(XpressNetTest, UnknownAnswerOfGroup62IsShown)
{
    lenzStation(8, 3);
    empfangen("62 33 00");
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral("Unbekannter Befehl (98):  51"));
    EXPECT_EQ(frmKVL().slbAblaufMeldung.foreColor(), alarm());
    // 33 must not be read as a version answer, although it shares the header 62 with one.
    EXPECT_EQ(L().Lenz_Version, 3);
}

class Programming : public XpressNetTest {
protected:
    void SetUp() override
    {
        XpressNetTest::SetUp();
        // The display call is replaced by a recorder, so angezeigt lists the CV numbers in the
        // order they were shown. An empty list means that no display was asked for.
        frmLoDec().Anz_CVs = [this](int16_t& cv) { angezeigt.push_back(cv); };
    }
    std::vector<int> angezeigt;
};

// The frame holds CV 8 and the value 11, which is 17. Service mode is not flagged and the value is
// neither 0 nor 255, so nothing may be sent.
TEST_F(Programming, DirectModeResultStoresTheValue)
{
    lenzStation(8, 3);
    ankommen(hexBytes("63 14 08 11 6E"));
    Lenz_Input();
    auto& g = G();
    const Link_Daten& l = L();
    EXPECT_EQ(g.CV_Werte(8), 17);
    EXPECT_EQ(l.CV_WertText, QStringLiteral("17"));
    EXPECT_EQ(angezeigt, std::vector<int>({8}));
    EXPECT_EQ(l.CV_Antwort, -1);
    EXPECT_EQ(l.CV_LeseOK, -1);
    EXPECT_EQ(l.CV_Gelesen, -1);
    EXPECT_TRUE(gesendet().empty());
}

TEST_F(Programming, ValueZeroOr255EndsServiceModeThroughTheInterfaceStart)
{
    lenzStation(8, 3);
    for (const char* frame : {"63 14 05 00", "63 10 05 FF"}) {
        sim->clear();
        // Set anew for each frame, so the second round does not depend on what the first one left.
        G().CV_Lesemodus = -1;
        empfangen(frame);
        // The cast is needed because at() returns a char: FF would compare as -1 instead of 255
        // where char is signed.
        EXPECT_EQ(G().CV_Werte(5), static_cast<uint8_t>(hexBytes(frame).at(3)));
        // In service mode the start sends only the resume command.
        EXPECT_EQ(gesendet(1), hexList({"21 81 A0"})) << frame;
    }
}

TEST_F(Programming, CvNumbersOutsideTheValuesAreDropped)
{
    lenzStation(8, 3);
    // The 7 is a marker: it would be overwritten if number 0 were folded onto entry 255.
    G().CV_Werte(255) = 7;
    empfangen("63 10 00 05");
    empfangen("63 14 00 2A");
    EXPECT_TRUE(angezeigt.empty());
    EXPECT_EQ(G().CV_Werte(0), 0);
    EXPECT_EQ(G().CV_Werte(255), 7);
    EXPECT_EQ(L().CV_Antwort, 0);
}

TEST_F(Programming, ProgrammingErrorInServiceModeShowsTheCvAndEndsServiceMode)
{
    lenzStation(8, 3);
    // Outside service mode the same frame must leave the hint empty; the second pass differs only
    // in the flag.
    empfangen("63 13 05 00");
    EXPECT_EQ(frmLoDec().slbHinweis.caption(), QString());
    G().CV_Lesemodus = -1;
    empfangen("63 13 05 00");
    EXPECT_EQ(frmLoDec().slbHinweis.caption(), QStringLiteral("Fehler bei  CV5 !"));
    EXPECT_EQ(frmLoDec().slbHinweis.foreColor(), alarm());
    EXPECT_EQ(gesendet(1), hexList({"21 81 A0"}));
    EXPECT_EQ(L().Antwort_Status, 0);
}

TEST_F(Programming, ServiceModeStates)
{
    lenzStation(8, 3);
    Link_Daten& l = L();
    auto& g = G();
    g.CV_Lesemodus = -1;
    l.CV_AktNr = 8;
    empfangen("61 11");
    EXPECT_EQ(l.CV_Antwort, 0);
    // The same frame 61 11 is judged by the CV being read: with 8 CV_Antwort stays 0, with 29 it
    // becomes -1.
    l.CV_AktNr = 29;
    empfangen("61 11");
    EXPECT_EQ(l.CV_Antwort, -1);
    // Short circuit on the programming track.
    l.CV_Antwort = 0;
    // Preset, so that the 0 checked below is the work of the short-circuit frame, which also sends
    // the resume command.
    g.Betriebs_Flags[1] = -1;
    empfangen("61 12");
    EXPECT_EQ(frmLoDec().slbHinweis.caption(),
              QStringLiteral("Maximaler Eingangsstrom zu hoch! - Sind andere Teile wie Decoder angeschlossen?"));
    EXPECT_EQ(frmLoDec().slbHinweis.foreColor(), alarm());
    EXPECT_EQ(l.CV_Antwort, -1);
    EXPECT_EQ(g.Betriebs_Flags[1], 0);
    EXPECT_EQ(gesendet(1), hexList({"21 81 A0"}));
}

TEST_F(Programming, NoDataClearsTheCvAndKeepsServiceModeFlagged)
{
    lenzStation(8, 3);
    Link_Daten& l = L();
    auto& g = G();
    // CV 5 comes last on purpose of the check after the loop, which sees the state left by the
    // final round.
    for (int cv : {29, 5}) {
        angezeigt.clear();
        // 61 13 names no CV, so this number decides which value is cleared and shown.
        l.CV_AktNr = static_cast<int16_t>(cv);
        g.CV_Werte(cv) = 99;
        l.CV_Antwort = 0;
        empfangen("61 13");
        EXPECT_EQ(g.CV_Werte(cv), 0);
        EXPECT_EQ(angezeigt, std::vector<int>({cv}));
        EXPECT_EQ(l.CV_Antwort, -1);
        // The test never sets this flag itself; handling 61 13 leaves it at -1.
        EXPECT_EQ(g.CV_Lesemodus, -1);
        EXPECT_EQ(frmLoDec().slbHinweis.caption(),
                  QStringLiteral("Fehler: CV") + QString::number(cv) +
                      QStringLiteral(" keine Daten lesbar oder Daten = 0!"));
    }
    // CV 5 shows its 0 but leaves the values marked as not read.
    EXPECT_EQ(l.CV_Gelesen, 0);
    EXPECT_EQ(frmLoDec().slbHinweis.foreColor(), alarm());
}

} // namespace
} // namespace kvl::testing
