// The emergency off while a key's command lets events run (GO starting the
// XpressNet station again, a speed step's wait), while GO clicked does, or
// while the emergency-stop window's GO does: a station simulated on a
// pseudo-terminal, the real main window view, the keys through the
// controls' KeyDown. The emergency off is
// never lost: its frame is on the line before the command returns (over
// P50X once the answer the station owes is read), none of
// the command's frames follows it, and the emergency-stop window opens once
// the command has returned, its GO then working as after the emergency off
// alone. A halt key waits for the command; any other key is ignored.

#include "emergency_off_fixture.h"

#include "kvl2001/texts/texts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kvl::test {

namespace {

using namespace notaus;

class EmergencyOffDuringAKey : public NotausLauf, public ::testing::WithParamInterface<Station> {
protected:
    void SetUp() override
    {
        NotausLauf::SetUp();
        stationAufbauen(GetParam());
    }

    // Ctrl pressed and released alone at the panel, as Qt hands the key
    // out: the program's key watch hears both, the panel passes the press on.
    void strgAllein()
    {
        auto* panel = view->findChild<QWidget*>(QStringLiteral("Picture1"));
        ASSERT_NE(panel, nullptr);
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        QApplication::sendEvent(panel, &druck);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
        QApplication::sendEvent(panel, &los);
        ASSERT_EQ(HF().Strg_Taste, 17) << "no Ctrl mark";
    }
};

// How the emergency off comes during the first key's command.
enum class Notaus { F9, Knopf };

struct Fall {
    const char* name;
    int16_t taste;   // the first key: GO or a speed step; 0: GO's button clicked
    Notaus notaus;
    bool nachGoFrame;  // after GO's first frame went out, else at its first wait
    bool strgVorher = false;  // Ctrl pressed and released alone before the first key
};

} // namespace

