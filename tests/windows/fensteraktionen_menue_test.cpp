// F9 while a popup of KVL2001 or its menu bar has the keys: KVL2001 in run
// mode on an XpressNet station simulated on a pseudo-terminal, the keys and
// clicks made as a user makes them. A menu of the main window opened by the
// pointer, the menu bar after a menu's Escape, a text box's context menu in
// a run dialog: F9 closes the popup and is the emergency off (the off on the
// line, NOTAUS on the panel, the emergency stop's window with the keys).
// After Ctrl pressed and released alone, F9 in the menu bar is route 9, as
// everywhere in the main window; an emergency off typed in another window
// of the program (a menu, the help) spends that mark, and F9 in the main
// window is the emergency off again.

#include "fensteraktionen.h"
#include "fensteraktionen_lauf.h"
#include "fenstermanager_halt.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_hooks.h"
#include "kvl2001/forms/frm_kbel.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/forms/main_window_data.h"
#include "tests/sim/pty_pair.h"
#include "tests/sim/station_sim.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvl::forms_test {

namespace {

const QString aus = QStringLiteral("21 80 A1");
const QString an = QStringLiteral("21 81 A0");

void taste(const char* t) { xdotool({QStringLiteral("key"), QString::fromLatin1(t)}); }

struct Lauf {
    sim::PtyPair pty;
    QTemporaryDir ordner;
    std::unique_ptr<sim::StationSim> station;
    std::unique_ptr<LaufEnde> schluss;

    void starten(QWidget* haupt)
    {
        ASSERT_TRUE(pty.isOpen()) << pty.error().toStdString();
        station = std::make_unique<sim::StationSim>(pty, sim::StationFamily::XpressNet);
        station->setXpressNetVersion(3);
        schluss = std::make_unique<LaufEnde>();
        laufOeffnen(haupt, ordner.filePath(QStringLiteral("Menue.kvl")), 9, pty.slavePath());
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_TRUE(bis([&] { return rahmenGesehen(*station, an); }))
            << "the station was never started:" << rahmenText(*station);
        // The information its first use shows first is no matter here.
        HF().Menue_Benutzt = -1;
    }
};

QMenuBar* menueLeiste(QWidget* haupt)
{
    auto* m = qobject_cast<QMainWindow*>(haupt);
    return m ? m->menuBar() : nullptr;
}

// Where the keys go, for a failure's message.
std::string fokusText()
{
    const QWidget* w = QApplication::focusWidget();
    const QWidget* p = QApplication::activePopupWidget();
    std::string s = w ? w->objectName().toStdString() + " (" + w->metaObject()->className() + ")" : "no widget";
    if (p)
        s += ", a popup open (" + std::string(p->metaObject()->className()) + ")";
    return s + "; " + tastenText();
}

// The diagram clicked clear of its contact and of every other window of the
// program: the main window active, the keys at the diagram.
void diagrammKlicken(QWidget* haupt, const std::string& wann)
{
    auto* diagramm = haupt->findChild<QWidget*>(QStringLiteral("frmKVL_mdi"));
    ASSERT_NE(diagramm, nullptr);
    std::vector<QRect> verdeckt;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != haupt && w->isVisible() && w->isWindow())
            verdeckt.push_back(frameOf(w));
    const QRect r = bildschirmFlaeche(diagramm);
    const std::optional<QPoint> stelle = freieStelle(QRect(r.center(), r.bottomRight() - QPoint(20, 20)), verdeckt);
    ASSERT_TRUE(stelle) << wann << ": the diagram is covered";
    klickBei(*stelle);
    ASSERT_TRUE(bis([&] { return hauptAktiv(haupt) && !QApplication::activePopupWidget(); }))
        << wann << ": " << aktivText(haupt, haupt);
    ASSERT_TRUE(fenstermanagerFertig()) << wann;
    abgleichen();
}

// A menu of the menu bar opened by a click on its title, as the pointer
// opens it.
void menueOeffnen(QWidget* haupt, const char* titel)
{
    QMenuBar* leiste = menueLeiste(haupt);
    ASSERT_NE(leiste, nullptr);
    auto* a = haupt->findChild<QAction*>(QString::fromLatin1(titel));
    ASSERT_NE(a, nullptr) << titel;
    const QRect r = leiste->actionGeometry(a);
    ASSERT_FALSE(r.isEmpty()) << titel << " is not in the menu bar";
    klickBei(leiste->mapToGlobal(r.center()));
    ASSERT_TRUE(bis([&] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return m && m->menuAction() == a && m->isVisible();
    })) << titel
        << " did not open: " << fokusText();
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
}

