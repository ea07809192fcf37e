// A window the program opens by itself while the user is in another
// program: KVL2001 in run mode on a DIMAX central simulated on a
// pseudo-terminal, the data view open, the user typing in another program's
// window; the central reports an emergency stop. The emergency stop's window
// takes no keys from the other program: that keeps the focus and gets the
// keys typed there (an F4 meant for it sends no GO to the central), while
// the window stands above the program's windows and asks for the user's
// attention. One Alt+Tab back, it is active and F4 ends it; the box of
// Ctrl+N the user had minimised under it comes back then and Escape answers
// it; with none, the window the user left has the keys again.

#include "fensteraktionen.h"
#include "fensteraktionen_lauf.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/link/link_data.h"
#include "platform/ui/x11_link.h"
#include "tests/sim/pty_pair.h"
#include "tests/sim/station_sim.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <memory>
#include <string>

namespace kvl::forms_test {

namespace {

using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;

void taste(const char* t) { xdotool({QStringLiteral("key"), QString::fromLatin1(t)}); }

// _NET_WM_STATE as the window manager set it asks for the user's attention.
bool verlangtAufmerksamkeit(const QWidget* w)
{
    const Ausgabe a = ausfuehren(QStringLiteral("xprop"), {QStringLiteral("-id"), id(w), QStringLiteral("_NET_WM_STATE")});
    return a.text.contains(QLatin1String("_NET_WM_STATE_DEMANDS_ATTENTION"));
}

// The key code of F4 on the X server's keyboard.
xcb_keycode_t f4Code()
{
    xcb_connection_t* c = vb::x11Connection();
    const xcb_setup_t* setup = xcb_get_setup(c);
    const uint8_t erster = setup->min_keycode;
    const int anzahl = setup->max_keycode - erster + 1;
    xcb_get_keyboard_mapping_reply_t* r =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, erster, uint8_t(anzahl)), nullptr);
    if (!r)
        return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(r);
    xcb_keycode_t code = 0;
    for (int i = 0; i < anzahl * r->keysyms_per_keycode && !code; ++i)
        if (syms[i] == XK_F4)
            code = xcb_keycode_t(erster + i / r->keysyms_per_keycode);
    std::free(r);
    return code;
}

// The user in the other program, the central's emergency stop: its window
// opens without the keys and stays so a while; an F4 typed reaches the other
// program; the window stands above the data view and asks for attention.
// Then one Alt+Tab back: the window is active, F4 ends it and the central
// gets its GO. `unter` is the dialog open under it, minimised, or none.
void notausVonSelbst(DimaxLauf& lauf, FremdesFenster& anderes, QWidget* haupt, QWidget* daten, const char* wo)
{
    anderes.klicken();
    if (::testing::Test::HasFatalFailure())
        return;
    sim::StationSim& station = *lauf.station;
    const xcb_keycode_t f4 = f4Code();
    ASSERT_NE(f4, 0) << "no F4 on the keyboard";
    bool gesehen = false;
    bool zu = false;
    // The emergency stop's window, once it is the modal window up (a box
    // open under it is the modal window until then).
    QTimer wache;
    wache.setInterval(20);
    QObject::connect(&wache, &QTimer::timeout, [&] {
        QPointer<QWidget> n = QApplication::activeModalWidget();
        if (gesehen || !n || n->objectName() != QStringLiteral("frmNotaus") || !n->isVisible())
            return;
        gesehen = true;
        wache.stop();
        const auto ende = qScopeGuard([&] {
            if (frmNotaus().visible())
                frmNotaus().sevNotGo.click();
            zu = true;
        });
        ASSERT_TRUE(bis([&] { return n && n->windowHandle() && n->windowHandle()->isExposed(); }))
            << wo << ": the emergency stop's window was not shown";
        // What the window manager does with the new window is done, and
        // the other program still has the focus, over a while of the run.
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
        QElapsedTimer weile;
        weile.start();
        while (weile.elapsed() < 2000) {
            ASSERT_TRUE(anderes.hatDenFokus())
                << wo << ": the emergency stop took the focus from the other program: " << anderes.fokusText();
            laufen(100);
        }
        // An F4 for the other program reaches it; nothing goes to the central.
        station.clear();
        const size_t vorher = anderes.tasten().size();
        taste("F4");
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
        laufen(300);
        const std::vector<xcb_keycode_t> bekommen = anderes.tasten();
        EXPECT_TRUE(bekommen.size() > vorher && bekommen.back() == f4)
            << wo << ": the F4 typed in the other program did not reach it";
        EXPECT_TRUE(n && n->isVisible()) << wo << ": the F4 for the other program ended the emergency stop";
        EXPECT_FALSE(rahmenGesehen(station, QStringLiteral("10 10")))
            << wo << ": the F4 for the other program sent the central its GO:" << rahmenText(station);
        // Above the program's windows, the data view kept on top included,
        // and asking for the user's attention (a task bar lists it; the
        // program asks it on its main window too, which a window manager
        // may drop while a dialog of the group asks).
        EXPECT_TRUE(bis([&] { return stapelPlatz(n) > stapelPlatz(daten); }))
            << wo << ": the emergency stop stands under the data view (" << stapelPlatz(n) << ", "
            << stapelPlatz(daten) << ")";
        EXPECT_TRUE(bis([&] { return verlangtAufmerksamkeit(n); })) << wo << ": the emergency stop asks for no attention";
        // The user's way back.
        ASSERT_TRUE(altTabImTakt(1)) << wo;
        ASSERT_TRUE(bis([&] { return n && QApplication::activeWindow() == n && aktiv() == n->winId(); }))
            << wo << ": the emergency stop is not active after the Alt+Tab back: " << aktivText(haupt, daten);
        taste("F4");
        ASSERT_TRUE(bis([] { return !frmNotaus().visible(); })) << wo << ": F4 did not end the emergency stop";
        EXPECT_TRUE(bis([&] { return rahmenGesehen(station, QStringLiteral("10 10")); }))
            << wo << ": the central got no GO:" << rahmenText(station);
        EXPECT_FALSE(verlangtAufmerksamkeit(haupt)) << wo << ": the main window still asks for attention";
    });
    wache.start();
    station.sendDimax({0x11});
    ASSERT_TRUE(bis([&] { return zu; })) << wo << ": the emergency stop " << (gesehen ? "did not end" : "did not open");
}

} // namespace

