// The ways F9 reaches the program during a run, on an XpressNet station
// simulated on a pseudo-terminal with the real main window view: a popup
// open (a menu of the main window), the main window's menu bar holding the
// keys (as after a menu's Escape), and the emergency-stop window after its
// GO, its view still on the screen while it hands the keys on. F9 is the
// emergency off each time: its frame on the line, NOTAUS on the panel, the
// emergency-stop window; in the menu bar after Ctrl pressed and released
// alone it is route 9, as everywhere in the main window.

#include "emergency_off_fixture.h"

#include "kvl2001/mainwindow/frm_kvl_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace kvl::test {

namespace {

using namespace notaus;

class EmergencyKeyWays : public NotausLauf {
protected:
    void SetUp() override
    {
        NotausLauf::SetUp();
        stationAufbauen(xpressNet);
    }

    // The main window on the screen and active, as the user has it.
    void hauptfensterAktiv()
    {
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }

    // A key as Qt hands it out: its shortcut asked first, then pressed at
    // the widget that has the keys, handed up from there.
    static void tippen(QWidget* wo, Qt::Key taste, uint32_t zeit)
    {
        QKeyEvent frage(QEvent::ShortcutOverride, taste, taste == Qt::Key_Control ? Qt::ControlModifier : Qt::NoModifier);
        frage.setTimestamp(zeit);
        QApplication::sendEvent(wo, &frage);
        QKeyEvent druck(QEvent::KeyPress, taste, frage.modifiers());
        druck.setTimestamp(zeit);
        QApplication::sendEvent(wo, &druck);
    }
    // The key's auto-repeat while it is held, as Qt hands it out.
    static void wiederholen(QWidget* wo, Qt::Key taste, uint32_t zeit)
    {
        QKeyEvent frage(QEvent::ShortcutOverride, taste, Qt::NoModifier, QString(), true);
        frage.setTimestamp(zeit);
        QApplication::sendEvent(wo, &frage);
        QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier, QString(), true);
        druck.setTimestamp(zeit);
        QApplication::sendEvent(wo, &druck);
    }
    static void loslassen(QWidget* wo, Qt::Key taste, uint32_t zeit)
    {
        QKeyEvent los(QEvent::KeyRelease, taste, Qt::NoModifier);
        los.setTimestamp(zeit);
        QApplication::sendEvent(wo, &los);
    }
};

} // namespace

namespace {

// Where F9 is typed.
enum class Wo { Popup, Menueleiste, StopfensterNachGo };

struct Weg {
    const char* name;
    Wo wo;
};

class F9DuringTheRun : public EmergencyKeyWays, public ::testing::WithParamInterface<Weg> {};

} // namespace

TEST_P(F9DuringTheRun, IsTheEmergencyOff)
{
    const Wo wo = GetParam().wo;
    const bool nachGo = wo == Wo::StopfensterNachGo;
    FrmKVL& f = frmKVL();
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    hauptfensterAktiv();
    ASSERT_FALSE(HasFatalFailure());
    NotausUeberall notaus;
    QMenu menue(view.get());
    menue.addAction(QStringLiteral("Fortsetzung"));
    QWidget stopFenster;
    stopFenster.setObjectName(QStringLiteral("frmNotaus"));
    uint32_t zeit = 1000;

    sim::runEventsFor(200);
    station->clear();
    int fenster = 0;
    bool popupZu = false;
    bool notausGezeigt = false;
    size_t ab = 0;
    size_t zweitesAb = 0;
    port.answerModal(QStringLiteral("frmNotaus"), [&] {
        ++fenster;
        popupZu = !QApplication::activePopupWidget();
        notausGezeigt = f.lblHinweis.caption() == QStringLiteral("NOTAUS");
        sim::runEventsFor(200);
        ab = frames().size();
        fensterTaste(kF4);
        if (!nachGo)
            return;
        // GO has ended the stop and unloaded the window; its view still
        // stands while it hands the keys on, and takes F9 there.
        EXPECT_FALSE(frmNotaus().visible());
        sim::runEventsFor(200);
        zweitesAb = frames().size();
        tippen(&stopFenster, Qt::Key_F9, zeit += 10);
    });
    if (nachGo)
        port.answerModal(QStringLiteral("frmNotaus"), [&] {
            ++fenster;
            EXPECT_EQ(f.lblHinweis.caption(), QStringLiteral("NOTAUS"));
            EXPECT_TRUE(kommt(aus(), zweitesAb)) << "no off after GO: " << text(frames());
            fensterTaste(kF4);
        });
    switch (wo) {
    case Wo::Popup:
        menue.popup(view->mapToGlobal(QPoint(40, 40)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menue));
        ASSERT_EQ(QApplication::activePopupWidget(), &menue);
        tippen(&menue, Qt::Key_F9, zeit += 10);
        break;
    case Wo::Menueleiste:
        view->menuBar()->setFocus(Qt::MenuBarFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), view->menuBar());
        tippen(view->menuBar(), Qt::Key_F9, zeit += 10);
        break;
    case Wo::StopfensterNachGo:
        taste(kF9);
        break;
    }
    EXPECT_EQ(fenster, nachGo ? 2 : 1) << "the emergency-stop window";
    EXPECT_TRUE(popupZu) << "a popup stayed open";
    EXPECT_TRUE(notausGezeigt) << "no NOTAUS on the panel";
    EXPECT_GE(erster(frames(), aus()), 0) << text(frames());
    EXPECT_TRUE(kommt(go(), ab)) << text(frames());
    EXPECT_FALSE(frmNotaus().visible());
    EXPECT_TRUE(f.enabled());
    EXPECT_EQ(HF().Taste_Aktiv, 0);
    EXPECT_EQ(port.unmet(), QString());
}

