// The run's keys through real key presses under a window manager: KVL2001 in
// run mode on an XpressNet station simulated on a pseudo-terminal. F9, F8 and
// F4 send their own commands after any shortcut, whichever window or
// shortcut took the key pressed with Ctrl (the data view opened by Ctrl+D,
// Ctrl+N's box, the direction change by Ctrl+Left); only Ctrl pressed and
// released alone makes the next of them a route key: a wheel step or a press
// anywhere while Ctrl is held, on the desktop too, leaves no mark, also when
// the other Ctrl key is pressed and released meanwhile (the two keys make
// one hold, from the first press to the last release). A cancelled Ctrl+N
// leaves the run going: F9 straight after it is the emergency off. A step of
// the program that takes the focus from the control that had it (a layout
// opened, the change to build mode and back) leaves the keys with the run's
// commands.

#include "fensteraktionen.h"
#include "fensteraktionen_kette.h"
#include "fensteraktionen_lauf.h"
#include "fenstermanager_halt.h"
#include "tasten_wiederholung.h"
#include "tasten_zaehler.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/files/layout_file.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_ladat.h"
#include "kvl2001/forms/frm_notaus.h"
#include "platform/file_table.h"
#include "platform/scripted_ui_port.h"
#include "platform/serial_ports.h"
#include "tests/sim/pty_pair.h"
#include "tests/sim/station_sim.h"
#include "tests/sim/wait.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

#include <memory>
#include <optional>

#include <X11/keysym.h>
#include <string>
#include <vector>

namespace kvl::forms_test {

namespace {

// The frames the station got (check byte included) and whether one begins so.
bool empfangen(const sim::StationSim& station, const QString& anfang)
{
    for (const QString& f : station.hexFrames())
        if (f.startsWith(anfang))
            return true;
    return false;
}

std::string rahmen(const sim::StationSim& station)
{
    std::string s;
    for (const QString& f : station.hexFrames())
        s += " [" + f.toStdString() + "]";
    return s;
}

// Routes without elements: set quietly, each announced in the status line.
void routenAnlegen()
{
    for (int16_t r : {4, 8, 9}) {
        G().FSt_Kopf(r).Definiert = -1;
        G().FSt_Kopf(r).FStNr = r;
    }
}

// Loco 3 on the operating panel, driving forward: Ctrl+Left turns it and
// gives the panel the focus.
void lokImPult()
{
    Lok_Satz& l = G().Lok_Tab(3);
    l.Definiert = -1;
    l.Fahrtrichtung = 1;
    l.MinStufe = 1;
    l.MaxStufe = 14;
    frmKVL().lblLokNr.setCaption(QStringLiteral("3"));
}

bool routeGesetzt(int16_t r)
{
    return G().FSt_Kopf(r).Aktiv == -1 || frmKVL().slbAblaufMeldung.caption().startsWith(QStringLiteral("Fahrstr."));
}

void routeZuruecksetzen(int16_t r)
{
    G().FSt_Kopf(r).Aktiv = 0;
    frmKVL().slbAblaufMeldung.setCaption(QString());
}

void taste(const char* t) { xdotool({QStringLiteral("key"), QString::fromLatin1(t)}); }

// Keys and wheel steps as a user makes them, each handled before the next
// comes: a key that comes while the one before is being handled is ignored,
// and one xdotool call sends all its steps within a millisecond.
void nacheinander(const std::vector<QStringList>& schritte)
{
    for (const QStringList& schritt : schritte) {
        xdotool(schritt);
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
    }
}

// Where the keys go, for a failure's message.
std::string fokusText()
{
    const QWidget* w = QApplication::focusWidget();
    return w ? w->objectName().toStdString() + " (" + w->metaObject()->className() + ")" : std::string("no control");
}

// Ctrl+Left as a user types it: Ctrl held, then Left, each handled before
// the next comes (a key that comes while the one before is being handled is
// ignored, and xdotool's "ctrl+Left" sends both within a millisecond). The
// operating panel then has the keys; else the case after it would test
// nothing.
void strgLinks()
{
    xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl")});
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    taste("Left");
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl")});
    ASSERT_TRUE(bis([] {
        const QWidget* w = QApplication::focusWidget();
        return w && w->objectName() == QStringLiteral("picTools_4");
    })) << "Ctrl+Left left the keys at "
        << fokusText() << ", not at the operating panel";
}

// KVL2001 in run mode: a layout for an LI101F on COM7 with one contact,
// opened in start mode "G" (its continue is the change to run mode), the
// station on the other end of the line started. The run ends with the
// test, before the station and its line go.
struct Lauf {
    sim::PtyPair pty;
    QTemporaryDir ordner;
    QString datei;
    std::unique_ptr<sim::StationSim> station;
    std::unique_ptr<LaufEnde> schluss;

