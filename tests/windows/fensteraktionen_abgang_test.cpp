// A modal dialog that closes while the program has the keys hands them on
// before it leaves the screen, however it was opened and whoever closes it:
// the keys typed in that instant reach the window that takes them, not
// another program and not the void the window manager leaves behind a
// window that unmaps. The window manager is held where a busy machine
// would be slow, so that the instant lasts.

#include "fensteraktionen.h"
#include "fensteraktionen_lauf.h"
#include "fenstermanager_halt.h"
#include "halte_punkt.h"
#include "rohe_tasten.h"
#include "tasten_zaehler.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/editors/lodec_dialog.h"
#include "kvl2001/editors/lok_dialog.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_lodec.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvledit/logic/forms.h"
#include "platform/ui/qt_ui_port.h"
#include "platform/ui/x11_keys.h"
#include "platform/ui/x11_link.h"
#include "platform/ui_port.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QAbstractEventDispatcher>
#include <QFile>
#include <QFileDialog>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QElapsedTimer>

#include <X11/keysym.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <xcb/xcb.h>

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
// the box; then Escape and F9 in one request, the window manager held or
// handling them as they come: the Escape answers the box, the F9 is the
// emergency off (the off on the line, the stop's window with the keys once
// the window manager is back). The window manager would give the keys to
// the other program as the box unmaps: it was active last before the box.
// The F9 reaches the program wherever the box is in its leave: still
// waiting, gone with the X focus still its own, or the main window.
TEST_F(FensterAktionen, EscapeAndF9AtOnceInABoxReachedAfterAVisitAreItsAnswerAndTheEmergencyOff)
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
    G().AnlageVorhanden = -1;
    for (int runde = 1; runde <= 6; ++runde) {
        const bool angehalten = runde <= 3;
        const std::string wo
            = "round " + std::to_string(runde) + (angehalten ? ", the window manager held" : ", the window manager on");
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
                std::optional<FenstermanagerAngehalten> halt;
                if (angehalten)
                    halt.emplace();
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

namespace {

// A second box, asked after the first one: ended at once. The first box is
// marked, since it may be gone by the time the second opens.
class ZweiteBox {
public:
    ZweiteBox()
        : wache_([this](QWidget* d) { return istBox(d) && erste_ && !d->property("ersteBox").toBool(); },
                 [this](QPointer<QWidget> z) {
                     kam = true;
                     boxBeenden(z);
                 })
    {
    }
    void erste(QWidget* b)
    {
        b->setProperty("ersteBox", true);
        erste_ = true;
    }
    bool fertig() const { return wache_.fertig(); }
    bool kam = false;

private:
    bool erste_ = false;
    ModalWache wache_;
};

// Ctrl+N's box, answered by `antworten` in its wait once it is up with the
// keys; a second box, which a Ctrl+N typed meanwhile opens once the first
// one's caller has gone on, is ended at once. True where it came.
bool ctrlNFragtNochmal(const std::function<void(QPointer<QWidget>)>& antworten)
{
    ZweiteBox zweite;
    ModalWache erste(istBox, [&](QPointer<QWidget> b) {
        zweite.erste(b);
        const auto ende = qScopeGuard([&] { boxBeenden(b); });
        ASSERT_TRUE(bis([&] { return sichtbar(b) && hatDieTasten(b); })) << tastenText();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        antworten(b);
    });
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+n")});
    EXPECT_TRUE(bis([&] { return erste.fertig(); })) << "the box " << (erste.gesehen() ? "did not end" : "did not open");
    return bis([&] { return zweite.fertig(); }) && zweite.kam;
}

} // namespace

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
    const bool gefragt = ctrlNFragtNochmal([](QPointer<QWidget> b) {
        FenstermanagerAngehalten angehalten;
        xdotool({QStringLiteral("key"), QStringLiteral("Escape"), QStringLiteral("key"), QStringLiteral("ctrl+n")});
        EXPECT_TRUE(bis([&] { return !b || !b->isVisible(); })) << "Escape left the box open";
    });
    EXPECT_TRUE(gefragt) << "Ctrl+N typed as the box left asked nothing: " << tastenText();
}

