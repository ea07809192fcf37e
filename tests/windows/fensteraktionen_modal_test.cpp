// Modal dialogs under openbox: the dialog the program waits for must stand
// above the windows kept on top when it opens, at a click on a window it
// blocks, and when it comes back from minimised.

#include "fensteraktionen.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/editors/magn_dialog.h"
#include "kvl2001/forms/frm_magn.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/mainwindow/start_mode_dialog.h"
#include "kvl2001/panel/run_buttons.h"
#include "kvl2001/reports/anz_fenster.h"
#include "platform/scripted_ui_port.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace kvl::forms_test {

namespace {

// _NET_WM_STATE as the window manager set it says kept on top.
bool obenGehalten(const QWidget* w)
{
    const Ausgabe a = ausfuehren(QStringLiteral("xprop"), {QStringLiteral("-id"), id(w), QStringLiteral("_NET_WM_STATE")});
    return a.ok && a.text.contains(QLatin1String("_NET_WM_STATE_ABOVE"));
}

// The window WM_TRANSIENT_FOR names, 0 when it names none; what xprop said
// goes into a failure's message.
WId transientFuer(const QWidget* w, std::string* gesagt)
{
    const Ausgabe a = ausfuehren(QStringLiteral("xprop"), {QStringLiteral("-id"), id(w), QStringLiteral("WM_TRANSIENT_FOR")});
    *gesagt = a.text.trimmed().toStdString();
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("window id # (0x[0-9a-fA-F]+)")).match(a.text);
    return m.hasMatch() ? m.captured(1).toULongLong(nullptr, 16) : 0;
}

bool bisImLauf(const std::function<bool()>& erreicht)
{
    const QDeadlineTimer frist(Frist);
    while (!erreicht()) {
        if (frist.hasExpired())
            return false;
        laufen(20);
    }
    return true;
}

std::string stapel(const QWidget* dialog, const QWidget* daten)
{
    return "dialog at " + std::to_string(stapelPlatz(dialog)) + ", data view at " + std::to_string(stapelPlatz(daten))
           + ", on top " + std::to_string(oben()) + ", dialog " + std::to_string(dialog->winId());
}

} // namespace

// Above the data view, which is kept on top of the others, a modal dialog
// stands in the stacking order when it opens, after a click on the data
// view (which the dialog blocks), and when it comes back from minimised at
// a click on the main window: the user always sees what the program waits
// for.
TEST_F(FensterAktionen, AModalDialogStandsAboveTheWindowsKeptOnTop)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    Anz_Zeigen();
    QWidget* daten = gezeigt(QStringLiteral("frmAnz"));
    bisPlatziert(daten);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(bis([&] { return stapelPlatz(daten) >= 0; })) << "the data view is not managed";
    auto oberhalb = [daten](const QWidget* dialog) { return stapelPlatz(dialog) > stapelPlatz(daten); };
    auto stapel = [daten](const QWidget* dialog) {
        return "dialog at " + std::to_string(stapelPlatz(dialog)) + ", data view at "
               + std::to_string(stapelPlatz(daten));
    };
    G().Aufbau_Art = 6;
    QObject schritte;
    bool abgebrochen = false;
    const auto antwort = wennModal([&](QPointer<QWidget> dialog) {
        EXPECT_TRUE(bis([&] { return oberhalb(dialog); })) << "opened: " << stapel(dialog);
        klick(daten);
        abgleichen();
        EXPECT_TRUE(bis([&] { return oberhalb(dialog) && oben() == dialog->winId(); }))
            << "after a click on the data view: " << stapel(dialog);
        minimieren(dialog);
        EXPECT_TRUE(bisMinimiert(dialog));
        QTimer::singleShot(0, &schritte, [&, dialog] {
            ASSERT_FALSE(dialog.isNull()) << "the minimised dialog ended";
            ASSERT_TRUE(nochMinimiert(dialog)) << "before the click on the main window";
            klick(haupt);
            EXPECT_TRUE(bis([&] { return istNormal(dialog) && oberhalb(dialog); }))
                << "brought back: " << stapel(dialog) << ", " << zustand(dialog).toStdString();
            ASSERT_FALSE(dialog.isNull()) << "the dialog ended";
            frmMagn().sevMCanc.click();
            abgebrochen = true;
        });
    });
    Magn_Dialog_Zeigen();
    EXPECT_TRUE(antwort->seen());
    EXPECT_TRUE(abgebrochen) << "the dialog's wait ended before the user cancelled it";

    // A message box of the program likewise.
    bool beantwortet = false;
    const auto box = wennModal([&](QPointer<QWidget> dialog) {
        EXPECT_TRUE(bis([&] { return oberhalb(dialog); })) << "message box: " << stapel(dialog);
        if (auto* b = qobject_cast<QMessageBox*>(dialog.data()))
            if (QAbstractButton* ok = b->button(QMessageBox::Ok)) {
                ok->click();
                beantwortet = true;
            }
    });
    vb::MsgBox(QStringLiteral("Text"), vb::vbOKOnly, QStringLiteral("KVL2001"));
    EXPECT_TRUE(box->seen());
    EXPECT_TRUE(beantwortet);
}

