// The emergency off over P50X against a station that keeps its power state
// (simulated on a pseudo-terminal, the real main window view, the keys
// through the controls' KeyDown and the emergency-stop window's own):
// - the station switches itself off and reports it to the cycle's event
//   poll; the program asks its status, finds the power off and shows the
//   stop. One GO ends it, and the user's F9 afterwards shows the stop again.
// - F9 while a parser's box stands: the power-off goes out at once.
// - An event poll's answer owed at the user's off reports the power on: it
//   ends no stop.
// - The stop's window of the station's own off polls; F9 right after its GO
//   sends the power-off again.
// - A parser's box standing: the stop's GO goes out, and an off held for
//   CTS goes once CTS returns.

#include "emergency_off_fixture.h"

#include "kvl2001/link/accessories.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace kvl::test {

namespace {

using namespace notaus;

bool stromAus()
{
    return L().IB_Zustand == 1 || L().IB_Zustand == 3;
}

bool notausGezeigt()
{
    return frmKVL().lblHinweis.caption() == Txt().NOTAUS;
}

class P50XStation : public NotausLauf {
protected:
    void SetUp() override
    {
        NotausLauf::SetUp();
        stationAufbauen(p50x);
        station->keepP50XPower(true);
    }

    // After the user's GO: the power-on went out (from ab on), the station
    // is on, the window closed and the main window usable again.
    void goAbgeschlossen(size_t ab)
    {
        EXPECT_TRUE(kommt(go(), ab)) << text(frames());
        EXPECT_TRUE(sim::waitUntil([this] { return station->p50xPowerOn(); }, 3000)) << text(frames());
        EXPECT_FALSE(frmNotaus().visible());
        EXPECT_TRUE(frmKVL().enabled());
    }

    // Every power-off's answer has been read, and two event polls went out
    // after that (the second only once the first was answered): a stop
    // those answers opened would stand by now.
    bool ausBeantwortetUndGepollt()
    {
        const bool gelesen = sim::waitUntil(
            [] {
                const Link_Daten& l = L();
                const QString aus = Chr(166);
                return std::find(l.Cmdstack.begin(), l.Cmdstack.end(), aus) == l.Cmdstack.end() &&
                       std::find(l.IBstack.begin(), l.IBstack.end(), aus) == l.IBstack.end() &&
                       std::none_of(l.IB_Laufend.begin(), l.IB_Laufend.end(),
                                    [&](const auto& a) { return a.Befehl == aus; });
            },
            5000);
        const size_t ab = frames().size();
        return gelesen && sim::waitUntil(
                              [&] {
                                  const std::vector<QString> alle = frames();
                                  return std::count(alle.begin() + std::ptrdiff_t(std::min(ab, alle.size())),
                                                    alle.end(), QStringLiteral("58 C8")) >= 2;
                              },
                              5000);
    }

    // After the first stop's GO (its power-on from goAb on): no second
    // stop opens, and then the user's F9 in the main window opens its stop's
    // window with NOTAUS on the panel, the power goes off, and F4 ends it.
    // One window is scripted for both: a second stop would take it.
    void keinZweiterStopDannF9(size_t goAb)
    {
        bool f9 = false;
        int zweite = 0;
        bool fenster = false;
        bool gezeigt = false;
        bool aus = false;
        size_t f9Ab = 0;
        size_t goAb2 = 0;
        port.answerModal(QStringLiteral("frmNotaus"), [&] {
            if (!f9) {
                ++zweite;
                fensterTaste(kF4);
                return;
            }
            fenster = true;
            gezeigt = notausGezeigt();
            aus = kommt(this->aus(), f9Ab) && sim::waitUntil([this] { return !station->p50xPowerOn(); }, 3000);
            goAb2 = frames().size();
            fensterTaste(kF4);
        });
        goAbgeschlossen(goAb);
        EXPECT_TRUE(ausBeantwortetUndGepollt()) << text(frames());
        EXPECT_EQ(zweite, 0) << "the answer to the program's own power-off opened a second stop: "
                             << text(frames());
        EXPECT_TRUE(station->p50xPowerOn()) << text(frames());
        EXPECT_EQ(L().Notaus_Zentrale, 0);

        f9 = true;
        f9Ab = frames().size();
        spaeterF9Ab = f9Ab;
        taste(kF9);
        EXPECT_TRUE(fenster) << "the user's F9 opened no stop's window";
        if (!fenster)
            return;
        EXPECT_TRUE(gezeigt) << "NOTAUS is not shown while the user's stop stands";
        EXPECT_TRUE(aus) << "the user's F9 switched the station off: " << text(frames());
        goAbgeschlossen(goAb2);
    }

