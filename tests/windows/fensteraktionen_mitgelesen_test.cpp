// Keys KVL2001 reads together with the key (or the window manager's close)
// that opens a dialog over its main window: the close sent and the keys
// typed while the program stands at the delivery of a key typed before, so
// that the X server has queued them all for the main window before the
// program can handle the first. They were typed for the dialog: F9 among
// them is the emergency off over it, the others reach it in their order.

#include "fensteraktionen.h"
#include "fensteraktionen_lauf.h"
#include "halte_punkt.h"
#include "rohe_tasten.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_ende.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/mainwindow/file_menu.h"
#include "kvl2001/services/service_hooks.h"
#include "platform/input_waits.h"
#include "platform/ui/key_owner.h"
#include "platform/ui/user_steps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <xcb/xcb.h>

namespace kvl::forms_test {

namespace {

const QString dimaxAus = QStringLiteral("11 11");
const QString dimaxGo = QStringLiteral("10 10");

bool istStop(const QWidget* d) { return d->objectName() == QStringLiteral("frmNotaus"); }
bool istEnde(const QWidget* d) { return d->objectName() == QStringLiteral("frmEnde"); }

// The window manager's close of a window, as ICCCM has it sent: the
// program's WM_DELETE_WINDOW with the X server's time now, through a
// connection of the test's own, handled by the X server before this returns.
void schliessenSenden(WId fenster)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const auto ende = qScopeGuard([c] { xcb_disconnect(c); });
    ASSERT_FALSE(xcb_connection_has_error(c)) << "no second connection to the X server";
    const uint32_t zeit = serverZeit(c);
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = xcb_window_t(fenster);
    m.type = atomAuf(c, "WM_PROTOCOLS");
    m.data.data32[0] = atomAuf(c, "WM_DELETE_WINDOW");
    m.data.data32[1] = zeit;
    xcb_send_event(c, 0, xcb_window_t(fenster), XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// What a round typed and whether the program read it as the case needs.
struct Gelesen {
    bool gehalten = false;
    // The X server took the keys while the program stood: they were queued
    // for it before it could handle the first and open the dialog.
    bool getippt = false;
};

// Shift typed, and while the program stands at its delivery the close
// (where `schliessen`) and then `tasten`, of which `druecke` presses. The
// hold lasts while `halt` stands.
void mitlesen(std::optional<HalteHier>& halt, Gelesen& g, const QWidget* haupt, const QStringList& tasten,
              int druecke, bool schliessen = true)
{
    halt.emplace(QStringLiteral("key-delivering"), [&g, haupt, tasten, druecke, schliessen](const char*) {
        if (std::exchange(g.gehalten, true))
            return;
        if (schliessen)
            schliessenSenden(haupt->winId());
        RoheTasten roh;
        xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + tasten);
        g.getippt = roh.gesehen(druecke);
    });
    xdotool({QStringLiteral("key"), QStringLiteral("shift")});
}

// The frames of the track's power from the round's start on: "aus" or "go".
std::vector<std::string> strom(const sim::StationSim& station)
{
    std::vector<std::string> s;
    for (const QString& f : station.hexFrames())
        if (f == dimaxAus)
            s.emplace_back("aus");
        else if (f == dimaxGo)
            s.emplace_back("go");
    return s;
}

std::string text(const std::vector<std::string>& s)
{
    std::string t;
    for (const std::string& x : s)
        t += ' ' + x;
    return t.empty() ? std::string(" none") : t;
}

// The end cancelled writes nothing and the test's process goes on.
struct EndeOhneFolgen {
    decltype(diensteHooks().Prozess_Beenden) vorher = diensteHooks().Prozess_Beenden;
    EndeOhneFolgen()
    {
        diensteHooks().Prozess_Beenden = [] {};
        G().Daten_Geaendert = 0;
    }
    ~EndeOhneFolgen() { diensteHooks().Prozess_Beenden = vorher; }
};

void endeAbbrechen()
{
    if (frmEnde().visible())
        frmEnde().sevEnde[3].click();
}

// The end cancelled closes the port: the run goes on with it open for the
// next round.
void portWiederOffen()
{
    if (!frmKVL().trfCom.portOpen())
        frmKVL().trfCom.setPortOpen(true);
}

constexpr int gespielt = 2;

bool istBox(const QWidget* d) { return qobject_cast<const QMessageBox*>(d) != nullptr; }

void boxBeenden(const QPointer<QWidget>& box)
{
    if (auto* b = qobject_cast<QMessageBox*>(box.data()); b && b->isVisible() && b->escapeButton())
        b->escapeButton()->click();
}

// The boxes shown and hidden, counted as the events come.
struct BoxZaehler : QObject {
    BoxZaehler() { qApp->installEventFilter(this); }
    ~BoxZaehler() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o->isWidgetType() && istBox(static_cast<QWidget*>(o))) {
            if (e->type() == QEvent::Show)
                ++gezeigt;
            else if (e->type() == QEvent::Hide)
                ++versteckt;
        }
        return false;
    }
    int gezeigt = 0;
    int versteckt = 0;
};