// A dialog opened while the main window is the active one belongs to the
// program, not to the main window: it stands above the data view and goes
// back on top when the user clicks the data view or activates it or the
// dialog through the window manager. A dialog transient for the main window
// would be stacked with the main window, under the data view.
TEST_F(FensterAktionen, ADialogOpenedOverTheMainWindowStaysAboveTheDataView)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    QWidget* daten = datenansicht();
    ASSERT_NE(daten, nullptr);
    if (HasFatalFailure())
        return;

    struct Fall {
        const char* was;
        std::function<void()> oeffnen;
        // Ends the dialog as the user's Cancel or No does.
        std::function<void(QWidget*)> schliessen;
    };
    const std::vector<Fall> faelle{
        {"message box",
         [] {
             EXPECT_EQ(vb::MsgBox(QStringLiteral("Text"), vb::vbYesNo | vb::vbQuestion, QStringLiteral("KVL2001")),
                       vb::vbNo);
         },
         [](QWidget* dialog) {
             auto* b = qobject_cast<QMessageBox*>(dialog);
             ASSERT_NE(b, nullptr) << "not a message box";
             ASSERT_NE(b->button(QMessageBox::No), nullptr);
             b->button(QMessageBox::No)->click();
         }},
        {"file dialog",
         [] {
             vb::FileDialogRequest r;
             r.title = QStringLiteral("Öffnen");
             r.filter = QStringLiteral("Layout (*.kvl)|*.kvl");
             EXPECT_EQ(vb::ui().fileOpen(r), std::nullopt);
         },
         [](QWidget* dialog) {
             auto* d = qobject_cast<QDialog*>(dialog);
             ASSERT_NE(d, nullptr) << "not a dialog";
             d->reject();
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        wmctrlAktivieren(haupt);
        ASSERT_TRUE(bis([&] { return aktiv() == haupt->winId() && QApplication::activeWindow() == haupt; }))
            << "the main window was not made active: active " << aktiv() << ", main window " << haupt->winId();
        bool geschlossen = false;
        const auto antwort = wennModal([&](QPointer<QWidget> dialog) {
            auto obenauf = [&] {
                return dialog && stapelPlatz(dialog) > stapelPlatz(daten) && oben() == dialog->winId();
            };
            EXPECT_TRUE(bis([&] { return stapelPlatz(dialog) > stapelPlatz(daten); }))
                << "opened: " << stapel(dialog, daten);
            std::string gesagt;
            EXPECT_NE(transientFuer(dialog, &gesagt), haupt->winId()) << "transient for the main window: " << gesagt;
            const std::vector<std::pair<const char*, std::function<void()>>> schritte{
                {"a click on the data view", [&] { klick(daten); }},
                {"the data view activated", [&] { wmctrlAktivieren(daten); }},
                {"the dialog activated", [&] { wmctrlAktivieren(dialog); }},
            };
            for (const auto& [schritt, tun] : schritte) {
                ASSERT_FALSE(dialog.isNull()) << "the dialog ended before " << schritt;
                tun();
                ASSERT_TRUE(fenstermanagerFertig()) << "after " << schritt;
                abgleichen();
                EXPECT_TRUE(bis(obenauf)) << "after " << schritt << ": " << stapel(dialog, daten);
            }
            ASSERT_FALSE(dialog.isNull()) << "the dialog ended";
            fall.schliessen(dialog);
            geschlossen = true;
        });
        fall.oeffnen();
        EXPECT_TRUE(antwort->seen());
        EXPECT_TRUE(geschlossen) << "the dialog's wait ended before the user closed it";
    }
}

// A minimised dialog comes back, restored and above the data view, when the
// user activates a window it blocks: the data view by its title bar or
// through the window manager, the main window through the window manager;
// also when the focus was in another program's window as the dialog was
// minimised, or went there from the dialog at the minimise. Until then it
// stays minimised: the focus the window manager passes on from the dialog
// the user minimised brings nothing back.
TEST_F(FensterAktionen, AMinimisedDialogComesBackWhenABlockedWindowIsActivated)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    QWidget* daten = datenansicht();
    ASSERT_NE(daten, nullptr);
    if (HasFatalFailure())
        return;

    // Where the focus is as the user minimises the dialog.
    enum class Zuvor {
        // In the dialog.
        Dialog,
        // In another program's window, clicked before.
        AnderesProgramm,
        // In the dialog again after a click on another program's window:
        // the window manager passes the focus on to that program at the
        // minimise (openbox first to none of the windows).
        DialogNachAnderemProgramm,
    };
    struct Fall {
        const char* was;
        Zuvor zuvor;
        std::function<void()> tun;
    };
    const std::vector<Fall> faelle{
        {"the data view's title bar clicked", Zuvor::Dialog, [&] { titelKlick(daten); }},
        {"the data view activated", Zuvor::Dialog, [&] { wmctrlAktivieren(daten); }},
        {"the main window activated", Zuvor::Dialog, [&] { wmctrlAktivieren(haupt); }},
        {"another program's window clicked, then the data view's title bar", Zuvor::AnderesProgramm,
         [&] { titelKlick(daten); }},
        {"another program's window clicked, then the main window activated", Zuvor::AnderesProgramm,
         [&] { wmctrlAktivieren(haupt); }},
        {"another program's window and the dialog clicked, then the data view's title bar",
         Zuvor::DialogNachAnderemProgramm, [&] { titelKlick(daten); }},
        {"another program's window and the dialog clicked, then the main window activated",
         Zuvor::DialogNachAnderemProgramm, [&] { wmctrlAktivieren(haupt); }},
    };
    // Made for the first case that needs it: a window that had the focus
    // before would be where the window manager passes it on from the
    // minimised dialog in the cases before.
    std::unique_ptr<FremdesFenster> anderes;
    G().Aufbau_Art = 6;
    QObject schritte;
    bool abgebrochen = false;
    // Each case runs once the wait for the minimised dialog goes on, not
    // inside the step that minimised it.
    std::function<void(QPointer<QWidget>, size_t)> fall = [&](QPointer<QWidget> dialog, size_t i) {
        ASSERT_FALSE(dialog.isNull()) << "the dialog ended";
        if (i == faelle.size()) {
            frmMagn().sevMCanc.click();
            abgebrochen = true;
            return;
        }
        const Fall& f = faelle[i];
        SCOPED_TRACE(f.was);
        // A step that failed ends the dialog rather than wait to the deadline.
        const auto beiFehler = qScopeGuard([&] {
            if (HasFatalFailure() && dialog && dialog->isVisible())
                frmMagn().sevMCanc.click();
        });
        // The user minimises a dialog the program has on the screen: its
        // window shown and activated (an activation Qt asks for only once
        // the window is mapped would otherwise bring it back).
        ASSERT_TRUE(bis([&] {
            return istNormal(dialog) && istNormal(daten) && dialog->windowHandle()->isExposed()
                   && aktiv() == dialog->winId();
        })) << "before " << f.was << ": dialog " << zustand(dialog).toStdString() << ", data view "
            << zustand(daten).toStdString() << ", active " << aktiv();
        if (f.zuvor != Zuvor::Dialog) {
            if (!anderes) {
                anderes = std::make_unique<FremdesFenster>();
                anderes->bisGezeigt();
            }
            anderes->klicken();
            if (HasFatalFailure())
                return;
        }
        if (f.zuvor == Zuvor::DialogNachAnderemProgramm) {
            titelKlick(dialog);
            ASSERT_TRUE(bis([&] { return dialog && aktiv() == dialog->winId(); }))
                << "the dialog's title bar clicked, the dialog is not active: active " << aktiv();
        }
        // And the program has answered everything the last step made the
        // window manager send, as a user's next move comes after that.
        ASSERT_TRUE(fenstermanagerFertig()) << "before " << f.was;
        abgleichen();
        abgleichen();
        ASSERT_TRUE(fenstermanagerFertig()) << "before " << f.was;
        // Where the focus leaves the dialog at the minimise, the program
        // hears the window manager's steps as they come, as a user's idle
        // program does.
        if (f.zuvor == Zuvor::DialogNachAnderemProgramm)
            minimierenImLauf(dialog);
        else
            minimieren(dialog);
        ASSERT_TRUE(bisMinimiert(dialog)) << "before " << f.was << "; now " << zustand(dialog).toStdString()
                                          << (dialog->windowState() & Qt::WindowMinimized ? ", minimised" : ", not minimised")
                                          << " for the program, active " << aktiv();
        // The case's point under openbox: it passes the focus on to the
        // other program (first to none of the windows). Others may pass it
        // to a window of the program (xfwm4 to the data view).
        if (f.zuvor == Zuvor::DialogNachAnderemProgramm && qgetenv("KVL_FENSTERMANAGER") == "openbox") {
            ASSERT_TRUE(bis([&] { return aktiv() == anderes->id(); }))
                << "the focus did not go to the other program at the minimise: active " << aktiv();
        }
        QTimer::singleShot(0, &schritte, [&, dialog, i] {
            const Fall& f = faelle[i];
            SCOPED_TRACE(f.was);
            ASSERT_FALSE(dialog.isNull()) << "the minimised dialog ended before " << f.was;
            ASSERT_TRUE(nochMinimiert(dialog)) << "before " << f.was;
            ASSERT_EQ(zustand(daten), QStringLiteral("Normal")) << "the data view, before " << f.was;
            f.tun();
            EXPECT_TRUE(bis([&] { return istNormal(dialog) && stapelPlatz(dialog) > stapelPlatz(daten); }))
                << "after " << f.was << ": " << zustand(dialog).toStdString() << ", " << stapel(dialog, daten);
            fall(dialog, i + 1);
        });
    };
    const auto antwort = wennModal([&](QPointer<QWidget> dialog) { fall(dialog, 0); });
    Magn_Dialog_Zeigen();
    EXPECT_TRUE(antwort->seen());
    EXPECT_TRUE(abgebrochen) << "the dialog's wait ended before the user cancelled it";
}

