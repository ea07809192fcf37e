// A press outside KVL2001 (another program's window, kept above), which the
// program sees before the window manager has handled it: the window manager
// held, each order of that press against what the program does forced.
// - A key opens a dialog (F9: the stop, Ctrl+N: its box) and the click into
//   the other program comes after the dialog was shown, before the window
//   manager has handled its map: the dialog takes no keys, and a key typed
//   there acts in KVL2001 not at all.
// - The stop F9 opened has the keys, the user clicks into the other
//   program, and the station's GO report ends the stop before the window
//   manager has handled that click: no window of KVL2001 takes the keys, F4
//   typed for the other program sends no GO.
// - The station's stop opens without the keys while the user is in the
//   other program and the window manager is held; the user's Alt+Tab, typed
//   before or after the window manager has handled the stop's map, gives it
//   the keys: F4 sends GO.

#include "fensteraktionen.h"
#include "fensteraktionen_lauf.h"
#include "fenstermanager_halt.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_notaus.h"
#include "platform/ui/modal_dialogs.h"
#include "platform/ui/user_steps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QWindow>

#include <functional>
#include <optional>
#include <string>

namespace kvl::forms_test {

namespace {

const QString dimaxGo = QStringLiteral("10 10");

void taste(const char* t) { xdotool({QStringLiteral("key"), QString::fromLatin1(t)}); }

bool istStop(const QWidget* d) { return d->objectName() == QStringLiteral("frmNotaus"); }

void stopBeenden()
{
    if (frmNotaus().visible())
        frmNotaus().sevNotGo.click();
}

bool gezeigt(const QWidget* d) { return d && d->windowHandle() && d->windowHandle()->isExposed(); }

// The click into the other program (the pointer already on it), once the
// program has seen its raw press: the window manager, held, has not.
::testing::AssertionResult klickHinueber(const FremdesFenster& anderes)
{
    const unsigned vorher = vb::userActions();
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(anderes.id()),
             QStringLiteral("60"), QStringLiteral("60"), QStringLiteral("click"), QStringLiteral("1")});
    if (!bis([&] { return vb::userActions() != vorher; }))
        return ::testing::AssertionFailure() << "the program never saw the press into the other program";
    return ::testing::AssertionSuccess();
}

// A key typed in the main window opens a dialog; the click into the other
// program once the program has shown it, all with the window manager held.
// Once it has handled them: the other program has the keys, the key typed
// there reaches it and does nothing in KVL2001 (`nichts`); the dialog is
// ended from the program's side after.
void klickNachDemOeffnen(QWidget* haupt, FremdesFenster& anderes, const char* oeffnen, const char* dort,
                         const std::function<bool(QWidget*)>& passt, const std::function<void()>& vorDerTaste,
                         const std::function<bool()>& nichts, const std::function<void()>& beenden, int runden)
{
    obenHalten(anderes);
    if (::testing::Test::HasFatalFailure())
        return;
    for (int runde = 1; runde <= runden; ++runde) {
        const std::string wo = std::string(oeffnen) + ", round " + std::to_string(runde);
        wmctrlAktivieren(haupt);
        ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << wo << ": " << aktivText(haupt, nullptr);
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
        std::optional<FenstermanagerAngehalten> angehalten(std::in_place);
        ModalWache dialog(passt, [&](QPointer<QWidget> d) {
            const auto ende = qScopeGuard(beenden);
            {
                const auto weiter = qScopeGuard([&] { angehalten.reset(); });
                ASSERT_TRUE(klickHinueber(anderes)) << wo;
            }
            ASSERT_TRUE(bis([&] { return gezeigt(d); })) << wo << ": the dialog was not shown";
            // The window manager's answer to the map, then what the program
            // did at it.
            ASSERT_TRUE(fenstermanagerFertig()) << wo;
            abgleichen();
            ASSERT_TRUE(fenstermanagerFertig()) << wo;
            abgleichen();
            EXPECT_TRUE(anderes.hatDenFokus())
                << wo << ": the dialog took the keys from the other program: " << anderes.fokusText();
            const size_t vorher = anderes.tasten().size();
            vorDerTaste();
            taste(dort);
            EXPECT_TRUE(bis([&] { return anderes.tasten().size() > vorher; }))
                << wo << ": the key typed in the other program missed it: " << anderes.fokusText();
            ASSERT_TRUE(fenstermanagerFertig()) << wo;
            abgleichen();
            EXPECT_TRUE(d && d->isVisible()) << wo << ": the key typed in the other program ended the dialog";
            EXPECT_TRUE(nichts()) << wo << ": the key typed in the other program acted in KVL2001";
        });
        taste(oeffnen);
        const bool fertig = bis([&] { return dialog.fertig(); });
        angehalten.reset();
        ASSERT_TRUE(fertig) << wo << ": the dialog " << (dialog.gesehen() ? "did not end" : "did not open");
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
}

} // namespace

// F9 in run mode: the stop; F4 typed in the other program sends no GO.
TEST_F(FensterAktionen, AClickIntoAnotherProgramAfterF9OpenedTheStopLeavesItTheKeys)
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
    klickNachDemOeffnen(
        haupt, anderes, "F9", "F4", istStop, [&] { station.clear(); },
        [&] { return !rahmenGesehen(station, dimaxGo) && frmNotaus().visible(); }, stopBeenden, 3);
}

