// A modal dialog that closes while the program has the keys hands them on
// before it leaves the screen, however it was opened and whoever closes it:
// the keys typed in that instant reach the window that takes them, not
// another program and not the void the window manager leaves behind a
// window that unmaps. The window manager is held where a busy machine
// would be slow, so that the instant lasts.

#include "fensteraktionen.h"
#include "fensteraktionen_lauf.h"
#include "fenstermanager_halt.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/editors/lok_dialog.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvledit/logic/forms.h"
#include "platform/ui/qt_ui_port.h"
#include "platform/ui_port.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>

#include <string>

namespace kvl::forms_test {

namespace {

const QString dimaxAus = QStringLiteral("11 11");

bool istStop(const QWidget* d) { return d->objectName() == QStringLiteral("frmNotaus"); }
bool istBox(const QWidget* d) { return qobject_cast<const QMessageBox*>(d) != nullptr; }

void stopBeenden()
{
    if (frmNotaus().visible())
        frmNotaus().sevNotGo.click();
}

void boxBeenden(const QPointer<QWidget>& box)
{
    if (auto* b = qobject_cast<QMessageBox*>(box.data()); b && b->isVisible() && b->escapeButton())
        b->escapeButton()->click();
}

bool sichtbar(const QPointer<QWidget>& w) { return w && w->windowHandle() && w->windowHandle()->isExposed(); }

} // namespace

// Ctrl+N's box in a run, a visit to the other program, one Alt+Tab back to
// the box; then Escape and F9 in one request while the window manager is
// held: the Escape answers the box, the F9 is the emergency off (the off on
// the line, the stop's window with the keys once the window manager is
// back). The window manager would give the keys to the other program as
// the box unmaps: it was active last before the box.
TEST_F(FensterAktionen, EscapeAndF9AtOnceInABoxReachedAfterAVisitAreItsAnswerAndTheEmergencyOff)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    DimaxLauf lauf;
    lauf.starten(haupt);
    if (HasFatalFailure())
        return;
    sim::StationSim& station = *lauf.station;
    FremdesFenster anderes;
    anderes.bisGezeigt();
    if (HasFatalFailure())
        return;
    G().AnlageVorhanden = -1;
    for (int runde = 1; runde <= 3; ++runde) {
        const std::string wo = "round " + std::to_string(runde);
        wmctrlAktivieren(haupt);
        ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << wo << ": " << aktivText(haupt, nullptr);
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
        bool aus = false;
        bool stopMitTasten = false;
        ModalWache box(istBox, [&](QPointer<QWidget> b) {
            const auto ende = qScopeGuard([&] { boxBeenden(b); });
            ASSERT_TRUE(bis([&] { return sichtbar(b) && hatDieTasten(b); })) << wo << ": " << tastenText();
            anderes.klicken();
            if (::testing::Test::HasFatalFailure())
                return;
            ASSERT_TRUE(altTabImTakt(1)) << wo;
            ASSERT_TRUE(bis([&] { return b && hatDieTasten(b); }))
                << wo << ": back by Alt+Tab, the box has not the keys: " << tastenText();
            ASSERT_TRUE(fenstermanagerFertig()) << wo;
            abgleichen();
            station.clear();
            ModalWache stop(istStop, [&](QPointer<QWidget> s) {
                aus = bis([&] { return rahmenGesehen(station, dimaxAus); });
                stopMitTasten = bis([&] { return s && hatDieTasten(s); });
                stopBeenden();
            });
            {
                FenstermanagerAngehalten angehalten;
                xdotool({QStringLiteral("key"), QStringLiteral("Escape"), QStringLiteral("key"),
                         QStringLiteral("F9")});
            }
            EXPECT_TRUE(bis([&] { return stop.fertig(); }))
                << wo << ": the F9 opened no stop (" << anderes.fokusText() << "): " << tastenText();
            EXPECT_TRUE(bis([&] { return !b || !b->isVisible(); })) << wo << ": Escape left the box open";
        });
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+n")});
        ASSERT_TRUE(bis([&] { return box.fertig(); })) << wo << ": the box " << (box.gesehen() ? "did not end" : "did not open");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(aus) << wo << ": the F9 sent no off:" << rahmenText(station);
        EXPECT_TRUE(stopMitTasten) << wo << ": the stop's window had not the keys: " << tastenText();
        EXPECT_TRUE(bis([] { return !frmNotaus().visible() && !QApplication::activeModalWidget(); })) << wo;
    }
}

