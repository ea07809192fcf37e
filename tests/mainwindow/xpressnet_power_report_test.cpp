// Over XpressNet the screen says whether the track is on, whatever order the
// station's power reports come in around a GO, and a speed key that sends
// nothing says why. The station simulated on a pseudo-terminal, the real
// main window view, the keys through the controls' KeyDown; loco 3 on the
// throttle.

#include "emergency_off_fixture.h"

#include "kvl2001/forms/frm_ende.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/services/service_hooks.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"

#include <string>

namespace kvl::test {

namespace {

using namespace notaus;

const QByteArray kGo("\x21\x81", 2);
const QByteArray kAus("\x21\x80", 2);

// A speed frame of loco 3 (XpressNet 3: E4 <steps> 00 03 ...).
bool lokRahmen(const QString& frame)
{
    return frame.startsWith(QStringLiteral("E4 ")) && frame.mid(6, 5) == QStringLiteral("00 03");
}

const QString kurzschlussOderNotaus =
    QStringLiteral("KURZSCHLUSS ODER  N O T A U S! Weiter nur mit GO-Knopf oder F4-Taste!");

class PowerReports : public NotausLauf {
protected:
    void SetUp() override
    {
        NotausLauf::SetUp();
        stationAufbauen(xpressNet);
    }

    // Everything the station sent has reached the program and was read (or
    // thrown away) there, and the interface start a GO made has ended.
    void allesGelesen()
    {
        ASSERT_TRUE(sim::waitUntil(
            [&] {
                return !station->answersPending() && pty.slaveWaiting() == 0 && frmKVL().trfCom.inBufferCount() == 0
                    && !L().Start_Laeuft;
            },
            5000))
            << "the program did not read what the station sent";
    }

    // The Up key, then a status request sent by the test as a marker: true
    // when a speed frame of loco 3 went out before the marker.
    bool hochFaehrt()
    {
        const size_t vor = frames().size();
        G().AktLokNr = 3;
        taste(kUp);
        G().Lenz_Buf(0) = 0x21;
        G().Lenz_Buf(1) = 0x24;
        Lenz_Out();
        EXPECT_TRUE(kommt(QStringLiteral("21 24 05"), vor)) << "the marker did not come: " << text(frames());
        const std::vector<QString> alle = frames();
        const std::ptrdiff_t marke = erster(alle, QStringLiteral("21 24 05"), vor);
        return marke >= 0 && std::any_of(alle.begin() + std::ptrdiff_t(vor), alle.begin() + marke, lokRahmen);
    }

