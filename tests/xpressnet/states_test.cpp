// Interface messages, station states and the emergency stop: what each
// frame shows, which counters it keeps, and which frames go out again.

#include "xpressnet_fixture.h"

#include "kvl2001/link/accessories.h"
#include "kvl2001/link/off_mark.h"
#include "platform/vb_clock.h"

namespace kvl::testing {
namespace {

void puffer(std::initializer_list<int> bytes)
{
    int i = 0;
    for (int b : bytes)
        G().Lenz_Buf(i++) = static_cast<int16_t>(b);
}

class Resends : public XpressNetTest {
protected:
    // Frames that empty the input take one at a time.
    void einzeln(const char* hex, int n)
    {
        for (int i = 0; i < n; ++i)
            empfangen(hex);
    }
    void n_mal(const char* hex, int n)
    {
        // At most 100 frames wait at once: the control's buffer holds 1024 bytes.
        while (n > 0) {
            const int jetzt = std::min(n, 100);
            QByteArray alle;
            for (int i = 0; i < jetzt; ++i)
                alle += rahmen(hex);
            ankommen(alle);
            for (int i = 0; i < jetzt; ++i)
                Lenz_Input();
            n -= jetzt;
        }
    }
};

TEST_F(Resends, TransferErrorsResendTheSwitchOffFrameFiveTimesUntilReset)
{
    lenzStation(8, 3);
    int16_t mag = 9, ausgang = 1;
    Magn_Stellen(mag, ausgang);
    ASSERT_EQ(gesendet(2), hexList({"52 02 89 D9", "52 02 81 D1"}));
    // The set frame's answer: answers are taken in the order the frames went
    // out, so the errors that follow belong to later frames.
    n_mal("01 04", 1);
    sim->clear();
    einzeln("01 02", 6);
    EXPECT_EQ(gesendet(5), std::vector<QString>(5, QStringLiteral("52 02 81 D1")));
    EXPECT_EQ(L().Antwort_Status, 2);
    sim->clear();
    n_mal("01 04", 1);
    EXPECT_EQ(L().Antwort_Status, 0);
    n_mal("01 03", 1);
    EXPECT_EQ(gesendet(1), hexList({"52 02 81 D1"}));
    EXPECT_EQ(L().Antwort_Status, 3);
}

TEST_F(Resends, StationOffAndBusyShareTheFiveResends)
{
    lenzStation(10, 3);
    L().Befehl_Out = ByteText({0x52, 0x02, 0x81, 0xD1});
    einzeln("01 02", 3);
    n_mal("61 80", 1);
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral("Zentrale ausgeschaltet?"));
    EXPECT_EQ(frmKVL().slbAblaufMeldung.foreColor(), alarm());
    n_mal("61 81", 1);
    n_mal("61 81", 1);
    // LI-USB: every resend with its prefix.
    sim::waitUntil([&] { return sim->received().size() >= 30; });
    sim::runEventsFor(40);
    EXPECT_EQ(sim->received(), QByteArray("\xFF\xFE\x52\x02\x81\xD1").repeated(5));
    sim->clear();
    n_mal("61 01", 1);
    n_mal("61 81", 1);
    sim::waitUntil([&] { return sim->received().size() >= 6; });
    EXPECT_EQ(sim->received(), QByteArray("\xFF\xFE\x52\x02\x81\xD1"));
}

TEST_F(Resends, BusyResendsAfterItsWait)
{
    lenzStation(8, 3);
    vb::ScopedManualClock uhr;
    L().Befehl_Out = ByteText({0x52, 0x02, 0x81, 0xD1});
    const float vorher = vb::Timer();
    n_mal("61 81", 1);
    EXPECT_GE(vb::Timer() - vorher, 0.111f);
    EXPECT_EQ(gesendet(1), hexList({"52 02 81 D1"}));
}

TEST_F(Resends, OverflowSendsTheResumeFrameThenTheLostFrame)
{
    lenzStation(8, 3);
    puffer({0x52, 0x02, 0x89});
    Lenz_Out();
    ASSERT_EQ(gesendet(1), hexList({"52 02 89 D9"}));
    sim->clear();
    n_mal("01 06", 1);
    EXPECT_EQ(gesendet(2), hexList({"21 81 A0", "52 02 89 D9"}));
    EXPECT_EQ(Bytes_Von(L().Befehl_Out), hexBytes("52 02 89 D9"));
    EXPECT_EQ(LE().Lenz_Sendezaehler, 0);
}

TEST_F(Resends, OverflowDrainsWhatWaitsAndStopsAtALoneByte)
{
    lenzStation(8, 3);
    puffer({0x52, 0x02, 0x89});
    Lenz_Out();
    gesendet(1);
    sim->clear();
    // The message empties the input; what the interface sends during the
    // first wait (a version answer and one stray byte) is read by the drain.
    ankommen(mitXor("01 06"));
    sim->send(mitXor("62 21 23") + hexBytes("44"), 30);
    Lenz_Input();
    EXPECT_EQ(L().Lenz_Version, 2);
    EXPECT_EQ(gesendet(2), hexList({"21 81 A0", "52 02 89 D9"}));
}

// While the user's off stands the link sends no GO of its own: an overflow
// sends the lost command again alone (a lost GO not at all), and the
// escalation of time-outs sends no resume. A frame sent afterwards marks
// the end of what the station got.
struct OhneGo {
    const char* name;
    std::vector<int> verloren;  // the command lost in the overflow (none: time-outs)
    const char* meldung;
    int anzahl;
    std::vector<const char*> danach;  // what the station gets, the marker last
};

void PrintTo(const OhneGo& z, std::ostream* os) { *os << z.name; }

class ResendsUnderTheUsersOff : public Resends, public ::testing::WithParamInterface<OhneGo> {};

TEST_P(ResendsUnderTheUsersOff, SendNoGo)
{
    const OhneGo& z = GetParam();
    lenzStation(8, 3);
    if (!z.verloren.empty()) {
        for (size_t i = 0; i < z.verloren.size(); ++i)
            G().Lenz_Buf(int(i)) = static_cast<int16_t>(z.verloren[i]);
        Lenz_Out();
        gesendet(1);
    }
    sim->clear();
    Nutzer_Aus_Setzen();
    n_mal(z.meldung, z.anzahl);
    puffer({0x52, 0x01, 0x80});
    Lenz_Out();
    std::vector<QString> erwartet;
    for (const char* h : z.danach)
        erwartet.push_back(QString::fromLatin1(h));
    EXPECT_EQ(gesendet(int(erwartet.size())), erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ResendsUnderTheUsersOff,
    ::testing::Values(OhneGo{"OverflowResendsTheLostCommandAlone", {0x52, 0x02, 0x89}, "01 06", 1,
                             {"52 02 89 D9", "52 01 80 D3"}},
                      OhneGo{"OverflowDropsALostGo", {0x21, 0x81}, "01 06", 1, {"52 01 80 D3"}},
                      OhneGo{"TimeOutsEscalateWithoutAResume", {}, "01 01", 101, {"52 01 80 D3"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Resends, HundredAndFirstTimeOutEscalatesAndTheEleventhEscalationFails)
{
    lenzStation(8, 3);
    L().Befehl_Out = ByteText({0x52, 0x02, 0x81, 0xD1});
    n_mal("01 01", 100);
    EXPECT_TRUE(gesendet().empty());
    EXPECT_EQ(LE().Lenz_Zeitfehlerzaehler, 100);
    n_mal("01 01", 1);
    EXPECT_EQ(gesendet(1), hexList({"21 81 A0"}));
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral(" 28: Interface <-> PC OK? ( 0)"));
    EXPECT_EQ(LE().Lenz_Zeitfehlerzaehler, 0);
    EXPECT_EQ(LE().Lenz_Runden, 1);
    sim->clear();
    n_mal("01 01", 101 * 9);
    EXPECT_EQ(LE().Lenz_Runden, 10);
    EXPECT_EQ(L().Antwort_Status, 0);
    EXPECT_EQ(gesendet(9).size(), 9u);
    sim->clear();
    n_mal("01 01", 101);
    // The eleventh: the resume frame, then the error path with code 1
    // resends the last frame sent, which is that resume frame.
    EXPECT_EQ(gesendet(2), hexList({"21 81 A0", "21 81 A0"}));
    EXPECT_EQ(L().Antwort_Status, 1);
    EXPECT_EQ(LE().Lenz_Runden, 0);
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral("Fehler zwischen Interface und PC Wert= 0"));
    // 01 04 resets every count.
    n_mal("01 04", 1);
    EXPECT_EQ(LE().Lenz_Zeitfehlerzaehler, 0);
    EXPECT_EQ(LE().Lenz_Sendezaehler, 0);
    EXPECT_EQ(LE().LI_Zeitfehler, 0);
}

TEST_F(Resends, AfterManyTimeOutsAFailedCheckShowsItsCodeWithTheCount)
{
    lenzStation(8, 3);
    n_mal("01 01", 6);
    ankommen(hexBytes("01 01 07"));
    Lenz_Input();
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral("Parity-Fehler Wert= 0"));
    EXPECT_TRUE(gesendet().empty());
}

struct ZustandFall {
    const char* name;
    std::vector<int> puffer;   // the command buffer before the frame
    const char* frame;
    QString meldung;           // run-message caption afterwards ("" = unchanged empty)
    bool meldungAlarm;
    QString hinweis;
    int16_t status1, status2, status8;
    int16_t ausFlag;           // Betriebs_Flags(1)
    bool le5, le4, le3;        // information window labels
    // Frames sent before (each owes its answer; the command buffer holds the
    // last), and a frame received after them.
    std::vector<std::vector<int>> gesendet = {};
    const char* davor = nullptr;
};

class StationStates : public XpressNetTest, public ::testing::WithParamInterface<ZustandFall> {};

TEST_P(StationStates, ShowAndFlagTheState)
{
    const ZustandFall& f = GetParam();
    lenzStation(8, 3);
    frmLenzInf().show();
    for (const std::vector<int>& r : f.gesendet) {
        for (int k = 0; k <= 10; ++k)
            G().Lenz_Buf(k) = 0;
        for (size_t k = 0; k < r.size(); ++k)
            G().Lenz_Buf(int(k)) = static_cast<int16_t>(r[k]);
        Lenz_Out();
    }
    if (f.davor)
        empfangen(f.davor);
    int i = 0;
    for (int b : f.puffer)
        G().Lenz_Buf(i++) = static_cast<int16_t>(b);
    L().Antwort_Status = -1;
    empfangen(f.frame);
    const FrmKVL& k = frmKVL();
    EXPECT_EQ(k.slbAblaufMeldung.caption(), f.meldung);
    if (!f.meldung.isEmpty()) {
        EXPECT_EQ(k.slbAblaufMeldung.foreColor() == alarm(), f.meldungAlarm);
    }
    EXPECT_EQ(k.lblHinweis.caption(), f.hinweis);
    auto& g = G();
    EXPECT_EQ(g.Lenz_Status(1), f.status1);
    EXPECT_EQ(g.Lenz_Status(2), f.status2);
    EXPECT_EQ(g.Lenz_Status(8), f.status8);
    EXPECT_EQ(g.Betriebs_Flags[1], f.ausFlag);
    const FrmLenzInf& inf = frmLenzInf();
    EXPECT_EQ(inf.lblLe5.visible(), f.le5);
    EXPECT_EQ(inf.lblLe4.visible(), f.le4);
    EXPECT_EQ(inf.lblLe3.visible(), f.le3);
}

const QString kurzschlussOderNotaus =
    QStringLiteral("KURZSCHLUSS ODER  N O T A U S! Weiter nur mit GO-Knopf oder F4-Taste!");
const QString nothaltText = QStringLiteral("NOTHALT! Alle Loks gestoppt, weiter mit COM-Icon!");

INSTANTIATE_TEST_SUITE_P(
    Frames, StationStates,
    ::testing::Values(
        // A track-off report is told by the command it answers, not by the
        // frame built last.
        // The hint keeps the word, where a schedule's run line does not
        // write.
        ZustandFall{"PowerOffAnsweringTheResume", {}, "61 00", QStringLiteral("noch KURZSCHLUSS ?"), true,
                    QStringLiteral("noch KURZSCHLUSS ?"), 0, 0, 0, -1, false, false, false, {{0x21, 0x81}}},
        ZustandFall{"PowerOffAnsweringTheResumeWithALaterFrameSent", {}, "61 00",
                    QStringLiteral("noch KURZSCHLUSS ?"), true, QStringLiteral("noch KURZSCHLUSS ?"), 0, 0, 0, -1,
                    false, false, false, {{0x21, 0x81}, {0x52, 0x02, 0x89}}},
        // The station's own off: the track stays off until a report or a
        // GO says otherwise.
        ZustandFall{"PowerOffAfterTheResumeWasAccepted", {}, "61 00", kurzschlussOderNotaus, true,
                    QStringLiteral("KURZSCHLUSS ?"), -1, 0, 0, -1, true, false, false, {{0x21, 0x81}}, "01 04"},
        ZustandFall{"PowerOffWithTheResumeOnlyBuilt", {0x21, 0x81}, "61 00", kurzschlussOderNotaus, true,
                    QStringLiteral("KURZSCHLUSS ?"), -1, 0, 0, -1, true, false, false},
        ZustandFall{"PowerOffAnsweringOwnPowerOff", {}, "61 00", {}, false, {}, -1, 0, 0, 0, true, false, false,
                    {{0x21, 0x80}}},
        ZustandFall{"PowerOffAnsweringOwnPowerOffWithALaterFrameSent", {}, "61 00", {}, false, {}, -1, 0, 0, 0,
                    true, false, false, {{0x21, 0x80}, {0x52, 0x02, 0x89}}},
        ZustandFall{"PowerOffAfterOwnPowerOffWasAccepted", {}, "61 00", kurzschlussOderNotaus, true,
                    QStringLiteral("KURZSCHLUSS ?"), -1, 0, 0, -1, true, false, false, {{0x21, 0x80}}, "01 04"},
        ZustandFall{"PowerOffOtherwise", {0x52, 0x02, 0x89}, "61 00", kurzschlussOderNotaus, true,
                    QStringLiteral("KURZSCHLUSS ?"), -1, 0, 0, -1, true, false, false},
        ZustandFall{"EmergencyStop", {}, "81 00", nothaltText, true, QStringLiteral("NOTHALT"), 0, -1, 0, 0, false,
                    true, false},
        ZustandFall{"ServiceMode", {}, "61 02", QStringLiteral("Programmiermodus"), false, {}, 0, 0, -1, 0, false,
                    false, true},
        ZustandFall{"StationOn", {}, "61 FF", QStringLiteral("Zentrale eingeschaltet?"), true, {}, 0, 0, 0, 0, false,
                    false, false},
        ZustandFall{"UnknownState", {}, "61 07", QStringLiteral("Unbekannter Befehl (97):  7"), true, {}, 0, 0, 0, 0,
                    false, false, false},
        ZustandFall{"Ignored", {}, "61 82", {}, false, {}, 0, 0, 0, 0, false, false, false}),
    [](const ::testing::TestParamInfo<ZustandFall>& i) { return std::string(i.param.name); });

// The track's state follows the last power report read, or thrown away
// unread; which frame a report answers chooses only the words.
struct StromFall {
    const char* name;
    std::vector<std::vector<int>> gesendet;  // frames sent, each owing its answer
    float spaeter;                           // seconds from the first frame sent to the others
    const char* empfangen;                   // frames (check bytes added) that arrive together
    int16_t ausFlag;                         // Betriebs_Flags(1) afterwards
    QString hinweis;                         // the hint afterwards (it showed "vorher")
    QString meldung;                         // the run line afterwards
};

class PowerReportOrder : public XpressNetTest, public ::testing::WithParamInterface<StromFall> {};

TEST_P(PowerReportOrder, DecidesTheTrackState)
{
    const StromFall& f = GetParam();
    lenzStation(8, 3);
    vb::ScopedManualClock uhr;
    for (size_t i = 0; i < f.gesendet.size(); ++i) {
        if (i == 1)
            uhr->advance(f.spaeter);
        puffer({0, 0, 0, 0});
        int k = 0;
        for (int b : f.gesendet[i])
            G().Lenz_Buf(k++) = static_cast<int16_t>(b);
        Lenz_Out();
    }
    frmKVL().lblHinweis.setCaption(QStringLiteral("vorher"));
    QByteArray bytes;
    for (const QString& r : QString::fromLatin1(f.empfangen).split(u'|'))
        bytes += rahmen(r.trimmed().toLatin1().constData());
    allesLesen(bytes);
    EXPECT_EQ(G().Betriebs_Flags[1], f.ausFlag);
    EXPECT_EQ(frmKVL().lblHinweis.caption(), f.hinweis);
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), f.meldung);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PowerReportOrder,
    ::testing::Values(
        // The resume refused, the track on right after: the refusal empties
        // the input, and the report it threw away still counts.
        StromFall{"ResumeRefusedThenOnTogether", {{0x21, 0x81}}, 0.0f, "61 00 | 61 01", 0,
                  QStringLiteral("COM7 und LI100F aktiv !"), QString()},
        StromFall{"ResumeRefusedThenOn", {{0x21, 0x81}}, 0.0f, "61 00 | 01 04 | 61 01", 0,
                  QStringLiteral("COM7 und LI100F aktiv !"), QString()},
        // An off's answer owed past the second an answer is waited for,
        // read after a GO: taken for the off's (the run line keeps the
        // off's words), but the station's last report says the track is
        // off, and so does the hint.
        StromFall{"OffAnsweredLateAfterGo", {{0x21, 0x80}, {0x21, 0x81}}, 2.0f, "61 00", -1,
                  QStringLiteral("noch KURZSCHLUSS ?"), QString()},
        // The same, then the GO accepted: the track is on.
        StromFall{"OffAnsweredLateAfterGoThenGoAccepted", {{0x21, 0x80}, {0x21, 0x81}}, 2.0f, "61 00 | 01 04", 0, QString(),
                  QString()},
        // After the off's answer the GO's refusal is the GO's.
        StromFall{"OffAnsweredLateThenGoRefused", {{0x21, 0x80}, {0x21, 0x81}}, 2.0f, "61 00 | 61 00", -1,
                  QStringLiteral("noch KURZSCHLUSS ?"), QStringLiteral("noch KURZSCHLUSS ?")},
        // The GO's report sent before the program's off: the off stands.
        StromFall{"ResumeReportBeforeTheLatestOff", {{0x21, 0x81}, {0x21, 0x80}}, 0.0f, "61 01", 0,
                  QStringLiteral("vorher"), QString()},
        // The station's own off, then its on.
        StromFall{"StationsOwnOffThenOn", {}, 0.0f, "61 00 | 61 01", 0, QStringLiteral("COM7 und LI100F aktiv !"),
                  QString()}),
    [](const ::testing::TestParamInfo<StromFall>& i) { return std::string(i.param.name); });