INSTANTIATE_TEST_SUITE_P(Ways, F9DuringTheRun,
                         ::testing::Values(Weg{"InAMenuOfTheMainWindow", Wo::Popup},
                                           Weg{"InTheMenuBarWithTheKeys", Wo::Menueleiste},
                                           Weg{"AtTheStopWindowsViewAfterItsGo", Wo::StopfensterNachGo}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ctrl pressed and released alone in the menu bar, then F9 there: route 9,
// no off, no window.
TEST_F(EmergencyKeyWays, CtrlAloneThenF9InTheMenuBarIsRoute9)
{
    FrmKVL& f = frmKVL();
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    hauptfensterAktiv();
    ASSERT_FALSE(HasFatalFailure());
    NotausUeberall notaus;
    auto& g = G();
    g.FSt_Kopf(9).Definiert = -1;
    g.FSt_Kopf(9).FStNr = 9;
    view->menuBar()->setFocus(Qt::MenuBarFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), view->menuBar());
    sim::runEventsFor(200);
    station->clear();
    tippen(view->menuBar(), Qt::Key_Control, 1000);
    loslassen(view->menuBar(), Qt::Key_Control, 1010);
    tippen(view->menuBar(), Qt::Key_F9, 1020);
    sim::runEventsFor(200);
    EXPECT_TRUE(f.slbAblaufMeldung.caption().startsWith(QStringLiteral("Fahrstr. 9")))
        << f.slbAblaufMeldung.caption().toStdString();
    EXPECT_LT(erster(frames(), aus()), 0) << text(frames());
    EXPECT_FALSE(frmNotaus().visible());
}

namespace {

struct Gehalten {
    const char* name;
    // Ctrl pressed and released alone in the main window first.
    bool strgAllein;
};

class F9Held : public EmergencyKeyWays, public ::testing::WithParamInterface<Gehalten> {};

} // namespace

// F9 held in a dialog during the run: its press is the emergency off and
// opens the stop's window; each repeat, in that window now, sends the off
// again and opens no second window. A key's repeats press no button, but
// the emergency off's stay.
TEST_P(F9Held, IsTheOffAtEveryRepeatWithOneStopWindow)
{
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    hauptfensterAktiv();
    ASSERT_FALSE(HasFatalFailure());
    NotausUeberall notaus;
    QWidget dialog(nullptr, Qt::Dialog);
    dialog.setObjectName(QStringLiteral("frmKBel"));
    QWidget stopFenster(nullptr, Qt::Dialog);
    stopFenster.setObjectName(QStringLiteral("frmNotaus"));
    sim::runEventsFor(200);
    station->clear();
    uint32_t zeit = 1000;
    if (GetParam().strgAllein) {
        QWidget* feld = QApplication::focusWidget() ? QApplication::focusWidget() : view.get();
        tippen(feld, Qt::Key_Control, zeit += 10);
        loslassen(feld, Qt::Key_Control, zeit += 10);
    }
    constexpr int kWiederholungen = 5;
    auto offs = [this] {
        const std::vector<QString> alle = frames();
        return std::count(alle.begin(), alle.end(), aus());
    };
    int fenster = 0;
    std::ptrdiff_t vorher = 0;
    std::ptrdiff_t danach = 0;
    port.answerModal(QStringLiteral("frmNotaus"), [&] {
        ++fenster;
        EXPECT_TRUE(sim::waitUntil([&] { return offs() > 0; }, 3000)) << "no off: " << text(frames());
        sim::runEventsFor(200);
        vorher = offs();
        for (int i = 0; i < kWiederholungen; ++i)
            wiederholen(&stopFenster, Qt::Key_F9, zeit += 33);
        EXPECT_TRUE(sim::waitUntil([&] { return offs() >= vorher + kWiederholungen; }, 3000)) << text(frames());
        sim::runEventsFor(200);
        danach = offs();
        fensterTaste(kF4);
    });
    tippen(&dialog, Qt::Key_F9, zeit += 10);
    sim::runEventsFor(200);
    EXPECT_EQ(fenster, 1) << "the emergency-stop window";
    EXPECT_EQ(danach - vorher, kWiederholungen) << text(frames());
    EXPECT_EQ(port.unmet(), QString());
}

INSTANTIATE_TEST_SUITE_P(Ways, F9Held,
                         ::testing::Values(Gehalten{"InADialog", false},
                                           Gehalten{"InADialogAfterCtrlAloneInTheMainWindow", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ctrl pressed and released alone in the menu bar, then an emergency off
// (the station's own report of its track power off included), a GO, or F4
// or F8 typed elsewhere: the mark is spent, and F9 in the menu bar is the
// emergency off, never route 9; F4 at the panel is GO, never route 4. The
// station's emergency-stop broadcast halts the locos with the power kept on:
// no off, the mark stays.
namespace {

enum class Dazwischen {
    F9ImMenue,
    F9InDerHilfe,
    NotausKnopf,
    GoKnopf,
    F8InDerHilfe,
    F4InDerMenueleiste,
    StationAus,
    StationNothalt,
};

// What the key typed in the menu bar afterwards is.
enum class Ergebnis { Aus, Go, Fahrstrasse };

struct Zwischen {
    const char* name;
    Dazwischen was;
    Qt::Key danach = Qt::Key_F9;
    Ergebnis ist = Ergebnis::Aus;
};

class ALoneCtrlThenF9 : public EmergencyKeyWays, public ::testing::WithParamInterface<Zwischen> {};

} // namespace

TEST_P(ALoneCtrlThenF9, IsTheEmergencyOffOnceTheMarkIsSpentElsewhere)
{
    FrmKVL& f = frmKVL();
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    hauptfensterAktiv();
    ASSERT_FALSE(HasFatalFailure());
    NotausUeberall notaus;
    auto& g = G();
    for (int16_t n : {4, 9}) {
        g.FSt_Kopf(n).Definiert = -1;
        g.FSt_Kopf(n).FStNr = n;
    }
    // A window of the program's own other than the main window: the key
    // watches read only its kind.
    QWidget hilfe;
    hilfe.setObjectName(QStringLiteral("HilfeFenster"));
    QMenu menue(view.get());
    menue.addAction(QStringLiteral("Fortsetzung"));
    QMenuBar* leiste = view->menuBar();
    leiste->setFocus(Qt::MenuBarFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), leiste);
    tippen(leiste, Qt::Key_Control, 1000);
    loslassen(leiste, Qt::Key_Control, 1010);
    ASSERT_EQ(HF().Strg_Taste, 17) << "no Ctrl mark";

    switch (GetParam().was) {
    case Dazwischen::F9ImMenue:
        port.answerModal(QStringLiteral("frmNotaus"), [] { fensterTaste(kF4); });
        menue.popup(view->mapToGlobal(QPoint(40, 40)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menue));
        tippen(&menue, Qt::Key_F9, 1020);
        break;
    case Dazwischen::F9InDerHilfe:
        port.answerModal(QStringLiteral("frmNotaus"), [] { fensterTaste(kF4); });
        tippen(&hilfe, Qt::Key_F9, 1020);
        break;
    case Dazwischen::NotausKnopf:
        port.answerModal(QStringLiteral("frmNotaus"), [] { frmNotaus().sevNotGo.click(); });
        f.picNotaus.click();
        break;
    case Dazwischen::GoKnopf: f.picFrei.click(); break;
    case Dazwischen::F8InDerHilfe: tippen(&hilfe, Qt::Key_F8, 1020); break;
    case Dazwischen::F4InDerMenueleiste: tippen(leiste, Qt::Key_F4, 1020); break;
    case Dazwischen::StationAus:
        // The station's own report: its track power is off.
        station->sendXpressNet({0x61, 0x00});
        ASSERT_TRUE(sim::waitUntil([&] { return g.Lenz_Status(1) == -1; }, 3000)) << "the report was not read";
        break;
    case Dazwischen::StationNothalt:
        station->sendXpressNet({0x81, 0x00});
        ASSERT_TRUE(sim::waitUntil([&] { return g.Lenz_Status(2) == -1; }, 3000)) << "the report was not read";
        break;
    }
    EXPECT_EQ(port.unmet(), QString());
    ASSERT_TRUE(f.enabled());
    EXPECT_EQ(g.FSt_Kopf(9).Aktiv, 0);
    sim::runEventsFor(200);
    station->clear();

    const Zwischen& z = GetParam();
    if (z.ist == Ergebnis::Aus)
        port.answerModal(QStringLiteral("frmNotaus"), [] { fensterTaste(kF4); });
    leiste->setFocus(Qt::MenuBarFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), leiste);
    // F9 in the menu bar; F4 goes to the panel's keys (in the menu bar it
    // is no run key).
    if (z.danach == Qt::Key_F9)
        tippen(leiste, Qt::Key_F9, 1030);
    else
        taste(kF4);
    const int route = z.danach == Qt::Key_F9 ? 9 : 4;
    switch (z.ist) {
    case Ergebnis::Aus:
        EXPECT_EQ(g.FSt_Kopf(9).Aktiv, 0) << "route 9: " << f.slbAblaufMeldung.caption().toStdString();
        EXPECT_GE(erster(frames(), aus()), 0) << text(frames());
        EXPECT_EQ(port.unmet(), QString()) << "no emergency-stop window";
        break;
    case Ergebnis::Go:
        EXPECT_EQ(g.FSt_Kopf(4).Aktiv, 0) << "route 4: " << f.slbAblaufMeldung.caption().toStdString();
        EXPECT_TRUE(kommt(go(), 0)) << "no GO: " << text(frames());
        break;
    case Ergebnis::Fahrstrasse:
        sim::runEventsFor(200);
        EXPECT_TRUE(f.slbAblaufMeldung.caption().startsWith(QStringLiteral("Fahrstr. %1").arg(route)))
            << f.slbAblaufMeldung.caption().toStdString();
        EXPECT_LT(erster(frames(), aus()), 0) << text(frames());
        break;
    }
    EXPECT_FALSE(frmNotaus().visible());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ALoneCtrlThenF9,
    ::testing::Values(Zwischen{"F9InAMenuOfTheMainWindow", Dazwischen::F9ImMenue},
                      Zwischen{"F9InTheHelp", Dazwischen::F9InDerHilfe},
                      Zwischen{"TheEmergencyOffButton", Dazwischen::NotausKnopf},
                      Zwischen{"TheGoButton", Dazwischen::GoKnopf},
                      Zwischen{"F8InTheHelp", Dazwischen::F8InDerHilfe},
                      Zwischen{"F4InTheMenuBarThatNoMenuTakes", Dazwischen::F4InDerMenueleiste},
                      Zwischen{"TheStationsOwnOff", Dazwischen::StationAus},
                      Zwischen{"TheStationsOwnOffThenF4IsGo", Dazwischen::StationAus, Qt::Key_F4, Ergebnis::Go},
                      Zwischen{"TheStationsHaltKeepsTheMark", Dazwischen::StationNothalt, Qt::Key_F9,
                               Ergebnis::Fahrstrasse}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace kvl::test
