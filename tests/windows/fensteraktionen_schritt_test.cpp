// The user's steps and where the keys go in the instants between them:
// KVL2001 beside another program's window, the keys and clicks typed as a
// user types them, some in one request as a quick user does.
// - F4 in the emergency stop's window, F9 30 ms later: the stop's window
//   gives the keys back before it leaves, so the F9 is the emergency off
//   again, also after the stop came while the user was in the other program
//   (the window manager would give the keys to that program as the window
//   unmaps).
// - A key that opens a dialog (F9, Ctrl+N, Space on a button) and a click
//   into the other program in one request: the click wins; the dialog takes
//   no keys from the other program, and the keys typed there do nothing in
//   KVL2001.
// - A dialog closed by a click after a stop came and went hands the keys to
//   the program, with the other program kept above.
// - The loco editor's help, a visit to the other program, Alt+Tab back: the
//   help has the keys, Escape closes it, the loco editor has them again.

#include "fensteraktionen.h"
#include "fensteraktionen_lauf.h"
#include "fenstermanager_halt.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/editors/lok_dialog.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_notaus.h"
#include "platform/vb_msgbox.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <string>


namespace kvl::forms_test {

namespace {

const QString dimaxAus = QStringLiteral("11 11");
const QString dimaxGo = QStringLiteral("10 10");

void taste(const char* t) { xdotool({QStringLiteral("key"), QString::fromLatin1(t)}); }

void stopBeenden()
{
    if (frmNotaus().visible())
        frmNotaus().sevNotGo.click();
}

bool istStop(const QWidget* d) { return d->objectName() == QStringLiteral("frmNotaus"); }


} // namespace

// The central's stop while the user is in the other program; one Alt+Tab
// back to it, then F4 and F9 30 ms later in one request: the F4 is the GO
// (on the line), the F9 the emergency off (the off on the line after it,
// NOTAUS, a stop standing: the first one where the F9 cut its GO short, or a
// new one). Never lost to the other program. Ten rounds.
TEST_F(FensterAktionen, AnF9TypedRightAfterTheStopsF4IsTheEmergencyOff)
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
    for (int runde = 1; runde <= 10; ++runde) {
        const std::string wo = "round " + std::to_string(runde);
        anderes.klicken();
        if (HasFatalFailure())
            return;
        bool aus = false;
        bool stopDa = false;
        std::string nachF9;
        ModalWache erster(istStop, [&](QPointer<QWidget> n) {
            const auto ende = qScopeGuard(stopBeenden);
            ASSERT_TRUE(bis([&] { return n && n->windowHandle() && n->windowHandle()->isExposed(); }))
                << wo << ": the stop's window was not shown";
            ASSERT_TRUE(fenstermanagerFertig()) << wo;
            abgleichen();
            ASSERT_TRUE(altTabImTakt(1)) << wo;
            ASSERT_TRUE(bis([&] { return n && QApplication::activeWindow() == n && aktiv() == n->winId(); }))
                << wo << ": the stop is not active after the Alt+Tab back: " << aktivText(haupt, nullptr);
            ASSERT_TRUE(fenstermanagerFertig()) << wo;
            abgleichen();
            station.clear();
            const size_t dort = anderes.tasten().size();
            // A stop the F9 opens anew is checked and ended from its own wait.
            ModalWache neuer([&](QWidget* d) { return istStop(d) && d != n; },
                             [&](QPointer<QWidget>) {
                                 aus = bis([&] { return rahmenGesehen(station, dimaxAus); });
                                 stopDa = frmKVL().lblHinweis.caption() == QStringLiteral("NOTAUS");
                                 stopBeenden();
                             });
            // The window manager busy until the F9 is typed: whatever the
            // stop's window leaves to it as it goes comes after the key.
            FenstermanagerAngehalten angehalten;
            xdotool({QStringLiteral("key"), QStringLiteral("F4"), QStringLiteral("sleep"), QStringLiteral("0.03"),
                     QStringLiteral("key"), QStringLiteral("F9")});
            angehalten.weiter();
            if (bis([&] { return neuer.fertig() || rahmenGesehen(station, dimaxAus); }) && !neuer.gesehen()) {
                // The F9 cut the GO short: the first stop stands on.
                aus = true;
                stopDa = bis([] {
                    return frmNotaus().visible() && frmKVL().lblHinweis.caption() == QStringLiteral("NOTAUS");
                });
            }
            nachF9 = aktivText(haupt, nullptr);
            if (anderes.tasten().size() > dort)
                nachF9 += "; the other program got keys";
        });
        station.sendDimax({0x11});
        ASSERT_TRUE(bis([&] { return erster.fertig(); }))
            << wo << ": the central's stop " << (erster.gesehen() ? "did not end" : "did not open");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(rahmenGesehen(station, dimaxGo)) << wo << ": F4 sent no GO:" << rahmenText(station);
        EXPECT_TRUE(aus) << wo << ": the F9 after F4 sent no off (" << nachF9 << "):" << rahmenText(station);
        EXPECT_TRUE(stopDa) << wo << ": after the F9 no stop stands (" << nachF9 << ")";
        EXPECT_TRUE(bis([] { return !frmNotaus().visible() && !QApplication::activeModalWidget(); })) << wo;
    }
}

