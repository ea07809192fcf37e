// An answer or a continuation from before an emergency off never undoes it:
// a station simulated on a pseudo-terminal, the real main window view, the
// keys through the controls' KeyDown and the emergency-stop window's own.
// - P50X: the answer to an xGo sent before the newest emergency off (the
//   station holds it back) neither closes the stop's window nor counts as the
//   station's GO, and the power-off goes out all the same.
// - DIMAX: the central's own GO report (code 160) ends the stop; one begun
//   before the run menu's Stop powers nothing after that stop's off.
// - The check-point restore's continuation waits for the GO that ends the
//   stop: an emergency off inside the window's GO keeps it for the next one.

#include "emergency_off_fixture.h"

#include "kvl2001/link/track_power.h"
#include "kvl2001/mainwindow/file_menu.h"

#include <QAction>

#include <chrono>
#include <thread>
#include <vector>

namespace kvl::test {

namespace {

using namespace notaus;

int64_t jetztUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool stromAus()
{
    return L().IB_Zustand == 1 || L().IB_Zustand == 3;
}

struct SpaeteAntwort {
    const char* name;
    int haltenMs;  // how long the station holds its answer to xGo back
    int f9Ms;      // F9 this long after the xGo reached the station
};

class P50XGoAnswerFromBeforeTheOff : public NotausLauf, public ::testing::WithParamInterface<SpaeteAntwort> {
protected:
    void SetUp() override
    {
        NotausLauf::SetUp();
        stationAufbauen(p50x);
    }
};

} // namespace

// F9, F4 in the stop's window (its GO queues xGo and closes the window), then
// F9 again while the station still owes the answer to that xGo.
TEST_P(P50XGoAnswerFromBeforeTheOff, NeitherClosesTheNewStopNorKeepsThePowerOn)
{
    const SpaeteAntwort fall = GetParam();
    FrmKVL& f = frmKVL();
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    sim::runEventsFor(200);

    // The first stop and the user's GO in its window.
    bool erstesZu = false;
    size_t goAb = 0;
    port.answerModal(QStringLiteral("frmNotaus"), [&] {
        EXPECT_TRUE(sim::waitUntil(stromAus, 5000)) << "the station did not take the first off";
        station->setAnswerDelay(0xA7, fall.haltenMs);
        goAb = frames().size();
        fensterTaste(kF4);
        erstesZu = !frmNotaus().visible();
    });
    taste(kF9);
    ASSERT_TRUE(erstesZu) << "the window's GO closes it over P50X";
    ASSERT_TRUE(kommt(go(), goAb)) << text(frames());
    const std::vector<sim::Frame> gesendet = station->frames();
    const size_t goIndex = size_t(erster(frames(), go(), goAb));
    const int64_t goUs = gesendet[goIndex].firstUs;
    sim::waitUntil([&] { return jetztUs() >= goUs + int64_t(fall.f9Ms) * 1000; }, 5000);
    const bool antwortNochOffen = station->answersPending();

    // The second stop while the answer to that xGo is (or is not) owed.
    bool ausGekommen = false;
    bool bleibt = false;
    bool aus = false;
    bool gesperrt = false;
    std::vector<QString> vorGo;
    int fenster = 0;
    port.answerModal(QStringLiteral("frmNotaus"), [&] {
        ++fenster;
        fensterTaktStarten();
        ausGekommen = kommt(this->aus(), goIndex + 1, fall.haltenMs + 3000);
        // Past the held answer, with the window's timer polling.
        sim::runEventsFor(fall.haltenMs + 800);
        bleibt = frmNotaus().visible();
        aus = stromAus();
        gesperrt = !f.enabled();
        vorGo = frames();
        station->setAnswerDelay(0xA7, 0);
        fensterTaste(kF4);
    });
    taste(kF9);

    EXPECT_EQ(fenster, 1);
    if (fall.haltenMs > 0) {
        EXPECT_TRUE(antwortNochOffen) << "F9 came after the answer";
    }
    EXPECT_TRUE(ausGekommen) << "no power-off after the second F9: " << text(frames());
    EXPECT_TRUE(bleibt) << "the answer to the xGo from before the off closed the stop's window";
    EXPECT_TRUE(aus) << "the answer to the xGo from before the off counted as the station's GO";
    EXPECT_TRUE(gesperrt) << "the main window stays disabled while the stop stands";
    // Nothing powers on between the off and the user's GO.
    const std::ptrdiff_t ab = erster(vorGo, this->aus(), goIndex + 1);
    if (ab >= 0) {
        EXPECT_LT(erster(vorGo, go(), size_t(ab)), 0) << text(vorGo);
    }
    // The user's GO ends the stop.
    EXPECT_TRUE(kommt(go(), vorGo.size())) << text(frames());
    EXPECT_FALSE(frmNotaus().visible());
    EXPECT_TRUE(f.enabled());
    EXPECT_TRUE(sim::waitUntil([] { return L().IB_Zustand == 0; }, 3000));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, P50XGoAnswerFromBeforeTheOff,
    ::testing::Values(SpaeteAntwort{"HeldBack_F9After50ms", 1500, 50}, SpaeteAntwort{"HeldBack_F9After200ms", 1500, 200},
                      SpaeteAntwort{"HeldBack_F9After500ms", 1500, 500},
                      SpaeteAntwort{"AnsweredAtOnce_F9After200ms", 0, 200}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

class DimaxGoReport : public NotausLauf {
protected:
    void SetUp() override
    {
        NotausLauf::SetUp();
        stationAufbauen(dimax);
    }
};

} // namespace

// The central's own GO (code 160) is no answer to anything the program sent:
// it ends the stop the user's F9 began, as GO in the window does.
TEST_F(DimaxGoReport, AfterF9ClosesTheWindowAsAtTheCentralsGo)
{
    FrmKVL& f = frmKVL();
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    sim::runEventsFor(200);
    station->clear();
    bool zu = false;
    std::vector<QString> vorGo;
    port.answerModal(QStringLiteral("frmNotaus"), [&] {
        sim::runEventsFor(300);
        vorGo = frames();
        station->sendDimax({0x10});
        zu = sim::waitUntil([] { return !frmNotaus().visible(); }, 3000);
    });
    taste(kF9);
    EXPECT_GE(erster(vorGo, aus()), 0) << text(vorGo);
    EXPECT_TRUE(zu) << "the central's GO did not end the stop";
    EXPECT_TRUE(f.enabled());
    EXPECT_TRUE(f.picNothalt.enabled());
    EXPECT_NE(f.lblHinweis.caption(), Txt().NOTAUS);
    // GO's own frames went out as at the window's GO.
    EXPECT_TRUE(kommt(go(), vorGo.size())) << text(frames());
    EXPECT_TRUE(f.trmTimer1.enabled()) << "the cycle runs again";
}

// The run menu's Stop is the user's off as F9 is: the central's GO report
// whose frame began on the line before the stop's off, read after it,
// powers nothing.
TEST_F(DimaxGoReport, BegunBeforeTheRunMenusStopPowersNothingAfterIt)
{
    vb::SerialControl& com = frmKVL().trfCom;
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    sim::runEventsFor(200);
    station->clear();

    // The report's first byte reaches the program in the stop's wait, before
    // its off; a DIMAX frame is read from its second byte on, which the
    // central sends once the off has come.
    const QByteArray bericht = sim::StationSim::dimaxFrame({0x10});
    ASSERT_EQ(bericht.size(), 2);
    qint64 anfang = -1;
    bool ersterDa = false;
    gleich([&] {
        anfang = com.receivedUpTo();
        station->send(bericht.left(1));
        for (int i = 0; i < 2000 && !ersterDa; ++i) {
            ersterDa = com.receivedUpTo() > anfang;
            if (!ersterDa)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    wennFrame(0, [this](const QString& f) { return f == aus(); }, [&] { station->send(bericht.mid(1)); });
    menue("AblMen_2");
    ASSERT_TRUE(ersterDa) << "the report's first byte did not come before the stop's off";
    ASSERT_TRUE(kommt(aus(), 0)) << "no off of the stop: " << text(frames());
    const size_t nachStopp = size_t(erster(frames(), aus())) + 1;
    ASSERT_TRUE(sim::waitUntil([&] { return com.readUpTo() >= anfang + bericht.size(); }, 3000))
        << "the report was not read";
    // A frame sent after the report was handled: whatever it sent is at the
    // station before it.
    Interf_Nothalt();
    ASSERT_TRUE(kommt(aus(), nachStopp)) << text(frames());
    const std::vector<QString> alle = frames();
    EXPECT_LT(erster(alle, go(), nachStopp), 0) << "a GO inside the user's stop: " << text(alle);
}

namespace {

// F9 at the window's GO's first wait, or after GO's first frame went out.
class CheckPointRestore : public NotausLauf, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        NotausLauf::SetUp();
        stationAufbauen(xpressNet);
    }
};

// The speed byte of a version 3 speed frame (E4 12 00 lok ..) for loco, -1
// for any other frame.
int fahrstufe(const QString& frame, int lok)
{
    const QStringList b = frame.split(QLatin1Char(' '));
    if (b.size() != 6 || b[0] != QLatin1String("E4") || b[2].toInt(nullptr, 16) != 0 ||
        b[3].toInt(nullptr, 16) != lok)
        return -1;
    return b[4].toInt(nullptr, 16);
}

} // namespace

// The restore from the menu ends in the emergency-stop window; F9 inside its
// GO ends that GO: nothing of the restore's continuation runs, no GO after
// the off, and the user's next F4 continues the restore.
TEST_P(CheckPointRestore, F9InsideTheStopsGoKeepsTheContinuationForTheNextGo)
{
    const bool nachGoFrame = GetParam();
    FrmKVL& f = frmKVL();
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    auto& g = G();
    for (int lok : {3, 5}) {
        Lok_Satz& l = g.Lok_Tab(lok);
        l.Definiert = -1;
        l.Fahrstufen = 28;
        l.MinStufe = 1;
        l.MaxStufe = 28;
        l.Fahrstufe = lok == 3 ? 10 : 6;
        l.Fahrtrichtung = lok == 3 ? 1 : -1;
    }
    sim::runEventsFor(300);
    const QByteArray alt = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    frmKVL_chkpMen_Click(2);
    f.trfCom.setPortOpen(false);
    station->clear();

    // The continuation is the run menu's "continue" (F7).
    auto* weiter = view->findChild<QAction*>(QStringLiteral("AblMen_1"));
    ASSERT_NE(weiter, nullptr);
    int fortgesetzt = 0;
    QObject::connect(weiter, &QAction::triggered, [&] { ++fortgesetzt; });

    bool gekommen = false;
    bool bleibt = false;
    bool markeBleibt = false;
    int fortgesetztVorGo = -1;
    std::vector<QString> nachAus;
    size_t zweitesAb = 0;
    port.answerModal(QStringLiteral("frmNotaus"), [&] {
        sim::runEventsFor(300);
        const size_t ab = frames().size();
        bool imGo = false;
        auto notaus = [&] {
            gekommen = imGo;
            fensterTaste(kF9);
        };
        if (nachGoFrame)
            nachDemErstenFrame(ab, notaus);
        else
            gleich(notaus);
        imGo = true;
        fensterTaste(kF4);
        imGo = false;
        bleibt = frmNotaus().visible();
        markeBleibt = frmNotaus().tag() == QLatin1String("Checkpoint");
        sim::runEventsFor(600);
        const std::vector<QString> alle = frames();
        const std::ptrdiff_t aus = erster(alle, this->aus(), ab);
        if (aus >= 0)
            nachAus.assign(alle.begin() + aus, alle.end());
        fortgesetztVorGo = fortgesetzt;
        zweitesAb = alle.size();
        fensterTaste(kF4);
    });
    frmKVL_chkpMen_Click(0);
    qputenv("XDG_DATA_HOME", alt);
    sim::runEventsFor(600);

    ASSERT_TRUE(gekommen) << "F9 did not come during the window's GO";
    EXPECT_TRUE(bleibt) << "the emergency off ended the window's GO: the window stays";
    EXPECT_TRUE(markeBleibt) << "the window's check-point mark is kept for the next GO";
    ASSERT_FALSE(nachAus.empty()) << "no emergency off: " << text(frames());
    EXPECT_LT(erster(nachAus, go()), 0) << "GO after the emergency off: " << text(nachAus);
    for (const QString& frame : nachAus)
        EXPECT_EQ(frame.toStdString(), aus().toStdString()) << text(nachAus);
    EXPECT_EQ(fortgesetztVorGo, 0) << "the restore went on before the user's GO";

    // The user's next GO ends the stop and continues the restore, once.
    EXPECT_FALSE(frmNotaus().visible());
    EXPECT_TRUE(f.enabled());
    EXPECT_EQ(fortgesetzt, 1);
    EXPECT_EQ(frmNotaus().tag(), QString()) << "the window's check-point mark is used up";
    const std::vector<QString> alle = frames();
    EXPECT_GE(erster(alle, go(), zweitesAb), 0) << text(alle);
    int fahrt3 = 0;
    int fahrt5 = 0;
    for (size_t i = zweitesAb; i < alle.size(); ++i) {
        if (const int s3 = fahrstufe(alle[i], 3); s3 > 0 && (s3 & 0x7F) != 0)
            fahrt3 = s3;
        if (const int s5 = fahrstufe(alle[i], 5); s5 >= 0 && (s5 & 0x7F) != 0)
            fahrt5 = s5;
    }
    EXPECT_NE(fahrt3 & 0x7F, 0) << "loco 3 drives again: " << text(alle);
    EXPECT_NE(fahrt5 & 0x7F, 0) << "loco 5 drives again: " << text(alle);
}

INSTANTIATE_TEST_SUITE_P(F9, CheckPointRestore, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "AfterGosFirstFrame" : "AtGosFirstWait"); });

} // namespace kvl::test