// The menu closed by one Escape: the menu bar keeps the keys.
void ersteEscape(QWidget* haupt)
{
    taste("Escape");
    ASSERT_TRUE(bis([&] {
        return !QApplication::activePopupWidget() && QApplication::focusWidget() == menueLeiste(haupt);
    })) << "after Escape the menu bar has not the keys: "
        << fokusText();
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
}

// F9 typed where the keys are: the off goes out and NOTAUS shows on the
// panel, every popup is gone, the emergency stop's window comes up with the
// keys; its F4 sends GO and ends it.
void f9IstDerNotaus(sim::StationSim& station, const std::string& wo)
{
    bool gesehen = false;
    bool zu = false;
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
        EXPECT_EQ(frmKVL().lblHinweis.caption(), QStringLiteral("NOTAUS")) << wo;
        EXPECT_TRUE(bis([&] { return rahmenGesehen(station, aus); })) << wo << ": no off on the line:" << rahmenText(station);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << wo << ": a popup stays open";
        ASSERT_TRUE(bis([&] { return n && hatDieTasten(n); }))
            << wo << ": the emergency stop's window has not the keys: " << tastenText();
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
        station.clear();
        taste("F4");
        ASSERT_TRUE(bis([] { return !frmNotaus().visible(); })) << wo << ": F4 did not end the emergency stop";
        EXPECT_TRUE(bis([&] { return rahmenGesehen(station, an); })) << wo << ": no GO:" << rahmenText(station);
    });
    station.clear();
    wache.start();
    taste("F9");
    EXPECT_TRUE(bis([&] { return zu; })) << wo << ": the emergency stop "
                                         << (gesehen ? "did not end" : "did not open") << ";" << rahmenText(station)
                                         << "; the keys at " << fokusText();
    if (zu)
        return;
    // The next case starts without the popup F9 left open.
    while (QWidget* p = QApplication::activePopupWidget())
        p->close();
}

// Routes without elements: set quietly, each announced in the status line.
void route9Anlegen()
{
    G().FSt_Kopf(9).Definiert = -1;
    G().FSt_Kopf(9).FStNr = 9;
}

bool route9Gesetzt()
{
    return G().FSt_Kopf(9).Aktiv == -1 || frmKVL().slbAblaufMeldung.caption().startsWith(QStringLiteral("Fahrstr."));
}

void route9Zuruecksetzen()
{
    G().FSt_Kopf(9).Aktiv = 0;
    frmKVL().slbAblaufMeldung.setCaption(QString());
}

} // namespace

TEST_F(FensterAktionen, F9InAMenuAfterItsEscapeAndInAContextMenuOfTheRunIsTheEmergencyOff)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    Lauf lauf;
    lauf.starten(haupt);
    if (HasFatalFailure())
        return;
    sim::StationSim& station = *lauf.station;

    struct Zeile {
        const char* wo;
        std::function<void()> vorher;
    };
    const Zeile zeilen[] = {
        {"the run menu opened by the pointer", [&] { menueOeffnen(haupt, "MenAbl"); }},
        {"the run menu opened by the pointer, then Escape",
         [&] {
             menueOeffnen(haupt, "MenAbl");
             if (!::testing::Test::HasFatalFailure())
                 ersteEscape(haupt);
         }},
        {"the file menu opened by the pointer, then Escape",
         [&] {
             menueOeffnen(haupt, "MenDat");
             if (!::testing::Test::HasFatalFailure())
                 ersteEscape(haupt);
         }},
        {"the operating data menu opened by the pointer, then Escape",
         [&] {
             menueOeffnen(haupt, "MenDok");
             if (!::testing::Test::HasFatalFailure())
                 ersteEscape(haupt);
         }},
        {"the context menu of a text box in the contact dialog",
         [&] {
             ASSERT_TRUE(editorHooks().frmKBel_Zeigen);
             editorHooks().frmKBel_Zeigen();
             QWidget* dialog = nullptr;
             ASSERT_TRUE(bis([&] { return (dialog = gezeigt(QStringLiteral("frmKBel"))) != nullptr; }));
             bisPlatziert(dialog);
             auto* feld = dialog->findChild<QWidget*>(QStringLiteral("txtKonNr"));
             ASSERT_NE(feld, nullptr);
             klickAuf(feld);
             ASSERT_TRUE(bis([&] { return hatDieTasten(dialog); })) << tastenText();
             const QPoint p = bildschirmFlaeche(feld).center();
             xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                      QStringLiteral("click"), QStringLiteral("3")});
             ASSERT_TRUE(bis([] {
                 auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                 return m && m->isVisible();
             })) << "no context menu: "
                 << fokusText();
             ASSERT_TRUE(fenstermanagerFertig());
             abgleichen();
         }},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.wo);
        diagrammKlicken(haupt, std::string(z.wo) + ", before");
        if (HasFatalFailure())
            return;
        z.vorher();
        if (HasFatalFailure())
            return;
        f9IstDerNotaus(station, z.wo);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(G().Ablauf_Aktiv, -1) << "the run ended";
        if (gezeigt(QStringLiteral("frmKBel")))
            frmKBel().sevKCanc.click();
        ASSERT_TRUE(bis([] { return !gezeigt(QStringLiteral("frmKBel")); }));
    }
}