// Ctrl+N's box answered by Escape with Ctrl+N typed at once while the
// window manager is held: the shortcut reaches the main window, which asks
// again.
TEST_F(FensterAktionen, AShortcutTypedAsABoxLeavesReachesTheMainWindow)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    wmctrlAktivieren(haupt);
    ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << tastenText();
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    G().AnlageVorhanden = -1;
    bool nochmal = false;
    ModalWache erste(istBox, [&](QPointer<QWidget> b) {
        const auto ende = qScopeGuard([&] { boxBeenden(b); });
        ASSERT_TRUE(bis([&] { return sichtbar(b) && hatDieTasten(b); })) << tastenText();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        ModalWache zweite([&](QWidget* d) { return istBox(d) && d != b; }, [&](QPointer<QWidget> z) {
            nochmal = true;
            boxBeenden(z);
        });
        {
            FenstermanagerAngehalten angehalten;
            xdotool({QStringLiteral("key"), QStringLiteral("Escape"), QStringLiteral("key"),
                     QStringLiteral("ctrl+n")});
            EXPECT_TRUE(bis([&] { return !b || !b->isVisible(); })) << "Escape left the box open";
        }
        EXPECT_TRUE(bis([&] { return zweite.fertig(); })) << "Ctrl+N typed as the box left asked nothing: "
                                                          << tastenText();
    });
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+n")});
    ASSERT_TRUE(bis([&] { return erste.fertig(); })) << "the box " << (erste.gesehen() ? "did not end" : "did not open");
    EXPECT_TRUE(nochmal);
}

// F9 in a run, a visit to the other program (kept above), Alt+Tab back to
// the stop's window; then the central's GO ends the stop (the program
// closes the window, no step of the user's): the window manager, whose last
// user time is that Alt+Tab, gives the keys to the main window, and the F9
// typed right after is the emergency off. Asked with the user's last step
// in the program (the F9, before the Alt+Tab), it would refuse, and give
// the keys to the other program on top.
TEST_F(FensterAktionen, AStopTheCentralEndsLeavesTheKeysInTheProgramForTheNextF9)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    DimaxLauf lauf;
    lauf.starten(haupt);
    if (HasFatalFailure())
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
        bool aus = false;
        std::string nachGo;
        ModalWache erster(istStop, [&](QPointer<QWidget> n) {
            const auto ende = qScopeGuard(stopBeenden);
            ASSERT_TRUE(bis([&] { return sichtbar(n) && hatDieTasten(n); })) << wo << ": " << tastenText();
            anderes.klicken();
            if (::testing::Test::HasFatalFailure())
                return;
            ASSERT_TRUE(altTabImTakt(1)) << wo;
            ASSERT_TRUE(bis([&] { return n && hatDieTasten(n); }))
                << wo << ": the stop has not the keys after the Alt+Tab back: " << tastenText();
            ASSERT_TRUE(fenstermanagerFertig()) << wo;
            abgleichen();
            station.sendDimax({0x10});
            ASSERT_TRUE(bis([] { return !frmNotaus().visible(); })) << wo << ": the central's GO left the stop:" << rahmenText(station) << " " << frmKVL().lblHinweis.caption().toStdString();
            station.clear();
            ModalWache neuer(istStop, [&](QPointer<QWidget>) {
                aus = bis([&] { return rahmenGesehen(station, dimaxAus); });
                stopBeenden();
            });
            xdotool({QStringLiteral("key"), QStringLiteral("F9")});
            EXPECT_TRUE(bis([&] { return neuer.fertig(); }))
                << wo << ": the F9 opened no stop (" << anderes.fokusText() << "): " << tastenText();
            nachGo = tastenText();
        });
        xdotool({QStringLiteral("key"), QStringLiteral("F9")});
        ASSERT_TRUE(bis([&] { return erster.fertig(); }))
            << wo << ": the stop " << (erster.gesehen() ? "did not end" : "did not open");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(aus) << wo << ": the F9 after the central's GO sent no off (" << nachGo << "):"
                         << rahmenText(station);
    }
}