    // Where the user's F9 after the first stop began (keinZweiterStopDannF9).
    size_t spaeterF9Ab = 0;
};

} // namespace

// The station's own off is ended by one GO; the answer to the power-off the
// program sent for it opens no second stop and leaves the next F9 its window.
TEST_F(P50XStation, ItsOwnOffIsEndedByOneGoAndTheUsersF9ShowsTheStopAfterIt)
{
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    fensterTaktStarten();
    sim::runEventsFor(200);

    int fenster = 0;
    bool gezeigt = false;
    bool zu = false;
    size_t goAb = 0;
    port.answerModal(QStringLiteral("frmNotaus"), [&] {
        ++fenster;
        gezeigt = notausGezeigt();
        goAb = frames().size();
        fensterTaste(kF4);
        zu = !frmNotaus().visible();
    });
    station->switchP50XOff();
    ASSERT_TRUE(sim::waitUntil([&] { return fenster == 1; }, 5000)) << "the station's off showed no stop: "
                                                                     << text(frames());
    EXPECT_TRUE(gezeigt) << "NOTAUS is not shown while the station's stop stands";
    EXPECT_TRUE(zu) << "one F4 closes the window";

    keinZweiterStopDannF9(goAb);
}

// The xEvent answer's fourth byte shows a box; F9 in it opens the stop's
// window, and the power-off is on the line while the box still stands.
TEST_F(P50XStation, F9WhileAParsersBoxStandsSendsThePowerOffAtOnce)
{
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    fensterTaktStarten();
    sim::runEventsFor(200);

    bool box = false;
    QString boxText;
    bool fenster = false;
    bool ausSofort = false;
    size_t goAb = 0;
    port.answerMsgBox(vb::vbOK, [&] {
        box = true;
        boxText = port.last().prompt;
        const size_t ab = frames().size();
        port.answerModal(QStringLiteral("frmNotaus"), [&] {
            fenster = true;
            ausSofort = kommt(aus(), ab, 1500);
            goAb = frames().size();
            fensterTaste(kF4);
        });
        fensterTaste(kF9);
    });
    station->queueAnswer(0xC8, QByteArray("\x80\x80\x80\x01", 4));
    ASSERT_TRUE(sim::waitUntil([&] { return box; }, 5000)) << text(frames());
    ASSERT_TRUE(fenster) << "F9 in the box opened no stop's window";
    EXPECT_TRUE(boxText.startsWith(QLatin1String("intByte4 gefunden!"))) << boxText.toStdString();
    EXPECT_TRUE(ausSofort) << "no power-off while the parser's box stood: " << text(frames());

    keinZweiterStopDannF9(goAb);
}