// A round begins with the main window active and the keys there, the window
// manager done.
void mitDenTasten(QWidget* haupt, const std::string& wo)
{
    wmctrlAktivieren(haupt);
    ASSERT_TRUE(mitDenTastenBereit(haupt, wo));
}

// The stop's window the F9 opened, over the dialog `unter` names: counted,
// the power frames read once the offs `aus` counts are out, and ended by its
// GO.
struct StopUeber {
    StopUeber(const sim::StationSim& station, std::function<bool(const QWidget*)> unter, long aus)
        : wache(istStop, [this, &station, unter, aus](QPointer<QWidget>) {
            ++stops;
            for (QWidget* w : QApplication::topLevelWidgets())
                darueber = darueber || (unter(w) && w->isVisible());
            bis([&] {
                const std::vector<std::string> s = strom(station);
                return std::count(s.begin(), s.end(), "aus") >= aus;
            });
            frames = strom(station);
            if (frmNotaus().visible())
                frmNotaus().sevNotGo.click();
        })
    {
    }
    int stops = 0;
    bool darueber = false;
    std::vector<std::string> frames;
    ModalWache wache;
};

// A round of keys read together with the command they follow: `tasten`
// (`druecke` presses), typed after the window manager's close where
// `schliessen`; the F9 among them is the emergency off over the command's
// `dialog`: at least `aus` offs on the line when the stop's window shows,
// no GO after the first, one stop's window over the dialog.
struct F9Runde {
    const char* name;
    QStringList tasten;
    int druecke;
    bool schliessen;
    std::function<bool(const QWidget*)> dialog;
    long aus;
};

// The dialog answered once the stop has ended: the end cancelled, a box by
// its Escape button.
void dialogBeenden(const QPointer<QWidget>& d)
{
    if (istEnde(d.data()))
        endeAbbrechen();
    else
        boxBeenden(d);
}

} // namespace

