// The read and program runs of the decoder window against the simulator on
// a pty, as XpressNet, DIMAX and P50X station: the CVs asked for in order,
// the frames byte for byte, the choice of what a program range writes,
// abort, and the end button.

#include "tests/link/link_fixture.h"

#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/editors/lodec_daten.h"
#include "kvl2001/editors/lodec_dialog.h"
#include "kvl2001/forms/frm_lodec.h"
#include "kvl2001/link/dimax_data.h"
#include "kvl2001/link/dimax_receiver.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/xpressnet_data.h"
#include "kvl2001/link/xpressnet_receiver.h"

#include <QDir>
#include <QFile>

#include <set>

namespace kvl::testing {
namespace {

using Liste = std::vector<int>;

// Both ends belong to the list; it is empty when a is greater than b.
Liste von(int a, int b)
{
    Liste l;
    for (int i = a; i <= b; ++i)
        l.push_back(i);
    return l;
}
// The left list is a copy, so appending to it leaves shared constants such as kTest as they were.
Liste operator+(Liste a, const Liste& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A test opens the window on a simulated station with oeffnen, gives the simulated decoder its
// CVs, presses buttons with klick and then reads the frames the simulator recorded. The link,
// receiver and decoder data are global, so they are reset both before and after a test.
class Laeufe : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        resetLoDecDaten();
        resetLenzEmpfang();
        connectXpressNet();
        resetDimaxEmpfang();
        connectDimax();
        G().Betriebs_Flags[0] = -1;
    }
    void TearDown() override
    {
        // The send times were built on the manual clock, so they have to go before it.
        zeiten.reset();
        uhr.reset();
        resetLenzEmpfang();
        resetDimaxEmpfang();
        resetLoDecDaten();
        LinkTest::TearDown();
    }

    FrmLoDec& F() { return frmLoDec(); }

    // The station, the window opened on it, then a manual clock whose every
    // sleep lasts until the station has answered what was sent.
    void oeffnen(int digSys, int16_t ib = 0)
    {
        station(digSys, ib);
        // System 11 is the DIMAX station; the other one opened through this helper is 8, an
        // XpressNet station that has to report version 3.
        if (digSys != 11)
            sim->setXpressNetVersion(3);
        L().Lenz_Version = 3;
        // The DIMAX central's first answer came with the start.
        L().Dimax_Erstantwort = -1;
        Interf_Einstellen();
        uhr = std::make_unique<vb::ScopedManualClock>(kurzNachMitternacht());
        zeiten = std::make_unique<Sendezeiten>(**uhr, *sim);
        frmLoDec_Laden();
        // Frames sent while the window opens are let through and then dropped, so the tests count
        // from an empty record.
        sim::runEventsFor(20);
        sim->clear();
    }
    // Button 1 reads the chosen range, 2 programs the chosen range, 3 reads and 4 writes the
    // single CV. Button 0 aborts a running read and otherwise closes the window.
    void klick(int i) { frmLoDec_sevEprom_Click(static_cast<int16_t>(i)); }