TEST_P(EmergencyOffDuringAKey, GoesOutAtOnceEndsTheRunningCommandAndOpensTheWindowOnceItHasReturned)
{
    const Station& station_ = GetParam();
    FrmKVL& f = frmKVL();
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    const Fall faelle[] = {
        {"F9 at GO's first wait", kF4, Notaus::F9, false},
        {"F9 after GO's power-on went out", kF4, Notaus::F9, true},
        {"the emergency-off button at GO's first wait", kF4, Notaus::Knopf, false},
        {"the emergency-off button after GO's power-on went out", kF4, Notaus::Knopf, true},
        {"F9 in a speed step's wait", kUp, Notaus::F9, false},
        // No route can run while a key's command does: the marked F9 is the
        // emergency off all the same.
        {"F9 in a speed step's wait after Ctrl alone", kUp, Notaus::F9, false, true},
        {"F9 during GO clicked", 0, Notaus::F9, false},
    };
    for (const Fall& fall : faelle) {
        // Over P50X and DIMAX GO sends its power-on without waiting after it;
        // over P50X GO only queues it and, clicked, lets no event run.
        if (fall.nachGoFrame && !station_.goWartet)
            continue;
        if (fall.taste == 0 && station_.einzeln)
            continue;
        SCOPED_TRACE(fall.name);
        sim::runEventsFor(200);
        station->clear();
        if (fall.strgVorher)
            strgAllein();
        ASSERT_FALSE(HasFatalFailure());
        bool imBefehl = false;    // the first key's command runs
        bool gekommen = false;    // the emergency off came while it ran
        bool ausImBefehl = false;  // its frame went out before the command returned
        auto notaus = [&] {
            gekommen = imBefehl;
            if (fall.notaus == Notaus::F9)
                taste(kF9);
            else
                f.picNotaus.click();
            ausImBefehl = imBefehl && kommt(aus(), 0);
        };
        if (fall.nachGoFrame)
            nachDemErstenFrame(0, notaus);
        else
            gleich(notaus);

        std::vector<QString> vorFensterGo;
        bool goVorbei = false;
        bool startVorbei = false;
        size_t fensterGoAb = 0;
        port.answerModal(QStringLiteral("frmNotaus"), [&] {
            goVorbei = f.picFrei.enabled();
            startVorbei = !L().Start_Laeuft;
            sim::runEventsFor(200);
            // The user's GO comes after the station has reported the power
            // off (a report after GO would be an emergency off of its own).
            if (station_.einzeln) {
                EXPECT_TRUE(sim::waitUntil([] { return L().IB_Zustand == 1 || L().IB_Zustand == 3; }, 5000));
            }
            vorFensterGo = frames();
            fensterGoAb = vorFensterGo.size();
            fensterTaste(kF4);
        });
        const bool istGo = fall.taste == kF4 || fall.taste == 0;
        imBefehl = true;
        if (fall.taste == 0)
            f.picFrei.click();
        else
            taste(fall.taste);
        imBefehl = false;

        ASSERT_TRUE(gekommen) << "the emergency off did not come during the command";
        if (!station_.einzeln) {
            EXPECT_TRUE(ausImBefehl) << "the emergency off waited for the command: " << text(frames());
        }
        ASSERT_FALSE(vorFensterGo.empty()) << "no emergency-stop window: " << text(frames());
        if (istGo) {
            EXPECT_TRUE(goVorbei) << "the window opened inside GO";
            EXPECT_TRUE(startVorbei) << "the window opened inside GO's start of the station";
        }
        const std::ptrdiff_t ab = erster(vorFensterGo, aus());
        ASSERT_GE(ab, 0) << text(vorFensterGo);
        // Nothing of the command after the emergency off: no power-on, and
        // (the station's traffic being the command's alone) no frame but the
        // emergency off's own; a speed step's drive sends nothing more
        // either, its own requests included.
        EXPECT_LT(erster(vorFensterGo, go(), size_t(ab)), 0) << "power-on after the emergency off: " << text(vorFensterGo);
        for (size_t i = size_t(ab); i < vorFensterGo.size(); ++i)
            EXPECT_EQ(vorFensterGo[i].toStdString(), aus().toStdString()) << i << ": " << text(vorFensterGo);
        if (fall.nachGoFrame) {
            EXPECT_EQ(vorFensterGo.front().toStdString(), go().toStdString()) << text(vorFensterGo);
        }

        // The window's GO switched the power on again and closed it; the run
        // goes on.
        EXPECT_TRUE(kommt(go(), fensterGoAb)) << text(frames());
        EXPECT_FALSE(frmNotaus().visible());
        EXPECT_TRUE(f.enabled());
        EXPECT_TRUE(f.picFrei.enabled());
        EXPECT_TRUE(f.trmTimer1.enabled()) << "the cycle runs again";
        EXPECT_EQ(HF().Taste_Aktiv, 0);
        EXPECT_EQ(HF().Strg_Taste, 0) << "a Ctrl mark outlived the stop";
        EXPECT_EQ(port.unmet(), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Stations, EmergencyOffDuringAKey, ::testing::Values(xpressNet, p50x, dimax),
                         [](const auto& info) { return std::string(info.param.name); });

// The emergency-stop window's GO lets events run while it switches the power
// on again (over P50X it only queues its byte and lets none run).
class EmergencyOffDuringTheWindowsGo : public EmergencyOffDuringAKey {};

TEST_P(EmergencyOffDuringTheWindowsGo, F9EndsItAtOnceAndTheWindowStaysUntilItsNextGo)
{
    const Station& station_ = GetParam();
    FrmKVL& f = frmKVL();
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    for (const bool nachGoFrame : {false, true}) {
        if (nachGoFrame && !station_.goWartet)
            continue;
        SCOPED_TRACE(nachGoFrame ? "after GO's power-on went out" : "at GO's first wait");
        sim::runEventsFor(200);
        station->clear();
        bool imGo = false;
        bool gekommen = false;
        bool ausImGo = false;
        bool bleibt = false;
        bool gesperrt = false;
        bool pollt = false;
        std::vector<QString> nachGo;
        size_t zweitesGoAb = 0;
        int fenster = 0;
        port.answerModal(QStringLiteral("frmNotaus"), [&] {
            ++fenster;
            sim::runEventsFor(200);
            const size_t ab = frames().size();
            auto notaus = [&, ab] {
                gekommen = imGo;
                fensterTaste(kF9);
                ausImGo = imGo && kommt(aus(), ab);
            };
            if (nachGoFrame)
                nachDemErstenFrame(ab, notaus);
            else
                gleich(notaus);
            imGo = true;
            fensterTaste(kF4);
            imGo = false;
            bleibt = frmNotaus().visible();
            gesperrt = !f.enabled();
            pollt = frmNotaus().Zeit1.enabled();
            sim::runEventsFor(200);
            const std::vector<QString> alle = frames();
            nachGo.assign(alle.begin() + std::ptrdiff_t(std::min(ab, alle.size())), alle.end());
            zweitesGoAb = alle.size();
            // The window's next GO works as after the emergency off alone.
            fensterTaste(kF4);
        });
        taste(kF9);

        EXPECT_EQ(fenster, 1);
        ASSERT_TRUE(gekommen) << "F9 did not come during the window's GO";
        EXPECT_TRUE(ausImGo) << "the emergency off waited for GO: " << text(nachGo);
        EXPECT_TRUE(bleibt) << "GO closed the window after the emergency off";
        EXPECT_TRUE(gesperrt) << "the main window stays disabled";
        EXPECT_TRUE(pollt) << "the window polls the station again";
        const std::ptrdiff_t ab = erster(nachGo, aus());
        ASSERT_GE(ab, 0) << text(nachGo);
        for (size_t i = size_t(ab); i < nachGo.size(); ++i)
            EXPECT_EQ(nachGo[i].toStdString(), aus().toStdString()) << i << ": " << text(nachGo);
        if (nachGoFrame) {
            EXPECT_EQ(nachGo.front().toStdString(), go().toStdString()) << text(nachGo);
        }

        EXPECT_TRUE(kommt(go(), zweitesGoAb)) << text(frames());
        EXPECT_FALSE(frmNotaus().visible());
        EXPECT_TRUE(f.enabled());
        EXPECT_TRUE(f.trmTimer1.enabled()) << "the cycle runs again";
        EXPECT_EQ(port.unmet(), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Stations, EmergencyOffDuringTheWindowsGo, ::testing::Values(xpressNet, dimax),
                         [](const auto& info) { return std::string(info.param.name); });

// Over XpressNet GO waits about a second with events while it starts the
// station again.
class OtherKeysDuringGo : public EmergencyOffDuringAKey {};

TEST_P(OtherKeysDuringGo, AHaltKeyRunsOnceGoHasEndedAndAnyOtherKeyIsIgnored)
{
    FrmKVL& f = frmKVL();
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    // The halt as XpressNet sends it: all locos stop.
    const QString halt = QStringLiteral("80 80");
    bool goBeimHalt = true;
    f.picNothalt.onClick([&] { goBeimHalt = !f.picFrei.enabled(); });
    struct Taste {
        const char* name;
        int16_t code;
        bool haelt;
    };
    for (const Taste& t : {Taste{"F8", kF8, true}, Taste{"Space", kSpace, true}, Taste{"arrow up", kUp, false},
                           Taste{"F5", kF5, false}}) {
        SCOPED_TRACE(t.name);
        sim::runEventsFor(200);
        station->clear();
        bool imBefehl = false;
        bool gekommen = false;
        nachDemErstenFrame(0, [&] {
            gekommen = imBefehl;
            taste(t.code);
        });
        goBeimHalt = true;
        imBefehl = true;
        taste(kF4);
        imBefehl = false;
        ASSERT_TRUE(gekommen) << "the key did not come during GO";
        sim::runEventsFor(300);
        const std::vector<QString> alle = frames();
        ASSERT_FALSE(alle.empty());
        EXPECT_EQ(alle.front().toStdString(), go().toStdString());
        // No speed step: it would drive loco 3 at once.
        for (const QString& frame : alle)
            EXPECT_FALSE(frame.startsWith(QStringLiteral("E4"))) << "a drive frame: " << text(alle);
        if (!t.haelt) {
            EXPECT_LT(erster(alle, halt), 0) << text(alle);
            EXPECT_TRUE(f.picNothalt.enabled());
            continue;
        }
        EXPECT_EQ(erster(alle, halt), std::ptrdiff_t(alle.size()) - 1) << "the halt comes last: " << text(alle);
        EXPECT_FALSE(goBeimHalt) << "the halt ran inside GO";
        EXPECT_FALSE(f.picNothalt.enabled()) << "the halt is in force";
        // GO ends the halt for the next case.
        taste(kF4);
        sim::runEventsFor(300);
        ASSERT_TRUE(f.picNothalt.enabled());
    }
}

INSTANTIATE_TEST_SUITE_P(Stations, OtherKeysDuringGo, ::testing::Values(xpressNet),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// F9 typed in a window of the program other than the main window (the
// window stands for one: the program's key watch reads only its kind);
// repeats as a held key sends them.
void f9In(QWidget& fenster, bool wiederholt = false)
{
    QKeyEvent druck(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier, QString(), wiederholt);
    QApplication::sendEvent(&fenster, &druck);
}

} // namespace

// While the emergency-stop window stands (its GO not running), F9 in any
// window of the program sends the power-off again, and nothing else: the
// window stays the one window, the main window disabled, NOTAUS shown.
class F9WhileTheEmergencyStopStands : public EmergencyOffDuringAKey {};

TEST_P(F9WhileTheEmergencyStopStands, SendsThePowerOffAgainAndChangesNothingElse)
{
    FrmKVL& f = frmKVL();
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    NotausUeberall notaus;
    QWidget stopFenster;
    stopFenster.setObjectName(QStringLiteral("frmNotaus"));
    QWidget hilfe;
    hilfe.setObjectName(QStringLiteral("Hilfe"));
    for (QWidget* wo : {&stopFenster, &hilfe}) {
        SCOPED_TRACE(wo->objectName().toStdString());
        sim::runEventsFor(200);
        station->clear();
        int fenster = 0;
        size_t goAb = 0;
        port.answerModal(QStringLiteral("frmNotaus"), [&] {
            ++fenster;
            sim::runEventsFor(200);
            const size_t ab = frames().size();
            // Pressed and held: the key and two of its repeats.
            f9In(*wo);
            f9In(*wo, true);
            f9In(*wo, true);
            EXPECT_TRUE(kommt(aus(), ab)) << "no power-off again: " << text(frames());
            sim::runEventsFor(200);
            EXPECT_TRUE(frmNotaus().visible());
            EXPECT_TRUE(frmNotaus().Zeit1.enabled()) << "the window polls the station as before";
            EXPECT_FALSE(f.enabled()) << "the main window stays disabled";
            EXPECT_EQ(f.lblHinweis.caption(), QStringLiteral("NOTAUS"));
            const std::vector<QString> alle = frames();
            for (size_t i = ab; i < alle.size(); ++i)
                EXPECT_NE(alle[i].toStdString(), go().toStdString()) << text(alle);
            goAb = alle.size();
            fensterTaste(kF4);
        });
        taste(kF9);
        // A second window would have been a modal window nobody expected.
        EXPECT_EQ(fenster, 1);
        EXPECT_TRUE(kommt(go(), goAb)) << text(frames());
        EXPECT_FALSE(frmNotaus().visible());
        EXPECT_TRUE(f.enabled());
        EXPECT_EQ(HF().Taste_Aktiv, 0);
        EXPECT_EQ(port.unmet(), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Stations, F9WhileTheEmergencyStopStands, ::testing::Values(xpressNet, dimax),
                         [](const auto& info) { return std::string(info.param.name); });

// GO's box when the DIMAX central, its port closed, gives no first answer
// as GO starts it afresh: an emergency off
// (F9 in the box, or the central's own report) while it stands ends GO when
// the box returns, its Retry included: no frame of GO after the off, and
// the emergency-stop window opens then. NOTAUS shows while the box stands.
class TheBoxInsideGo : public EmergencyOffDuringAKey {};

TEST_P(TheBoxInsideGo, AnEmergencyOffWhileItStandsEndsGoWhateverTheAnswer)
{
    FrmKVL& f = frmKVL();
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    NotausUeberall notaus;
    QWidget box;
    box.setObjectName(QStringLiteral("Box"));
    struct Fall {
        const char* name;
        std::function<void()> notaus;
    };
    const Fall faelle[] = {
        {"F9 in the box", [&] { f9In(box); }},
        {"the central's emergency-stop report", [&] { station->sendDimax({0x11}); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        sim::runEventsFor(200);
        station->clear();
        // A central that has never answered and answers nothing now, its
        // port closed (as after a lost line): GO starts it afresh.
        station->setDimaxAnswers(false);
        f.trfCom.setPortOpen(false);
        L().Dimax_Erstantwort = 0;
        L().Dimax_Anmeldung = 0;
        bool boxDa = false;
        bool ausBeiBox = false;
        bool notausBeiBox = false;
        port.answerMsgBox(vb::vbRetry, [&] {
            boxDa = true;
            const size_t ab = frames().size();
            fall.notaus();
            ausBeiBox = kommt(aus(), ab);
            notausBeiBox = f.lblHinweis.caption() == Txt().NOTAUS;
        });
        std::vector<QString> vorFenster;
        size_t fensterGoAb = 0;
        port.answerModal(QStringLiteral("frmNotaus"), [&] {
            sim::runEventsFor(300);
            vorFenster = frames();
            fensterGoAb = vorFenster.size();
            station->setDimaxAnswers(true);
            fensterTaste(kF4);
        });
        taste(kF4);
        ASSERT_TRUE(boxDa) << "no box: " << text(frames());
        EXPECT_TRUE(ausBeiBox) << "the emergency off waited for the box: " << text(frames());
        EXPECT_TRUE(notausBeiBox) << "NOTAUS waited for the box";
        ASSERT_FALSE(vorFenster.empty()) << "no emergency-stop window: " << text(frames());
        const std::ptrdiff_t ab = erster(vorFenster, aus());
        ASSERT_GE(ab, 0) << text(vorFenster);
        for (size_t i = size_t(ab); i < vorFenster.size(); ++i)
            EXPECT_EQ(vorFenster[i].toStdString(), aus().toStdString()) << i << ": " << text(vorFenster);
        EXPECT_TRUE(kommt(go(), fensterGoAb)) << text(frames());
        EXPECT_FALSE(frmNotaus().visible());
        EXPECT_TRUE(f.enabled());
        EXPECT_EQ(port.unmet(), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Stations, TheBoxInsideGo, ::testing::Values(dimax),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace kvl::test