// The cycle's event poll is sent and its answer (08: power on) held back;
// F9 comes meanwhile. The answer, asked before the off, leaves the stop
// standing; the power-off (its answer held back too) goes out after it.
TEST_F(P50XStation, AnEventAnswerOwedAtTheOffDoesNotEndTheStopByItself)
{
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    fensterTaktStarten();
    sim::runEventsFor(200);

    const size_t vorPoll = frames().size();
    station->setAnswerDelay(0xC8, 600);
    station->setAnswerDelay(0xA6, 1500);
    station->queueAnswer(0xC8, QByteArray("\x08", 1));
    ASSERT_TRUE(kommt(QStringLiteral("58 C8"), vorPoll)) << text(frames());
    const size_t ab = frames().size();
    ASSERT_TRUE(station->answersPending()) << "the poll's answer is owed";

    bool fenster = false;
    bool ausGekommen = false;
    bool gelesen = false;
    bool bleibt = false;
    bool aus = false;
    size_t goAb = 0;
    port.answerModal(QStringLiteral("frmNotaus"), [&] {
        fenster = true;
        ausGekommen = kommt(this->aus(), ab, 3000);
        // Both held answers read (the poll's from before the off, the
        // power-off's), and then one more tick of the window's timer.
        gelesen = sim::waitUntil(
            [] {
                const Link_Daten& l = L();
                const QString aus = Chr(166);
                return l.IB_Alt_Offen == 0 && std::find(l.IBstack.begin(), l.IBstack.end(), aus) == l.IBstack.end() &&
                       std::find(l.Cmdstack.begin(), l.Cmdstack.end(), aus) == l.Cmdstack.end();
            },
            5000);
        const size_t gelesenAb = frames().size();
        gelesen = gelesen && kommt(QStringLiteral("58 C8"), gelesenAb, 3000);
        bleibt = frmNotaus().visible();
        aus = stromAus();
        station->setAnswerDelay(0xC8, 0);
        station->setAnswerDelay(0xA6, 0);
        goAb = frames().size();
        fensterTaste(kF4);
    });
    taste(kF9);

    ASSERT_TRUE(fenster);
    EXPECT_TRUE(ausGekommen) << text(frames());
    EXPECT_TRUE(gelesen) << "the owed answers were not read, or the window polled no more: " << text(frames());
    EXPECT_TRUE(bleibt) << "the event answer asked before the off ended the stop";
    EXPECT_TRUE(aus) << "the event answer asked before the off counted as the station's power-on";
    goAbgeschlossen(goAb);
}

// The station's own off: while its stop's window stands, the window reads
// the station's answers and polls the events.
TEST_F(P50XStation, TheStopsWindowOfTheStationsOwnOffPolls)
{
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    fensterTaktStarten();
    sim::runEventsFor(200);

    bool fenster = false;
    bool gepollt = false;
    size_t goAb = 0;
    port.answerModal(QStringLiteral("frmNotaus"), [&] {
        fenster = true;
        const size_t ab = frames().size();
        gepollt = sim::waitUntil(
            [&] {
                const std::vector<QString> alle = frames();
                return std::count(alle.begin() + std::ptrdiff_t(std::min(ab, alle.size())), alle.end(),
                                  QStringLiteral("58 C8")) >= 2;
            },
            3000);
        goAb = frames().size();
        fensterTaste(kF4);
    });
    station->switchP50XOff();
    ASSERT_TRUE(sim::waitUntil([&] { return fenster; }, 5000)) << text(frames());
    EXPECT_TRUE(gepollt) << "the stop's window polled nothing: " << text(frames());
    goAbgeschlossen(goAb);
}