// The loco editor (a modal dialog) with the keys in a text box; a box the
// program opens over it, answered by Return with a digit typed at once
// while the window manager is held: the digit reaches the editor's text box.
TEST_F(FensterAktionen, ABoxOverADialogAnsweredByReturnPassesTheNextKeyToTheDialog)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    wmctrlAktivieren(haupt);
    ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << tastenText();
    bool fertig = false;
    const auto editor = wennModal([&](QPointer<QWidget> lok) {
        const auto abbruch = qScopeGuard([] {
            if (frmLok().loaded())
                frmLok().sevLok_Abr.click();
        });
        ASSERT_TRUE(bis([&] { return lok && hatDieTasten(lok); })) << tastenText();
        QLineEdit* feld = nullptr;
        for (QLineEdit* e : lok->findChildren<QLineEdit*>())
            if (!feld && e->isVisible() && e->isEnabled() && !e->isReadOnly())
                feld = e;
        ASSERT_NE(feld, nullptr) << "the loco editor shows no text box";
        klickAuf(feld);
        ASSERT_TRUE(bis([&] { return QApplication::focusWidget() == feld; })) << tastenText();
        feld->clear();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        ModalWache box(istBox, [&](QPointer<QWidget> b) {
            const auto ende = qScopeGuard([&] { boxBeenden(b); });
            ASSERT_TRUE(bis([&] { return sichtbar(b) && hatDieTasten(b); })) << tastenText();
            ASSERT_TRUE(fenstermanagerFertig());
            abgleichen();
            {
                FenstermanagerAngehalten angehalten;
                xdotool({QStringLiteral("key"), QStringLiteral("Return"), QStringLiteral("key"),
                         QStringLiteral("7")});
                EXPECT_TRUE(bis([&] { return !b || !b->isVisible(); })) << "Return left the box open";
            }
        });
        // The program opens it by itself (a report, a timer).
        QTimer::singleShot(0, [] { vb::MsgBox(QStringLiteral("?"), vb::vbOKOnly); });
        ASSERT_TRUE(bis([&] { return box.fertig(); })) << "the box " << (box.gesehen() ? "did not end" : "did not open");
        EXPECT_TRUE(bis([&] { return feld->text() == QStringLiteral("7"); }))
            << "the editor's text box shows \"" << feld->text().toStdString() << "\": " << tastenText();
        EXPECT_TRUE(hatDieTastenWieder(lok)) << "after the box: " << tastenText();
        fertig = true;
    });
    Lok_Zeigen(true);
    EXPECT_TRUE(editor->seen()) << "the loco editor did not open";
    EXPECT_TRUE(fertig);
}

namespace {

// Counts the BackSpaces delivered to the field, and the keys delivered to
// any widget of another window.
class TastenZiel : public QObject {
public:
    TastenZiel(const QWidget* feld, const QWidget* anderes)
        : feld_(feld)
        , anderes_(anderes)
    {
        qApp->installEventFilter(this);
    }
    int imFeld = 0;
    int imAnderen = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* w = qobject_cast<QWidget*>(o);
        if (e->type() != QEvent::KeyPress || !w)
            return false;
        if (w == feld_ && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Backspace)
            ++imFeld;
        else if (w->window() == anderes_)
            ++imAnderen;
        return false;
    }

private:
    const QWidget* feld_;
    const QWidget* anderes_;
};

} // namespace

