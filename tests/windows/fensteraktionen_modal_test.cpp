// Modal dialogs under openbox: the dialog the program waits for must stand
// above the windows kept on top when it opens, at a click on a window it
// blocks, and when it comes back from minimised.

#include "fensteraktionen.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/editors/magn_dialog.h"
#include "kvl2001/forms/frm_magn.h"
#include "kvl2001/reports/anz_fenster.h"
#include "platform/scripted_ui_port.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QWindow>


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

void wmctrlAktivieren(const QWidget* w) { auftrag(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-a"), id(w)}); }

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
// through the window manager, the main window through the window manager.
TEST_F(FensterAktionen, AMinimisedDialogComesBackWhenABlockedWindowIsActivated)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    QWidget* daten = datenansicht();
    ASSERT_NE(daten, nullptr);
    if (HasFatalFailure())
        return;

    const std::vector<std::pair<const char*, std::function<void()>>> faelle{
        {"the data view's title bar clicked", [&] { titelKlick(daten); }},
        {"the data view activated", [&] { wmctrlAktivieren(daten); }},
        {"the main window activated", [&] { wmctrlAktivieren(haupt); }},
    };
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
        const auto& [was, tun] = faelle[i];
        // The user minimises a dialog the program has on the screen: its
        // window shown and activated (an activation Qt asks for only once
        // the window is mapped would otherwise bring it back).
        ASSERT_TRUE(bis([&] {
            return istNormal(dialog) && istNormal(daten) && dialog->windowHandle()->isExposed()
                   && aktiv() == dialog->winId();
        })) << "before " << was << ": dialog " << zustand(dialog).toStdString() << ", data view "
            << zustand(daten).toStdString() << ", active " << aktiv();
        // And the program has answered everything the last step made the
        // window manager send, as a user's next move comes after that.
        ASSERT_TRUE(fenstermanagerFertig()) << "before " << was;
        abgleichen();
        abgleichen();
        ASSERT_TRUE(fenstermanagerFertig()) << "before " << was;
        minimieren(dialog);
        ASSERT_TRUE(bisMinimiert(dialog)) << "before " << was << "; now " << zustand(dialog).toStdString()
                                          << (dialog->windowState() & Qt::WindowMinimized ? ", minimised" : ", not minimised")
                                          << " for the program, active " << aktiv();
        QTimer::singleShot(0, &schritte, [&, dialog, i, was, tun] {
            ASSERT_FALSE(dialog.isNull()) << "the minimised dialog ended before " << was;
            ASSERT_EQ(zustand(daten), QStringLiteral("Normal")) << "the data view, before " << was;
            tun();
            EXPECT_TRUE(bis([&] { return istNormal(dialog) && stapelPlatz(dialog) > stapelPlatz(daten); }))
                << "after " << was << ": " << zustand(dialog).toStdString() << ", " << stapel(dialog, daten);
            fall(dialog, i + 1);
        });
    };
    const auto antwort = wennModal([&](QPointer<QWidget> dialog) { fall(dialog, 0); });
    Magn_Dialog_Zeigen();
    EXPECT_TRUE(antwort->seen());
    EXPECT_TRUE(abgebrochen) << "the dialog's wait ended before the user cancelled it";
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

} // namespace kvl::forms_test