// Ctrl+N's box answered by Escape, Ctrl+N typed while the program stands
// right after it has handled the Escape (the box still has the X focus, so
// the X server gives it the keys): the program reads them once the box and
// its X window are gone. They reach the main window, which asks again.
TEST_F(FensterAktionen, AShortcutTypedForABoxGoneSinceReachesTheMainWindow)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    wmctrlAktivieren(haupt);
    ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << tastenText();
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    G().AnlageVorhanden = -1;
    TastenZaehler n(XK_n);
    bool getippt = false;
    const bool gefragt = ctrlNFragtNochmal([&](QPointer<QWidget> b) {
        n.fensterVergessen();
        const HalteHier halt(QStringLiteral("dialog-answered"), [&](const char*) {
            RoheTasten roh;
            xdotool({QStringLiteral("key"), QStringLiteral("ctrl+n")});
            getippt = roh.gesehen(2);
        });
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        EXPECT_TRUE(bis([&] { return !b || !b->isVisible(); })) << "Escape left the box open";
    });
    EXPECT_TRUE(gefragt) << "Ctrl+N typed for the box asked nothing: " << tastenText();
    EXPECT_TRUE(getippt) << "the X server never took the Ctrl+N";
    // The order the row is about: the press read with its window gone.
    ASSERT_FALSE(n.fenster.empty()) << "the program never read the N";
    EXPECT_FALSE(n.fenster.front()) << "the box's X window was still there as the N was read";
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

// Counts the keys delivered to any widget of another window.
class TastenZiel : public QObject {
public:
    explicit TastenZiel(const QWidget* anderes)
        : anderes_(anderes)
    {
        qApp->installEventFilter(this);
    }
    int imAnderen = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* w = qobject_cast<QWidget*>(o);
        if (e->type() == QEvent::KeyPress && w && w->window() == anderes_)
            ++imAnderen;
        return false;
    }

private:
    const QWidget* anderes_;
};

} // namespace

// KVLEdit: a line number far beyond the table typed in the number field
// asks "Tabelle wirklich erweitern um …"; answered by Return, with four
// BackSpaces and "12" typed while the program stands right after the box
// has left the screen (the X server has them before the program reads
// another event), the keys reach the number field in the order typed: it
// shows "12", and none reached the command list. With the window manager
// held, and handling the keys as they come.
TEST_F(FensterAktionen, KVLEditsBoxAnsweredByReturnPassesTheNextKeyToTheField)
{
    const auto [editor, liste] = kvleditGestartet();
    if (!liste)
        return;
    auto* nummer = editor->findChild<QLineEdit*>(QStringLiteral("mskTxt0"));
    ASSERT_NE(nummer, nullptr);
    ASSERT_NE(programmPort(), nullptr);
    programmDialoge = std::make_unique<vb::ScopedUi>(*programmPort());
    for (int runde = 1; runde <= 6; ++runde) {
        const bool angehalten = runde % 2 == 1;
        const std::string wo
            = "round " + std::to_string(runde) + (angehalten ? ", the window manager held" : ", the window manager on");
        klickAuf(nummer);
        ASSERT_TRUE(bis([&] { return hatDieTasten(editor) && QApplication::focusWidget() == nummer; }))
            << wo << ": " << tastenText();
        kvledit::msk(0).setText(QString());
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
        // Each beyond the table the round before left.
        const QString zeile = QString::number(300 + 100 * runde);
        TastenZiel ziel(liste);
        // A key that overtook the others types a line number that asks again.
        ZweiteBox zweite;
        ModalWache box(istBox, [&](QPointer<QWidget> b) {
            zweite.erste(b);
            const auto ende = qScopeGuard([&] { boxBeenden(b); });
            ASSERT_TRUE(bis([&] { return sichtbar(b) && hatDieTasten(b); })) << wo << ": " << tastenText();
            ASSERT_TRUE(fenstermanagerFertig()) << wo;
            abgleichen();
            std::optional<FenstermanagerAngehalten> halt;
            if (angehalten)
                halt.emplace();
            xdotool({QStringLiteral("key"), QStringLiteral("Return")});
            EXPECT_TRUE(bis([&] { return !b || !b->isVisible(); })) << wo << ": Return left the box open";
        });
        bool gehalten = false;
        bool getippt = false;
        const HalteHier halte(QStringLiteral("dialog-left"), [&](const char*) {
            gehalten = true;
            QStringList auftrag;
            for (int i = 0; i < 4; ++i)
                auftrag << QStringLiteral("key") << QStringLiteral("BackSpace");
            auftrag << QStringLiteral("key") << QStringLiteral("1") << QStringLiteral("key") << QStringLiteral("2");
            RoheTasten roh;
            xdotool(auftrag);
            getippt = roh.gesehen(6);
        });
        tasten({zeile.mid(0, 1), zeile.mid(1, 1), zeile.mid(2, 1)});
        ASSERT_TRUE(bis([&] { return box.fertig(); }))
            << wo << ": the box " << (box.gesehen() ? "did not end" : "did not open");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(bis([&] { return gehalten; })) << wo << ": the program never stood after the box had left";
        EXPECT_TRUE(getippt) << wo << ": the X server never took the keys typed after the Return";
        EXPECT_TRUE(bis([&] { return nummer->text() == QStringLiteral("12"); }))
            << wo << ": the number field shows \"" << nummer->text().toStdString() << "\": " << tastenText();
        EXPECT_EQ(ziel.imAnderen, 0) << wo << ": keys reached the command list";
        EXPECT_FALSE(zweite.kam) << wo << ": the keys asked again";
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
        EXPECT_EQ(nummer->text(), QStringLiteral("12")) << wo << ", the window manager done";
    }
}