namespace {

// A key typed in the main window that opens a dialog, and a click into the
// other program (kept above, the pointer already on it) in the same
// request, the window manager slow to handle them: the program opens the
// dialog before the window manager has handled the click. The other
// program keeps the keys once
// the window manager is done, and the key typed there reaches it and does
// nothing in KVL2001 (`nichts`: it did nothing); the dialog is ended from
// the program's side after. `passt` knows the dialog.
void tasteUndKlick(QWidget* haupt, FremdesFenster& anderes, const char* oeffnen, const char* dort,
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
        FenstermanagerAngehalten angehalten;
        ModalWache dialog(passt, [&](QPointer<QWidget> d) {
            angehalten.weiter();
            const auto ende = qScopeGuard(beenden);
            ASSERT_TRUE(bis([&] { return d && d->windowHandle() && d->windowHandle()->isExposed(); }))
                << wo << ": the dialog was not shown";
            ASSERT_TRUE(fenstermanagerFertig()) << wo;
            abgleichen();
            ASSERT_TRUE(anderes.hatDenFokus())
                << wo << ": the dialog took the keys from the other program: " << anderes.fokusText();
            const size_t vorher = anderes.tasten().size();
            vorDerTaste();
            taste(dort);
            // One key reaches one client: once the other program has it,
            // KVL2001 never will.
            EXPECT_TRUE(bis([&] { return anderes.tasten().size() > vorher; }))
                << wo << ": the key typed in the other program missed it: " << anderes.fokusText();
            ASSERT_TRUE(fenstermanagerFertig()) << wo;
            abgleichen();
            EXPECT_TRUE(d && d->isVisible()) << wo << ": the key typed in the other program ended the dialog";
            EXPECT_TRUE(nichts()) << wo << ": the key typed in the other program acted in KVL2001";
        });
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(anderes.id()),
                 QStringLiteral("60"), QStringLiteral("60")});
        xdotool({QStringLiteral("key"), QString::fromLatin1(oeffnen), QStringLiteral("click"), QStringLiteral("1")});
        const bool fertig = bis([&] { return dialog.fertig(); });
        angehalten.weiter();
        ASSERT_TRUE(fertig)
            << wo << ": the dialog " << (dialog.gesehen() ? "did not end" : "did not open");
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
}

} // namespace

// F9 in run mode, the click into the other program in the same request.
TEST_F(FensterAktionen, F9AndAClickIntoAnotherProgramAtOnceLeaveItTheKeys)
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
    tasteUndKlick(
        haupt, anderes, "F9", "F4", istStop, [&] { station.clear(); },
        [&] { return !rahmenGesehen(station, dimaxGo) && frmNotaus().visible(); }, stopBeenden, 10);
}

