// F9 typed to a window of KVL2001 at an instant the program is held at, so
// that the order of the keys against what the window manager and the
// program do is certain, not likely: once the window manager has activated
// a box the user came back to by Alt+Tab, and as the list of names that a
// file dialog's name field completes has hidden at the Return that answers
// the dialog. In each the F9 is the emergency off: the off on the line, the
// stop's window opened with the X focus in KVL2001.

#include "fensteraktionen.h"
#include "fensteraktionen_lauf.h"
#include "fenstermanager_halt.h"
#include "halte_punkt.h"
#include "rohe_tasten.h"
#include "tasten_zaehler.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/editors/lodec_dialog.h"
#include "kvl2001/forms/frm_lodec.h"
#include "kvl2001/forms/frm_notaus.h"
#include "platform/ui/x11_link.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include <xcb/xcb.h>

#include <X11/keysym.h>

namespace kvl::forms_test {

namespace {

const QString dimaxAus = QStringLiteral("11 11");

bool istStop(const QWidget* d) { return d->objectName() == QStringLiteral("frmNotaus"); }
bool istBox(const QWidget* d) { return qobject_cast<const QMessageBox*>(d) != nullptr; }
bool istDateidialog(const QWidget* d) { return qobject_cast<const QFileDialog*>(d) != nullptr; }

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

// The program's window that has the X focus now; none where the focus is
// elsewhere (the root, nobody, another program).
QWidget* xFokusImProgramm()
{
    const std::optional<uint32_t> f = vb::x11InputFocus();
    return f ? vb::x11TopLevelWidget(*f) : nullptr;
}

std::string fensterName(const QWidget* w) { return w ? w->objectName().toStdString() : std::string("none"); }

// Shift, Ctrl or Alt is down as the X server has the keyboard now: the
// keys typed next would carry it.
bool umschaltGedrueckt()
{
    xcb_connection_t* c = vb::x11Connection();
    xcb_query_pointer_reply_t* p = c ? xcb_query_pointer_reply(c, xcb_query_pointer(c, vb::x11Root(c)), nullptr) : nullptr;
    const bool gedrueckt = !p || (p->mask & (XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1));
    std::free(p);
    return gedrueckt;
}

} // namespace

// Ctrl+N's box in a run, a click into another program beside, one Alt+Tab
// back to the box. The program stands once it has seen the window manager
// make the box active again (the X focus in the box, Alt let go), while
// xdotool types and until the X server has taken the keys: Escape and F9
// there; or Escape there, and F9 while the program stands again: as it has
// handled the Escape (the box still has the X focus, so the X server gives
// the F9 to the box, and the program reads it once the box has gone), or
// once the box's X window is gone (the window manager would hand the keys
// back to the other program, active last before the box). The Escape
// answers the box, the F9 is the emergency off.
TEST_F(FensterAktionen, EscapeAndF9TypedOnceAltTabHasActivatedABoxAreItsAnswerAndTheEmergencyOff)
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
    TastenZaehler f9(XK_F9);
    struct Fall {
        const char* was;
        // Where the program stands while the F9 is typed; none: with the
        // Escape.
        const char* punkt;
    };
    const Fall faelle[] = {
        {"Escape and F9 typed at the activation", nullptr},
        {"Escape typed at the activation, F9 as the box is answered", "dialog-answered"},
        {"Escape typed at the activation, F9 once the box's X window is gone", "window-gone"},
    };
    for (int runde = 1; runde <= 2; ++runde)
        for (const Fall& fall : faelle) {
            const std::string wo = "round " + std::to_string(runde) + ", " + fall.was;
            wmctrlAktivieren(haupt);
            ASSERT_TRUE(bis([&] { return hatDieTasten(haupt); })) << wo << ": " << tastenText();
            ASSERT_TRUE(fenstermanagerFertig()) << wo;
            abgleichen();
            ASSERT_TRUE(hatDieTasten(haupt)) << wo << ": once the window manager is done: " << tastenText();
            bool gehalten = false;
            bool fokusImKasten = false;
            bool getippt = false;
            const bool zusammen = fall.punkt == nullptr;
            bool gegangen = zusammen;
            bool f9Getippt = zusammen;
            std::string fokusBeimHalt;
            std::string fokusBeimF9;
            bool aus = false;
            std::string fokusBeimStop = "no stop";
            // Beyond the box's wait: its X window goes once that has
            // returned.
            std::optional<HalteHier> halt;
            // Watched beyond the box's wait: a stop that comes late is
            // still ended.
            ModalWache stop(istStop, [&](QPointer<QWidget> n) {
                aus = bis([&] { return rahmenGesehen(station, dimaxAus); });
                fokusBeimStop = fensterName(xFokusImProgramm());
                // Ended once it has the keys, as a user ends it.
                bis([&] { return n && hatDieTasten(n); });
                stopBeenden();
            });
            ModalWache box(istBox, [&](QPointer<QWidget> b) {
                const auto ende = qScopeGuard([&] { boxBeenden(b); });
                ASSERT_TRUE(bis([&] { return sichtbar(b) && hatDieTasten(b); })) << wo << ": " << tastenText();
                anderes.klicken();
                if (::testing::Test::HasFatalFailure())
                    return;
                const WId kasten = b->winId();
                station.clear();
                f9.fensterVergessen();
                // The first of the program's windows the window manager makes
                // active from now on is the box, by the Alt+Tab.
                const QString punkte = QStringLiteral("window-activated")
                                       + (zusammen ? QString() : u',' + QString::fromLatin1(fall.punkt));
                halt.emplace(punkte, [&, kasten](const char* punkt) {
                    if (!zusammen && std::strcmp(punkt, fall.punkt) == 0) {
                        gegangen = true;
                        fokusBeimF9 = anderes.fokusText();
                        RoheTasten roh;
                        xdotool({QStringLiteral("key"), QStringLiteral("F9")});
                        f9Getippt = roh.gesehen(1);
                        return;
                    }
                    gehalten = true;
                    // A window manager that activates the window the user
                    // cycles to before Alt is let go (icewm): Alt let go now,
                    // and the switch ended there.
                    if (umschaltGedrueckt()) {
                        xdotool({QStringLiteral("keyup"), QStringLiteral("alt")});
                        fenstermanagerFertigOhneLauf();
                    }
                    fokusImKasten = ohneLaufBis([&] { return xFokus() == kasten && !umschaltGedrueckt(); });
                    fokusBeimHalt = anderes.fokusText() + (umschaltGedrueckt() ? ", a modifier down" : "");
                    if (!fokusImKasten)
                        return;
                    RoheTasten roh;
                    QStringList keys{QStringLiteral("key"), QStringLiteral("Escape")};
                    if (zusammen)
                        keys << QStringLiteral("key") << QStringLiteral("F9");
                    xdotool(keys);
                    getippt = roh.gesehen(zusammen ? 2 : 1);
                });
                EXPECT_TRUE(altTabImTakt(1)) << wo;
                ASSERT_TRUE(bis([&] { return gehalten; }))
                    << wo << ": the program never saw the window manager activate one of its windows: " << tastenText();
                ASSERT_TRUE(fokusImKasten) << wo << ": the Alt+Tab was not done at the activation (the X focus in the "
                                           << "box, Alt let go): " << fokusBeimHalt;
                EXPECT_TRUE(getippt) << wo << ": the X server never took the keys typed at the activation";
                EXPECT_TRUE(bis([&] { return !b || !b->isVisible(); })) << wo << ": Escape left the box open";
            });
            xdotool({QStringLiteral("key"), QStringLiteral("ctrl+n")});
            ASSERT_TRUE(bis([&] { return box.fertig(); }))
                << wo << ": the box " << (box.gesehen() ? "did not end" : "did not open")
                << (umschaltGedrueckt() ? " (a modifier down)" : "") << ": " << tastenText();
            ASSERT_FALSE(HasFatalFailure());
            // The box's X window goes once its wait has returned.
            EXPECT_TRUE(bis([&] { return gegangen; }))
                << wo << ": the program never stood at " << fall.punkt << ": " << tastenText();
            EXPECT_TRUE(f9Getippt) << wo << ": the X server never took the F9";
            halt.reset();
            // The keys typed after the box's answer come in once its wait
            // has returned.
            EXPECT_TRUE(bis([&] { return stop.fertig(); }))
                << wo << ": the F9 " << (stop.gesehen() ? "opened a stop that did not end" : "opened no stop")
                << " (typed with " << (fokusBeimF9.empty() ? fokusBeimHalt : fokusBeimF9) << "): " << tastenText()
                << rahmenText(station);
            EXPECT_TRUE(aus) << wo << ": the F9 sent no off:" << rahmenText(station);
            EXPECT_NE(fokusBeimStop, "none") << wo << ": the X focus was not in KVL2001 at the stop: "
                                             << anderes.fokusText();
            // The order the case is about: the F9 given to the box, read
            // once the box has gone.
            if (fall.punkt && std::strcmp(fall.punkt, "dialog-answered") == 0) {
                ASSERT_FALSE(f9.aufDemSchirm.empty()) << wo << ": the program never read the F9";
                EXPECT_FALSE(f9.aufDemSchirm.front()) << wo << ": the box was still on the screen as the F9 was read";
            }
            ASSERT_TRUE(bis([] { return !frmNotaus().visible() && !QApplication::activeModalWidget(); })) << wo;
        }
}