namespace {

// The X window is on the screen as the X server has it now (not unmapped,
// not gone).
bool xAufDemSchirm(WId fenster)
{
    xcb_connection_t* c = vb::x11Connection();
    xcb_get_window_attributes_reply_t* a =
        c ? xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, xcb_window_t(fenster)), nullptr) : nullptr;
    const bool da = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(a);
    return da;
}

} // namespace

// A window manager that does not answer (held from after the window has
// the keys): the stop's window ended by F4 leaves the screen all the same,
// within two seconds, as the X server has it; and F9 typed while the window
// manager is still held is the emergency off (the program, not the window
// manager, has given the keys on).
TEST_F(FensterAktionen, ADialogLeavesWhenTheWindowManagerDoesNotAnswer)
{
    DimaxLauf lauf;
    QWidget* haupt = kvl2001ImLauf(lauf);
    if (!haupt)
        return;
    sim::StationSim& station = *lauf.station;
    for (int runde = 1; runde <= 3; ++runde) {
        const std::string wo = "round " + std::to_string(runde);
        wmctrlAktivieren(haupt);
        ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << wo << ": " << tastenText();
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
        qint64 weg = -1;
        bool aus = false;
        ModalWache stop(istStop, [&](QPointer<QWidget> n) {
            const auto ende = qScopeGuard(stopBeenden);
            ASSERT_TRUE(bis([&] { return sichtbar(n) && hatDieTasten(n); })) << wo << ": " << tastenText();
            ASSERT_TRUE(fenstermanagerFertig()) << wo;
            abgleichen();
            const WId fenster = n->winId();
            FenstermanagerAngehalten angehalten;
            QElapsedTimer uhr;
            uhr.start();
            xdotool({QStringLiteral("key"), QStringLiteral("F4")});
            if (bis([&] { return !xAufDemSchirm(fenster); }))
                weg = uhr.elapsed();
            abgleichen();
            station.clear();
            ModalWache nochmal(istStop, [&](QPointer<QWidget>) {
                aus = bis([&] { return rahmenGesehen(station, dimaxAus); });
                stopBeenden();
            });
            xdotool({QStringLiteral("key"), QStringLiteral("F9")});
            EXPECT_TRUE(bis([&] { return nochmal.fertig(); }))
                << wo << ": the F9 typed while the window manager is held opened no stop: " << tastenText();
            EXPECT_TRUE(aus) << wo << ": the F9 typed while the window manager is held sent no off:"
                             << rahmenText(station);
        });
        xdotool({QStringLiteral("key"), QStringLiteral("F9")});
        ASSERT_TRUE(bis([&] { return stop.fertig(); }))
            << wo << ": the stop " << (stop.gesehen() ? "did not end" : "did not open");
        EXPECT_GE(weg, 0) << wo << ": the stop's window stayed on the screen while the window manager did not answer";
        EXPECT_LT(weg, 2000) << wo << ": the stop's window left the screen only after " << weg << " ms";
        ASSERT_TRUE(bis([] { return !frmNotaus().visible() && !QApplication::activeModalWidget(); })) << wo;
    }
}