    void starten(QWidget* haupt)
    {
        ASSERT_TRUE(pty.isOpen()) << pty.error().toStdString();
        datei = ordner.filePath(QStringLiteral("Tasten.kvl"));
        station = std::make_unique<sim::StationSim>(pty, sim::StationFamily::XpressNet);
        station->setXpressNetVersion(3);
        schluss = std::make_unique<LaufEnde>();
        laufOeffnen(haupt, datei, 9, pty.slavePath());
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_TRUE(bis([&] { return empfangen(*station, QStringLiteral("21 81")); }))
            << "the station was never started:" << rahmen(*station);
        routenAnlegen();
        lokImPult();
    }
};

// The diagram clicked clear of its contact and of every other window of the
// program (the data view stands on top once Ctrl+D opened it): the main
// window active, the keys at the diagram window, which hands them to the
// run's commands.
void diagrammKlicken(QWidget* haupt, const char* wann)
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
    EXPECT_TRUE(bis([&] { return hauptAktiv(haupt); })) << wann << ": " << aktivText(haupt, haupt);
    ASSERT_TRUE(fenstermanagerFertig()) << wann;
    abgleichen();
}

// The emergency stop's window, whenever it comes: counted, and ended by its
// GO at once (its frame went before it opened).
class NotausWache {
public:
    NotausWache()
    {
        wache_.setInterval(20);
        QObject::connect(&wache_, &QTimer::timeout, [this] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || m == fenster_ || !frmNotaus().visible())
                return;
            fenster_ = m;
            ++anzahl;
            frmNotaus().sevNotGo.click();
        });
        wache_.start();
    }
    int anzahl = 0;

private:
    QPointer<QWidget> fenster_;
    QTimer wache_;
};

// Back in run mode after a command: the operating panel there and the run
// going, every dialog closed, the main window active.
void wiederImLauf(QWidget* haupt, const char* wann)
{
    EXPECT_TRUE(bis([] { return !QApplication::activeModalWidget() && G().Vorgang_aktiv == 0; }))
        << wann << ": a dialog is still open";
    EXPECT_TRUE(bis([&] { return hauptAktiv(haupt); })) << wann << ": " << aktivText(haupt, haupt);
    ASSERT_TRUE(fenstermanagerFertig()) << wann;
    abgleichen();
    const FrmKVL& f = frmKVL();
    ASSERT_EQ(G().Ablauf_Aktiv, -1) << wann << ": not in run mode";
    EXPECT_TRUE(f.picTools[4].visible() && f.picTools[4].enabled()) << wann << ": the operating panel is not there";
    EXPECT_TRUE(f.picNotaus.visible() && f.picNotaus.enabled()) << wann;
}

} // namespace