// Ctrl+N's box minimised by the user, the keys in the main window it
// blocks: a key typed there is the user's turn to the program. The box
// comes back with it (the key used up: the box the user could not see takes
// nothing), and the next Escape answers it (Abbrechen: the layout stays).
TEST_F(FensterAktionen, AKeyTypedInTheMainWindowBringsBackTheMinimisedBoxAndTheNextAnswersIt)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    wmctrlAktivieren(haupt);
    ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << "the main window was not made active";
    QObject schritte;
    bool zurueck = false;
    const auto antwort = wennModal([&](QPointer<QWidget> box) {
        ASSERT_TRUE(qobject_cast<QMessageBox*>(box.data())) << "not Ctrl+N's box";
        minimieren(box);
        ASSERT_TRUE(bisMinimiert(box));
        // Once the box's wait goes on, not inside the minimise's step.
        QTimer::singleShot(0, &schritte, [&, box] {
            ASSERT_TRUE(nochMinimiert(box)) << "before the key";
            // The keys in the main window, wherever the window manager
            // passed them at the minimise.
            if (xFokus() != haupt->winId())
                xdotool({QStringLiteral("windowfocus"), id(haupt)});
            ASSERT_TRUE(bis([&] { return xFokus() == haupt->winId(); })) << tastenText();
            ASSERT_TRUE(fenstermanagerFertig());
            abgleichen();
            tasten({QStringLiteral("Escape")});
            zurueck = bis([&] { return box && istNormal(box) && xFokus() == box->winId(); });
            ASSERT_TRUE(zurueck) << "the box did not come back with the keys at the key in the main window: "
                                 << (box ? zustand(box).toStdString() : std::string("gone")) << ", " << tastenText();
            ASSERT_TRUE(box && box->isVisible()) << "the key that brought the box back answered it";
            abgleichen();
            tasten({QStringLiteral("Escape")});
        });
    });
    G().AnlageVorhanden = -1;
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+n")});
    EXPECT_TRUE(bis([&] { return antwort->seen() && !QApplication::activeModalWidget(); }))
        << "Ctrl+N's box was not answered by the second Escape";
    EXPECT_TRUE(zurueck);
    EXPECT_EQ(G().AnlageVorhanden, -1) << "the box was not answered by Abbrechen";
}