TEST_F(XpressNetTest, NormalOperationClearsTheFlagsAndNamesTheInterface)
{
    lenzStation(8, 3);
    frmLenzInf().show();
    empfangen("81 00");
    empfangen("61 02");
    frmKVL().lblHinweis.setCaption(QString());
    frmKVL().slbLokBez.setCaption(QStringLiteral("x"));
    empfangen("61 01");
    auto& g = G();
    EXPECT_EQ(g.Lenz_Status(1), 0);
    EXPECT_EQ(g.Lenz_Status(2), 0);
    EXPECT_EQ(g.Lenz_Status(8), 0);
    EXPECT_FALSE(frmLenzInf().lblLe4.visible());
    EXPECT_FALSE(frmLenzInf().lblLe3.visible());
    EXPECT_EQ(frmKVL().lblHinweis.caption(), QStringLiteral("COM7 und LI100F aktiv !"));
    EXPECT_EQ(frmKVL().slbLokBez.caption(), QString());
    EXPECT_EQ(frmKVL().slbLokBez.foreColor(), normal());
    EXPECT_EQ(g.CV_Lesemodus, 0);
    EXPECT_EQ(L().Lenz_Bereit, -1);
    EXPECT_EQ(LE().Lenz_StoerMeldung, -1);
}

TEST_F(XpressNetTest, NormalOperationUnderTheHaltRunsGoOnlyWhileTheHaltButtonIsEnabled)
{
    lenzStation(8, 3);
    int go = 0;
    frmKVL().picFrei.onClick([&] { ++go; });
    for (bool halt : {true, false}) {
        frmKVL().lblHinweis.setCaption(QStringLiteral(" NOTHALT "));
        frmKVL().picNothalt.setEnabled(halt);
        empfangen("61 01");
        EXPECT_EQ(go, 1);
        EXPECT_EQ(frmKVL().lblHinweis.caption(), QStringLiteral(" NOTHALT "));
    }
}