namespace kvl::test {

namespace {

using namespace notaus;

class DimaxCheckPointRestore : public NotausLauf {
protected:
    void SetUp() override
    {
        NotausLauf::SetUp();
        stationAufbauen(dimax);
    }
};

} // namespace

// The restore from the menu ends in the emergency-stop window; the central
// reports its GO (code 160) while the window's own GO waits between its
// frames. That GO ends the stop once, and the restore goes on once after it.
TEST_F(DimaxCheckPointRestore, TheCentralsGoReportDuringTheWindowsGoContinuesTheRestoreOnce)
{
    FrmKVL& f = frmKVL();
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    sim::runEventsFor(300);
    const QByteArray alt = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    frmKVL_chkpMen_Click(2);
    f.trfCom.setPortOpen(false);
    station->clear();

    // The continuation is the run menu's "continue" (F7).
    auto* weiter = view->findChild<QAction*>(QStringLiteral("AblMen_1"));
    ASSERT_NE(weiter, nullptr);
    int fortgesetzt = 0;
    QObject::connect(weiter, &QAction::triggered, [&] { ++fortgesetzt; });
    // The central's report presses the window's GO button.
    bool imGo = false;
    int gemeldetImGo = 0;
    const int beobachter = frmNotaus().sevNotGo.onClick([&] {
        if (imGo)
            ++gemeldetImGo;
    });
    struct Ende {
        int id;
        ~Ende() { frmNotaus().sevNotGo.unlisten(id); }
    } ende{beobachter};

    bool zu = false;
    port.answerModal(QStringLiteral("frmNotaus"), [&] {
        sim::runEventsFor(300);
        nachDemErstenFrame(frames().size(), [this] { station->sendDimax({0x10}); });
        imGo = true;
        fensterTaste(kF4);
        imGo = false;
        zu = !frmNotaus().visible();
    });
    frmKVL_chkpMen_Click(0);
    qputenv("XDG_DATA_HOME", alt);
    sim::runEventsFor(600);

    ASSERT_EQ(gemeldetImGo, 1) << "the central's GO report did not come during the window's GO: " << text(frames());
    EXPECT_TRUE(zu);
    EXPECT_TRUE(f.enabled());
    EXPECT_EQ(fortgesetzt, 1) << "the restore's continuation ran more than once";
    EXPECT_EQ(frmNotaus().tag(), QString());
}

} // namespace kvl::test