namespace {

bool istDateidialog(const QWidget* d) { return qobject_cast<const QFileDialog*>(d) != nullptr; }

} // namespace

// The decoder programming window in a run, "Speichern in Datei", the name
// of a file that is there typed into the file dialog; then Return and F9 in
// one request: the Return answers the file dialog, whose caller then asks
// whether the file goes (a box over the window the dialog hands its keys
// to), and the F9 is the emergency off, wherever it lands as the dialog
// leaves and the box opens. With the list of names the name field
// completes closed, and open (the keys go to it then); with the window
// manager handling the keys as they come, and held (the dialog waits for
// it, then leaves by itself).
TEST_F(FensterAktionen, F9TypedAsAFileDialogLeavesForItsCallersBoxIsTheEmergencyOff)
{
    DimaxLauf lauf;
    QWidget* haupt = kvl2001ImLauf(lauf);
    if (!haupt)
        return;
    sim::StationSim& station = *lauf.station;
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("lok.dec"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\r\n");
    }
    struct Fall {
        const char* was;
        bool liste;
        bool angehalten;
    };
    const Fall faelle[] = {
        {"the list of names closed", false, false},
        {"the list of names open", true, false},
        {"the list of names closed, the window manager held", false, true},
        {"the list of names open, the window manager held", true, true},
    };
    for (int runde = 1; runde <= 2; ++runde)
        for (const Fall& fall : faelle) {
            const std::string wo = "round " + std::to_string(runde) + ", " + fall.was;
            wmctrlAktivieren(haupt);
            ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << wo << ": " << tastenText();
            ASSERT_TRUE(fenstermanagerFertig()) << wo;
            abgleichen();
            bool aus = false;
            bool gefragt = false;
            bool gespeichert = false;
            const auto fenster = wennModal([&](QPointer<QWidget> lodec) {
                const auto ende = qScopeGuard([] {
                    if (frmLoDec().visible())
                        frmLoDec().sevEprom[0].click();
                });
                ASSERT_TRUE(bis([&] { return lodec && hatDieTasten(lodec); })) << wo << ": " << tastenText();
                ModalWache dialog(istDateidialog, [&](QPointer<QWidget> d) {
                    const auto zu = qScopeGuard([&] {
                        if (auto* q = qobject_cast<QDialog*>(d.data()); q && q->isVisible())
                            q->reject();
                    });
                    ASSERT_TRUE(bis([&] { return sichtbar(d) && hatDieTasten(d); })) << wo << ": " << tastenText();
                    auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    ASSERT_NE(name, nullptr) << wo << ": the file dialog has no name field";
                    ASSERT_TRUE(bis([&] { return QApplication::focusWidget() == name; })) << wo << ": " << tastenText();
                    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), datei});
                    ASSERT_TRUE(bis([&] { return name->text() == datei; }))
                        << wo << ": the name field shows \"" << name->text().toStdString() << "\"";
                    const auto listeOffen = [] {
                        const QWidget* p = QApplication::activePopupWidget();
                        return p && p->isVisible();
                    };
                    if (fall.liste) {
                        ASSERT_TRUE(bis(listeOffen)) << wo << ": the name field shows no list of names";
                    } else if (listeOffen()) {
                        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
                        ASSERT_TRUE(bis([&] { return !listeOffen(); })) << wo << ": Escape left the list open";
                    }
                    ASSERT_TRUE(fenstermanagerFertig()) << wo;
                    abgleichen();
                    ASSERT_EQ(listeOffen(), fall.liste) << wo;
                    station.clear();
                    // The F9 is typed while the program stands right after the
                    // file dialog has left the screen, and the off looked for
                    // while the window manager is still held.
                    bool getippt = false;
                    const HalteHier halte(QStringLiteral("dialog-left"), [&](const char*) {
                        RoheTasten roh;
                        xdotool({QStringLiteral("key"), QStringLiteral("F9")});
                        getippt = roh.gesehen(1);
                    });
                    std::optional<FenstermanagerAngehalten> halt;
                    if (fall.angehalten)
                        halt.emplace();
                    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
                    EXPECT_TRUE(bis([&] { return !d || !d->isVisible(); })) << wo << ": Return left the file dialog open";
                    EXPECT_TRUE(bis([&] { return rahmenGesehen(station, dimaxAus); }))
                        << wo << ": the F9 sent no off" << (fall.angehalten ? " while the window manager is held" : "")
                        << " (" << (getippt ? "the X server took it" : "the X server never took it")
                        << "):" << rahmenText(station) << " " << tastenText();
                });
                ModalWache stop(istStop, [&](QPointer<QWidget>) {
                    aus = bis([&] { return rahmenGesehen(station, dimaxAus); });
                    stopBeenden();
                });
                ModalWache box(istBox, [&](QPointer<QWidget> b) {
                    gefragt = true;
                    boxBeenden(b);
                });
                frmLoDec().sevInout[1].click();
                gespeichert = dialog.fertig();
                EXPECT_TRUE(bis([&] { return stop.fertig(); }))
                    << wo << ": the F9 " << (stop.gesehen() ? "opened a stop that did not end" : "opened no stop")
                    << ":" << rahmenText(station) << " " << tastenText();
                EXPECT_TRUE(box.fertig()) << wo << ": the Return asked nothing";
            });
            LoDec_Zeigen();
            ASSERT_TRUE(fenster->seen()) << wo << ": the decoder window did not open";
            EXPECT_TRUE(gespeichert) << wo << ": the file dialog " << "did not open or end";
            EXPECT_TRUE(gefragt) << wo << ": the Return asked nothing";
            EXPECT_TRUE(aus) << wo << ": the F9 sent no off:" << rahmenText(station);
            ASSERT_TRUE(bis([] { return !frmNotaus().visible() && !QApplication::activeModalWidget(); })) << wo;
            ASSERT_FALSE(HasFatalFailure());
        }
}