TEST_F(XpressNetTest, ServiceModeKeepsTheTimersStoppedUntilNormalOperation)
{
    lenzStation(8, 3);
    FrmKVL& f = frmKVL();
    empfangen("61 02");
    EXPECT_EQ(L().Antwort_Status, 5);
    EXPECT_FALSE(f.picNotaus.enabled());
    empfangen("61 82");
    EXPECT_FALSE(f.trmTimer1.enabled());
    EXPECT_FALSE(f.trmRMZeit.enabled());
    empfangen("61 01");
    EXPECT_TRUE(f.trmTimer1.enabled());
    EXPECT_TRUE(f.trmRMZeit.enabled());
}

TEST_F(XpressNetTest, SilentStationIsReportedOnceAndNotInServiceMode)
{
    lenzStation(8, 3);
    vb::Control& m = frmKVL().slbAblaufMeldung;
    empfangen("01 04");
    empfangen("01 05");
    EXPECT_EQ(m.caption(), QStringLiteral("LENZ-Zentrale antwortet nicht!"));
    m.setCaption(QString());
    m.setForeColor(normal());
    empfangen("01 05");
    EXPECT_EQ(m.caption(), QString());
    empfangen("01 04");
    G().CV_Lesemodus = -1;
    empfangen("01 05");
    EXPECT_EQ(m.caption(), QString());
}

TEST_F(XpressNetTest, DoubleHeaderRefusalsTellTheDoubleTractionWindow)
{
    lenzStation(8, 3);
    FrmDTrakt& w = frmDTrakt();
    const struct {
        const char* frame;
        bool option;
        QString text;
        bool ok;
    } faelle[] = {
        {"61 83", true, QString(), true},
        {"61 83", false, QStringLiteral("Doppeltraktion: kein Fahrbefehl!"), false},
        {"61 84", false, QStringLiteral("Doppeltraktion besetzt!"), false},
        {"61 85", false, QStringLiteral("Lok bereits in einer Doppeltraktion!"), false},
        {"61 86", false, QStringLiteral("Lok fährt noch (über Handregler?)"), false},
    };
    for (const auto& f : faelle) {
        w.optDTr[1].setChecked(f.option);
        w.lblDText.setCaption(QStringLiteral("alt"));
        w.sevDTrOK.setEnabled(true);
        empfangen(f.frame);
        EXPECT_EQ(w.lblDText.caption(), f.text) << f.frame;
        EXPECT_EQ(w.sevDTrOK.enabled(), f.ok) << f.frame;
    }
}

} // namespace
} // namespace kvl::testing