// The decoder programming window in a run, "Speichern in Datei", the name
// of a file that is there typed into the file dialog; then Return and F9:
// the Return answers the file dialog (through the list of names the name
// field completes, when it is open), the F9 is the emergency off. Typed in
// one request, with the list closed and open; typed while the program
// stands right after the open list has hidden (its grab of the keyboard let
// go), which comes once the Return has answered the dialog; and typed while
// the program stands where the X server still gives the F9 to the window
// the Return answers, which the program reads once that window has gone:
// as the Return is about to reach the open list (the list holds the
// keyboard), and as the dialog is answered with the list closed.
TEST_F(FensterAktionen, ReturnAndF9InTheDecodersFileDialogAreItsAnswerAndTheEmergencyOffWithTheNameListOpenOrClosed)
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
    TastenZaehler f9(XK_F9);
    struct Fall {
        const char* was;
        bool liste;
        // Where the program stands while the F9 is typed; none: Return and
        // F9 in one request.
        const char* punkt;
        // The F9 given to a window that has gone by the time it is read.
        bool furGegangenes;
    };
    const Fall faelle[] = {
        {"Return and F9 at once, the list of names closed", false, nullptr, false},
        {"Return and F9 at once, the list of names open", true, nullptr, false},
        {"F9 typed as the list of names has hidden at the Return", true, "popup-hidden", false},
        {"F9 typed for the open list of names as the Return is about to reach it", true, "key-delivering", true},
        {"F9 typed for the file dialog as the Return has answered it", false, "dialog-answered", true},
    };
    for (const Fall& fall : faelle) {
        const std::string wo = fall.was;
        wmctrlAktivieren(haupt);
        ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << wo << ": " << tastenText();
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
        bool aus = false;
        bool gespeichert = false;
        std::string fokusBeimStop = "no stop";
        bool gehalten = false;
        bool listeWeg = false;
        bool getippt = false;
        // The list hides as the dialog's caller goes on (the Return answers
        // the dialog through the name field, the list left open): the hold
        // lasts past the dialog's wait.
        std::optional<HalteHier> halt;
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
                ASSERT_TRUE(hatDieTasten(d)) << wo << ": " << tastenText();
                station.clear();
                f9.fensterVergessen();
                if (fall.punkt)
                    halt.emplace(QString::fromLatin1(fall.punkt), [&gehalten, &listeWeg, &getippt](const char*) {
                        gehalten = true;
                        listeWeg = !QApplication::activePopupWidget();
                        RoheTasten roh;
                        xdotool({QStringLiteral("key"), QStringLiteral("F9")});
                        getippt = roh.gesehen(1);
                    });
                if (fall.punkt)
                    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
                else
                    xdotool({QStringLiteral("key"), QStringLiteral("Return"), QStringLiteral("key"),
                             QStringLiteral("F9")});
                EXPECT_TRUE(bis([&] { return !d || !d->isVisible(); })) << wo << ": Return left the file dialog open";
                if (!fall.punkt) {
                    EXPECT_TRUE(bis([&] { return rahmenGesehen(station, dimaxAus); }))
                        << wo << ": the F9 sent no off:" << rahmenText(station) << " " << tastenText();
                }
            });
            ModalWache stop(istStop, [&](QPointer<QWidget>) {
                aus = bis([&] { return rahmenGesehen(station, dimaxAus); });
                // The caller's box may have stood over the decoder window
                // with the X focus, ended here by the test, not by a key of
                // the user's: the program moves no focus for it, so the
                // window manager hands it on (late on a busy machine). The
                // X focus must come to KVL2001, never stay elsewhere.
                bis([] { return xFokusImProgramm() != nullptr; });
                fokusBeimStop = fensterName(xFokusImProgramm());
                stopBeenden();
            });
            // The file is there: the caller asks whether it goes.
            ModalWache box(istBox, [&](QPointer<QWidget> b) { boxBeenden(b); });
            frmLoDec().sevInout[1].click();
            gespeichert = dialog.fertig();
            if (fall.punkt) {
                EXPECT_TRUE(bis([&] { return gehalten; })) << wo << ": the program never stood at " << fall.punkt;
                // Before the Return reaches it the list is still there to
                // take the F9.
                EXPECT_EQ(listeWeg, std::strcmp(fall.punkt, "key-delivering") != 0)
                    << wo << ": the list of names " << (listeWeg ? "was gone" : "was still open") << " at the hold";
                EXPECT_TRUE(getippt) << wo << ": the X server never took the F9";
            }
            EXPECT_TRUE(bis([&] { return stop.fertig(); }))
                << wo << ": the F9 " << (stop.gesehen() ? "opened a stop that did not end" : "opened no stop") << ":"
                << rahmenText(station) << " " << tastenText();
        });
        LoDec_Zeigen();
        halt.reset();
        ASSERT_TRUE(fenster->seen()) << wo << ": the decoder window did not open";
        EXPECT_TRUE(gespeichert) << wo << ": the file dialog did not open or end";
        EXPECT_TRUE(aus) << wo << ": the F9 sent no off:" << rahmenText(station);
        EXPECT_NE(fokusBeimStop, "none") << wo << ": the X focus was not in KVL2001 at the stop";
        // The order the case is about.
        if (fall.furGegangenes) {
            ASSERT_FALSE(f9.aufDemSchirm.empty()) << wo << ": the program never read the F9";
            EXPECT_FALSE(f9.aufDemSchirm.front()) << wo << ": the window the F9 was given to was still on the "
                                                          << "screen as the F9 was read";
        }
        ASSERT_TRUE(bis([] { return !frmNotaus().visible() && !QApplication::activeModalWidget(); })) << wo;
        ASSERT_FALSE(HasFatalFailure());
    }
}

} // namespace kvl::forms_test