// The start dialog "Laden/starten" on the screen with the keys, then the
// window manager (not the user) gives the main window it blocks the focus
// and names it active, and the user types on before the program has read
// any of it: `Down Down Tab Return` still reaches the dialog, whole, and
// chooses "Start mit Daten-Änderung" (no key is used up bringing the
// dialog up).
TEST_F(FensterAktionen, KeysTypedWhereTheWindowManagerGaveTheBlockedMainWindowTheFocusReachTheStartDialog)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    wmctrlAktivieren(haupt);
    ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << "the main window was not made active";
    G().Startmodus = QString();
    const auto antwort = wennModal([&](QPointer<QWidget> dialog) {
        ASSERT_TRUE(bis([&] { return dialog && xFokus() == dialog->winId(); })) << tastenText();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        // The window manager's steps, from a connection of the test's own,
        // and the keys, while the program's event loop stands.
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(c));
        const xcb_window_t wurzel = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const auto hauptId = xcb_window_t(haupt->winId());
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, hauptId, XCB_CURRENT_TIME);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, wurzel, atomAuf(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32,
                            1, &hauptId);
        xcb_get_input_focus_reply_t* fokus = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
        const bool aufHaupt = fokus && fokus->focus == hauptId;
        std::free(fokus);
        xcb_disconnect(c);
        ASSERT_TRUE(aufHaupt) << "the main window did not get the X focus";
        xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0"), QStringLiteral("Down"),
                 QStringLiteral("Down"), QStringLiteral("Tab"), QStringLiteral("Return")});
    });
    Startmodus_Fragen();
    EXPECT_TRUE(antwort->seen());
    EXPECT_EQ(G().Startmodus.toStdString(), "D") << "not \"Start mit Daten-Änderung\" (L: letzter Status, G: "
                                                    "Grundstellung)";
}