TEST_F(FensterAktionen, AfterCtrlAloneF9InTheMenuBarIsRoute9)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    Lauf lauf;
    lauf.starten(haupt);
    if (HasFatalFailure())
        return;
    sim::StationSim& station = *lauf.station;
    route9Anlegen();

    // Ctrl pressed and released alone, then F9 with the menu bar holding the
    // keys since the run menu's Escape; Ctrl typed before the menu opened or
    // while the menu bar has the keys.
    struct Zeile {
        const char* wie;
        bool strgVorher;
    };
    const Zeile zeilen[] = {
        {"Ctrl at the diagram, the run menu opened by the pointer, Escape", true},
        {"the run menu opened by the pointer, Escape, Ctrl in the menu bar", false},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.wie);
        diagrammKlicken(haupt, z.wie);
        if (HasFatalFailure())
            return;
        route9Zuruecksetzen();
        const auto strg = [] {
            taste("ctrl");
            ASSERT_TRUE(fenstermanagerFertig());
            abgleichen();
        };
        if (z.strgVorher)
            strg();
        menueOeffnen(haupt, "MenAbl");
        if (HasFatalFailure())
            return;
        ersteEscape(haupt);
        if (HasFatalFailure())
            return;
        if (!z.strgVorher)
            strg();
        if (HasFatalFailure())
            return;
        station.clear();
        bool notaus = false;
        QTimer wache;
        wache.setInterval(20);
        QObject::connect(&wache, &QTimer::timeout, [&] {
            if (!frmNotaus().visible())
                return;
            notaus = true;
            frmNotaus().sevNotGo.click();
        });
        wache.start();
        taste("F9");
        EXPECT_TRUE(bis([] { return route9Gesetzt(); })) << "route 9 not set; the keys at " << fokusText();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        EXPECT_TRUE(frmKVL().slbAblaufMeldung.caption().startsWith(QStringLiteral("Fahrstr. 9")))
            << frmKVL().slbAblaufMeldung.caption().toStdString();
        EXPECT_FALSE(notaus) << "the emergency stop's window opened";
        EXPECT_FALSE(rahmenGesehen(station, aus)) << rahmenText(station);
        route9Zuruecksetzen();
    }
}