// KVL2001 in a DIMAX run, its main window with the keys; the keys of a row
// typed while the program stands at the delivery of a Shift typed before,
// so that the X server has queued them all for the main window before the
// program can open the command's dialog: the F9 is the emergency off over
// that dialog, one stop's window, no GO. The first round's end registers
// the run's locos with the central first, and waits for its answers.
TEST_F(FensterAktionen, F9ReadWithTheCommandItFollowsIsTheEmergencyOffOverItsDialog)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    const EndeOhneFolgen ohneFolgen;
    const std::vector<F9Runde> runden{
        {"the window manager's close", {QStringLiteral("F9")}, 1, true, istEnde, 2},
        {"Ctrl+E", {QStringLiteral("ctrl+e"), QStringLiteral("F9")}, 3, false, istEnde, 2},
        {"Ctrl+N", {QStringLiteral("ctrl+n"), QStringLiteral("F9")}, 3, false, istBox, 1},
    };
    for (const F9Runde& zeile : runden) {
        SCOPED_TRACE(zeile.name);
        DimaxLauf lauf;
        // The layout of the row before is read over without a question.
        G().AnlageVorhanden = 0;
        lauf.starten(haupt);
        if (HasFatalFailure())
            return;
        sim::StationSim& station = *lauf.station;
        for (int runde = 1; runde <= gespielt; ++runde) {
            const std::string wo = "round " + std::to_string(runde);
            mitDenTasten(haupt, wo);
            if (HasFatalFailure())
                return;
            station.clear();
            Gelesen g;
            StopUeber stop(station, zeile.dialog, zeile.aus);
            // Once the stop has ended, or without one: answered.
            ModalWache dialog([&](QWidget* d) { return zeile.dialog(d); },
                              [&](QPointer<QWidget> d) {
                                  bis([&] { return stop.wache.fertig(); });
                                  dialogBeenden(d);
                              });
            std::optional<HalteHier> halt;
            mitlesen(halt, g, haupt, zeile.tasten, zeile.druecke, zeile.schliessen);
            ASSERT_TRUE(bis([&] { return dialog.fertig(); }))
                << wo << ": the dialog " << (dialog.gesehen() ? "did not end" : "did not open") << ": "
                << tastenText() << rahmenText(station);
            halt.reset();
            ASSERT_TRUE(bis([] { return !frmNotaus().visible() && !QApplication::activeModalWidget(); })) << wo;
            portWiederOffen();
            ASSERT_TRUE(g.gehalten) << wo << ": the program never stood at the Shift's delivery";
            ASSERT_TRUE(g.getippt) << wo << ": the X server did not take the keys while the program stood";
            EXPECT_EQ(stop.stops, 1) << wo << ": the F9 "
                                     << (stop.stops == 0 ? "opened no stop" : "opened more stops") << ":"
                                     << rahmenText(station);
            EXPECT_TRUE(stop.darueber) << wo << ": the stop did not stand over the dialog";
            const auto erstes = std::find(stop.frames.begin(), stop.frames.end(), "aus");
            EXPECT_EQ(std::count(erstes, stop.frames.end(), "go"), 0)
                << wo << ": the power frames at the stop:" << text(stop.frames);
            EXPECT_GE(std::count(stop.frames.begin(), stop.frames.end(), "aus"), zeile.aus)
                << wo << ": the power frames at the stop:" << text(stop.frames);
        }
    }
}

// Ctrl+N and Escape, both queued before the program handles the Ctrl+N: the
// Escape answers the box.
TEST_F(FensterAktionen, EscapeReadWithCtrlNAnswersItsBox)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    G().AnlageVorhanden = -1;
    for (int runde = 1; runde <= gespielt; ++runde) {
        const std::string wo = "round " + std::to_string(runde);
        mitDenTasten(haupt, wo);
        if (HasFatalFailure())
            return;
        Gelesen g;
        // The Escape may answer the box before any look from a wait of the
        // test's sees it: its show and hide are counted as they come.
        BoxZaehler boxen;
        std::optional<HalteHier> halt;
        mitlesen(halt, g, haupt, {QStringLiteral("ctrl+n"), QStringLiteral("Escape")}, 3, false);
        const bool beantwortet = bis([&] { return boxen.versteckt > 0; });
        const int gezeigt = boxen.gezeigt;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (istBox(w))
                boxBeenden(w);
        halt.reset();
        ASSERT_TRUE(bis([] { return !QApplication::activeModalWidget(); })) << wo;
        ASSERT_TRUE(g.gehalten) << wo << ": the program never stood at the Shift's delivery";
        ASSERT_TRUE(g.getippt) << wo << ": the X server did not take the keys while the program stood";
        ASSERT_EQ(gezeigt, 1) << wo << ": Ctrl+N's box did not open";
        EXPECT_TRUE(beantwortet) << wo << ": the Escape did not answer the box: " << tastenText();
    }
}