TEST_F(FensterAktionen, F9F8AndF4SendTheirOwnCommandsAfterAnyCtrlShortcutAndAreRoutesOnlyAfterCtrlAlone)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    Lauf lauf;
    lauf.starten(haupt);
    if (HasFatalFailure())
        return;
    sim::StationSim& station = *lauf.station;

    auto* fortsetzung = haupt->findChild<QAction*>(QStringLiteral("AblMen_1"));
    ASSERT_NE(fortsetzung, nullptr);
    int fortgesetzt = 0;
    QObject::connect(fortsetzung, &QAction::triggered, haupt, [&] { ++fortgesetzt; });

    // Ctrl+N's question cancelled: the layout and the run stay as they were,
    // only the loco bar's buttons go (a new layout empties the loco bar
    // whatever the answer).
    const auto neuAbgebrochen = [&] {
        bool gefragt = false;
        const auto frage = wennModal([&](QPointer<QWidget> box) {
            gefragt = true;
            if (auto* d = qobject_cast<QDialog*>(box.data()))
                d->reject();
        });
        taste("ctrl+n");
        ASSERT_TRUE(bis([&] { return gefragt; })) << "Ctrl+N opened nothing";
        ASSERT_TRUE(bis([] { return !QApplication::activeModalWidget(); })) << "the question is still open";
        EXPECT_TRUE(bis([&] { return hauptAktiv(haupt); })) << "after the box: " << aktivText(haupt, haupt);
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        const FrmKVL& f = frmKVL();
        EXPECT_EQ(G().Ablauf_Aktiv, -1) << "the run ended";
        EXPECT_TRUE(f.trmTimer1.enabled()) << "the run's cycle stopped";
        EXPECT_TRUE(f.picTools[4].visible() && f.picTools[4].enabled()) << "the operating panel went";
        EXPECT_TRUE(f.picNotaus.visible() && f.picNotaus.enabled());
    };
    // The same layout opened again through the tool bar's Öffnen and its
    // dialogs, as the user does: its name typed into the file dialog, the
    // layout shown cleared (Ja), the start dialog's Weiter (last status):
    // the run stops, the operating panel and the loco bar are emptied and
    // built again, and the run goes on.
    const auto anlageOeffnen = [&] {
        auto* oeffnen = haupt->findChild<QAction*>(QStringLiteral("tbAllg_3"));
        ASSERT_NE(oeffnen, nullptr);
        QWidget* knopf = nullptr;
        for (QToolBar* leiste : haupt->findChildren<QToolBar*>())
            if (QWidget* k = leiste->widgetForAction(oeffnen))
                knopf = k;
        ASSERT_NE(knopf, nullptr) << "the tool bar shows no Öffnen";
        Kette kette({
            {"the file dialog",
             [&](QWidget* dialog) {
                 auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                 ASSERT_NE(name, nullptr) << "no file dialog of Qt's: " << dialog->metaObject()->className();
                 name->setText(lauf.datei);
                 auto* knoepfe = dialog->findChild<QDialogButtonBox*>();
                 ASSERT_NE(knoepfe, nullptr);
                 knopfKlicken(dialog, knoepfe->button(QDialogButtonBox::Open));
             }},
            {"whether the layout shown goes",
             [](QWidget* dialog) {
                 auto* box = qobject_cast<QMessageBox*>(dialog);
                 ASSERT_NE(box, nullptr) << "not a message box: " << dialog->metaObject()->className();
                 knopfKlicken(dialog, box->button(QMessageBox::Yes));
             }},
            {"the start dialog",
             [](QWidget* dialog) { knopfKlicken(dialog, dialog->findChild<QWidget*>(QStringLiteral("sevOK"))); }},
        });
        klickBei(knopf->mapToGlobal(knopf->rect().center()));
        // The command runs to its end before the test looks again.
        EXPECT_TRUE(bis([&] { return kette.beantwortet() == 3 && G().Vorgang_aktiv == 0; }))
            << "the layout was not opened: the chain ended before " << kette.erwartet();
        wiederImLauf(haupt, "the layout opened");
        routenAnlegen();
        lokImPult();
    };
    // The change to build mode (editing the track diagram hides the loco bar
    // and the operating panel) and back to run mode by the run menu's continue.
    const auto bauenUndWeiter = [&] {
        auto* bearbeiten = haupt->findChild<QAction*>(QStringLiteral("DatMen_1"));
        ASSERT_NE(bearbeiten, nullptr);
        bearbeiten->trigger();
        ASSERT_FALSE(frmKVL().picTools[4].visible()) << "not in build mode";
        ASSERT_TRUE(bis([&] { return fortsetzung->isEnabled(); })) << "the run menu's continue is not there";
        fortsetzung->trigger();
        wiederImLauf(haupt, "back in run mode");
    };
    struct Vorher {
        const char* name;
        std::function<void()> tun;
    };
    const std::vector<Vorher> vorher{
        {"Ctrl+D, the diagram clicked",
         [&] {
             taste("ctrl+d");
             QWidget* daten = nullptr;
             ASSERT_TRUE(bis([&] { return (daten = gezeigt(QStringLiteral("frmAnz"))) != nullptr; }))
                 << "Ctrl+D opened no data view";
             bisPlatziert(daten);
             diagrammKlicken(haupt, "the data view open");
         }},
        {"Ctrl+N, its box cancelled", [&] { neuAbgebrochen(); }},
        {"Ctrl+N, its box cancelled, F7",
         [&] {
             neuAbgebrochen();
             if (HasFatalFailure())
                 return;
             ASSERT_TRUE(fortsetzung->isEnabled()) << "the run menu's continue is not there for F7";
             const int bisher = fortgesetzt;
             taste("F7");
             ASSERT_TRUE(bis([&] { return fortgesetzt > bisher && G().Vorgang_aktiv == 0; }))
                 << "F7 did not continue the run";
         }},
        {"Ctrl+Left", [&] { strgLinks(); }},
        // Ctrl held through two wheel steps over the diagram.
        {"Ctrl with wheel steps over the diagram",
         [&] {
             xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("click"), QStringLiteral("4"),
                      QStringLiteral("click"), QStringLiteral("5"), QStringLiteral("keyup"), QStringLiteral("ctrl")});
         }},
        // Both Ctrl keys make one hold: from the first press to the last
        // release, the wheel steps are between.
        {"the left Ctrl held through wheel steps over the diagram, the right Ctrl pressed and released",
         [&] {
             nacheinander({{QStringLiteral("keydown"), QStringLiteral("Control_L")},
                           {QStringLiteral("click"), QStringLiteral("4"), QStringLiteral("click"), QStringLiteral("5")},
                           {QStringLiteral("keydown"), QStringLiteral("Control_R")},
                           {QStringLiteral("keyup"), QStringLiteral("Control_R")},
                           {QStringLiteral("keyup"), QStringLiteral("Control_L")}});
         }},
        // Ctrl+Left gives the operating panel the focus; the steps take it.
        {"Ctrl+Left, the same layout opened through its dialogs",
         [&] {
             strgLinks();
             if (HasFatalFailure())
                 return;
             anlageOeffnen();
         }},
        {"Ctrl+Left, build mode and back to run mode",
         [&] {
             strgLinks();
             if (HasFatalFailure())
                 return;
             bauenUndWeiter();
         }},
    };
    struct Befehl {
        const char* taste;
        const char* name;
        const char* rahmen;
        int16_t route;
    };
    const std::vector<Befehl> befehle{
        {"F9", "the emergency off", "21 80", 9},
        {"F8", "the halt", "80 80", 8},
        {"F4", "GO", "21 81", 4},
    };

    NotausWache notaus;
    for (const Vorher& v : vorher)
        for (const Befehl& b : befehle) {
            SCOPED_TRACE(std::string(v.name) + ", then " + b.taste);
            diagrammKlicken(haupt, "before the case");
            if (HasFatalFailure())
                return;
            routeZuruecksetzen(b.route);
            v.tun();
            if (HasFatalFailure())
                return;
            ASSERT_TRUE(fenstermanagerFertig());
            abgleichen();
            station.clear();
            notaus.anzahl = 0;
            taste(b.taste);
            EXPECT_TRUE(bis([&] { return empfangen(station, QString::fromLatin1(b.rahmen)); }))
                << b.name << " (" << b.rahmen << ") never sent; route " << b.route
                << (routeGesetzt(b.route) ? " set" : " not set") << ", frames:" << rahmen(station)
                << "; the focus at " << fokusText();
            EXPECT_TRUE(bis([] { return !QApplication::activeModalWidget(); }));
            ASSERT_TRUE(fenstermanagerFertig());
            abgleichen();
            EXPECT_FALSE(routeGesetzt(b.route)) << "route " << b.route << " set";
            EXPECT_EQ(notaus.anzahl, b.route == 9 ? 1 : 0) << "the emergency stop's window";
            // After the halt, GO gives the locos back for the next case.
            if (b.route == 8)
                frmKVL().picFrei.click();
            routeZuruecksetzen(b.route);
        }

    // Ctrl pressed and released alone, then F9: route 9, and nothing stops;
    // so too with the right Ctrl pressed and released while the left one is
    // held, nothing else between.
    struct Allein {
        const char* name;
        std::vector<QStringList> tasten;
    };
    const std::vector<Allein> allein{
        {"Ctrl alone", {{QStringLiteral("key"), QStringLiteral("ctrl")}}},
        {"the two Ctrl keys with nothing between",
         {{QStringLiteral("keydown"), QStringLiteral("Control_L")},
          {QStringLiteral("keydown"), QStringLiteral("Control_R")},
          {QStringLiteral("keyup"), QStringLiteral("Control_R")},
          {QStringLiteral("keyup"), QStringLiteral("Control_L")}}},
    };
    for (const Allein& a : allein) {
        SCOPED_TRACE(std::string(a.name) + ", then F9");
        diagrammKlicken(haupt, "before the case");
        if (HasFatalFailure())
            return;
        routeZuruecksetzen(9);
        station.clear();
        notaus.anzahl = 0;
        // Handled before F9 comes, as a user's keys are.
        nacheinander(a.tasten);
        if (HasFatalFailure())
            return;
        taste("F9");
        EXPECT_TRUE(bis([&] { return routeGesetzt(9); })) << "route 9 not set";
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        EXPECT_TRUE(frmKVL().slbAblaufMeldung.caption().startsWith(QStringLiteral("Fahrstr. 9")))
            << frmKVL().slbAblaufMeldung.caption().toStdString();
        EXPECT_EQ(notaus.anzahl, 0);
        EXPECT_FALSE(empfangen(station, QStringLiteral("21 80"))) << rahmen(station);
    }
}