// Ctrl+N (its box asks first), the click in the same request.
TEST_F(FensterAktionen, CtrlNAndAClickIntoAnotherProgramAtOnceLeaveItTheKeys)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    FremdesFenster anderes;
    anderes.bisGezeigt();
    if (HasFatalFailure())
        return;
    G().AnlageVorhanden = -1;
    QPointer<QWidget> box;
    tasteUndKlick(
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
        10);
}

// Space on a focused button of the main window whose click asks with a box
// (it presses at the key's release), the click in the same request.
TEST_F(FensterAktionen, SpaceOnAButtonAndAClickIntoAnotherProgramAtOnceLeaveItTheKeys)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    FremdesFenster anderes;
    anderes.bisGezeigt();
    if (HasFatalFailure())
        return;
    auto* knopf = new QPushButton(QStringLiteral("Frage"), haupt);
    const auto weg = qScopeGuard([knopf] { delete knopf; });
    QObject::connect(knopf, &QPushButton::clicked, [] { vb::MsgBox(QStringLiteral("Frage"), vb::vbOKCancel); });
    knopf->move(10, haupt->height() / 2);
    knopf->show();
    knopf->setFocus();
    QPointer<QWidget> box;
    tasteUndKlick(
        haupt, anderes, "space", "Escape",
        [&](QWidget* d) {
            box = d;
            return qobject_cast<QMessageBox*>(d) != nullptr;
        },
        [] {}, [&] { return box && box->isVisible(); },
        [&] {
            if (auto* b = qobject_cast<QMessageBox*>(box.data()); b && b->isVisible() && b->button(QMessageBox::Cancel))
                b->button(QMessageBox::Cancel)->click();
        },
        10);
}

namespace {

// A menu's entry: its title in the menu bar clicked, then Down until the
// entry is the active one, Return.
void menuePunkt(QWidget* haupt, const char* punktName)
{
    auto* punkt = haupt->findChild<QAction*>(QString::fromLatin1(punktName));
    ASSERT_NE(punkt, nullptr) << punktName;
    auto* leiste = haupt->findChild<QMenuBar*>();
    ASSERT_NE(leiste, nullptr);
    QAction* titel = nullptr;
    for (QAction* t : leiste->actions())
        if (t->menu() && t->menu()->actions().contains(punkt))
            titel = t;
    ASSERT_NE(titel, nullptr) << "no menu holds " << punktName;
    klickBei(leiste->mapToGlobal(leiste->actionGeometry(titel).center()));
    ASSERT_TRUE(bis([&] { return QApplication::activePopupWidget() == titel->menu(); })) << "the menu did not open";
    for (int i = 0; i < 16 && titel->menu()->activeAction() != punkt; ++i) {
        tasten({QStringLiteral("Down")});
        abgleichen();
    }
    std::string eintraege;
    for (const QAction* a : titel->menu()->actions())
        eintraege += " " + a->objectName().toStdString() + (a->isEnabled() ? "" : "(off)") + (a->isVisible() ? "" : "(hidden)");
    ASSERT_EQ(titel->menu()->activeAction(), punkt) << punktName << " never became the active entry:" << eintraege;
    tasten({QStringLiteral("Return")});
}

} // namespace

