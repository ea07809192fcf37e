// The emergency off while a schedule runs, on an XpressNet station simulated
// on a pseudo-terminal with the real main window view: the schedule drives
// loco 3 up and down in a loop, started by its preset key F11 or by the
// schedule button. F9 during its run puts the off on the line and opens the
// emergency-stop window at once; the window's wait holds the schedule, so
// nothing of it goes out until the user's GO; F4 there sends GO and the
// schedule goes on driving the loco.

#include "emergency_off_fixture.h"

#include "kvl2001/forms/frm_fpl.h"
#include "kvl2001/forms/frm_fpl_st.h"
#include "kvl2001/texts/texts.h"

#include "tests/windows/halte_punkt.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <memory>
#include <string>

namespace kvl::test {

namespace {

using namespace notaus;

constexpr int16_t kF11 = 122;

// A speed frame of loco 3 (XpressNet 3: E4 <steps> 00 03 ...).
bool lokRahmen(const QString& frame) { return frame.startsWith(QStringLiteral("E4 ")) && frame.mid(6, 5) == QStringLiteral("00 03"); }

std::ptrdiff_t ersterLokRahmen(const std::vector<QString>& frames, size_t ab)
{
    for (size_t i = ab; i < frames.size(); ++i)
        if (lokRahmen(frames[i]))
            return std::ptrdiff_t(i);
    return -1;
}

enum class Start { F11, Knopf };

struct Weg {
    const char* name;
    Start start;
};

// A run with the schedule in slot 1 of F11, on the XpressNet station.
class FahrplanLauf : public NotausLauf {
protected:
    void SetUp() override
    {
        NotausLauf::SetUp();
        auto& g = G();
        fahrplan = dir.filePath(QStringLiteral("FAHRT.SFP"));
        QFile f(fahrplan);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("! A\r\nL, 3, S, 10\r\nZ, 3\r\nL, 3, S, 0\r\nZ, 3\r\nG, A\r\n");
        f.close();
        g.Fpl_Betrieb = 1;
        g.Fpl_F11 = fahrplan;
        stationAufbauen(xpressNet);
    }

    QString fahrplan;
};

class EmergencyOffDuringASchedule : public FahrplanLauf, public ::testing::WithParamInterface<Weg> {};

} // namespace

TEST_P(EmergencyOffDuringASchedule, OpensTheStopsWindowAtOnceWhichHoldsTheScheduleUntilGo)
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(f.picFpl.visible()) << "no schedule operation";

    const bool perTaste = GetParam().start == Start::F11;
    if (!perTaste) {
        // Opened into slot 1 through the menu, to be started by the button.
        port.answerFileOpen(fahrplan);
        port.answerModal(QStringLiteral("frmFpl"), [] { frmFpl().sevFOK.click(); });
        menue("EinlMen_2");
        ASSERT_EQ(g.Fpl_Tab(1).Status, FplStatus_Geladen);
    }
    // The start dialog: slot 1 started, then continued.
    port.answerModal(QStringLiteral("frmFPL_St"), [] {
        frmFPL_St().sevStart.click();
        frmFPL_St().sevForts.click();
    });

    // What the user does while the schedule runs, step by step.
    enum class Schritt { LokFaehrt, Notaus, NachGo, Fertig } schritt = Schritt::LokFaehrt;
    size_t ausAb = 0;          // the frames before F9
    size_t goAb = 0;           // the frames before the window's F4
    bool fensterImLauf = false;
    std::vector<QString> imFenster;  // from F9 to the window's F4
    QTimer nutzer;
    nutzer.setInterval(10);
    int nachAus = 0;
    int nachGo = 0;
    QObject::connect(&nutzer, &QTimer::timeout, [&] {
        const std::vector<QString> alle = frames();
        switch (schritt) {
        case Schritt::LokFaehrt:
            if (ersterLokRahmen(alle, 0) < 0)
                return;
            schritt = Schritt::Notaus;
            ausAb = alle.size();
            taste(kF9);
            // Without the window the schedule would run on: it ends here
            // once it has shown that.
            if (schritt == Schritt::Notaus)
                nutzer.setInterval(100);
            return;
        case Schritt::Notaus:
            if (++nachAus > 30) {
                schritt = Schritt::Fertig;
                g.Fpl_Aktiv = 0;
                nutzer.stop();
            }
            return;
        case Schritt::NachGo:
            // The schedule drives every 3 s: a run that sends nothing for
            // 30 s after GO fails here instead of waiting for ever.
            if (ersterLokRahmen(alle, goAb) < 0 && ++nachGo <= 3000)
                return;
            EXPECT_LE(nachGo, 3000) << "the schedule sent nothing after GO; the stop's window "
                                    << (frmNotaus().visible() ? "stands" : "closed") << ", Fpl_Aktiv "
                                    << g.Fpl_Aktiv << ": " << text(alle);
            schritt = Schritt::Fertig;
            g.Fpl_Aktiv = 0;
            nutzer.stop();
            return;
        case Schritt::Fertig: return;
        }
    });
    port.answerModal(QStringLiteral("frmNotaus"), [&] {
        fensterImLauf = g.Fpl_Aktiv == -1 && schritt == Schritt::Notaus;
        EXPECT_EQ(f.lblHinweis.caption(), Txt().NOTAUS);
        // Three of the schedule's delays: it would have driven meanwhile.
        sim::runEventsFor(1000);
        const std::vector<QString> alle = frames();
        imFenster.assign(alle.begin() + std::ptrdiff_t(std::min(ausAb, alle.size())), alle.end());
        goAb = alle.size();
        if (schritt == Schritt::Notaus) {
            schritt = Schritt::NachGo;
            nutzer.setInterval(10);
        }
        fensterTaste(kF4);
    });
    nutzer.start();