// A click on the desktop's background while Ctrl is held reaches no window
// of the program, and the window managers that leave the focus where it was
// (metacity, xfwm4) tell the program nothing of it: F9 after it is still the
// emergency off. (Openbox takes the focus from the program at such a click,
// which ends the mark by itself.)
// Space held a second on the Abbrechen of Ctrl+N's box in run mode, with
// the X server's own repeat (a release and a press per repeat, many of
// them read, each a repeat): the box stays open while the key is down and
// is answered once, at the key's release; no repeat reaches the main
// window, whose halt button (80 80) takes the keys after the box.
TEST_F(FensterAktionen, SpaceHeldOnTheAbbrechenOfCtrlNsBoxAnswersItOnceAtItsReleaseAndHaltsNothing)
{
    ASSERT_TRUE(tastenWiederholungEin());
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    Lauf lauf;
    lauf.starten(haupt);
    if (HasFatalFailure())
        return;
    sim::StationSim& station = *lauf.station;
    diagrammKlicken(haupt, "before Ctrl+N");
    if (HasFatalFailure())
        return;
    int fragen = 0;
    bool offenBeimLoslassen = false;
    bool beantwortet = false;
    // The presses of Space the program read while it was held.
    TastenZaehler zaehler(XK_space);
    int wiederholt = 0;
    const auto frage = wennModal([&](QPointer<QWidget> box) {
        ++fragen;
        auto* mb = qobject_cast<QMessageBox*>(box.data());
        ASSERT_NE(mb, nullptr) << "not a message box";
        QAbstractButton* abbrechen = mb->button(QMessageBox::Cancel);
        ASSERT_NE(abbrechen, nullptr) << "the box has no Abbrechen";
        ASSERT_TRUE(bis([&] { return box && aktiv() == box->winId(); })) << aktivText(haupt, haupt);
        abbrechen->setFocus();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        station.clear();
        zaehler.zahl = 0;
        xdotool({QStringLiteral("keydown"), QStringLiteral("space")});
        sim::runEventsFor(1000);
        wiederholt = zaehler.zahl;
        offenBeimLoslassen = box && box->isVisible();
        xdotool({QStringLiteral("keyup"), QStringLiteral("space")});
        beantwortet = bis([&] { return !box || !box->isVisible(); });
    });
    taste("ctrl+n");
    ASSERT_TRUE(bis([&] { return frage->seen(); })) << "Ctrl+N opened no box";
    // Else no repeat came to answer the box.
    EXPECT_GE(wiederholt, 5) << "the X server did not repeat the held key";
    EXPECT_TRUE(offenBeimLoslassen) << "a repeat answered the box";
    EXPECT_TRUE(beantwortet) << "the release did not answer the box";
    EXPECT_TRUE(bis([] { return !QApplication::activeModalWidget(); }));
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    EXPECT_EQ(fragen, 1);
    EXPECT_EQ(G().Ablauf_Aktiv, -1) << "Abbrechen keeps the run";
    EXPECT_FALSE(empfangen(station, QStringLiteral("80 80"))) << "a repeat halted:" << rahmen(station);
}