// The emergency stop, minimised and brought back by an activation of a
// window it blocks (the data view through the window manager or by its
// title bar, the main window through the window manager), goes when the
// user minimises it again once the program has answered, and stays
// minimised: nothing of its return (the raise, the activation, the window
// manager's focus hand-over) brings it back. Ten rounds in a row.
TEST_F(FensterAktionen, AModalDialogBroughtBackIsMinimisedAgainAtTheUsersRequest)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    QWidget* daten = datenansicht();
    ASSERT_NE(daten, nullptr);
    if (HasFatalFailure())
        return;

    constexpr int runden = 10;
    // How the user brings it back, round by round.
    const std::vector<std::pair<const char*, std::function<void()>>> aktivierungen{
        {"the data view activated", [&] { wmctrlAktivieren(daten); }},
        {"the data view's title bar clicked", [&] { titelKlick(daten); }},
        {"the main window activated", [&] { wmctrlAktivieren(haupt); }},
    };
    QObject schritte;
    bool beendet = false;
    // Minimised once the program has answered its last step, and still
    // minimised while the program handles whatever the minimise brought
    // (seen over 0.6 s, every 50 ms).
    auto minimiertLassen = [&](QPointer<QWidget> dialog, const std::string& wann) {
        ASSERT_TRUE(bis([&] {
            return istNormal(dialog) && dialog->windowHandle()->isExposed() && aktiv() == dialog->winId();
        })) << wann << ": dialog " << zustand(dialog).toStdString() << ", active " << aktiv();
        ASSERT_TRUE(fenstermanagerFertig()) << wann;
        abgleichen();
        abgleichen();
        ASSERT_TRUE(fenstermanagerFertig()) << wann;
        minimieren(dialog);
        QString zuletzt;
        ASSERT_TRUE(bisImLauf([&] { return (zuletzt = zustand(dialog)) == QLatin1String("Iconic"); }))
            << wann << ": not minimised, " << zuletzt.toStdString();
        const QDeadlineTimer beobachtet(600);
        while (!beobachtet.hasExpired()) {
            ASSERT_EQ(zustand(dialog), QStringLiteral("Iconic")) << wann << ": brought back after the minimise";
            laufen(50);
        }
        ASSERT_TRUE(nochMinimiert(dialog)) << wann;
    };
    // GO ends the emergency stop, after the last round or at a failure (the
    // wait would otherwise go on to the deadline).
    std::function<void(QPointer<QWidget>, int)> runde = [&](QPointer<QWidget> dialog, int i) {
        ASSERT_FALSE(dialog.isNull()) << "the emergency stop ended before round " << i;
        if (i == runden) {
            frmNotaus().sevNotGo.click();
            beendet = true;
            return;
        }
        const auto& [wie, tun] = aktivierungen[size_t(i) % aktivierungen.size()];
        ASSERT_TRUE(nochMinimiert(dialog)) << "round " << i << ", before " << wie;
        tun();
        EXPECT_TRUE(bis([&] { return istNormal(dialog) && stapelPlatz(dialog) > stapelPlatz(daten); }))
            << "round " << i << ", " << wie << ": " << zustand(dialog).toStdString() << ", "
            << stapel(dialog, daten);
        minimiertLassen(dialog, "round " + std::to_string(i));
        if (HasFatalFailure()) {
            frmNotaus().sevNotGo.click();
            return;
        }
        // The next round runs once the wait for the minimised dialog goes on.
        QTimer::singleShot(0, &schritte, [&, dialog, i] { runde(dialog, i + 1); });
    };
    const auto antwort = wennModal([&](QPointer<QWidget> dialog) {
        minimiertLassen(dialog, "first minimise");
        if (HasFatalFailure()) {
            frmNotaus().sevNotGo.click();
            return;
        }
        QTimer::singleShot(0, &schritte, [&, dialog] { runde(dialog, 0); });
    });
    G().Ablauf_Aktiv = -1;
    frmKVL_picNotaus_Click();
    G().Ablauf_Aktiv = 0;
    EXPECT_TRUE(antwort->seen());
    EXPECT_TRUE(beendet) << "the emergency stop ended before the last round";
}