namespace {

const QString dimaxGo = QStringLiteral("10 10");

// The program's window that has the X focus now; none where the focus is
// elsewhere (the root, nobody, another program).
QWidget* xFokusImProgramm()
{
    const std::optional<uint32_t> f = vb::x11InputFocus();
    return f ? vb::x11TopLevelWidget(*f) : nullptr;
}

// The last power command the station got is the off (not GO after it).
bool ausZuletzt(const sim::StationSim& station)
{
    const std::vector<QString> rahmen = station.hexFrames();
    const auto aus = std::find(rahmen.rbegin(), rahmen.rend(), dimaxAus);
    return aus != rahmen.rend() && std::find(rahmen.rbegin(), aus, dimaxGo) == aus;
}

} // namespace

// Ctrl+N's box answered by Escape while the window manager is held, the
// pointer over another program's window: F9 typed while the window manager
// is still held is the emergency off, once typed as the box has just been
// answered (its X window still there) and once after its X window is gone.
// The program stands at that point while xdotool types the F9 and until
// the X server has taken it, so each order is certain. The X focus is in
// KVL2001 while the window manager is held.
TEST_F(FensterAktionen, F9TypedAfterABoxsEscapeWhileTheWindowManagerIsHeldIsTheEmergencyOff)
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
    G().AnlageVorhanden = -1;
    struct Fall {
        const char* was;
        const char* punkt;
    };
    const Fall faelle[] = {
        {"F9 typed as the box is answered", "dialog-answered"},
        {"F9 typed once the box's X window is gone", "window-gone"},
    };
    for (const Fall& fall : faelle) {
        const std::string wo = fall.was;
        wmctrlAktivieren(haupt);
        ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << wo << ": " << aktivText(haupt, nullptr);
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
        std::optional<FenstermanagerAngehalten> angehalten;
        bool gehalten = false;
        bool getippt = false;
        std::string fokusBeimHalt;
        const HalteHier halt(QString::fromLatin1(fall.punkt), [&](const char*) {
            gehalten = true;
            fokusBeimHalt = anderes.fokusText();
            RoheTasten roh;
            xdotool({QStringLiteral("key"), QStringLiteral("F9")});
            getippt = roh.gesehen(1);
        });
        // Read as the stop's window stands: the window that has the focus
        // then (the stop's own, without a window manager) may be gone later.
        bool fokusBeimStop = false;
        std::string fokusTextBeimStop;
        ModalWache stop(istStop, [&](QPointer<QWidget>) {
            fokusBeimStop = xFokusImProgramm() != nullptr;
            fokusTextBeimStop = anderes.fokusText();
            stopBeenden();
        });
        ModalWache box(istBox, [&](QPointer<QWidget> b) {
            const auto ende = qScopeGuard([&] { boxBeenden(b); });
            ASSERT_TRUE(bis([&] { return sichtbar(b) && hatDieTasten(b); })) << wo << ": " << tastenText();
            ASSERT_TRUE(fenstermanagerFertig()) << wo;
            abgleichen();
            xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(anderes.id()),
                     QStringLiteral("20"), QStringLiteral("20")});
            station.clear();
            angehalten.emplace();
            xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            EXPECT_TRUE(bis([&] { return !b || !b->isVisible(); })) << wo << ": Escape left the box open";
        });
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+n")});
        ASSERT_TRUE(bis([&] { return box.fertig(); }))
            << wo << ": the box " << (box.gesehen() ? "did not end" : "did not open");
        EXPECT_TRUE(bis([&] { return gehalten; })) << wo << ": the program never stood at " << fall.punkt;
        EXPECT_TRUE(getippt) << wo << ": the X server never took the F9";
        EXPECT_TRUE(bis([&] { return rahmenGesehen(station, dimaxAus); }))
            << wo << ": the F9 typed while the window manager is held sent no off (the X focus at the hold: "
            << fokusBeimHalt << "):" << rahmenText(station) << " " << tastenText();
        EXPECT_TRUE(bis([&] { return stop.fertig(); }))
            << wo << ": the stop's window " << (stop.gesehen() ? "did not end" : "did not open");
        EXPECT_TRUE(!stop.gesehen() || fokusBeimStop)
            << wo << ": the X focus was not in KVL2001 while the window manager was held: " << fokusTextBeimStop;
        angehalten.reset();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(bis([] { return !frmNotaus().visible() && !QApplication::activeModalWidget(); })) << wo;
    }
}