TEST_F(FensterAktionen, TheEmergencyStopAStationReportsTakesNoKeysFromAnotherProgram)
{
    DimaxLauf lauf;
    QWidget* haupt = kvl2001ImLauf(lauf);
    if (!haupt)
        return;
    QWidget* daten = datenansicht();
    ASSERT_NE(daten, nullptr);
    FremdesFenster anderes;
    anderes.bisGezeigt();
    if (HasFatalFailure())
        return;

    {
        const char* wo = "no dialog open";
        titelKlick(haupt);
        ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << wo << ": " << aktivText(haupt, daten);
        notausVonSelbst(lauf, anderes, haupt, daten, wo);
        if (HasFatalFailure())
            return;
        // The window the user left has the keys again.
        EXPECT_TRUE(bis([&] { return hauptAktiv(haupt); }))
            << wo << ", after the emergency stop: " << aktivText(haupt, daten);
    }
    {
        const char* wo = "Ctrl+N's box minimised under it";
        bool fertig = false;
        const auto box = wennModal([&](QPointer<QWidget> dialog) {
            const auto ende = qScopeGuard([&] {
                if (auto* d = qobject_cast<QDialog*>(dialog.data()); d && d->isVisible())
                    d->reject();
                fertig = true;
            });
            minimieren(dialog);
            ASSERT_TRUE(bisMinimiert(dialog)) << wo;
            notausVonSelbst(lauf, anderes, haupt, daten, wo);
            if (::testing::Test::HasFatalFailure())
                return;
            ASSERT_TRUE(bis([&] {
                return dialog && istNormal(dialog) && QApplication::activeWindow() == dialog
                       && aktiv() == dialog->winId();
            })) << wo
                << ": the box did not come back after the emergency stop: " << aktivText(haupt, daten);
            taste("Escape");
            EXPECT_TRUE(bis([&] { return !dialog || !dialog->isVisible(); })) << wo << ": Escape did not answer the box";
        });
        titelKlick(haupt);
        ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << wo << ": " << aktivText(haupt, daten);
        taste("ctrl+n");
        ASSERT_TRUE(bis([&] { return fertig; })) << wo << ": Ctrl+N's box " << (box->seen() ? "did not end" : "did not open");
    }
}

} // namespace kvl::forms_test