// Ctrl pressed and released alone at the diagram, then F9 typed in the run
// menu or in the help, the emergency stop ended by its F4: F9 in the main
// window is the emergency off again, not route 9 by the mark Ctrl left.
TEST_F(FensterAktionen, AfterCtrlAloneAndAnOffInAMenuOrTheHelpF9InTheMainWindowIsTheOff)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    EigeneHilfe eigeneHilfe;
    Lauf lauf;
    lauf.starten(haupt);
    if (HasFatalFailure())
        return;
    sim::StationSim& station = *lauf.station;
    route9Anlegen();

    QPointer<QWidget> hilfe;
    struct Zeile {
        const char* wo;
        std::function<void()> oeffnen;   // where the keys go for the first F9
        std::function<void()> verlassen; // the keys back to the main window
    };
    const Zeile zeilen[] = {
        {"the run menu opened by the pointer", [&] { menueOeffnen(haupt, "MenAbl"); }, [] {}},
        {"the help opened by F1",
         [&] {
             taste("F1");
             hilfe = hilfeMitDenTasten();
             ASSERT_TRUE(hilfe);
             ASSERT_TRUE(fenstermanagerFertig());
             abgleichen();
         },
         [&] {
             ASSERT_TRUE(hatDieTastenWieder(hilfe)) << "after the stop the help has not the keys: " << tastenText();
             abgleichen();
             taste("Escape");
             ASSERT_TRUE(bis([&] { return !hilfe || !hilfe->isVisible(); })) << "Escape left the help open";
         }},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.wo);
        diagrammKlicken(haupt, std::string(z.wo) + ", before");
        if (HasFatalFailure())
            return;
        route9Zuruecksetzen();
        taste("ctrl");
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        z.oeffnen();
        if (HasFatalFailure())
            return;
        f9IstDerNotaus(station, std::string("F9 in ") + z.wo);
        if (HasFatalFailure())
            return;
        z.verlassen();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(bis([&] { return hauptAktiv(haupt) && !QApplication::activePopupWidget(); }))
            << aktivText(haupt, haupt);
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        f9IstDerNotaus(station, "then F9 in the main window");
        if (HasFatalFailure())
            return;
        EXPECT_FALSE(route9Gesetzt()) << frmKVL().slbAblaufMeldung.caption().toStdString();
        EXPECT_EQ(G().Ablauf_Aktiv, -1) << "the run ended";
        route9Zuruecksetzen();
    }
}

} // namespace kvl::forms_test

namespace kvl::forms_test {

// F9 typed in the run menu opened by the pointer: the menu closes and lets
// the keyboard go, and the stop's window that key opens has the X focus, as
// the X server tells it. The window manager is held from before the F9
// until the program has shown the stop and handled all it got; it then
// handles the stop's map and the program's request that waits for it
// while the program stands, so that the program reads the map and the
// answer together, as on a busy machine: Qt asks for the stop's activation
// as it reads the map (the main window got the focus back at the menu's
// ungrab), and the program asks once it reads the answer, before it has
// read Qt's request back.
TEST_F(FensterAktionen, TheStopOfAnF9InTheRunMenuOpenedByThePointerHasTheXFocus)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    Lauf lauf;
    lauf.starten(haupt);
    if (HasFatalFailure())
        return;
    sim::StationSim& station = *lauf.station;
    for (int runde = 1; runde <= 3; ++runde) {
        const std::string wo = "round " + std::to_string(runde);
        diagrammKlicken(haupt, wo);
        if (HasFatalFailure())
            return;
        menueOeffnen(haupt, "MenAbl");
        if (HasFatalFailure())
            return;
        bool fokus = false;
        bool fertig = false;
        std::string woDieTasten;
        std::optional<FenstermanagerAngehalten> angehalten(std::in_place);
        ModalWache stop([](QWidget* d) { return d->objectName() == QStringLiteral("frmNotaus"); },
                        [&](QPointer<QWidget> n) {
                            const auto ende = qScopeGuard([] {
                                if (frmNotaus().visible())
                                    frmNotaus().sevNotGo.click();
                            });
                            abgleichen();
                            angehalten.reset();
                            fertig = fenstermanagerFertigOhneLauf();
                            fokus = bis([&] { return n && xFokus() == n->winId(); });
                            woDieTasten = tastenText();
                        });
        station.clear();
        taste("F9");
        const bool beendet = bis([&] { return stop.fertig(); });
        angehalten.reset();
        ASSERT_TRUE(beendet) << wo << ": " << (stop.gesehen() ? "the stop did not end" : "no stop") << ";"
                             << rahmenText(station);
        ASSERT_TRUE(fertig) << wo << ": the window manager did not answer";
        EXPECT_TRUE(rahmenGesehen(station, aus)) << wo << ": no off on the line:" << rahmenText(station);
        EXPECT_TRUE(fokus) << wo << ": the stop's window never had the X focus: " << woDieTasten;
        ASSERT_TRUE(bis([] { return !frmNotaus().visible() && !QApplication::activeModalWidget(); })) << wo;
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
    }
}

} // namespace kvl::forms_test