// The window manager's close, Tab, Tab and Return, all queued before the
// program handles the close: the Tabs move the end dialog's focus to
// "Datei-Sicherung und Ende" and the Return presses it: its save dialog
// opens.
TEST_F(FensterAktionen, KeysReadWithTheWindowManagersCloseReachTheEndDialog)
{
    DimaxLauf lauf;
    QWidget* haupt = kvl2001ImLauf(lauf);
    if (!haupt)
        return;
    const EndeOhneFolgen ohneFolgen;
    mitDenTasten(haupt, "the close");
    if (HasFatalFailure())
        return;
    Gelesen g;
    const SicherungUndEnde sicherung;
    std::optional<HalteHier> halt;
    mitlesen(halt, g, haupt, {QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Return")}, 3, true);
    ASSERT_TRUE(bis([&] { return sicherung.ende.fertig(); }))
        << "the end dialog " << (sicherung.ende.gesehen() ? "did not end" : "did not open") << ": " << tastenText();
    halt.reset();
    ASSERT_TRUE(g.gehalten) << "the program never stood at the Shift's delivery";
    ASSERT_TRUE(g.getippt) << "the X server did not take the keys while the program stood";
    EXPECT_TRUE(bis([&] { return sicherung.speichern.fertig(); }) && sicherung.gespeichert)
        << sicherung.warumNicht();
}

} // namespace kvl::forms_test

namespace kvl::forms_test {

namespace {

// The user's step starts a command in the window `feld`: "abc" typed while
// it waits (for the X server's keys, read by the program meanwhile) is held
// by the key owner; it comes in where the case says once the command shows
// its window (`fenster`, by its own code) or ends without one, in its
// order, though no other event of the window system follows it.
void gehalteneTasten(QLineEdit& feld, QLineEdit* fenster)
{
    {
        const vb::UserStepScope schritt;
        const vb::CommandWaitsForItsWindow befehl;
        RoheTasten roh;
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("abc")});
        ASSERT_TRUE(roh.gesehen(3)) << "the X server never took the keys";
        // The command's waits meanwhile, long enough for the program to
        // read the keys from the server.
        QElapsedTimer zeit;
        zeit.start();
        while (zeit.elapsed() < 300)
            vb::letEventsRun();
        EXPECT_EQ(feld.text(), QString()) << "the keys came in while the command waited";
        if (fenster)
            fenster->show();
    }
    QLineEdit& ziel = fenster ? *fenster : feld;
    // The event loop alone, as the program's own after the command: no
    // request of the test's makes the window system send anything.
    QElapsedTimer danach;
    danach.start();
    while (ziel.text() != QStringLiteral("abc") && danach.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    EXPECT_EQ(ziel.text(), QStringLiteral("abc")) << "the held keys did not come in where they belong";
    EXPECT_EQ(feld.text(), fenster ? QString() : QStringLiteral("abc"));
}

} // namespace

// Keys typed while a command gets its window ready: held until its window
// shows (they go there) or, where it ends without one, until its end (they
// go where they were typed).
TEST_F(FensterAktionen, KeysHeldForACommandComeInAtItsWindowOrAtItsEnd)
{
    for (const bool mitFenster : {false, true}) {
        SCOPED_TRACE(mitFenster ? "the command shows its window" : "the command ends without a window");
        QLineEdit feld;
        feld.setWindowTitle(QStringLiteral("Eingabe"));
        feld.resize(300, 40);
        feld.show();
        wmctrlAktivieren(&feld);
        ASSERT_TRUE(mitDenTastenBereit(&feld));
        QLineEdit fenster;
        fenster.setWindowTitle(QStringLiteral("Fenster des Befehls"));
        fenster.resize(300, 40);
        gehalteneTasten(feld, mitFenster ? &fenster : nullptr);
        if (HasFatalFailure())
            return;
    }
}

} // namespace kvl::forms_test

namespace kvl::forms_test {

namespace {

bool istLok(const QWidget* w) { return w->objectName() == QStringLiteral("frmLok"); }

// A command of the run the user starts: by its key, or by a click on the
// menu or the tool bar (the test's own step, as such a click is one).
struct BefehlImLauf {
    const char* name;
    std::function<void()> starten;
    // Its window, none where it ends without one.
    std::function<bool(const QWidget*)> fenster;
    // The offs on the line once its window shows: the input's among them.
    long ausBeimFenster;
};

void alsSchritt(int index)
{
    const vb::UserStepScope schritt;
    frmKVL_DatMen_Click(index);
}

// The input typed or clicked while the program stands where the command
// begins to hold input: F9, or a click on the run's stop button. True once
// the X server has taken it.
bool eingabeMachen(QWidget* haupt, bool knopf)
{
    RoheTasten roh;
    if (!knopf) {
        xdotool({QStringLiteral("key"), QStringLiteral("F9")});
        return roh.gesehen(1);
    }
    const auto* stop = haupt->findChild<QWidget*>(QStringLiteral("picNotaus"));
    if (!stop || !stop->isVisible())
        return false;
    const QPoint mitte = stop->mapToGlobal(stop->rect().center());
    xdotool({QStringLiteral("mousemove"), QString::number(mitte.x()), QString::number(mitte.y()),
             QStringLiteral("click"), QStringLiteral("1")});
    return roh.geklickt(1);
}

// The offs on the line as a window the case names shows.
struct AusBeimZeigen : QObject {
    AusBeimZeigen(const sim::StationSim& s, std::function<bool(const QWidget*)> f)
        : station(s)
        , fenster(std::move(f))
    {
        qApp->installEventFilter(this);
    }
    ~AusBeimZeigen() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && fenster && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()
            && fenster(static_cast<QWidget*>(o)) && aus < 0) {
            const std::vector<std::string> s = strom(station);
            aus = std::count(s.begin(), s.end(), "aus");
        }
        return false;
    }
    const sim::StationSim& station;
    std::function<bool(const QWidget*)> fenster;
    long aus = -1;
};

} // namespace