// The station's own off; the user's F4 ends its stop and F9 follows 10 ms
// later, before the stop's handling has returned: a new stop, and the
// power-off on the line although the stop's own one went out before the GO.
TEST_F(P50XStation, AnF9RightAfterTheGoOfTheStationsOwnOffSendsThePowerOff)
{
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    fensterTaktStarten();
    sim::runEventsFor(200);

    int fenster = 0;
    bool angekommen = false;
    bool ausNachF9 = false;
    size_t f9Ab = 0;
    size_t goAb = 0;
    const size_t vorAus = frames().size();
    port.answerModal(QStringLiteral("frmNotaus"), [&] {
        ++fenster;
        // The window stands until the answer to the stop's power-off has
        // come in.
        angekommen = sim::waitUntil(
            [&] {
                const Link_Daten& l = L();
                const bool offen = std::find(l.IBstack.begin(), l.IBstack.end(), Chr(166)) != l.IBstack.end();
                return erster(frames(), aus(), vorAus) >= 0 && !station->answersPending() &&
                       (!offen || frmKVL().trfCom.inBufferCount() > 0);
            },
            3000);
        port.answerModal(QStringLiteral("frmNotaus"), [&] {
            ++fenster;
            ausNachF9 = kommt(aus(), f9Ab, 3000);
            goAb = frames().size();
            fensterTaste(kF4);
        });
        fensterTaste(kF4);
        // The F9 comes before the stop's handling has returned.
        sim::runEventsFor(10);
        f9Ab = frames().size();
        taste(kF9);
    });
    station->switchP50XOff();
    ASSERT_TRUE(sim::waitUntil([&] { return fenster == 2; }, 5000)) << "no second stop: " << text(frames());
    EXPECT_TRUE(angekommen) << "the stop's power-off was not answered: " << text(frames());
    EXPECT_TRUE(ausNachF9) << "the F9 after the GO sent no power-off: " << text(frames());
    goAbgeschlossen(goAb);
}

// The xEvent answer's box stands; F9 there opens the stop, and F4 in the
// stop's window sends the GO while the box still stands.
TEST_F(P50XStation, TheStopsGoGoesOutWhileAParsersBoxStands)
{
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    fensterTaktStarten();
    sim::runEventsFor(200);

    bool box = false;
    bool fenster = false;
    bool goGekommen = false;
    bool an = false;
    port.answerMsgBox(vb::vbOK, [&] {
        box = true;
        size_t goAb = 0;
        port.answerModal(QStringLiteral("frmNotaus"), [&] {
            fenster = true;
            kommt(aus(), 0, 1500);
            goAb = frames().size();
            fensterTaste(kF4);
        });
        fensterTaste(kF9);
        goGekommen = kommt(go(), goAb, 3000);
        an = goGekommen && sim::waitUntil([this] { return station->p50xPowerOn(); }, 3000);
    });
    station->queueAnswer(0xC8, QByteArray("\x80\x80\x80\x01", 4));
    ASSERT_TRUE(sim::waitUntil([&] { return box; }, 5000)) << text(frames());
    ASSERT_TRUE(fenster) << "F9 in the box opened no stop's window";
    EXPECT_TRUE(goGekommen) << "the GO waited for the box: " << text(frames());
    EXPECT_TRUE(an) << text(frames());
    EXPECT_FALSE(frmNotaus().visible());
}

// The xEvent answer's box stands and CTS is low at F9 there; CTS returns
// 100 ms later (the window's timer does not run): the power-off goes then,
// the box still standing.
TEST_F(P50XStation, AnOffHeldForCtsInAParsersBoxGoesWhenCtsReturns)
{
    auto cts = std::make_shared<std::atomic<bool>>(true);
    frmKVL().trfCom.setCtsSource([cts] { return cts->load(); });
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    sim::runEventsFor(200);

    bool box = false;
    bool fenster = false;
    bool ausGekommen = false;
    bool vorCts = false;
    port.answerMsgBox(vb::vbOK, [&] {
        box = true;
        port.answerModal(QStringLiteral("frmNotaus"), [&] {
            fenster = true;
            const size_t ab = frames().size();
            QTimer::singleShot(100, qApp, [cts] { cts->store(true); });
            ausGekommen = kommt(aus(), ab, 3000);
            vorCts = ausGekommen && !cts->load();
            fensterTaste(kF4);
        });
        cts->store(false);
        fensterTaste(kF9);
    });
    station->queueAnswer(0xC8, QByteArray("\x80\x80\x80\x01", 4));
    ASSERT_TRUE(sim::waitUntil([&] { return box; }, 5000)) << text(frames());
    ASSERT_TRUE(fenster) << "F9 in the box opened no stop's window";
    EXPECT_TRUE(ausGekommen) << "the power-off did not go when CTS returned: " << text(frames());
    EXPECT_FALSE(vorCts) << "the power-off went while CTS was low";
}