namespace kvl::test {

namespace {

using namespace notaus;

// The user's F9 comes before the station's report is read (the report on
// the program's side of the line already), after the off went out and
// before the report was sent, or not at all.
enum class F9 { Keins, MeldungAufDerLeitung, NachDemAus };

struct Meldung {
    const char* name;
    const Station* station;
    std::vector<int> stop;     // the station's own stop (none: empty), no check byte
    // Its GO or resume report, no check byte; then a frame it ignores (the
    // stop's window reads only once more than three bytes wait).
    std::vector<int> meldung;
    std::vector<int> danach;
    // The station's stop opens the stop's window; else the user's F9 in
    // the main window opens it.
    bool stopFenster;
    F9 f9;
    bool endet;  // the report ends the stop
};

class StationReportAndTheUsersOff : public NotausLauf, public ::testing::WithParamInterface<Meldung> {
protected:
    void SetUp() override
    {
        NotausLauf::SetUp();
        stationAufbauen(*GetParam().station);
    }

    // The frame with its check byte: DIMAX's after the header, XpressNet's
    // at the end.
    QByteArray rahmen(const std::vector<int>& b) const
    {
        QByteArray r;
        int x = 0;
        for (int v : b) {
            r.append(char(v));
            x ^= v;
        }
        if (GetParam().station->family == sim::StationFamily::Dimax)
            r.insert(1, char(x));
        else
            r.append(char(x));
        return r;
    }