    // CVs asked for, in order (XpressNet 22 15 cv, DIMAX 56 .. 00 cv-1).
    Liste gelesen() const
    {
        Liste l;
        for (const sim::Frame& f : sim->frames()) {
            // QByteArray holds char, which may be signed; without the casts a CV above 127 could
            // come out negative.
            const QByteArray& b = f.bytes;
            if (b.size() == 4 && uint8_t(b[0]) == 0x22 && uint8_t(b[1]) == 0x15)
                l.push_back(uint8_t(b[2]));
            else if (b.size() == 4 && uint8_t(b[0]) == 0x56)
                l.push_back(uint8_t(b[3]) + 1);
        }
        return l;
    }
    // CVs written (XpressNet 23 16 cv v, DIMAX 75 .. 00 cv-1 v).
    Liste geschrieben() const
    {
        Liste l;
        for (const sim::Frame& f : sim->frames()) {
            const QByteArray& b = f.bytes;
            // The length sets writes apart from the four-byte reads and from the three-byte frames
            // that follow a write on XpressNet.
            if (b.size() == 5 && uint8_t(b[0]) == 0x23)
                l.push_back(uint8_t(b[2]));
            else if (b.size() == 5 && uint8_t(b[0]) == 0x75)
                l.push_back(uint8_t(b[3]) + 1);
        }
        return l;
    }
    // Every CV of the decoder on the programming track.
    void decoder(int maker, int cv29, bool dimax, std::set<int> ohne = {})
    {
        for (int cv = 1; cv <= 255; ++cv) {
            // A CV left out gets no value in the simulator, which then has no data to answer with.
            if (ohne.count(cv))
                continue;
            // CV17 and CV18 hold the long address 2500: (201 - 192) * 256 + 196. CV7 = 32 is shown
            // as version 3.2. The other values differ from their CV number, for example 13 in
            // CV12, so a mix-up of number and value shows.
            int wert = cv == 8 ? maker : cv == 29 ? cv29 : cv == 17 ? 201 : cv == 18 ? 196 : cv == 7 ? 32 : cv % 100 + 1;
            if (dimax)
                sim->setDimaxCv(cv, wert);
            else
                sim->setCv(cv, wert);
        }
    }
    void vollFertig()
    {
        // After a run, finished or aborted, the run state and the abort flag must be back at 0 and
        // the buttons usable, or the next click would start from a stale state.
        EXPECT_EQ(LD().CV_Lauf, 0);
        EXPECT_EQ(L().CV_Abbruch, 0);
        EXPECT_TRUE(F().sevEprom[1].enabled());
        EXPECT_TRUE(F().sevInout[1].enabled());
        EXPECT_EQ(F().mousePointer(), vbDefault);
    }