// The other program kept above, run mode: F9, F4 in the stop's window, then
// Optionen -> Doppeltraktion (the menu's entry by keys) and a click on its
// "Abbruch": the keys
// are in the program again, the next F9 is the emergency off.
TEST_F(FensterAktionen, ADialogClosedByAClickAfterAStopCameAndWentGivesTheProgramTheKeys)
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
    wmctrlAktivieren(haupt);
    ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << aktivText(haupt, nullptr);
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    // F9, then F4 in the stop's window.
    ModalWache stop(istStop, [&](QPointer<QWidget> n) {
        ASSERT_TRUE(bis([&] { return n && hatDieTasten(n); })) << "the stop's window has not the keys: " << tastenText();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        taste("F4");
        const bool zu = bis([] { return !frmNotaus().visible(); });
        stopBeenden();
        ASSERT_TRUE(zu) << "F4 did not end the stop";
    });
    taste("F9");
    ASSERT_TRUE(bis([&] { return stop.fertig(); })) << "the stop " << (stop.gesehen() ? "did not end" : "did not open");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << "after F4: " << aktivText(haupt, nullptr);
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    // The dialog by keys, closed by a click on its "Abbruch".
    ModalWache verfolgung([](QWidget* d) { return !istStop(d); }, [&](QPointer<QWidget> d) {
        QPushButton* abbruch = nullptr;
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->text().remove(QLatin1Char('&')) == QStringLiteral("Abbruch") && b->isVisible())
                abbruch = b;
        // A failed row still ends it (the tracking dialog is no QDialog:
        // its own "Abbruch").
        const QPointer<QPushButton> knopf(abbruch);
        const auto ende = qScopeGuard([&] {
            if (!d || !d->isVisible())
                return;
            if (auto* q = qobject_cast<QDialog*>(d.data()))
                q->reject();
            else if (knopf)
                knopf->click();
        });
        ASSERT_NE(abbruch, nullptr) << "no \"Abbruch\" in " << d->objectName().toStdString();
        ASSERT_TRUE(bis([&] { return d && hatDieTasten(d); })) << "the dialog has not the keys: " << tastenText();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        klickAuf(abbruch);
        ASSERT_TRUE(bis([&] { return !d || !d->isVisible(); })) << "the click on \"Abbruch\" left the dialog open";
    });
    menuePunkt(haupt, "OptMen_8");
    ASSERT_TRUE(bis([&] { return verfolgung.fertig(); }))
        << "the dialog " << (verfolgung.gesehen() ? "did not end" : "did not open");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    EXPECT_TRUE(bis([&] { return hauptAktiv(haupt); }))
        << "after the dialog: " << aktivText(haupt, nullptr) << "; " << anderes.fokusText();
    // The next F9 is the emergency off.
    station.clear();
    bool aus = false;
    ModalWache nochmal(istStop, [&](QPointer<QWidget>) {
        aus = bis([&] { return rahmenGesehen(station, dimaxAus); });
        stopBeenden();
    });
    taste("F9");
    EXPECT_TRUE(bis([&] { return nochmal.fertig(); })) << "the next F9 opened no stop: " << anderes.fokusText();
    EXPECT_TRUE(aus) << "the next F9 sent no off:" << rahmenText(station);
}

// The loco editor (a modal dialog), its help by F1, a click into the other
// program, Alt+Tab back: whichever window the window manager activates, the
// help standing over the editor has the keys; Escape closes it and the
// editor has them again.
TEST_F(FensterAktionen, BackFromAnotherProgramTheHelpOverADialogHasTheKeys)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    EigeneHilfe eigene;
    FremdesFenster anderes;
    anderes.bisGezeigt();
    if (HasFatalFailure())
        return;
    wmctrlAktivieren(haupt);
    ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << tastenText();
    bool fertig = false;
    const auto dialog = wennModal([&](QPointer<QWidget> lok) {
        const auto abbruch = qScopeGuard([] {
            if (frmLok().loaded())
                frmLok().sevLok_Abr.click();
        });
        ASSERT_TRUE(bis([&] { return lok && hatDieTasten(lok); })) << "before F1: " << tastenText();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        tasten({QStringLiteral("F1")});
        QPointer<QWidget> hilfe = hilfeMitDenTasten();
        if (!hilfe)
            return;
        anderes.klicken();
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_TRUE(altTabImTakt(1));
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        ASSERT_TRUE(bis([&] { return hilfe && hatDieTasten(hilfe); }))
            << "back by Alt+Tab, the help has not the keys: " << tastenText();
        tasten({QStringLiteral("Escape")});
        ASSERT_TRUE(bis([&] { return !hilfe || !hilfe->isVisible(); })) << "Escape left the help open";
        EXPECT_TRUE(hatDieTastenWieder(lok)) << "after the help: " << tastenText();
        EXPECT_TRUE(lok && lok->isVisible()) << "Escape closed the loco editor";
        fertig = true;
    });
    Lok_Zeigen(true);
    EXPECT_TRUE(dialog->seen()) << "the loco editor did not open";
    EXPECT_TRUE(fertig);
}

} // namespace kvl::forms_test