    static std::string bild()
    {
        const FrmKVL& f = frmKVL();
        return "run line \"" + f.slbAblaufMeldung.caption().toStdString() + "\", hint \"" +
               f.lblHinweis.caption().toStdString() + "\", power-off flag " + std::to_string(G().Betriebs_Flags[1]);
    }
};

// The station answers the GO: what it reports last decides.
struct GoFall {
    const char* name;
    void (*skript)(sim::StationSim&);
    bool gleisAn;          // the track on after GO: the next speed key drives
    const char* meldung;   // the run line after GO (nullptr: no word of an off)
    const char* hinweis;   // the hint after GO and after the refused key
};

void PrintTo(const GoFall& f, std::ostream* os) { *os << f.name; }

// (a) The resume refused (the short circuit holds), the track on right
// after: both reports read together (the refusal empties the input).
void abgelehntDannAn(sim::StationSim& s)
{
    s.scriptAnswer(0x21, 1, {0x61, 0x00});
    s.sendXpressNetAfter({0x61, 0x01}, kGo);
}
// (a) The same, the track on only after the start's version request.
void abgelehntSpaeterAn(sim::StationSim& s)
{
    s.scriptAnswer(0x21, 1, {0x61, 0x00});
    s.sendXpressNetAfter({0x61, 0x01}, QByteArray("\x21\x21", 2));
}
// (d) The resume accepted, and the track shorts as it comes on.
void angenommenDannAus(sim::StationSim& s) { s.sendXpressNetAfter({0x61, 0x00}, kGo); }

class PowerReportsAroundGo : public PowerReports, public ::testing::WithParamInterface<GoFall> {};

} // namespace

TEST_P(PowerReportsAroundGo, ShowTheTrackAsLastReportedAndTheSpeedKeyFollows)
{
    const GoFall& fall = GetParam();
    FrmKVL& f = frmKVL();
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    fall.skript(*station);
    const size_t vorGo = frames().size();
    taste(kF4);
    ASSERT_GE(erster(frames(), go(), vorGo), 0) << "no GO: " << text(frames());
    allesGelesen();
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(G().Betriebs_Flags[1], fall.gleisAn ? 0 : -1) << bild();
    if (fall.meldung) {
        EXPECT_EQ(f.slbAblaufMeldung.caption(), QString::fromUtf8(fall.meldung)) << bild();
    } else {
        EXPECT_FALSE(f.slbAblaufMeldung.caption().contains(QStringLiteral("KURZSCHLUSS"))) << bild();
        EXPECT_FALSE(f.lblHinweis.caption().contains(QStringLiteral("KURZSCHLUSS"))) << bild();
    }
    if (fall.hinweis) {
        EXPECT_EQ(f.lblHinweis.caption(), QString::fromUtf8(fall.hinweis)) << bild();
    }

    EXPECT_EQ(hochFaehrt(), fall.gleisAn) << bild() << ": " << text(frames());
    if (fall.hinweis) {
        EXPECT_EQ(f.lblHinweis.caption(), QString::fromUtf8(fall.hinweis)) << "after the key: " << bild();
        EXPECT_EQ(f.lblHinweis.foreColor(), static_cast<uint32_t>(G().Farb_Tab(0, 4)));
    }
    if (fall.gleisAn)
        return;
    // A second GO, answered: the track is on and the key drives.
    taste(kF4);
    allesGelesen();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(G().Betriebs_Flags[1], 0) << bild();
    EXPECT_TRUE(hochFaehrt()) << bild() << ": " << text(frames());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PowerReportsAroundGo,
    ::testing::Values(GoFall{"RefusedThenOnTogether", abgelehntDannAn, true, nullptr, nullptr},
                      GoFall{"RefusedThenOnAfterTheVersionRequest", abgelehntSpaeterAn, true, nullptr, nullptr},
                      GoFall{"AcceptedThenTheStationsOwnOff", angenommenDannAus, false,
                             "KURZSCHLUSS ODER  N O T A U S! Weiter nur mit GO-Knopf oder F4-Taste!", "KURZSCHLUSS ?"}),
    [](const auto& info) { return std::string(info.param.name); });

// (b) The answers to the F9's two offs come after the stop's GO, which was
// typed once they were owed longer than the second an answer is waited
// for: they answer the offs, not the GO, and the track is on.
TEST_F(PowerReports, LateAnswersToTheOffsAreNotTakenForTheGos)
{
    FrmKVL& f = frmKVL();
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    station->scriptAnswerUntil(0x21, 1, {0x61, 0x00}, kGo);
    station->scriptAnswerUntil(0x21, 2, {0x61, 0x00}, kGo);
    bool imFenster = false;
    port.answerModal(QStringLiteral("frmNotaus"), [&] {
        imFenster = true;
        EXPECT_TRUE(sim::waitUntil(
            [] {
                const auto& offen = L().Lenz_Offen;
                return offen.size() >= 2 && Zeit_Vergangen(offen.front().Gesendet) > 1.1f;
            },
            5000))
            << "the offs did not owe their answers for a second";
        fensterTaste(kF4);
    });
    const size_t vorAus = frames().size();
    taste(kF9);
    ASSERT_TRUE(imFenster) << "no stop's window";
    ASSERT_GE(erster(frames(), go(), vorAus), 0) << "no GO: " << text(frames());
    allesGelesen();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(frmNotaus().visible());
    EXPECT_EQ(G().Betriebs_Flags[1], 0) << bild();
    EXPECT_FALSE(f.slbAblaufMeldung.caption().contains(QStringLiteral("KURZSCHLUSS"))) << bild();
    EXPECT_FALSE(f.lblHinweis.caption().contains(QStringLiteral("KURZSCHLUSS"))) << bild();
    EXPECT_TRUE(hochFaehrt()) << bild() << ": " << text(frames());
}

// (c) A GO the station does not answer at all: the words for a station that
// does not answer, and the speed key says so instead of sending nothing
// silently; once the station answers a GO again the key drives.
TEST_F(PowerReports, GoWithoutAnswerSaysTheStationDoesNotAnswer)
{
    FrmKVL& f = frmKVL();
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    const QString stumm = Txt().LENZ_Zentrale_antwortet_nicht + QStringLiteral("!");
    station->setXpressNetVersion(0);
    const size_t vorGo = frames().size();
    taste(kF4);
    ASSERT_GE(erster(frames(), go(), vorGo), 0) << "no GO: " << text(frames());
    EXPECT_EQ(f.slbAblaufMeldung.caption(), stumm) << bild();
    EXPECT_EQ(f.slbAblaufMeldung.foreColor(), static_cast<uint32_t>(G().Farb_Tab(0, 4)));
    EXPECT_NE(G().Betriebs_Flags[0], -1) << "the start counts as done";

    EXPECT_FALSE(hochFaehrt()) << bild() << ": " << text(frames());
    EXPECT_EQ(f.lblHinweis.caption(), stumm) << "after the key: " << bild();

    station->setXpressNetVersion(3);
    taste(kF4);
    allesGelesen();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(G().Betriebs_Flags[0], -1) << bild();
    EXPECT_TRUE(hochFaehrt()) << bild() << ": " << text(frames());
}

// The answer to a GO that comes only after the user's F9 (the station
// answers in order, so before the offs' answers): the station is off again
// by then, and the stop and its words stand.
TEST_F(PowerReports, LateResumeReportAfterTheOffLeavesTheStopStanding)
{
    FrmKVL& f = frmKVL();
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    station->scriptAnswerUntil(0x21, 1, {0x61, 0x01}, kAus);
    taste(kF4);
    bool imFenster = false;
    QString hinweis;
    port.answerModal(QStringLiteral("frmNotaus"), [&] {
        imFenster = true;
        // The offs' answers come behind the GO's: once they are read, so is
        // the GO's.
        EXPECT_TRUE(sim::waitUntil(
            [&] {
                const std::vector<QString> alle = frames();
                return std::count(alle.begin(), alle.end(), aus()) >= 2 && !station->answersPending() &&
                       pty.slaveWaiting() == 0 && f.trfCom.inBufferCount() == 0 && L().Lenz_Offen.empty();
            },
            5000))
            << "the offs' answers were not read: " << text(frames());
        hinweis = f.lblHinweis.caption();
        EXPECT_TRUE(frmNotaus().visible());
        EXPECT_FALSE(f.enabled()) << "the stop no longer holds the main window";
        fensterTaste(kF4);
    });
    taste(kF9);
    ASSERT_TRUE(imFenster) << "no stop's window";
    EXPECT_EQ(hinweis, Txt().NOTAUS) << "the hint while the stop's window stood";
}

namespace {

class WhatTheProgramActsOn;

// What the program shows and acts on after a scenario: the station's last
// power report decides, and the next speed key either drives or says why
// in the hint, its step moving only with a frame sent.
struct Zustandsfall {
    const char* name;
    // Brings the run into the state.
    void (*vorgang)(WhatTheProgramActsOn&);
    int betriebsFlag;        // Betriebs_Flags(1) after it
    const char* meldung;     // the run line (nullptr: not looked at)
    const char* hinweis;     // the hint before the key (nullptr: where the key drives, the link "aktiv")
    bool faehrt;             // the key sends loco 3's speed frame
    const char* nachTaste;   // the hint after the key (nullptr: not looked at)
    bool portOffen = true;   // over a closed port no frame can be looked for
};

void PrintTo(const Zustandsfall& f, std::ostream* os) { *os << f.name; }

// The scenarios drive the run through the fixture's helpers.
class WhatTheProgramActsOn : public PowerReports, public ::testing::WithParamInterface<Zustandsfall> {
public:
    using PowerReports::allesGelesen;
    using PowerReports::frames;
    using PowerReports::go;
    using PowerReports::aus;
    using PowerReports::kommt;
    using PowerReports::menue;
    using PowerReports::port;
    using PowerReports::station;
    using PowerReports::taste;
    using PowerReports::fensterTaste;
};

using Fall = WhatTheProgramActsOn;

// (a) The F9's two offs unanswered, the stop's GO answered 61 00.
void offsStummGoAus(Fall& f)
{
    f.station->scriptAnswer(0x21, 1, {});
    f.station->scriptAnswer(0x21, 2, {});
    f.station->scriptAnswer(0x21, 3, {0x61, 0x00});
    bool imFenster = false;
    f.port.answerModal(QStringLiteral("frmNotaus"), [&] {
        imFenster = true;
        EXPECT_TRUE(f.kommt(f.aus(), 0));
        Fall::fensterTaste(kF4);
    });
    Fall::taste(kF9);
    EXPECT_TRUE(imFenster) << "no stop's window";
    f.allesGelesen();
}

// (b) GO answered, the version request then not: the version is unknown.
void versionUnbeantwortet(Fall& f)
{
    L().Lenz_Version = 0;
    f.station->scriptAnswer(0x21, 2, {});
    Fall::taste(kF4);
    EXPECT_TRUE(f.kommt(QStringLiteral("21 21 00"), 0)) << "no version request: " << text(f.frames());
    f.allesGelesen();
}

// (d) GO answered 61 00, the track on right after.
void goAusDannAn(Fall& f)
{
    f.station->scriptAnswer(0x21, 1, {0x61, 0x00});
    f.station->sendXpressNetAfter({0x61, 0x01}, kGo);
    Fall::taste(kF4);
    f.allesGelesen();
}

// (e) The end's off, its dialog cancelled: the port closed.
void endeAbgebrochen(Fall& f)
{
    mainWindowHooks().Checkpoint_Schreiben = [] {};
    diensteHooks().Prozess_Beenden = [] {};
    G().Daten_Geaendert = 0;
    f.port.answerModal(QStringLiteral("frmEnde"), [] { frmEnde().sevEnde[3].click(); });
    f.menue("DatMen_9");
    EXPECT_FALSE(frmKVL().trfCom.portOpen());
}

// (f) A version answer nobody asked for, among the bytes the station's own
// off throws away; the track comes on again after it.
void versionUngefragtVerworfen(Fall& f)
{
    L().Lenz_Version = -1;
    f.station->sendXpressNet({0x61, 0x00});
    f.station->sendXpressNet({0x63, 0x21, 0x36, 0x00});
    f.allesGelesen();
    f.station->sendXpressNet({0x61, 0x01});
    EXPECT_TRUE(sim::waitUntil([] { return G().Betriebs_Flags[1] == 0; }, 3000));
    f.allesGelesen();
}

// An off sent between the version request and its answer (F9 right after
// it): the answer still tells the version, and after the stop's GO the key
// drives.
void ausZwischenVersionUndAntwort(Fall& f)
{
    L().Lenz_Version = 0;
    f.station->scriptAnswerUntil(0x21, 2, {0x63, 0x21, 0x36, 0x00}, QByteArray("\x21\x80", 2));
    bool imFenster = false;
    f.port.answerModal(QStringLiteral("frmNotaus"), [&] {
        imFenster = true;
        EXPECT_TRUE(sim::waitUntil([] { return L().Lenz_Version == 3; }, 3000)) << "the version was not read";
        Fall::fensterTaste(kF4);
    });
    // GO, then F9 as soon as its version request has gone out.
    Fall::taste(kF4);
    EXPECT_TRUE(f.kommt(QStringLiteral("21 21 00"), 0)) << "no version request: " << text(f.frames());
    Fall::taste(kF9);
    EXPECT_TRUE(imFenster) << "no stop's window";
    f.allesGelesen();
}

const char* const nochKurzschluss = "noch KURZSCHLUSS ?";
const char* const weiterMitGo = "Weiter nur mit GO-Knopf oder F4-Taste!";

} // namespace

TEST_P(WhatTheProgramActsOn, FollowsTheLastPowerReportAndTheSpeedKeySaysWhy)
{
    const Zustandsfall& fall = GetParam();
    FrmKVL& f = frmKVL();
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    allesGelesen();
    ASSERT_FALSE(HasFatalFailure());
    station->clear();
    fall.vorgang(*this);
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(G().Betriebs_Flags[1], fall.betriebsFlag) << bild();
    if (fall.meldung) {
        EXPECT_EQ(f.slbAblaufMeldung.caption(), QString::fromUtf8(fall.meldung)) << bild();
    }
    if (fall.hinweis) {
        EXPECT_EQ(f.lblHinweis.caption(), QString::fromUtf8(fall.hinweis)) << bild();
    } else if (fall.faehrt) {
        // The track on: the hint says the link is active.
        EXPECT_TRUE(f.lblHinweis.caption().contains(Txt().aktiv, Qt::CaseInsensitive)) << bild();
    }

    const int16_t stufe = G().Lok_Tab(3).Fahrstufe;
    if (fall.portOffen) {
        EXPECT_EQ(hochFaehrt(), fall.faehrt) << bild() << ": " << text(frames());
    } else {
        G().AktLokNr = 3;
        taste(kUp);
    }
    EXPECT_EQ(G().Lok_Tab(3).Fahrstufe, fall.faehrt ? stufe + 1 : stufe) << "the throttle's step";
    EXPECT_FALSE(f.slbAblaufMeldung.caption().startsWith(QStringLiteral("Fehler 24"))) << bild();
    if (fall.nachTaste) {
        EXPECT_EQ(f.lblHinweis.caption(), QString::fromUtf8(fall.nachTaste)) << "after the key: " << bild();
        EXPECT_EQ(f.lblHinweis.foreColor(), static_cast<uint32_t>(G().Farb_Tab(0, 4)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WhatTheProgramActsOn,
    ::testing::Values(
        Zustandsfall{"a_OffsUnansweredGoAnsweredOff", offsStummGoAus, -1, nullptr, nochKurzschluss, false,
                     nochKurzschluss},
        Zustandsfall{"b_VersionRequestUnanswered", versionUnbeantwortet, 0, nullptr, nullptr, false,
                     "ermitteln Version!"},
        Zustandsfall{"d_GoAnsweredOffThenOn", goAusDannAn, 0, nullptr, nullptr, true, nullptr},
        Zustandsfall{"e_EndCancelled", endeAbgebrochen, 0, nullptr, "NOTAUS", false, weiterMitGo, false},
        Zustandsfall{"f_UnaskedVersionThrownAway", versionUngefragtVerworfen, 0, nullptr, nullptr, false,
                     "ermitteln Version!"},
        // The stop's end clears the hint.
        Zustandsfall{"OffBetweenVersionRequestAndAnswer", ausZwischenVersionUndAntwort, 0, nullptr, "", true,
                     nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace kvl::test