namespace kvl::forms_test {

namespace {

// The emergency stop's window, ended from the program's side where a step
// left it open.
void stopBeenden()
{
    if (frmNotaus().visible())
        frmNotaus().sevNotGo.click();
}

} // namespace

// The user in the program as the central reports an emergency stop, then in
// another program while the stop ends (GO) and the central reports one again:
// that window opens by itself. One Alt+Tab back and F4 end it; the keys go
// to a window of the program, never to the other program: the one the user
// left (the first stop came from the main window), or the main window where
// the one they left has gone meanwhile (the data view, closed by the window
// manager while the user was away). F9 typed there is the emergency off.
TEST_F(FensterAktionen, AfterAStopTheCentralReportedAgainWhileTheUserWasAwayTheKeysStayInTheProgram)
{
    DimaxLauf lauf;
    QWidget* haupt = kvl2001ImLauf(lauf);
    if (!haupt)
        return;
    sim::StationSim& station = *lauf.station;
    FremdesFenster anderes;
    anderes.bisGezeigt();
    if (HasFatalFailure())
        return;
    for (const bool datenZu : {false, true}) {
        const std::string wo = datenZu ? "left from the data view, closed meanwhile" : "left from the main window";
        SCOPED_TRACE(wo);
        QWidget* daten = datenansicht();
        ASSERT_NE(daten, nullptr);
        QWidget* verlassen = datenZu ? daten : haupt;
        titelKlick(verlassen);
        ASSERT_TRUE(bis([&] { return QApplication::activeWindow() == verlassen && aktiv() == verlassen->winId(); }))
            << wo << ": " << aktivText(haupt, daten);
        // The first stop, opened with the user in the program, ends while
        // they are in the other program.
        bool ersterFertig = false;
        const auto erster = wennModal([&](QPointer<QWidget> n) {
            const auto ende = qScopeGuard([&] {
                stopBeenden();
                ersterFertig = true;
            });
            ASSERT_EQ(n->objectName(), QStringLiteral("frmNotaus")) << wo;
            anderes.klicken();
        });
        station.sendDimax({0x11});
        ASSERT_TRUE(bis([&] { return ersterFertig; })) << wo << ": the first stop did not open or end";
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(anderes.hatDenFokus()) << wo << ": " << anderes.fokusText();
        if (datenZu) {
            auftrag(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), id(daten)});
            ASSERT_TRUE(bis([&] { return !daten->isVisible(); })) << wo << ": the data view did not close";
        }
        // The second opens by itself; the user comes back to it.
        bool zweiterZu = false;
        const auto zweiter = wennModal([&](QPointer<QWidget> m) {
            const auto ende = qScopeGuard([&] {
                stopBeenden();
                zweiterZu = true;
            });
            ASSERT_TRUE(fenstermanagerFertig()) << wo;
            abgleichen();
            ASSERT_TRUE(anderes.hatDenFokus())
                << wo << ": the second stop took the keys from the other program: " << anderes.fokusText();
            ASSERT_TRUE(altTabImTakt(1)) << wo;
            ASSERT_TRUE(bis([&] { return m && QApplication::activeWindow() == m && aktiv() == m->winId(); }))
                << wo << ": the stop is not active after the Alt+Tab back: " << aktivText(haupt, nullptr);
            taste("F4");
            ASSERT_TRUE(bis([] { return !frmNotaus().visible(); })) << wo << ": F4 did not end the stop";
        });
        station.sendDimax({0x11});
        ASSERT_TRUE(bis([&] { return zweiterZu; })) << wo << ": the second stop did not open or end";
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); }))
            << wo << ": after F4 the keys are not in the main window: " << aktivText(haupt, nullptr) << "; "
            << anderes.fokusText();
        // F9 there is the emergency off.
        station.clear();
        bool aus = false;
        const auto dritter = wennModal([&](QPointer<QWidget>) {
            aus = bis([&] { return rahmenGesehen(station, QStringLiteral("11 11")); });
            stopBeenden();
        });
        taste("F9");
        ASSERT_TRUE(bis([&] { return dritter->seen() && !frmNotaus().visible(); }))
            << wo << ": F9 opened no emergency stop";
        EXPECT_TRUE(aus) << wo << ": F9 sent no emergency off:" << rahmenText(station);
    }
}

} // namespace kvl::forms_test