// A dialog is kept on top only while the program shows a window kept on top
// on the screen: not while the data view is minimised, again once it is
// restored, then above it, and not once it is minimised again.
TEST_F(FensterAktionen, ADialogIsKeptOnTopWhileTheDataViewIsOnTheScreen)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    QWidget* daten = datenansicht();
    ASSERT_NE(daten, nullptr);
    if (HasFatalFailure())
        return;
    minimieren(daten);
    ASSERT_TRUE(bisMinimiert(daten));

    bool beantwortet = false;
    const auto box = wennModal([&](QPointer<QWidget> dialog) {
        EXPECT_FALSE(obenGehalten(dialog)) << "opened while the data view is minimised";
        aktivieren(daten);
        ASSERT_TRUE(bis([&] { return istNormal(daten); })) << "the data view is " << zustand(daten).toStdString();
        EXPECT_TRUE(bis([&] { return obenGehalten(dialog) && stapelPlatz(dialog) > stapelPlatz(daten); }))
            << "the data view restored: kept on top " << obenGehalten(dialog) << ", " << stapel(dialog, daten);
        minimieren(daten);
        ASSERT_TRUE(bisMinimiert(daten));
        EXPECT_TRUE(bis([&] { return !obenGehalten(dialog); })) << "the data view minimised again";
        ASSERT_FALSE(dialog.isNull()) << "the box ended";
        auto* b = qobject_cast<QMessageBox*>(dialog.data());
        ASSERT_NE(b, nullptr);
        ASSERT_NE(b->button(QMessageBox::No), nullptr);
        b->button(QMessageBox::No)->click();
        beantwortet = true;
    });
    EXPECT_EQ(vb::MsgBox(QStringLiteral("Text"), vb::vbYesNo, QStringLiteral("KVL2001")), vb::vbNo);
    EXPECT_TRUE(box->seen());
    EXPECT_TRUE(beantwortet);
}