    // Declared before zeiten, which refers to it: members are destroyed in reverse order, so the
    // clock outlives its user here too.
    std::unique_ptr<vb::ScopedManualClock> uhr;
    std::unique_ptr<Sendezeiten> zeiten;
};

// ---- Read ranges --------------------------------------------------------------

TEST_F(Laeufe, XpressNetReadRangeOneReadsCv29FirstAndNamesTheDecoder)
{
    oeffnen(8);
    decoder(99, 6, false);
    sim->setCv(128, 5);
    klick(1);
    // CVs 5, 7 and 8 come first; CV128 follows because the maker in CV8 is 99, and it is missing
    // from the lists with maker 150. CV29 must precede the address, since its bit 32 decides
    // between CV1 alone and CV17/18.
    EXPECT_EQ(gelesen(), (Liste{5, 7, 8, 128, 29, 1, 2, 3, 4, 9}));
    // CV29: the request, then the result asked for until it comes.
    const auto hex = sim->hexFrames();
    const auto it = std::find(hex.begin(), hex.end(), QStringLiteral("22 15 1D 2A"));
    ASSERT_NE(it, hex.end());
    // Checked before the next frame is read, which would otherwise lie past the end of the list.
    ASSERT_NE(it + 1, hex.end());
    EXPECT_EQ(*(it + 1), QStringLiteral("21 10 31"));
    EXPECT_EQ(F().slbHinweis.caption(),
              QStringLiteral("Decoder Lenz XF...: Bedeutung der CV-Werte siehe Hersteller-Dokumentation!"));
    EXPECT_EQ(G().CV_Direktmodus, -1);
    EXPECT_EQ(G().CV_Werte(2), 3);
    EXPECT_EQ(F().txbEWert[2].text(), QStringLiteral("3"));
    EXPECT_EQ(F().lblBem[1].caption(), QStringLiteral("Firmen-Code: 99 / Vers.: 3.2"));
    // The scroll bars hold their numbers negated, so CV1 stands as -1; the tests set and read them
    // with the sign turned.
    EXPECT_EQ(-F().vscEWert[0].value(), 1);
    vollFertig();
}

TEST_F(Laeufe, XpressNetReadRangeOneWithALongAddress)
{
    oeffnen(8);
    // 38 is 32 + 4 + 2. The 32 marks the long address, so 17 and 18 are read before the rest of
    // the range.
    decoder(150, 38, false);
    klick(1);
    EXPECT_EQ(gelesen(), (Liste{5, 7, 8, 29, 17, 18, 1, 2, 3, 4, 9}));
    EXPECT_EQ(F().txbEWert[1].text(), QStringLiteral("2500"));
    EXPECT_EQ(-F().vscEWert[1].value(), 2500);
    // The short address from CV1 is kept apart from the long one in the address field.
    EXPECT_EQ(LD().KurzAdresse, 2);
    vollFertig();
}

TEST_F(Laeufe, OldDecoderWithoutCv5AnswerIsReadInRegisterModeOnly)
{
    oeffnen(8);
    // The station finds no data for CV5.
    decoder(150, 6, false, {5});
    // Set beforehand so that the 0 expected below must come from the run itself.
    G().CV_Direktmodus = -1;
    // Range 6 is the widest one, yet the missing answer for CV5 cuts the run down to CVs 1 to 4.
    F().vscAusl.setValue(-6);
    klick(1);
    EXPECT_EQ(gelesen(), (Liste{5, 1, 2, 3, 4}));
    EXPECT_EQ(G().CV_Direktmodus, 0);
    EXPECT_EQ(F().slbHinweis.caption(),
              QStringLiteral("Alter Decodertyp? - Es sind nur die Adressen 1 bis 4 auslesbar und programmierbar!"));
    EXPECT_EQ(LD().Dec_Typ_Text, F().slbHinweis.caption());
    vollFertig();
}

// One read range: its number, whether CV29 announces a long address, and the CVs expected in
// order.
struct Bereich {
    int r;
    bool lang;
    Liste cvs;
};

class Lesebereich : public Laeufe, public ::testing::WithParamInterface<Bereich> {};

TEST_P(Lesebereich, DimaxAsksForTheCvsOfTheRangeInOrder)
{
    const Bereich& b = GetParam();
    oeffnen(11);
    decoder(150, b.lang ? 38 : 6, true);
    F().vscAusl.setValue(-b.r);
    klick(1);
    EXPECT_EQ(gelesen(), b.cvs);
    vollFertig();
}

// These three CVs open each of the read ranges below, whatever the range itself contains.
const Liste kTest = {5, 7, 8};
// CV29 is read once in front, so the later runs leave a gap at 29. Other CVs can be asked for
// twice: 17 and 18 for a long address and again within 9 to 28, or 7 and 8 again in range 6.
INSTANTIATE_TEST_SUITE_P(
    Bereiche, Lesebereich,
    ::testing::Values(Bereich{1, false, kTest + Liste{29, 1, 2, 3, 4, 9}},
                      Bereich{1, true, kTest + Liste{29, 17, 18, 1, 2, 3, 4, 9}},
                      Bereich{2, false, kTest + Liste{29} + von(67, 94)},
                      Bereich{3, false, kTest + Liste{29, 1, 2, 3, 4, 9} + von(67, 94)},
                      Bereich{4, false, kTest + Liste{29, 1, 2, 3, 4, 6} + von(9, 28)},
                      Bereich{4, true, kTest + Liste{29, 17, 18, 1, 2, 3, 4, 6} + von(9, 28)},
                      Bereich{5, false, kTest + Liste{29, 1, 2, 3, 4, 6} + von(9, 28) + von(30, 66)},
                      Bereich{6, false, kTest + Liste{29, 1, 2, 3, 4} + von(6, 28) + von(30, 255)}));

TEST_F(Laeufe, AbortDuringAReadRangeKeepsWhatWasReadAndRestartsTheLink)
{
    oeffnen(11);
    decoder(150, 6, true);
    F().vscAusl.setValue(-6);
    // The old callback is kept and called first, so the display still works while the test hooks
    // in its click. That click runs inside the read started by klick(1).
    auto zeigen = F().Anz_CVs;
    F().Anz_CVs = [&](int16_t& cv) {
        zeigen(cv);
        if (cv == 12)
            klick(0);  // the end button while the run waits
    };
    klick(1);
    const Liste l = gelesen();
    ASSERT_FALSE(l.empty());
    // CV12 is the last one asked for, and its answer, 12 + 1 = 13, is still stored.
    EXPECT_EQ(l.back(), 12);
    EXPECT_EQ(G().CV_Werte(12), 13);
    EXPECT_EQ(F().slbHinweis.caption(), QString());
    // With a run going, the end button stops the run and leaves the window open.
    EXPECT_TRUE(F().loaded());
    vollFertig();
}

// ---- Single write --------------------------------------------------------------

TEST_F(Laeufe, XpressNetSingleWriteOfALongAddress)
{
    oeffnen(8);
    // No read range has run here to set this flag, so the test sets it.
    G().CV_Direktmodus = -1;
    F().txbEWert[1].setText(QStringLiteral("2500"));
    // Going by way of CV5 makes the return to CV1 a real change of value even if the bar already
    // stood there.
    F().vscEWert[0].setValue(-5);
    F().vscEWert[0].setValue(-1);
    // The address 2500 needs the long form, so 32 has been added to the 4 in CV29.
    ASSERT_EQ(G().CV_Werte(29), 36);
    sim->clear();
    klick(4);
    ASSERT_TRUE(framesArrive(6));
    // Waiting on after the sixth frame lets a surplus seventh one show up in the comparison.
    sim::runEventsFor(30);
    // CV29 goes out first with 0x24 = 36, then CV17 with 0xC9 = 201 and CV18 with 0xC4 = 196. A
    // power-on frame follows each write.
    EXPECT_EQ(sim->hexFrames(),
              hexList({"23 16 1D 24 0C", "21 81 A0", "23 16 11 C9 ED", "21 81 A0", "23 16 12 C4 E3", "21 81 A0"}));
    EXPECT_GE(zeiten->gapMs(0, 1), 2000.0 - gapSlackMs);
    EXPECT_EQ(F().slbHinweis.caption(), QStringLiteral("Erfolgreiche CV-Programmierung"));
    vollFertig();
}

TEST_F(Laeufe, Address127WritesCv1And128WritesTheLongAddress)
{
    oeffnen(8);
    G().CV_Direktmodus = -1;
    // 127 is the last short address; from 128 on CV29 and the pair CV17/18 are written instead of
    // CV1.
    F().txbEWert[1].setText(QStringLiteral("127"));
    F().vscEWert[0].setValue(-1);
    klick(4);
    EXPECT_EQ(geschrieben(), (Liste{1}));
    EXPECT_EQ(sim->hexFrames().front(), QStringLiteral("23 16 01 7F 4B"));
    sim->clear();
    F().txbEWert[1].setText(QStringLiteral("128"));
    F().vscEWert[0].setValue(-1);
    klick(4);
    EXPECT_EQ(geschrieben(), (Liste{29, 17, 18}));
    // 128 has no full 256, so CV17 is the bare 192 and CV18 takes 128 whole.
    EXPECT_EQ(G().CV_Werte(17), 192);
    EXPECT_EQ(G().CV_Werte(18), 128);
}

TEST_F(Laeufe, DimaxSingleWriteWaitsForEachAcknowledgement)
{
    oeffnen(11);
    G().CV_Direktmodus = -1;
    F().txbEWert[1].setText(QStringLiteral("2500"));
    F().vscEWert[0].setValue(-1);
    sim->clear();
    klick(4);
    // The CV goes out less one, so CV29 is 1C. The second byte is the XOR of the others: 75 ^ 00 ^
    // 1C ^ 24 = 4D.
    EXPECT_EQ(sim->hexFrames(), hexList({"75 4D 00 1C 24", "75 AC 00 10 C9", "75 A0 00 11 C4"}));
    // Each write waits its 4 s and then for the central's acknowledgement.
    EXPECT_GE(zeiten->gapMs(0, 1), 4000.0 - gapSlackMs);
    EXPECT_GE(zeiten->gapMs(1, 2), 4000.0 - gapSlackMs);
    EXPECT_EQ(L().CV_FehlerNr, 0);
    EXPECT_EQ(F().slbHinweis.caption(), QStringLiteral("Erfolgreiche CV-Programmierung"));

    // From here the central reports failure; the hint has to name the CV at which it happened.
    sim->setDimaxFailWrites(true);
    F().vscEWert[0].setValue(-3);
    klick(4);
    EXPECT_EQ(F().slbHinweis.caption(), QStringLiteral(" ==> Programmierungsfehler bei/ab: CV3 <=="));
    EXPECT_EQ(F().slbHinweis.foreColor(), G().Farb_Tab(0, 4));
    vollFertig();
}

TEST_F(Laeufe, DimaxSingleReadSaysOkOrNotPossible)
{
    oeffnen(11);
    sim->setDimaxCv(30, 77);
    F().vscEWert[0].setValue(-30);
    klick(3);
    EXPECT_EQ(F().txbCV_AWert.text(), QStringLiteral("77"));
    EXPECT_EQ(F().slbHinweis.caption(), QStringLiteral("==> Auslesen CV30 ok <=="));
    // CV31 was given no value, unlike CV30, so this read gets no data.
    F().vscEWert[0].setValue(-31);
    klick(3);
    EXPECT_EQ(F().slbHinweis.caption(), QStringLiteral("==> Auslesen CV31 nicht möglich  <=="));
    EXPECT_EQ(F().slbHinweis.foreColor(), G().Farb_Tab(0, 4));
    vollFertig();
}

// ---- Program ranges ---------------------------------------------------------------

struct Programm {
    int p;
    Liste cvs;
    // The expected question; a vertical bar stands for a line break and is replaced before the
    // comparison.
    const char* frage;
};

class Programmbereich : public Laeufe, public ::testing::WithParamInterface<Programm> {
protected:
    // A decoder file with every CV, loaded.
    void dateiLaden()
    {
        ASSERT_TRUE(dir.isValid());
        // The file is a quoted header line, one line of number and value for each CV and the
        // closing 9999. CV29 gets 6 instead of the 30 the formula would give.
        QByteArray b = "\"### L-Decoder 12.00.001 ###\"\r\n";
        for (int cv = 1; cv <= 255; ++cv)
            b += QByteArray::number(cv) + "," + QByteArray::number(cv == 29 ? 6 : cv % 50 + 1) + "\r\n";
        b += "9999\r\n";
        const QString pfad = dir.filePath(QStringLiteral("lok.dec"));
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
        f.close();
        // The answer has to be queued before the click, because the handler asks for the file name
        // while it runs.
        port.answerFileOpen(pfad);
        frmLoDec_sevInout_Click(0);
        ASSERT_TRUE(F().slbHinweis.caption().contains(QStringLiteral(" OK : "))) << F().slbHinweis.caption().toStdString();
    }
    QTemporaryDir dir;
};

TEST_P(Programmbereich, YesWritesExactlyTheListedCvsNeverCv7OrCv8)
{
    const Programm& p = GetParam();
    oeffnen(11);
    G().CV_Direktmodus = -1;
    dateiLaden();
    F().vscProgr.setValue(-p.p);
    sim->clear();
    // Drops what loading the file has asked, so that the count of one below is the program
    // question alone.
    port.clearRecord();
    port.answerMsgBox(vb::vbYes);
    klick(2);
    EXPECT_EQ(geschrieben(), p.cvs);
    ASSERT_EQ(port.asked().size(), 1u);
    EXPECT_EQ(port.last().title, QStringLiteral("Programmieren"));
    EXPECT_EQ(port.last().prompt, QString::fromUtf8(p.frage).replace(QStringLiteral("|"), QStringLiteral("\r\n")));
    EXPECT_EQ(port.last().style, vb::vbYesNo | vb::vbQuestion);
    EXPECT_EQ(F().slbHinweis.caption(), QStringLiteral("Erfolgreiche CV-Programmierung"));
    vollFertig();
}

// CVs 7 and 8 are left out and named as not written where a range spans them; ranges 0 to 3 do not
// reach them and have no such line. The widest range stops at 128, although read range 6 goes up
// to 255.
INSTANTIATE_TEST_SUITE_P(
    Bereiche, Programmbereich,
    ::testing::Values(
        Programm{0, von(1, 4), "Folgende CVs werden geschrieben: 1-4|Fortfahren?"},
        Programm{1, von(1, 5) + Liste{9, 29}, "Folgende CVs werden geschrieben: 1-5, 9, 29|Fortfahren?"},
        Programm{2, von(67, 94), "Folgende CVs werden geschrieben: 67-94|Fortfahren?"},
        Programm{3, von(1, 5) + Liste{9, 29} + von(67, 94),
                 "Folgende CVs werden geschrieben: 1-5, 9, 29, 67-94|Fortfahren?"},
        Programm{4, von(1, 6) + von(9, 29),
                 "Folgende CVs werden geschrieben: 1-6, 9-29|Nicht geschrieben: 7-8|Fortfahren?"},
        Programm{5, von(1, 6) + von(9, 66),
                 "Folgende CVs werden geschrieben: 1-6, 9-66|Nicht geschrieben: 7-8|Fortfahren?"},
        Programm{6, von(1, 6) + von(9, 128),
                 "Folgende CVs werden geschrieben: 1-6, 9-128|Nicht geschrieben: 7-8|Fortfahren?"}));

TEST_F(Laeufe, ProgramRangeWritesOnlyWhatWasReadAndAsksFirst)
{
    oeffnen(11);
    G().CV_Direktmodus = -1;
    // Nothing read: a hint, no box, nothing sent.
    F().vscProgr.setValue(-1);
    klick(2);
    EXPECT_EQ(F().slbHinweis.caption(), QStringLiteral("Bitte zuerst auslesen oder aus Datei einlesen!"));
    EXPECT_EQ(F().slbHinweis.foreColor(), G().Farb_Tab(0, 4));
    EXPECT_TRUE(sim->frames().empty());

    // Read range 1, one CV without an answer; then program range 3.
    decoder(150, 6, true, {9});
    // This read makes CVs 1 to 5, 7, 8 and 29 known. CV9 gave no answer and 67 to 94 were not
    // asked for, so the question lists them as not written.
    klick(1);
    sim->clear();
    port.answerMsgBox(vb::vbNo);
    F().vscProgr.setValue(-3);
    klick(2);
    EXPECT_TRUE(sim->frames().empty());
    EXPECT_EQ(port.last().prompt, QStringLiteral("Folgende CVs werden geschrieben: 1-5, 29\r\n"
                                                 "Nicht geschrieben: 9, 67-94\r\nFortfahren?"));
    // A user edit of a CV that was read is written with it.
    F().vscEWert[0].setValue(-2);
    F().txbCV_AWert.setText(QStringLiteral("77"));
    port.answerMsgBox(vb::vbYes);
    klick(2);
    EXPECT_EQ(geschrieben(), (Liste{1, 2, 3, 4, 5, 29}));
    // The second frame is the one for CV2; its last byte 4D is the 77 typed above.
    EXPECT_EQ(sim->hexFrames().at(1).right(2), QStringLiteral("4D"));
}

TEST_F(Laeufe, XpressNetProgramRangeListsCv6To8AsNotWritten)
{
    oeffnen(8);
    G().CV_Direktmodus = -1;
    // With all CVs marked as known, what is missing from the write comes from the station:
    // XpressNet also skips CV6, which DIMAX writes.
    LD().CV_Bekannt.fill(true);
    F().vscProgr.setValue(-4);
    sim->clear();
    port.answerMsgBox(vb::vbYes);
    klick(2);
    EXPECT_EQ(port.last().prompt, QStringLiteral("Folgende CVs werden geschrieben: 1-5, 9-29\r\n"
                                                 "Nicht geschrieben: 6-8\r\nFortfahren?"));
    EXPECT_EQ(geschrieben(), von(1, 5) + von(9, 29));
    vollFertig();
}

// ---- P50X ----------------------------------------------------------------------------

TEST_F(Laeufe, P50XOpensWithItsXAtWritesNothingAndEndsWithE2)
{
    // Set up by hand instead of through oeffnen, which would clear away the opening frame this
    // test looks for.
    station(5, -1);
    G().BaudZahl = QStringLiteral("19200");
    frmKVL().trfCom.setCtsSource([] { return true; });
    uhr = std::make_unique<vb::ScopedManualClock>(kurzNachMitternacht());
    zeiten = std::make_unique<Sendezeiten>(**uhr, *sim);
    frmLoDec_Laden();
    ASSERT_TRUE(framesArrive(1));
    EXPECT_EQ(sim->hexFrames().front(), QStringLiteral("58 40"));
    sim->clear();

    G().CV_Direktmodus = -1;
    // Known CVs rule out the hint to read first, so the refusal must come from the kind of
    // station.
    LD().CV_Bekannt.fill(true);
    klick(2);
    EXPECT_EQ(F().slbHinweis.caption(), QStringLiteral("==> Programmieren nicht möglich  <=="));
    EXPECT_EQ(F().slbHinweis.foreColor(), G().Farb_Tab(0, 4));
    F().vscEWert[0].setValue(-5);
    klick(4);
    EXPECT_EQ(F().slbHinweis.caption(), QStringLiteral("==> Programmieren CV5 nicht möglich  <=="));
    // Gives a frame sent late the time to arrive before the record is expected to be empty.
    sim::runEventsFor(30);
    EXPECT_TRUE(sim->frames().empty());

    // No run is active, so this click closes the window and sends the closing frame.
    klick(0);
    EXPECT_FALSE(F().loaded());
    ASSERT_FALSE(sim->hexFrames().empty());
    EXPECT_EQ(sim->hexFrames().front(), QStringLiteral("58 E2"));
    EXPECT_EQ(L().LoDec_Aktiv, 0);
}

} // namespace
} // namespace kvl::testing