// The user's F9 opens the stop; in its window F9 and F4 come before the
// station has answered the first power-off. The answers to both offs open
// no stop, drop no GO and leave no lock: the xGo goes after them, and the
// user's next F9 opens the stop's window again.
TEST_F(P50XStation, TheAnswersToTheUsersOwnOffsOpenNoStopAndTheGoFollowsThem)
{
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    fensterTaktStarten();
    sim::runEventsFor(200);

    station->setAnswerDelay(0xA6, 800);
    const size_t ab = frames().size();
    bool offen = false;
    bool zu = false;
    size_t goAb = 0;
    port.answerModal(QStringLiteral("frmNotaus"), [&] {
        offen = kommt(aus(), ab) && station->answersPending();
        goAb = frames().size();
        fensterTaste(kF9);
        fensterTaste(kF4);
        zu = !frmNotaus().visible();
    });
    taste(kF9);
    ASSERT_TRUE(offen) << "the first power-off was answered before the keys: " << text(frames());
    EXPECT_TRUE(zu) << "F4 closes the stop's window";

    keinZweiterStopDannF9(goAb);

    // Up to the user's later F9: the two offs, then the GO, and no power
    // command after it.
    const std::vector<QString> alle = frames();
    std::vector<QString> leistung;
    for (size_t i = ab; i < std::min(spaeterF9Ab, alle.size()); ++i)
        if (alle[i] == aus() || alle[i] == go())
            leistung.push_back(alle[i]);
    EXPECT_EQ(text(leistung), text({aus(), aus(), go()})) << text(alle);
}

// A turnout switched and F9 within its switching time; F4 in the stop's
// window at once. The switch-off of that switching goes before the stop's
// xGo.
TEST_F(P50XStation, ATurnoutsSwitchOffDueBeforeTheOffGoesBeforeTheStopsGo)
{
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    fensterTaktStarten();
    sim::runEventsFor(200);
    auto& g = G();
    ASSERT_GE(g.Mag_Tab.ubound(), 1);
    g.Mag_Tab(1).Schaltdauer = 600;
    g.Mag_Tab(1).Art = 1;

    const size_t ab = frames().size();
    bool fenster = false;
    port.answerModal(QStringLiteral("frmNotaus"), [&] {
        fenster = true;
        kommt(aus(), ab);
        fensterTaste(kF4);
    });
    // F9 once the set command is on the line.
    wennFrame(
        ab, [](const QString& f) { return f == QLatin1String("58 90 01 40"); }, [] { taste(kF9); });
    int16_t magnet = 1;
    int16_t ausgang = 34;
    Magn_Stellen(magnet, ausgang);
    ASSERT_TRUE(fenster) << "F9 in the switching opened no stop: " << text(frames());
    ASSERT_TRUE(kommt(go(), ab, 5000)) << text(frames());

    const std::vector<QString> alle = frames();
    const std::ptrdiff_t stellen = erster(alle, QStringLiteral("58 90 01 40"), ab);
    const std::ptrdiff_t abschalten = erster(alle, QStringLiteral("58 90 01 00"), ab);
    const std::ptrdiff_t aus = erster(alle, this->aus(), ab);
    const std::ptrdiff_t ein = erster(alle, go(), ab);
    ASSERT_GE(stellen, 0) << text(alle);
    ASSERT_GE(abschalten, 0) << text(alle);
    EXPECT_LT(stellen, aus) << text(alle);
    EXPECT_LT(abschalten, ein) << "the switch-off went after the stop's GO: " << text(alle);
    EXPECT_TRUE(sim::waitUntil([this] { return station->p50xPowerOn(); }, 3000)) << text(alle);
}

} // namespace kvl::test