namespace kvl::forms_test {

// F9 in the main window of a run, the window manager held from before the
// F9 until the stop's window has closed by its GO: the window manager
// handles the stop's map and its leave only after both, so it never
// activates it, and the X server keeps the keys in the main window. Ctrl+N
// there next opens its box with the keys.
TEST_F(FensterAktionen, AStopClosedBeforeTheWindowManagerMappedItLeavesTheMainWindowItsKeys)
{
    DimaxLauf lauf;
    QWidget* haupt = kvl2001ImLauf(lauf);
    if (!haupt)
        return;
    G().AnlageVorhanden = -1;
    for (int runde = 1; runde <= 3; ++runde) {
        const std::string wo = "round " + std::to_string(runde);
        wmctrlAktivieren(haupt);
        ASSERT_TRUE(bis([&] { return hatDieTasten(haupt); })) << wo << ": " << tastenText();
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
        ASSERT_TRUE(hatDieTasten(haupt)) << wo << ": once the window manager is done: " << tastenText();
        std::optional<FenstermanagerAngehalten> angehalten(std::in_place);
        ModalWache stop(istStop, [&](QPointer<QWidget>) {
            stopBeenden();
            angehalten.reset();
        });
        xdotool({QStringLiteral("key"), QStringLiteral("F9")});
        const bool beendet = bis([&] { return stop.fertig(); });
        angehalten.reset();
        ASSERT_TRUE(beendet) << wo << ": the F9 "
                             << (stop.gesehen() ? "opened a stop that did not end" : "opened no stop");
        ASSERT_TRUE(bis([] { return !frmNotaus().visible() && !QApplication::activeModalWidget(); })) << wo;
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
        bool boxHatteDieTasten = false;
        ModalWache box(istBox, [&](QPointer<QWidget> b) {
            const auto ende = qScopeGuard([&] { boxBeenden(b); });
            boxHatteDieTasten = bis([&] { return hatDieTasten(b); });
        });
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+n")});
        ASSERT_TRUE(bis([&] { return box.fertig(); }))
            << wo << ": Ctrl+N's box " << (box.gesehen() ? "did not end" : "did not open") << ": " << tastenText();
        EXPECT_TRUE(boxHatteDieTasten) << wo << ": Ctrl+N's box without the keys: " << tastenText();
    }
}

} // namespace kvl::forms_test