// F9 held (1.5 s, the X server's own repeat) right after Ctrl+N's box was
// answered by Escape, the window manager held meanwhile: wherever its
// stroke began (in the box, closed since), its repeats are the emergency
// off: the station gets the off.
TEST_F(FensterAktionen, F9HeldRightAfterABoxsEscapeWithTheWindowManagerHeldIsTheEmergencyOff)
{
    ASSERT_TRUE(tastenWiederholungEin());
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    Lauf lauf;
    lauf.starten(haupt);
    if (HasFatalFailure())
        return;
    sim::StationSim& station = *lauf.station;
    diagrammKlicken(haupt, "before Ctrl+N");
    if (HasFatalFailure())
        return;
    NotausWache notaus;
    // The presses of F9 the program read.
    TastenZaehler f9(XK_F9);
    // F9 is let go whatever happens: a key left down would type on.
    const auto loslassen = qScopeGuard([] { xdotool({QStringLiteral("keyup"), QStringLiteral("F9")}); });
    std::optional<FenstermanagerAngehalten> angehalten;
    bool goGetippt = false;
    // The stop's window the F9 opens: F9 held on there (its repeats are
    // offs again), then let go, and the stop ended by F4 (GO) through the
    // X server, as a user ends it: behind every F9 the server gave.
    ModalWache stop([](QWidget* d) { return d->objectName() == QStringLiteral("frmNotaus"); },
                    [&](QPointer<QWidget> n) {
                        // A failed row still ends it.
                        const auto ende = qScopeGuard([&] {
                            if (!goGetippt && frmNotaus().visible())
                                frmNotaus().sevNotGo.click();
                        });
                        sim::runEventsFor(1500);
                        xdotool({QStringLiteral("keyup"), QStringLiteral("F9")});
                        EXPECT_TRUE(bis([&] { return f9.losgelassen > 0; })) << "F9's release never came";
                        angehalten.reset();
                        ASSERT_TRUE(bis([&] { return n && hatDieTasten(n); }))
                            << "the stop's window without the keys: " << tastenText();
                        xdotool({QStringLiteral("key"), QStringLiteral("F4")});
                        goGetippt = true;
                    });
    ModalWache frage([](QWidget* d) { return qobject_cast<QMessageBox*>(d) != nullptr; },
                     [&](QPointer<QWidget> box) {
                         ASSERT_TRUE(bis([&] { return box && aktiv() == box->winId(); })) << aktivText(haupt, haupt);
                         ASSERT_TRUE(fenstermanagerFertig());
                         abgleichen();
                         station.clear();
                         f9.zahl = 0;
                         angehalten.emplace();
                         xdotool({QStringLiteral("key"), QStringLiteral("Escape"), QStringLiteral("keydown"),
                                  QStringLiteral("F9")});
                     });
    taste("ctrl+n");
    ASSERT_TRUE(bis([&] { return frage.fertig(); })) << "Ctrl+N opened no box";
    EXPECT_TRUE(bis([&] { return empfangen(station, QStringLiteral("21 80")); }))
        << "no off for F9 held: " << tastenText() << ", frames:" << rahmen(station);
    EXPECT_TRUE(bis([&] { return stop.fertig(); })) << "the F9 held opened no stop's window";
    angehalten.reset();
    EXPECT_TRUE(goGetippt);
    // F4 came after every F9: no off of a repeat opens a stop after its GO.
    EXPECT_TRUE(bis([] { return !QApplication::activeModalWidget(); }))
        << "a window stands after the stop's GO: " << tastenText();
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    EXPECT_GE(f9.zahl, 5) << "the X server repeated F9 to the program only " << f9.zahl << " times: " << tastenText();
}