// KVLEdit: a line number far beyond the table typed in the number field
// asks "Tabelle wirklich erweitern um …"; answered by Return with
// BackSpace typed at once, the BackSpace reaches the number field (what it
// does there is the editor's: a line number typed on), none the command
// list.
TEST_F(FensterAktionen, KVLEditsBoxAnsweredByReturnPassesTheNextKeyToTheField)
{
    const auto [editor, liste] = kvleditGestartet();
    if (!liste)
        return;
    auto* nummer = editor->findChild<QLineEdit*>(QStringLiteral("mskTxt0"));
    ASSERT_NE(nummer, nullptr);
    ASSERT_NE(programmPort(), nullptr);
    programmDialoge = std::make_unique<vb::ScopedUi>(*programmPort());
    for (int runde = 1; runde <= 3; ++runde) {
        const std::string wo = "round " + std::to_string(runde);
        klickAuf(nummer);
        ASSERT_TRUE(bis([&] { return hatDieTasten(editor) && QApplication::focusWidget() == nummer; }))
            << wo << ": " << tastenText();
        kvledit::msk(0).setText(QString());
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
        const QString zeile = QString::number(300 * runde);
        TastenZiel ziel(nummer, liste);
        ModalWache box(istBox, [&](QPointer<QWidget> b) {
            const auto ende = qScopeGuard([&] { boxBeenden(b); });
            ASSERT_TRUE(bis([&] { return sichtbar(b) && hatDieTasten(b); })) << wo << ": " << tastenText();
            ASSERT_TRUE(fenstermanagerFertig()) << wo;
            abgleichen();
            xdotool({QStringLiteral("key"), QStringLiteral("Return"), QStringLiteral("key"),
                     QStringLiteral("BackSpace")});
            EXPECT_TRUE(bis([&] { return !b || !b->isVisible(); })) << wo << ": Return left the box open";
        });
        tasten({zeile.mid(0, 1), zeile.mid(1, 1), zeile.mid(2, 1)});
        ASSERT_TRUE(bis([&] { return box.fertig(); }))
            << wo << ": the box " << (box.gesehen() ? "did not end" : "did not open");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(bis([&] { return ziel.imFeld == 1; }))
            << wo << ": " << ziel.imFeld << " BackSpaces reached the number field: " << tastenText();
        EXPECT_EQ(ziel.imAnderen, 0) << wo << ": keys reached the command list";
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
    }
}

// A window manager that does not answer (held from after the window has
// the keys): the stop's window ended by F4 leaves the screen all the same,
// soon, and the program goes on (the next F9 is the emergency off).
TEST_F(FensterAktionen, ADialogLeavesWhenTheWindowManagerDoesNotAnswer)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    DimaxLauf lauf;
    lauf.starten(haupt);
    if (HasFatalFailure())
        return;
    sim::StationSim& station = *lauf.station;
    wmctrlAktivieren(haupt);
    ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << tastenText();
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    bool zu = false;
    ModalWache stop(istStop, [&](QPointer<QWidget> n) {
        const auto ende = qScopeGuard(stopBeenden);
        ASSERT_TRUE(bis([&] { return sichtbar(n) && hatDieTasten(n); })) << tastenText();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        FenstermanagerAngehalten angehalten;
        xdotool({QStringLiteral("key"), QStringLiteral("F4")});
        zu = bis([&] { return !n || !n->isVisible(); });
    });
    xdotool({QStringLiteral("key"), QStringLiteral("F9")});
    ASSERT_TRUE(bis([&] { return stop.fertig(); })) << "the stop " << (stop.gesehen() ? "did not end" : "did not open");
    EXPECT_TRUE(zu) << "the stop's window stayed while the window manager did not answer";
    ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << "after the stop: " << aktivText(haupt, nullptr);
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    station.clear();
    bool aus = false;
    ModalWache nochmal(istStop, [&](QPointer<QWidget>) {
        aus = bis([&] { return rahmenGesehen(station, dimaxAus); });
        stopBeenden();
    });
    xdotool({QStringLiteral("key"), QStringLiteral("F9")});
    EXPECT_TRUE(bis([&] { return nochmal.fertig(); })) << "the next F9 opened no stop: " << tastenText();
    EXPECT_TRUE(aus) << "the next F9 sent no off:" << rahmenText(station);
}

} // namespace kvl::forms_test