    if (perTaste)
        taste(kF11);
    else
        f.picFpl.click();
    nutzer.stop();

    EXPECT_EQ(port.unmet(), QString());
    EXPECT_TRUE(fensterImLauf) << "the emergency-stop window did not open while the schedule ran: " << text(frames());
    const std::ptrdiff_t aus_ = erster(imFenster, aus());
    ASSERT_GE(aus_, 0) << "no off: " << text(imFenster);
    // Nothing of the schedule's: no speed of the loco, no accessory.
    const auto vomFahrplan = std::count_if(imFenster.begin() + aus_, imFenster.end(), [](const QString& r) {
        return r.startsWith(QStringLiteral("E4 ")) || r.startsWith(QStringLiteral("52 "));
    });
    EXPECT_EQ(vomFahrplan, 0) << "frames of the schedule after the off, before GO: " << text(imFenster);
    const std::vector<QString> alle = frames();
    const std::ptrdiff_t an = erster(alle, go(), goAb);
    EXPECT_GE(an, 0) << "no GO: " << text(alle);
    EXPECT_GE(ersterLokRahmen(alle, size_t(std::max<std::ptrdiff_t>(an, 0))), 0)
        << "the schedule did not go on after GO: " << text(alle);
    EXPECT_FALSE(frmNotaus().visible());
    EXPECT_TRUE(f.enabled());
    EXPECT_EQ(HF().Taste_Aktiv, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, EmergencyOffDuringASchedule,
                         ::testing::Values(Weg{"StartedByF11", Start::F11}, Weg{"StartedByItsButton", Start::Knopf}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

const QByteArray kGoRahmen("\x21\x81", 2);

// What the station answers around the user's off and GO, and what the run
// then does.
struct AntwortFall {
    const char* name;
    // Scripts the station right before F9.
    void (*skript)(sim::StationSim&);
    // The track is off after GO (the GO failed: the short circuit holds, or
    // the station reported its own off after it): nothing drives until the
    // next GO; else the run drives on.
    bool gleisAus;
    const char* text;  // shown in the run-message line after GO
    // The station answers the offs at once: GO waits until the program has
    // read those answers (else GO comes at once, the answers still held).
    bool offsBeantwortet;
    // The answers held for the offs go out at this point of GO's closing of
    // the port (they come as it closes, or while it is closed) and are lost
    // with its bytes.
    const char* verlorenAm = nullptr;
    // The hint while the track stays off.
    const char* hinweis = "noch KURZSCHLUSS ?";
};

void PrintTo(const AntwortFall& fall, std::ostream* os) { *os << fall.name; }

// The station answers each off (21 80) with the track-off report, and those
// answers reach the program only after its GO: they answer the offs.
void offsNachGoBeantwortet(sim::StationSim& s)
{
    s.scriptAnswerUntil(0x21, 1, {0x61, 0x00}, kGoRahmen);
    s.scriptAnswerUntil(0x21, 2, {0x61, 0x00}, kGoRahmen);
}
// The GO (the third 21 frame, after the two offs) is answered by the
// track-off report: the short circuit holds.
void goMitAusBeantwortet(sim::StationSim& s) { s.scriptAnswer(0x21, 3, {0x61, 0x00}); }
// The GO is accepted (01 04), then the station reports its track off by
// itself.
void stationAusNachGo(sim::StationSim& s) { s.sendXpressNetAfter({0x61, 0x00}, kGoRahmen); }

// The answers to both offs are held for GO's closing of the port.
void offsAmPort(sim::StationSim& s)
{
    s.scriptAnswerHeld(0x21, 1, {0x61, 0x00});
    s.scriptAnswerHeld(0x21, 2, {0x61, 0x00});
}
void offsAmPortGoMitAus(sim::StationSim& s)
{
    offsAmPort(s);
    goMitAusBeantwortet(s);
}
void offsAmPortStationAus(sim::StationSim& s)
{
    offsAmPort(s);
    stationAusNachGo(s);
}

// The two offs' answers, and their bytes (3 each).
constexpr int kOffs = 2;
constexpr int kOffAntworten = 6;

class AnswersAfterTheStopsGo : public FahrplanLauf, public ::testing::WithParamInterface<AntwortFall> {
protected:
    // At the point of GO's closing the held answers go out; as it closes
    // they have come and wait at the port, while it is closed they wait at
    // the line's far end for the reopening. Decided by the bytes, with no
    // events let run inside the port's closing. The GO follows the offs at
    // once: the station may not have taken them yet (a busy machine), and an
    // answer let go before it is held is held for good, with every answer
    // behind it. So the answers go out once the station holds both.
    void amPortVerlieren(const char* punkt)
    {
        halt = std::make_unique<forms_test::HalteHier>(QString::fromLatin1(punkt), [this](const char* p) {
            QDeadlineTimer frist(5000);
            while (!frist.hasExpired() && station->heldAnswers() < kOffs)
                QThread::msleep(1);
            offsGehalten = station->heldAnswers() == kOffs;
            station->releaseHeldAnswers();
            const bool schliesst = std::string(p) == "port-closing";
            while (!frist.hasExpired() && (schliesst ? frmKVL().trfCom.inBufferCount() < kOffAntworten
                                                     : pty.slaveWaiting() < kOffAntworten))
                QThread::msleep(1);
            verloren = true;
        });
    }

    std::unique_ptr<forms_test::HalteHier> halt;
    bool verloren = false;
    bool offsGehalten = false;
};

} // namespace

TEST_P(AnswersAfterTheStopsGo, AreTakenForTheCommandsTheyAnswer)
{
    const AntwortFall& fall = GetParam();
    auto& g = G();
    FrmKVL& f = frmKVL();
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(f.picFpl.visible()) << "no schedule operation";
    port.answerModal(QStringLiteral("frmFPL_St"), [] {
        frmFPL_St().sevStart.click();
        frmFPL_St().sevForts.click();
    });
    std::vector<QString> meldungen;
    const int hoerer = f.slbAblaufMeldung.listen([&](vb::Control& c, vb::Prop p) {
        if (p == vb::Prop::Caption && !c.caption().isEmpty())
            meldungen.push_back(c.caption());
    });

    enum class Schritt { LokFaehrt, Notaus, NachGo, Fertig } schritt = Schritt::LokFaehrt;
    size_t goAb = 0;  // the frames before the window's F4
    int nachGo = 0;
    bool lokNachGo = false;
    QString zeileImLauf;
    QString hinweisImLauf;
    QTimer nutzer;
    nutzer.setInterval(10);
    QObject::connect(&nutzer, &QTimer::timeout, [&] {
        const std::vector<QString> alle = frames();
        switch (schritt) {
        case Schritt::LokFaehrt:
            if (ersterLokRahmen(alle, 0) < 0)
                return;
            schritt = Schritt::Notaus;
            fall.skript(*station);
            taste(kF9);
            return;
        case Schritt::Notaus: return;
        case Schritt::NachGo:
            // The schedule drives every 3 s: 5 s after GO without a loco
            // frame it stands.
            lokNachGo = ersterLokRahmen(alle, goAb) >= 0;
            if (!lokNachGo && ++nachGo <= 500)
                return;
            // What the screen says while the schedule still runs.
            zeileImLauf = f.slbAblaufMeldung.caption();
            hinweisImLauf = f.lblHinweis.caption();
            schritt = Schritt::Fertig;
            g.Fpl_Aktiv = 0;
            nutzer.stop();
            return;
        case Schritt::Fertig: return;
        }
    });
    port.answerModal(QStringLiteral("frmNotaus"), [&] {
        // Answers held for GO come within the second the link waits for
        // them: GO at once. Answers sent at once are read first, so none is
        // lost as GO opens the port afresh.
        if (fall.offsBeantwortet) {
            EXPECT_TRUE(sim::waitUntil([] { return L().Lenz_Offen.empty(); }, 3000))
                << "the offs' answers were not read: " << text(frames());
        }
        goAb = frames().size();
        schritt = Schritt::NachGo;
        if (fall.verlorenAm)
            amPortVerlieren(fall.verlorenAm);
        fensterTaste(kF4);
        halt.reset();
    });
    nutzer.start();
    taste(kF11);
    nutzer.stop();
    sim::runEventsFor(300);
    const QString zeileNachGo = f.slbAblaufMeldung.caption();
    const QString hinweisNachGo = f.lblHinweis.caption();

    EXPECT_EQ(port.unmet(), QString());
    if (fall.verlorenAm) {
        EXPECT_TRUE(verloren) << "GO did not close the port";
        EXPECT_TRUE(offsGehalten) << "the station did not hold the offs' answers as GO closed the port: "
                                  << text(frames());
    }
    const std::vector<QString> alle = frames();
    ASSERT_EQ(schritt, Schritt::Fertig) << "no GO: " << text(alle);
    const std::ptrdiff_t an = erster(alle, go(), goAb);
    ASSERT_GE(an, 0) << "no GO: " << text(alle);
    EXPECT_FALSE(frmNotaus().visible());
    const std::string gezeigt =
        QStringList(meldungen.begin(), meldungen.end()).join(QStringLiteral(" | ")).toStdString();
    if (fall.gleisAus) {
        EXPECT_FALSE(lokNachGo) << "the schedule drove with the track off after GO: " << text(alle);
        EXPECT_EQ(g.Betriebs_Flags[1], -1) << "no power-off flag";
        // The run stands still for the short circuit: the screen says so
        // while the schedule runs on.
        EXPECT_EQ(hinweisImLauf, QString::fromUtf8(fall.hinweis))
            << "the hint \"" << hinweisImLauf.toStdString() << "\", the run line \"" << zeileImLauf.toStdString()
            << "\" while the schedule ran";
    } else {
        EXPECT_TRUE(lokNachGo) << "the schedule sent nothing after GO; the run line \"" << zeileNachGo.toStdString()
                               << "\", the hint \"" << hinweisNachGo.toStdString() << "\": " << text(alle);
        EXPECT_EQ(g.Betriebs_Flags[1], 0) << "the power-off flag after GO";
    }
    if (fall.text) {
        EXPECT_NE(std::find(meldungen.begin(), meldungen.end(), QString::fromUtf8(fall.text)), meldungen.end())
            << "the run line showed: " << gezeigt;
    } else {
        EXPECT_TRUE(std::none_of(meldungen.begin(), meldungen.end(),
                                 [](const QString& m) { return m.contains(QStringLiteral("KURZSCHLUSS")); }))
            << "the run line showed: " << gezeigt;
    }
    f.slbAblaufMeldung.unlisten(hoerer);

    // A speed key of the loco on the throttle: its frame goes out unless the
    // track is off.
    const size_t vorTaste = frames().size();
    g.AktLokNr = 3;
    taste(kUp);
    const bool tastenRahmen = sim::waitUntil([&] { return ersterLokRahmen(frames(), vorTaste) >= 0; }, 3000);
    EXPECT_EQ(tastenRahmen, !fall.gleisAus)
        << "power-off flag " << g.Betriebs_Flags[1] << ", the interface's version " << L().Lenz_Version << ": "
        << text(frames());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AnswersAfterTheStopsGo,
    ::testing::Values(AntwortFall{"OffsAnsweredAfterGo", offsNachGoBeantwortet, false, nullptr, false},
                      AntwortFall{"GoAnsweredByTheTrackOff", goMitAusBeantwortet, true, "noch KURZSCHLUSS ?", true},
                      AntwortFall{"StationsOwnOffAfterGo", stationAusNachGo, true,
                                  "KURZSCHLUSS ODER  N O T A U S! Weiter nur mit GO-Knopf oder F4-Taste!", true,
                                  nullptr, "KURZSCHLUSS ?"},
                      AntwortFall{"OffsAnswersLostAsGoClosesThePort", offsAmPort, false, nullptr, false,
                                  "port-closing"},
                      AntwortFall{"OffsAnswersLostAsGoClosesThePortThenGoAnsweredByTheTrackOff",
                                  offsAmPortGoMitAus, true, "noch KURZSCHLUSS ?", false, "port-closing"},
                      AntwortFall{"OffsAnswersLostWhileGoHasThePortClosedThenGoAnsweredByTheTrackOff",
                                  offsAmPortGoMitAus, true, "noch KURZSCHLUSS ?", false, "port-closed"},
                      AntwortFall{"OffsAnswersLostWhileGoHasThePortClosedThenStationsOwnOff",
                                  offsAmPortStationAus, true,
                                  "KURZSCHLUSS ODER  N O T A U S! Weiter nur mit GO-Knopf oder F4-Taste!", false,
                                  "port-closed", "KURZSCHLUSS ?"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace kvl::test