// A speed key held on the operating panel in run mode (Up, the X server's
// own repeat): each repeat is a step, the speed rises.
TEST_F(FensterAktionen, UpHeldOnTheOperatingPanelRaisesTheSpeedAtItsRepeats)
{
    ASSERT_TRUE(tastenWiederholungEin());
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    Lauf lauf;
    lauf.starten(haupt);
    if (HasFatalFailure())
        return;
    diagrammKlicken(haupt, "before the key");
    if (HasFatalFailure())
        return;
    TastenZaehler hoch(XK_Up);
    const int vorher = G().Lok_Tab(3).Fahrstufe;
    xdotool({QStringLiteral("keydown"), QStringLiteral("Up")});
    sim::runEventsFor(1000);
    xdotool({QStringLiteral("keyup"), QStringLiteral("Up")});
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    EXPECT_GE(hoch.zahl, 5) << "the X server did not repeat the held key";
    EXPECT_GE(G().Lok_Tab(3).Fahrstufe, vorher + 3) << "from " << vorher << " after " << hoch.zahl << " presses read";
}

TEST_F(FensterAktionen, CtrlHeldThroughAClickOnTheDesktopLeavesNoRouteMark)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    Lauf lauf;
    lauf.starten(haupt);
    if (HasFatalFailure())
        return;
    sim::StationSim& station = *lauf.station;
    NotausWache notaus;

    diagrammKlicken(haupt, "before the case");
    if (HasFatalFailure())
        return;
    // The main window made smaller, as the user leaves some desktop free.
    const QRect bildschirm = QGuiApplication::primaryScreen()->geometry();
    haupt->showNormal();
    haupt->setGeometry(40, 60, bildschirm.width() * 2 / 3, bildschirm.height() * 2 / 3);
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    std::optional<QPoint> hintergrund;
    ASSERT_TRUE(bis([&] {
        std::vector<QRect> verdeckt;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow())
                verdeckt.push_back(frameOf(w));
        hintergrund = freieStelle(bildschirm.adjusted(10, 10, -10, -10), verdeckt);
        return hintergrund.has_value();
    })) << "the program's windows cover the whole screen: " << lage(haupt);
    diagrammKlicken(haupt, "the main window made smaller");
    if (HasFatalFailure())
        return;
    routeZuruecksetzen(9);
    xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("mousemove"),
             QString::number(hintergrund->x()), QString::number(hintergrund->y()), QStringLiteral("click"),
             QStringLiteral("1"), QStringLiteral("keyup"), QStringLiteral("ctrl")});
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    // Else the case tests nothing: F9 would reach no window of the program.
    ASSERT_TRUE(hauptAktiv(haupt)) << "the click on the desktop took the focus: " << aktivText(haupt, haupt);
    station.clear();
    notaus.anzahl = 0;
    taste("F9");
    EXPECT_TRUE(bis([&] { return empfangen(station, QStringLiteral("21 80")); }))
        << "the emergency off never sent; route 9 " << (routeGesetzt(9) ? "set" : "not set")
        << ", frames:" << rahmen(station);
    EXPECT_TRUE(bis([] { return !QApplication::activeModalWidget(); }));
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    EXPECT_FALSE(routeGesetzt(9)) << "route 9 set";
    EXPECT_EQ(notaus.anzahl, 1) << "the emergency stop's window";
}