// Ctrl+N's box answered by Escape, then F4 and F9 typed while the program
// stands right after it has handled the Escape (the box has stopped
// blocking, its X window still there): the F4 acts before the off or not
// at all, never after it: the off is the station's last power command and
// the stop's window stands. With the window manager handling the keys as
// they come, and held.
TEST_F(FensterAktionen, F4AndF9TypedAsABoxsEscapeIsHandledLeaveTheOffLastAndTheStopStanding)
{
    DimaxLauf lauf;
    QWidget* haupt = kvl2001ImLauf(lauf);
    if (!haupt)
        return;
    sim::StationSim& station = *lauf.station;
    G().AnlageVorhanden = -1;
    for (const bool wmHalten : {false, true}) {
        const std::string wo = wmHalten ? "the window manager held" : "the window manager on";
        wmctrlAktivieren(haupt);
        ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << wo << ": " << aktivText(haupt, nullptr);
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
        std::optional<FenstermanagerAngehalten> angehalten;
        bool getippt = false;
        const HalteHier halt(QStringLiteral("dialog-answered"), [&](const char*) {
            RoheTasten roh;
            xdotool({QStringLiteral("key"), QStringLiteral("F4"), QStringLiteral("key"), QStringLiteral("F9")});
            getippt = roh.gesehen(2);
        });
        bool stand = false;
        std::string danach;
        ModalWache stop(istStop, [&](QPointer<QWidget> s) {
            // The off on the line, and every key typed handled.
            bis([&] { return rahmenGesehen(station, dimaxAus); });
            abgleichen();
            stand = s && s->isVisible() && ausZuletzt(station);
            danach = rahmenText(station);
            stopBeenden();
        });
        ModalWache box(istBox, [&](QPointer<QWidget> b) {
            const auto ende = qScopeGuard([&] { boxBeenden(b); });
            ASSERT_TRUE(bis([&] { return sichtbar(b) && hatDieTasten(b); })) << wo << ": " << tastenText();
            ASSERT_TRUE(fenstermanagerFertig()) << wo;
            abgleichen();
            station.clear();
            if (wmHalten)
                angehalten.emplace();
            xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            EXPECT_TRUE(bis([&] { return !b || !b->isVisible(); })) << wo << ": Escape left the box open";
        });
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+n")});
        ASSERT_TRUE(bis([&] { return box.fertig(); }))
            << wo << ": the box " << (box.gesehen() ? "did not end" : "did not open");
        EXPECT_TRUE(getippt) << wo << ": the X server never took F4 and F9";
        EXPECT_TRUE(bis([&] { return rahmenGesehen(station, dimaxAus); }))
            << wo << ": the F9 sent no off:" << rahmenText(station) << " " << tastenText();
        EXPECT_TRUE(bis([&] { return stop.fertig(); }))
            << wo << ": the stop's window " << (stop.gesehen() ? "did not end" : "did not stand") << ":"
            << rahmenText(station);
        EXPECT_TRUE(stand) << wo << ": the off was not the station's last power command with the stop standing:"
                           << danach;
        angehalten.reset();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(bis([] { return !frmNotaus().visible() && !QApplication::activeModalWidget(); })) << wo;
    }
}