// KVL2001 in a DIMAX run; a command the user starts, and while it gets its
// window ready (the program held where the command begins to hold input,
// let go once the X server has taken the input) F9 typed or the stop button
// clicked: the off goes on the line as the input is read, before the
// command's window shows; the command goes on under it, and one stop's
// window stands over the command's window (or comes once it has ended
// without one).
TEST_F(FensterAktionen, F9OrTheStopButtonWhileACommandGetsItsWindowReadyIsTheOffAtOnce)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    const EndeOhneFolgen ohneFolgen;
    const std::vector<BefehlImLauf> befehle{
        {"Ctrl+N", [] { xdotool({QStringLiteral("key"), QStringLiteral("ctrl+n")}); }, istBox, 1},
        {"Ctrl+E, the first of the run", [] { xdotool({QStringLiteral("key"), QStringLiteral("ctrl+e")}); }, istEnde,
         2},
        {"Datei, Gleisbild bearbeiten", [] { alsSchritt(1); }, {}, 0},
        {"the loco data", [] { alsSchritt(2); }, istLok, 1},
    };
    for (const BefehlImLauf& befehl : befehle)
        for (const bool knopf : {false, true}) {
            const std::string wo = std::string(befehl.name) + (knopf ? ", the stop button" : ", F9");
            SCOPED_TRACE(wo);
            DimaxLauf lauf;
            // The layout of the row before is read over without a question.
            G().AnlageVorhanden = 0;
            lauf.starten(haupt);
            if (HasFatalFailure())
                return;
            mitDenTasten(haupt, wo);
            if (HasFatalFailure())
                return;
            sim::StationSim& station = *lauf.station;
            station.clear();
            const auto unter = befehl.fenster ? befehl.fenster : [](const QWidget*) { return false; };
            StopUeber stop(station, unter, 1);
            AusBeimZeigen beimFenster(station, befehl.fenster);
            // The command's window, answered once the stop has ended.
            ModalWache antwort(
                [](QWidget* d) { return istBox(d) || istEnde(d); },
                [&](QPointer<QWidget> d) {
                    bis([&] { return stop.wache.fertig(); });
                    dialogBeenden(d);
                });
            bool gehalten = false;
            bool genommen = false;
            std::optional<HalteHier> halt;
            halt.emplace(QStringLiteral("command-holds"), [&](const char*) {
                if (!std::exchange(gehalten, true))
                    genommen = eingabeMachen(haupt, knopf);
            });
            befehl.starten();
            ASSERT_TRUE(bis([&] { return stop.wache.fertig(); }))
                << "no stop's window came: " << tastenText() << rahmenText(station);
            halt.reset();
            if (befehl.fenster) {
                EXPECT_TRUE(bis([&] { return beimFenster.aus >= 0; })) << "the command's window never showed";
            }
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (istLok(w) && w->isVisible())
                    w->close();
            }
            ASSERT_TRUE(bis([] { return !frmNotaus().visible() && !QApplication::activeModalWidget(); }));
            portWiederOffen();
            ASSERT_TRUE(gehalten) << "the command never held input";
            ASSERT_TRUE(genommen) << "the X server did not take the input while the program stood";
            EXPECT_EQ(stop.stops, 1);
            const std::vector<std::string> s = strom(station);
            ASSERT_FALSE(s.empty());
            EXPECT_EQ(s.front(), "aus") << "the power frames:" << text(s);
            if (befehl.fenster) {
                EXPECT_TRUE(stop.darueber) << "the stop did not stand over the command's window";
                EXPECT_GE(beimFenster.aus, befehl.ausBeimFenster)
                    << "the input's off was not on the line as the command's window showed:" << text(s);
            }
        }
}

} // namespace kvl::forms_test