// A dialog the user answers owes the focus to the window it came from,
// whatever the window manager does with the focus as the dialog goes: the
// user left Ctrl+N's box for another program and came back to it by
// Alt+Tab; at Escape the window manager may give the focus to the other
// program, next in its own order, yet the main window gets it back and F9
// is the emergency off. Under xfwm4 also from another program kept on top:
// the main window reached from it by Alt+Tab, the emergency stop opened by
// F9 and closed by F4 (GO), then F9 is the emergency off again.
TEST_F(FensterAktionen, ADialogAnsweredAfterAStepIntoAnotherProgramGivesTheKeysBack)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    Lauf lauf;
    lauf.starten(haupt);
    if (HasFatalFailure())
        return;
    sim::StationSim& station = *lauf.station;
    FremdesFenster anderes;
    anderes.bisGezeigt();
    if (HasFatalFailure())
        return;
    // The hand-back goes in steps, each an answer to the one before: the
    // window manager lets the dialog go, the X server gives a time, the
    // window manager is asked.
    const auto handBackDone = [] {
        for (int runde = 0; runde < 3; ++runde) {
            ASSERT_TRUE(fenstermanagerFertig());
            abgleichen();
        }
    };
    const auto notausGesendet = [&](const char* wann) {
        station.clear();
        taste("F9");
        EXPECT_TRUE(bis([&] { return empfangen(station, QStringLiteral("21 80")); }))
            << wann << ": the emergency off never sent, frames:" << rahmen(station) << "; "
            << aktivText(haupt, haupt) << "; " << anderes.fokusText();
    };

    diagrammKlicken(haupt, "before the box");
    if (HasFatalFailure())
        return;
    bool beantwortet = false;
    const auto frage = wennModal([&](QPointer<QWidget> box) {
        ASSERT_TRUE(bis([&] { return box && aktiv() == box->winId(); }))
            << "the box is not active: " << aktivText(haupt, haupt);
        anderes.klicken();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(altTabImTakt(1));
        ASSERT_TRUE(bis([&] { return box && aktiv() == box->winId() && QApplication::activeWindow() == box; }))
            << "the Alt+Tab did not take the user back to the box: " << anderes.fokusText();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        taste("Escape");
        beantwortet = bis([&] { return !box || !box->isVisible(); });
    });
    taste("ctrl+n");
    ASSERT_TRUE(bis([&] { return frage->seen(); })) << "Ctrl+N opened no box";
    ASSERT_TRUE(beantwortet) << "Escape did not answer the box";
    ASSERT_NO_FATAL_FAILURE(handBackDone());
    EXPECT_TRUE(bis([&] { return hauptAktiv(haupt); }))
        << "Ctrl+N's box answered: " << aktivText(haupt, haupt) << "; " << anderes.fokusText();
    {
        NotausWache notaus;
        notausGesendet("Ctrl+N's box answered");
        EXPECT_TRUE(bis([] { return !QApplication::activeModalWidget(); }));
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
    }

    if (qgetenv("KVL_FENSTERMANAGER") != "xfwm4")
        return;
    SCOPED_TRACE("the other program kept on top, the emergency stop closed by F4");
    auftrag(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), QString::number(anderes.id()),
                                       QStringLiteral("-b"), QStringLiteral("add,above")});
    anderes.klicken();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(altTabImTakt(1));
    ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); }))
        << "the Alt+Tab did not take the user to the main window: " << aktivText(haupt, haupt) << "; "
        << anderes.fokusText();
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    // The emergency stop waits in its own loop: it is answered from there.
    bool beendet = false;
    const auto notausFenster = wennModal([&](QPointer<QWidget> dialog) {
        ASSERT_TRUE(bis([&] { return dialog && aktiv() == dialog->winId(); }))
            << "the emergency stop is not active: " << aktivText(haupt, haupt);
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        taste("F4");
        // The window stays until the station's release has run.
        beendet = bis([&] { return !dialog || !dialog->isVisible(); });
    });
    taste("F9");
    ASSERT_TRUE(bis([&] { return notausFenster->seen(); })) << "F9 opened no emergency stop";
    ASSERT_TRUE(beendet) << "F4 did not end the emergency stop";
    ASSERT_NO_FATAL_FAILURE(handBackDone());
    EXPECT_TRUE(bis([&] { return hauptAktiv(haupt); }))
        << "the emergency stop ended: " << aktivText(haupt, haupt) << "; " << anderes.fokusText();
    NotausWache notaus;
    notausGesendet("the emergency stop ended by F4");
    EXPECT_TRUE(bis([] { return !QApplication::activeModalWidget(); }));
}

} // namespace kvl::forms_test