// Ctrl+N: its box; Escape typed in the other program answers nothing.
TEST_F(FensterAktionen, AClickIntoAnotherProgramAfterCtrlNOpenedItsBoxLeavesItTheKeys)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    FremdesFenster anderes;
    anderes.bisGezeigt();
    if (HasFatalFailure())
        return;
    G().AnlageVorhanden = -1;
    QPointer<QWidget> box;
    klickNachDemOeffnen(
        haupt, anderes, "ctrl+n", "Escape",
        [&](QWidget* d) {
            box = d;
            return qobject_cast<QMessageBox*>(d) != nullptr;
        },
        [] {}, [&] { return box && box->isVisible(); },
        [&] {
            if (auto* b = qobject_cast<QMessageBox*>(box.data()); b && b->isVisible() && b->button(QMessageBox::Cancel))
                b->button(QMessageBox::Cancel)->click();
        },
        3);
}

// The stop F9 opened, with the keys; a click into the other program and the
// station's GO report, both before the window manager has handled the
// click (held until the program closes the stop): the keys stay in the
// other program, F4 typed there sends no GO.
TEST_F(FensterAktionen, TheStationsGoAfterAClickIntoAnotherProgramLeavesItTheKeys)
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
    obenHalten(anderes);
    if (HasFatalFailure())
        return;
    for (int runde = 1; runde <= 3; ++runde) {
        const std::string wo = "round " + std::to_string(runde);
        wmctrlAktivieren(haupt);
        ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << wo << ": " << aktivText(haupt, nullptr);
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
        ModalWache stop(istStop, [&](QPointer<QWidget> n) {
            const auto ende = qScopeGuard(stopBeenden);
            ASSERT_TRUE(bis([&] { return gezeigt(n) && hatDieTasten(n); }))
                << wo << ": the stop has not the keys: " << tastenText();
            ASSERT_TRUE(fenstermanagerFertig()) << wo;
            abgleichen();
            station.clear();
            {
                // Held until the program closes the stop.
                FenstermanagerAngehalten angehalten;
                ASSERT_TRUE(klickHinueber(anderes)) << wo;
                station.sendDimax({0x10});
                ASSERT_TRUE(bis([&] { return !n || !n->isVisible() || vb::modalLeaving(n); }))
                    << wo << ": the station's GO did not close the stop:" << rahmenText(station);
            }
            ASSERT_TRUE(bis([] { return !frmNotaus().visible(); }))
                << wo << ": the station's GO left the stop open:" << rahmenText(station);
            // The GO the report brings, as at the window's GO.
            EXPECT_TRUE(bis([&] { return rahmenGesehen(station, dimaxGo); })) << wo << ":" << rahmenText(station);
        });
        taste("F9");
        ASSERT_TRUE(bis([&] { return stop.fertig(); }))
            << wo << ": the stop " << (stop.gesehen() ? "did not end" : "did not open");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
        EXPECT_TRUE(anderes.hatDenFokus())
            << wo << ": a window of KVL2001 took the keys from the other program: " << anderes.fokusText() << "; "
            << aktivText(haupt, nullptr);
        station.clear();
        const size_t vorher = anderes.tasten().size();
        taste("F4");
        EXPECT_TRUE(bis([&] { return anderes.tasten().size() > vorher; }))
            << wo << ": the F4 typed in the other program missed it: " << anderes.fokusText();
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
        EXPECT_FALSE(rahmenGesehen(station, dimaxGo))
            << wo << ": the F4 typed in the other program sent GO:" << rahmenText(station);
    }
}

// The user in the other program, the window manager held: the station's
// stop opens without the keys. The user's Alt+Tab comes before the window
// manager has handled its map, or once it has handled it. Alt let go once
// the window manager has handled the Tab, the stop has the keys and F4
// sends GO.
TEST_F(FensterAktionen, AStopShownWhileTheWindowManagerIsHeldTakesTheKeysAtTheAltTabToIt)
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
    for (const bool tabAngehalten : {true, false})
        for (int runde = 1; runde <= 3; ++runde) {
            const std::string wo = std::string(tabAngehalten ? "Tab while held" : "Tab after the map")
                                   + ", round " + std::to_string(runde);
            wmctrlAktivieren(haupt);
            ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << wo << ": " << aktivText(haupt, nullptr);
            anderes.klicken();
            if (HasFatalFailure())
                return;
            bool go = false;
            std::optional<FenstermanagerAngehalten> angehalten(std::in_place);
            ModalWache stop(istStop, [&](QPointer<QWidget> n) {
                const auto ende = qScopeGuard(stopBeenden);
                const auto alt = qScopeGuard([] { xdotool({QStringLiteral("keyup"), QStringLiteral("alt")}); });
                if (!tabAngehalten) {
                    angehalten.reset();
                    ASSERT_TRUE(fenstermanagerFertig()) << wo;
                    abgleichen();
                }
                {
                    const auto weiter = qScopeGuard([&] { angehalten.reset(); });
                    xdotool({QStringLiteral("keydown"), QStringLiteral("alt"), QStringLiteral("key"),
                             QStringLiteral("Tab")});
                }
                ASSERT_TRUE(fenstermanagerFertig()) << wo;
                xdotool({QStringLiteral("keyup"), QStringLiteral("alt")});
                ASSERT_TRUE(fenstermanagerFertig()) << wo;
                abgleichen();
                ASSERT_TRUE(bis([&] { return hatDieTasten(n); }))
                    << wo << ": the stop has not the keys after the Alt+Tab to it: " << tastenText() << "; "
                    << anderes.fokusText();
                station.clear();
                taste("F4");
                ASSERT_TRUE(bis([] { return !frmNotaus().visible(); })) << wo << ": F4 did not end the stop";
                go = bis([&] { return rahmenGesehen(station, dimaxGo); });
            });
            station.sendDimax({0x11});
            const bool fertig = bis([&] { return stop.fertig(); });
            angehalten.reset();
            ASSERT_TRUE(fertig) << wo << ": the stop " << (stop.gesehen() ? "did not end" : "did not open");
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_TRUE(go) << wo << ": F4 in the stop sent no GO:" << rahmenText(station);
        }
}

} // namespace kvl::forms_test
