// Minimise and restore by the window manager, under openbox: every window
// of a program must come back where the user put it, a modal dialog must
// survive its minimise, and a window asked for again must come to the
// front, whether it was minimised or covered by a click on another window.

#include "fensteraktionen.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/editors/lok_dialog.h"
#include "kvl2001/editors/lokv_dialog.h"
#include "kvl2001/editors/magn_dialog.h"
#include "kvl2001/forms/frm_lok.h"
#include "kvl2001/forms/frm_lokv.h"
#include "kvl2001/forms/frm_magn.h"
#include "kvl2001/forms/frm_uhr.h"
#include "kvl2001/panel/uhr_dialog.h"
#include "kvledit/logic/dateien.h"
#include "kvledit/logic/glob.h"
#include "kvledit/logic/start.h"
#include "platform/scripted_ui_port.h"
#include "platform/ui/qt_ui_port.h"
#include "platform/ui/x11_link.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <cstdint>

namespace kvl::forms_test {

// KVLEdit minimised from any of its windows (openbox iconifies the whole
// group; the save question, which belongs to the group rather than to one
// window, goes alone) comes back when the editor is activated: every window
// that was shown is normal and mapped, at its place, the edited schedule
// unsaved.
TEST_F(FensterAktionen, KVLEditComesBackAfterAnyOfItsWindowsWasMinimised)
{
    enum class Von { Editor, Liste, Suche, Frage };
    struct Fall {
        const char* was;
        Von von;
    };
    for (const Fall& f : {Fall{"main window", Von::Editor}, Fall{"command list", Von::Liste},
                          Fall{"search window", Von::Suche}, Fall{"save question", Von::Frage}}) {
        starten(QStringLiteral("KVLEdit"));
        vb::QtUiPort port;
        vb::ScopedUi use{port};
        auto& g = kvledit::Glob();
        g.Zeilen_Tab[1] = QStringLiteral("B 1");
        g.EdGeaendert = -1;
        QList<QWidget*> fenster{gezeigt(QStringLiteral("KVLEdit")), gezeigt(QStringLiteral("KVLEdit_FPL"))};
        if (f.von == Von::Suche) {
            kvledit::menSu_Ers_Click(1);
            QApplication::processEvents();
            fenster << gezeigt(QStringLiteral("KVLEdit_Such"));
        }
        for (QWidget* w : fenster)
            bisPlatziert(w);
        if (HasFatalFailure())
            return;
        QList<QRect> plaetze;
        for (QWidget* w : fenster)
            plaetze << frameOf(w);

        auto minimiert = [&](QWidget* zuMinimieren) {
            minimieren(zuMinimieren);
            if (f.von == Von::Frage)
                EXPECT_TRUE(bisMinimiert(zuMinimieren)) << f.was << ": the question was not minimised";
            else
                EXPECT_TRUE(bisMinimiert(fenster[0])) << f.was << ": the editor was not minimised";
        };
        auto zurueckGeholt = [&](QPointer<QWidget> frage) {
            aktivieren(fenster[0]);
            const bool zurueck = bis([&] {
                for (qsizetype i = 0; i < fenster.size(); ++i)
                    if (!istNormal(fenster[i]) || frameOf(fenster[i]).topLeft() != plaetze[i].topLeft())
                        return false;
                return !frage || istNormal(frage);
            });
            EXPECT_TRUE(zurueck) << f.was << ": not every window came back where it stood";
            abgleichen();
            for (qsizetype i = 0; i < fenster.size(); ++i) {
                zurueckNormal(fenster[i], f.was);
                EXPECT_EQ(frameOf(fenster[i]).topLeft(), plaetze[i].topLeft())
                    << f.was << " " << fenster[i]->objectName().toStdString();
            }
            if (frage)
                zurueckNormal(frage, f.was);
        };
        if (f.von == Von::Frage) {
            // The question's wait goes on between the steps: one that the
            // minimise ended returns before the user has answered. The
            // steps end with the test.
            QObject schritte;
            bool beantwortet = false;
            const auto antwort = wennModal([&](QPointer<QWidget> frage) {
                minimiert(frage);
                QTimer::singleShot(0, &schritte, [&, frage] {
                    ASSERT_FALSE(frage.isNull()) << f.was << ": the minimised question ended";
                    EXPECT_EQ(QApplication::activeModalWidget(), frage.data()) << f.was;
                    ASSERT_TRUE(nochMinimiert(frage)) << f.was << ", before the editor is activated";
                    zurueckGeholt(frage);
                    // The user stays: Cancel.
                    if (auto* box = qobject_cast<QMessageBox*>(frage.data()))
                        if (QAbstractButton* b = box->button(QMessageBox::Cancel))
                            b->click();
                    beantwortet = true;
                });
            });
            int16_t ende = 4;
            kvledit::menDat_Click(ende);
            EXPECT_TRUE(antwort->seen()) << f.was;
            EXPECT_TRUE(beantwortet) << f.was << ": the question's wait ended before the user answered it";
            EXPECT_FALSE(g.Programm_Beendet) << f.was;
        } else {
            minimiert(f.von == Von::Editor ? fenster[0] : f.von == Von::Liste ? fenster[1] : fenster[2]);
            zurueckGeholt(nullptr);
        }
        EXPECT_EQ(g.EdGeaendert, -1) << f.was;
        EXPECT_EQ(g.Zeilen_Tab[1], QStringLiteral("B 1")) << f.was;
        vb::ScriptedUiPort ruhig;
        vb::ScopedUi still{ruhig};
        beenden();
        beenden = nullptr;
    }
}

// KVLEdit's editor minimised by the user as soon as it appears, on a machine
// too busy for the program to keep up: the window manager has framed both
// windows and iconified them with the editor before the program handled
// any of it. Its handling then places the windows by the frames they got
// and hides the list for the minimised editor; none of that brings the
// editor back: it stays minimised, the list hidden.
TEST_F(FensterAktionen, KVLEditsEditorMinimisedAsItAppearsStaysMinimised)
{
    starten(QStringLiteral("KVLEdit"));
    QWidget* editor = gezeigt(QStringLiteral("KVLEdit"));
    QWidget* liste = gezeigt(QStringLiteral("KVLEdit_FPL"));
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(liste, nullptr);
    xcb_flush(vb::x11Connection());
    // The X server's states only, the program's events left waiting.
    ASSERT_TRUE(ohneLaufBis([&] { return zustand(editor) == QLatin1String("Normal"); }))
        << "the editor is " << zustand(editor).toStdString() << ", not managed";
    ASSERT_TRUE(ohneLaufBis([&] { return zustand(liste) == QLatin1String("Normal"); }))
        << "the list is " << zustand(liste).toStdString() << ", not managed";
    minimieren(editor);
    ASSERT_TRUE(ohneLaufBis([&] { return zustand(editor) == QLatin1String("Iconic"); }))
        << "the window manager left the editor " << zustand(editor).toStdString();

    // Now the program runs.
    ASSERT_TRUE(bisMinimiert(editor));
    EXPECT_TRUE(bis([&] { return !liste->isVisible(); })) << "the list was not hidden for the minimised editor";
    EXPECT_TRUE(nochMinimiert(editor));
    EXPECT_EQ(zustand(liste), QStringLiteral("Withdrawn"));
    EXPECT_FALSE(liste->isVisible());
}

// A modal dialog minimised by the window manager stays open with its edit;
// a click on the main window it blocks brings it back, restored.
TEST_F(FensterAktionen, AMinimisedModalDialogStaysOpenAndComesBackAtAClickOnTheMainWindow)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    G().Aufbau_Art = 6;
    // The dialog's wait goes on between the steps: one that the minimise
    // ended returns before the user has cancelled. The steps end with the
    // test.
    QObject schritte;
    bool abgebrochen = false;
    const auto antwort = wennModal([&](QPointer<QWidget> dialog) {
        auto* bez = dialog->findChild<QLineEdit*>(QStringLiteral("txbMagBez"));
        ASSERT_NE(bez, nullptr);
        bez->setFocus();
        bez->selectAll();
        QTest::keyClicks(bez, QStringLiteral("Weiche XYZ"));
        minimieren(dialog);
        EXPECT_TRUE(bisMinimiert(dialog));
        QTimer::singleShot(0, &schritte, [&, dialog] {
            ASSERT_FALSE(dialog.isNull()) << "the minimised dialog ended";
            EXPECT_EQ(QApplication::activeModalWidget(), dialog.data());
            ASSERT_TRUE(nochMinimiert(dialog)) << "before the click on the main window";
            klick(haupt);
            EXPECT_TRUE(bis([&] { return istNormal(dialog); }))
                << "the dialog did not come back at a click on the main window";
            abgleichen();
            ASSERT_FALSE(dialog.isNull()) << "the dialog ended";
            zurueckNormal(dialog, "after a click on the main window");
            EXPECT_EQ(frmMagn().txbMagBez.text(), QStringLiteral("Weiche XYZ"));
            frmMagn().sevMCanc.click();
            abgebrochen = true;
        });
    });
    Magn_Dialog_Zeigen();
    EXPECT_TRUE(antwort->seen());
    EXPECT_TRUE(abgebrochen) << "the dialog's wait ended before the user cancelled it";
}