    // The frames sent in one piece and on the program's side of the line,
    // no event run meanwhile (the program has read nothing of them): the
    // receive stream's place after the first, -1 when they did not come.
    qint64 aufDerLeitung(const std::vector<int>& b, const std::vector<int>& danach = {})
    {
        vb::SerialControl& com = frmKVL().trfCom;
        const QByteArray r = rahmen(b);
        const QByteArray alle = danach.empty() ? r : r + rahmen(danach);
        const qint64 anfang = com.receivedUpTo();
        station->send(alle);
        for (int i = 0; i < 2000; ++i) {
            if (com.receivedUpTo() >= anfang + alle.size())
                return anfang + r.size();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return -1;
    }
};

} // namespace

TEST_P(StationReportAndTheUsersOff, TheStopEndsOnlyAtAReportSentAfterTheOff)
{
    const Meldung& m = GetParam();
    FrmKVL& f = frmKVL();
    vb::SerialControl& com = f.trfCom;
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    fensterTaktStarten();
    sim::runEventsFor(200);
    station->clear();

    int fenster = 0;
    qint64 meldungEnde = -1;
    bool ausGekommen = true;
    bool gelesen = false;
    bool endete = false;
    std::vector<QString> bisGo;
    size_t ab = 0;
    port.answerModal(QStringLiteral("frmNotaus"), [&] {
        ++fenster;
        if (m.stopFenster && m.f9 == F9::MeldungAufDerLeitung) {
            meldungEnde = aufDerLeitung(m.meldung, m.danach);
            ab = frames().size();
            fensterTaste(kF9);
        } else if (m.stopFenster) {
            if (m.f9 == F9::NachDemAus) {
                ab = frames().size();
                fensterTaste(kF9);
                ausGekommen = kommt(aus(), ab);
            }
            meldungEnde = aufDerLeitung(m.meldung, m.danach);
        }
        // The user's off went out, and the report has been read since.
        if (m.f9 != F9::Keins)
            ausGekommen = ausGekommen && kommt(aus(), ab);
        gelesen = meldungEnde >= 0 &&
                  sim::waitUntil([&] { return !frmNotaus().visible() || com.readUpTo() >= meldungEnde; }, 3000);
        endete = !frmNotaus().visible();
        if (!endete) {
            bisGo = frames();
            fensterTaste(kF4);
        }
    });
    if (m.stopFenster) {
        station->send(rahmen(m.stop));
        ASSERT_TRUE(sim::waitUntil([&] { return fenster == 1; }, 5000)) << "the station's stop showed no window";
    } else {
        if (!m.stop.empty()) {
            const qint64 stopEnde = aufDerLeitung(m.stop);
            ASSERT_GE(stopEnde, 0);
            ASSERT_TRUE(sim::waitUntil([&] { return com.readUpTo() >= stopEnde; }, 3000));
        }
        meldungEnde = aufDerLeitung(m.meldung, m.danach);
        ab = frames().size();
        taste(kF9);
    }

    ASSERT_EQ(fenster, 1);
    EXPECT_TRUE(ausGekommen) << "no off at the user's F9: " << text(frames());
    EXPECT_TRUE(gelesen) << "the report did not reach the program or was not read while the stop stood";
    EXPECT_EQ(endete, m.endet) << (m.endet ? "the report sent after the off did not end the stop"
                                           : "a report sent before the user's off ended the stop")
                               << ": " << text(frames());
    if (!m.endet) {
        // Nothing powered on between the user's off and the user's GO.
        EXPECT_LT(erster(bisGo, go(), ab), 0) << text(bisGo);
        EXPECT_TRUE(kommt(go(), bisGo.size())) << "the user's GO: " << text(frames());
    } else {
        EXPECT_TRUE(kommt(go(), ab)) << text(frames());
    }
    EXPECT_FALSE(frmNotaus().visible());
    EXPECT_TRUE(f.enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StationReportAndTheUsersOff,
    ::testing::Values(
        Meldung{"Dimax_StationsStop_GoOnTheLine_F9", &dimax, {0x11}, {0x10}, {0x12}, true, F9::MeldungAufDerLeitung,
                false},
        Meldung{"Dimax_StationsOffState_OnStateOnTheLine_F9", &dimax, {0x00, 0x01, 0x81}, {0x00, 0x01, 0x80}, {}, true,
                F9::MeldungAufDerLeitung, false},
        Meldung{"Dimax_GoOnTheLine_F9InTheMainWindow", &dimax, {}, {0x10}, {}, false, F9::MeldungAufDerLeitung, false},
        Meldung{"Dimax_StationsStop_F9_GoAfterTheOff", &dimax, {0x11}, {0x10}, {0x12}, true, F9::NachDemAus, true},
        Meldung{"Dimax_StationsStop_GoWithoutF9", &dimax, {0x11}, {0x10}, {0x12}, true, F9::Keins, true},
        Meldung{"XpressNet_StationsHalt_ResumeOnTheLine_F9InTheMainWindow", &xpressNet, {0x81, 0x00}, {0x61, 0x01},
                {}, false, F9::MeldungAufDerLeitung, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace kvl::test