// When a modal dialog closes, the window that was active when it opened is
// active again, also after the user clicked and activated the windows it
// blocks (a window manager would hand the focus to the last of them, or to
// the window on top): the main window takes the next Ctrl+N. The file
// dialog and a modal form, each closed by a click on its cancel button.
TEST_F(FensterAktionen, AfterADialogClosesTheWindowItWasOpenedFromIsActiveAgain)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    QWidget* daten = datenansicht();
    ASSERT_NE(daten, nullptr);
    if (HasFatalFailure())
        return;
    const QWidget* diagramm = haupt->findChild<QWidget*>(QStringLiteral("frmAbl_window"));
    ASSERT_NE(diagramm, nullptr);

    struct Fall {
        const char* was;
        std::function<void()> oeffnen;
        std::function<QWidget*(QWidget*)> abbrechen;
    };
    const std::vector<Fall> faelle{
        {"file dialog",
         [] {
             vb::FileDialogRequest r;
             r.title = QStringLiteral("Öffnen");
             r.filter = QStringLiteral("Layout (*.kvl)|*.kvl");
             EXPECT_EQ(vb::ui().fileOpen(r), std::nullopt);
         },
         [](QWidget* dialog) -> QWidget* {
             auto* knoepfe = dialog->findChild<QDialogButtonBox*>();
             return knoepfe ? knoepfe->button(QDialogButtonBox::Cancel) : nullptr;
         }},
        {"modal form",
         [] {
             G().Aufbau_Art = 6;
             Magn_Dialog_Zeigen();
         },
         [](QWidget* dialog) { return dialog->findChild<QWidget*>(QStringLiteral("sevMCanc")); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        wmctrlAktivieren(haupt);
        ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); }))
            << "the main window was not made active: " << aktivText(haupt, daten);
        bool abgebrochen = false;
        const auto antwort = wennModal([&](QPointer<QWidget> dialog) {
            auto obenauf = [&] {
                return dialog && stapelPlatz(dialog) > stapelPlatz(daten) && oben() == dialog->winId();
            };
            // A click that would land on the dialog would be no click on the
            // window it blocks.
            auto klickNeben = [&](const QRect& bereich, std::vector<QRect> verdeckt) {
                const QRect rahmen = frameOf(dialog);
                verdeckt.push_back(rahmen);
                const std::optional<QPoint> stelle = freieStelle(bereich, verdeckt);
                ASSERT_TRUE(stelle) << "no place in " << text(bereich) << " outside the dialog's frame "
                                    << text(rahmen);
                ASSERT_FALSE(rahmen.contains(*stelle)) << text(rahmen);
                klickBei(*stelle);
            };
            // The data view is the last blocked window to have had the
            // focus: the window a window manager hands it to at the close.
            const std::vector<std::pair<const char*, std::function<void()>>> schritte{
                {"a click on the diagram", [&] { klickNeben(bildschirmFlaeche(diagramm), {frameOf(daten)}); }},
                {"a click on the data view", [&] { klickNeben(klient(daten), {}); }},
                {"the data view activated", [&] { wmctrlAktivieren(daten); }},
                {"a click on the dialog", [&] { titelKlick(dialog); }},
            };
            auto schritteTun = [&] {
                for (const auto& [schritt, tun] : schritte) {
                    ASSERT_FALSE(dialog.isNull()) << "the dialog ended before " << schritt;
                    tun();
                    if (HasFatalFailure())
                        return;
                    ASSERT_TRUE(fenstermanagerFertig()) << "after " << schritt;
                    abgleichen();
                    EXPECT_TRUE(bis(obenauf)) << "after " << schritt << ": " << stapel(dialog, daten);
                }
                ASSERT_FALSE(dialog.isNull()) << "the dialog ended";
                // The user clicks the button of the dialog they see active.
                ASSERT_TRUE(bis([&] { return dialog && aktiv() == dialog->winId(); }))
                    << "the dialog is not active: " << aktivText(haupt, daten) << ", the dialog " << dialog->winId();
                QWidget* knopf = fall.abbrechen(dialog);
                ASSERT_NE(knopf, nullptr) << "no cancel button";
                const QPoint mitte = knopf->mapToGlobal(knopf->rect().center());
                ASSERT_TRUE(frameOf(dialog).contains(mitte)) << text(frameOf(dialog));
                klickBei(mitte);
                abgebrochen = true;
            };
            schritteTun();
            // A step that failed leaves the dialog to the program's own end.
            if (!abgebrochen && dialog)
                dialog->hide();
        });
        fall.oeffnen();
        EXPECT_TRUE(antwort->seen());
        ASSERT_TRUE(abgebrochen) << "the dialog's wait ended before the user cancelled it";
        hauptfensterNimmtDieTasten(haupt, daten, "closed");
    }
}