// The model clock's window, the loco editor and the train-tracking window,
// covered by the main window or minimised by the user, come to the front,
// active, when their command asks for them again; their activation runs
// once per command (also where returning to the window runs it).
TEST_F(FensterAktionen, AWindowAskedForAgainComesToTheFrontActivatedOnce)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    struct Fall {
        const char* was;
        QString name;
        // The window's state once the command has made it.
        std::function<FormState&()> form;
        std::function<void()> befehl;
        // A window kept on top of the others is never covered.
        bool obenGehalten;
    };
    const Fall faelle[] = {
        {"model clock", QStringLiteral("frmUhr"), [] () -> FormState& { return frmUhr(); },
         [] { frmUhr_Zeigen(false); }, false},
        {"loco editor", QStringLiteral("frmLok"), [] () -> FormState& { return frmLok(); },
         [] { Lok_Zeigen(false); }, false},
        {"train-tracking window", QStringLiteral("frmLokV"), [] () -> FormState& { return frmLokV(); },
         [] { LokV_Zeigen(); }, true},
    };
    for (const Fall& f : faelle) {
        f.befehl();
        QWidget* w = gezeigt(f.name);
        bisPlatziert(w);
        if (HasFatalFailure())
            return;
        int aktivierungen = 0;
        FormState& form = f.form();
        const auto alt = form.onActivate;
        form.onActivate = [&aktivierungen, alt] {
            ++aktivierungen;
            if (alt)
                alt();
        };
        for (bool minimiert : {false, true}) {
            if (!minimiert && f.obenGehalten)
                continue;
            const char* wie = minimiert ? "minimised" : "covered";
            // Left for another window: the program has seen its window go.
            if (minimiert) {
                minimieren(w);
                EXPECT_TRUE(bisMinimiert(w)) << f.was;
                EXPECT_TRUE(bis([w] { return QApplication::activeWindow() != w; })) << f.was << ": still active";
            } else {
                titelKlick(haupt);
                EXPECT_TRUE(bis([&] {
                    return aktiv() == haupt->winId() && QApplication::activeWindow() == haupt
                           && stapelPlatz(w) < stapelPlatz(haupt);
                })) << f.was << ": not covered by the active main window";
                EXPECT_LT(stapelPlatz(w), stapelPlatz(haupt)) << f.was << ": not covered by the main window";
            }
            abgleichen();
            aktivierungen = 0;
            f.befehl();
            // At the front for the window manager and for the program.
            EXPECT_TRUE(bis([&] {
                return aktivierungen >= 1 && gezeigt(f.name) == w && istNormal(w) && QApplication::activeWindow() == w
                       && aktiv() == w->winId() && oben() == w->winId();
            })) << f.was << " " << wie << ": not at the front, active, " << Frist << " ms after the command";
            // A second activation would come with the window system's events
            // of the change: every one of them is handled before counting.
            abgleichen();
            EXPECT_EQ(gezeigt(f.name), w) << f.was << " " << wie;
            zurueckNormal(w, f.was);
            EXPECT_EQ(oben(), w->winId()) << f.was << " " << wie;
            EXPECT_EQ(aktiv(), w->winId()) << f.was << " " << wie;
            EXPECT_EQ(aktivierungen, 1) << f.was << " " << wie;
        }
        form.onActivate = alt;
    }
}

} // namespace kvl::forms_test