// An F9 the X server delivers for a window of the program whose X window is
// gone (a box closed meanwhile), fed to the program's native event filter
// as it arrives: Qt would find no window for it; it is the emergency off.
TEST_F(FensterAktionen, F9ForAWindowWhoseXWindowIsGoneIsTheEmergencyOff)
{
    DimaxLauf lauf;
    QWidget* haupt = kvl2001ImLauf(lauf);
    if (!haupt)
        return;
    sim::StationSim& station = *lauf.station;
    xcb_keycode_t f9 = 0;
    for (int code = 8; code < 256 && f9 == 0; ++code)
        if (vb::x11QtKey(uint8_t(code)) == Qt::Key_F9)
            f9 = xcb_keycode_t(code);
    ASSERT_NE(f9, 0) << "the keyboard has no F9";
    WId weg = 0;
    {
        QWidget fenster;
        fenster.show();
        ASSERT_TRUE(bis([&] { return sichtbar(&fenster); })) << "the window never showed";
        weg = fenster.winId();
    }
    abgleichen();
    xcb_connection_t* c = vb::x11Connection();
    ASSERT_NE(c, nullptr);
    xcb_key_press_event_t taste{};
    taste.response_type = XCB_KEY_PRESS;
    taste.detail = f9;
    taste.time = vb::x11ServerTime();
    taste.root = vb::x11Root(c);
    taste.event = xcb_window_t(weg);
    taste.same_screen = 1;
    station.clear();
    ModalWache stop(istStop, [&](QPointer<QWidget>) { stopBeenden(); });
    qintptr ergebnis = 0;
    const bool genommen =
        QAbstractEventDispatcher::instance()->filterNativeEvent(QByteArrayLiteral("xcb_generic_event_t"), &taste, &ergebnis);
    EXPECT_TRUE(genommen) << "the F9 for a window gone was left to Qt, which drops it";
    EXPECT_TRUE(bis([&] { return rahmenGesehen(station, dimaxAus); })) << "no off:" << rahmenText(station);
    EXPECT_TRUE(bis([&] { return stop.fertig(); })) << "the stop's window " << (stop.gesehen() ? "did not end" : "did not open");
    ASSERT_TRUE(bis([] { return !frmNotaus().visible() && !QApplication::activeModalWidget(); }));
}

} // namespace kvl::forms_test