// A box that Qt makes inside its own dialog, as the file dialog asks before
// it deletes a file, opens under the rules of every modal dialog: kept on
// top while the data view is, above the data view and the file dialog.
// Answered No, it leaves the file and the file dialog active again.
TEST_F(FensterAktionen, ABoxQtMakesInItsOwnDialogOpensAboveIt)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    QWidget* daten = datenansicht();
    ASSERT_NE(daten, nullptr);
    if (HasFatalFailure())
        return;
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString datei = ordner.filePath(QStringLiteral("Weg.kvl"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    wmctrlAktivieren(haupt);
    ASSERT_TRUE(bis([&] { return aktiv() == haupt->winId(); })) << "the main window was not made active";

    QObject schritte;
    bool gewaehlt = false;
    bool gefragt = false;
    bool abgebrochen = false;
    const auto antwort = wennModal([&](QPointer<QWidget> dialog) {
        // The file list as the dialog shows it: as a list or in detail.
        QAbstractItemView* dateien = nullptr;
        for (const char* name : {"listView", "treeView"})
            if (auto* v = dialog->findChild<QAbstractItemView*>(QLatin1String(name)); v && v->isVisible())
                dateien = v;
        auto* loeschen = dialog->findChild<QAction*>(QStringLiteral("qt_delete_action"));
        auto ausgewaehlt = [&] { return dateien && dateien->selectionModel()->selectedRows().size() == 1; };
        // The file dialog reads its folder in the background.
        EXPECT_TRUE(bis(ausgewaehlt)) << "the file is not selected in the file dialog";
        if (!loeschen || !ausgewaehlt()) {
            ADD_FAILURE() << "no delete action, or no file selected";
            dialog->hide();
            return;
        }
        // The user's right click on the file, then Löschen in its menu,
        // once the file dialog's wait goes on; the menu waits for the
        // choice in a loop of its own.
        QTimer::singleShot(0, &schritte, [&, dialog, dateien, loeschen] {
            auto* suche = new QTimer(&schritte);
            QObject::connect(suche, &QTimer::timeout, &schritte, [&, suche, dialog, loeschen] {
                if (auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    if (gewaehlt || !menue->isVisible())
                        return;
                    gewaehlt = true;
                    if (!menue->actions().contains(loeschen)) {
                        ADD_FAILURE() << "the right click opened a menu without Löschen";
                        suche->stop();
                        menue->close();
                        return;
                    }
                    klickBei(menue->mapToGlobal(menue->actionGeometry(loeschen).center()));
                    return;
                }
                QPointer<QWidget> box = QApplication::activeModalWidget();
                if (!box || box == dialog)
                    return;
                suche->stop();
                bisPlatziert(box);
                ASSERT_FALSE(dialog.isNull() || box.isNull()) << "the file dialog or the question ended";
                auto* b = qobject_cast<QMessageBox*>(box.data());
                if (!b || !b->button(QMessageBox::No)) {
                    ADD_FAILURE() << "the question is no message box with a No";
                    box->hide();
                    return;
                }
                EXPECT_TRUE(bis([&] {
                    return box && obenGehalten(box) && oben() == box->winId()
                           && stapelPlatz(box) > stapelPlatz(dialog) && stapelPlatz(box) > stapelPlatz(daten);
                })) << "the question: kept on top " << obenGehalten(box) << ", at " << stapelPlatz(box)
                    << ", the file dialog at " << stapelPlatz(dialog) << ", " << stapel(dialog, daten);
                ASSERT_FALSE(box.isNull()) << "the question ended";
                b->button(QMessageBox::No)->click();
                gefragt = true;
            });
            suche->start(20);
            const QModelIndex eintrag = dateien->selectionModel()->selectedRows().front();
            const QPoint stelle = dateien->viewport()->mapToGlobal(dateien->visualRect(eintrag).center());
            xdotool({QStringLiteral("mousemove"), QString::number(stelle.x()), QString::number(stelle.y()),
                     QStringLiteral("click"), QStringLiteral("3")});
            EXPECT_TRUE(bis([&] { return gefragt; })) << "no question before the file was deleted";
            EXPECT_TRUE(QFile::exists(datei)) << "deleted, though the answer was No";
            ASSERT_FALSE(dialog.isNull()) << "the file dialog ended";
            EXPECT_TRUE(bis([&] { return aktiv() == dialog->winId() && QApplication::activeWindow() == dialog; }))
                << "the question answered, the file dialog is not active: active " << aktiv() << ", the dialog "
                << dialog->winId();
            if (auto* d = qobject_cast<QDialog*>(dialog.data()))
                d->reject();
            abgebrochen = true;
        });
    });
    vb::FileDialogRequest r;
    r.title = QStringLiteral("Öffnen");
    r.filter = QStringLiteral("Layout (*.kvl)|*.kvl");
    r.initDir = ordner.path();
    r.fileName = QStringLiteral("Weg.kvl");
    EXPECT_EQ(vb::ui().fileOpen(r), std::nullopt);
    EXPECT_TRUE(antwort->seen());
    EXPECT_TRUE(abgebrochen) << "the file dialog's wait ended before the user cancelled it";
}

} // namespace kvl::forms_test
