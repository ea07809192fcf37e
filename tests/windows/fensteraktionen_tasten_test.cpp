// The run's keys through real key presses under a window manager: KVL2001 in
// run mode on an XpressNet station simulated on a pseudo-terminal. F9, F8 and
// F4 send their own commands after any shortcut, whichever window or
// shortcut took the key pressed with Ctrl (the data view opened by Ctrl+D,
// Ctrl+N's box, the direction change by Ctrl+Left); only Ctrl pressed and
// released alone makes the next of them a route key. A cancelled Ctrl+N
// leaves the run going: F9 straight after it is the emergency off.

#include "fensteraktionen.h"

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

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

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

// Ends the run's cycle and closes the port.
struct Aufraeumen {
    ~Aufraeumen()
    {
        frmKVL().trmTimer1.setEnabled(false);
        frmKVL().trmRMZeit.setEnabled(false);
        try {
            frmKVL().trfCom.setPortOpen(false);
        } catch (...) {
        }
        vb::clearSerialPortMap();
    }
};

} // namespace

TEST_F(FensterAktionen, F9F8AndF4SendTheirOwnCommandsAfterAnyCtrlShortcutAndAreRoutesOnlyAfterCtrlAlone)
{
    sim::PtyPair pty;
    ASSERT_TRUE(pty.isOpen()) << pty.error().toStdString();
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);

    // A layout for an LI101F on COM7 with one contact, opened in start mode
    // "G": its continue is the change to run mode.
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("Tasten.kvl"));
    {
        auto& g = G();
        g.DigSysNr = 9;
        g.ComPortNr = 7;
        g.BaudZahl = QStringLiteral("9600");
        Kont_Satz& k = g.Kont_Tab(1);
        k.Art = 3;
        k.X = 80;
        k.Y = 80;
        k.I_St = 2;
        k.Stat = 2;
        k.KontArt = 1;
        vb::files().open(datei, vb::OpenMode::Output, 1);
        Anlage_Schreiben();
        vb::files().close(1);
    }
    sim::StationSim station(pty, sim::StationFamily::XpressNet);
    station.setXpressNetVersion(3);
    vb::mapSerialPort(7, pty.slavePath());
    // The run ends with the test, before the station and its line go.
    const Aufraeumen schluss;
    {
        vb::ScriptedUiPort oeffnen;
        vb::ScopedUi mitOeffnen{oeffnen};
        oeffnen.answerFileOpen(datei);
        oeffnen.answerModal(QStringLiteral("frmLaDat"), [] {
            frmLaDat().sevoptStart[1].click();
            frmLaDat().sevOK.click();
        });
        auto* menue = haupt->findChild<QAction*>(QStringLiteral("EinlMen_0"));
        ASSERT_NE(menue, nullptr);
        menue->trigger();
        EXPECT_EQ(oeffnen.unmet(), QString());
    }
    ASSERT_TRUE(frmKVL().picTools[4].visible()) << "not in run mode";
    ASSERT_TRUE(bis([&] { return empfangen(station, QStringLiteral("21 81")); }))
        << "the station was never started:" << rahmen(station);
    // Routes without elements: set quietly, each announced in the status line.
    for (int16_t r : {4, 8, 9}) {
        G().FSt_Kopf(r).Definiert = -1;
        G().FSt_Kopf(r).FStNr = r;
    }

    auto* diagramm = haupt->findChild<QWidget*>(QStringLiteral("frmKVL_mdi"));
    ASSERT_NE(diagramm, nullptr);
    auto* fortsetzung = haupt->findChild<QAction*>(QStringLiteral("AblMen_1"));
    ASSERT_NE(fortsetzung, nullptr);
    int fortgesetzt = 0;
    QObject::connect(fortsetzung, &QAction::triggered, haupt, [&] { ++fortgesetzt; });

    // The diagram clicked clear of its contact: the main window active, the
    // keys at the diagram window, which hands them to the run's commands.
    const auto diagrammKlicken = [&](const char* wann) {
        // Clear of the data view, which stands on top once Ctrl+D opened it,
        // and of the contact in the diagram's top left corner.
        std::vector<QRect> verdeckt;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != haupt && w->isVisible() && w->isWindow())
                verdeckt.push_back(frameOf(w));
        const QRect r = bildschirmFlaeche(diagramm);
        const std::optional<QPoint> stelle =
            freieStelle(QRect(r.center(), r.bottomRight() - QPoint(20, 20)), verdeckt);
        ASSERT_TRUE(stelle) << wann << ": the diagram is covered";
        klickBei(*stelle);
        EXPECT_TRUE(bis([&] { return hauptAktiv(haupt); })) << wann << ": " << aktivText(haupt, haupt);
        ASSERT_TRUE(fenstermanagerFertig()) << wann;
        abgleichen();
    };
    const auto taste = [](const char* t) { xdotool({QStringLiteral("key"), QString::fromLatin1(t)}); };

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
             diagrammKlicken("the data view open");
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
        {"Ctrl+Left", [&] { taste("ctrl+Left"); }},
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

    const auto routeGesetzt = [](int16_t r) {
        return G().FSt_Kopf(r).Aktiv == -1 || frmKVL().slbAblaufMeldung.caption().startsWith(QStringLiteral("Fahrstr."));
    };
    const auto zuruecksetzen = [](int16_t r) {
        G().FSt_Kopf(r).Aktiv = 0;
        frmKVL().slbAblaufMeldung.setCaption(QString());
    };

    // The emergency stop's window, whenever it comes: counted, and ended by
    // its GO at once (its frame went before it opened).
    int notaus = 0;
    QPointer<QWidget> notausFenster;
    QTimer notausWache;
    notausWache.setInterval(20);
    QObject::connect(&notausWache, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || m == notausFenster || !frmNotaus().visible())
            return;
        notausFenster = m;
        ++notaus;
        frmNotaus().sevNotGo.click();
    });
    notausWache.start();

    for (const Vorher& v : vorher)
        for (const Befehl& b : befehle) {
            SCOPED_TRACE(std::string(v.name) + ", then " + b.taste);
            diagrammKlicken("before the case");
            if (HasFatalFailure())
                return;
            zuruecksetzen(b.route);
            v.tun();
            if (HasFatalFailure())
                return;
            ASSERT_TRUE(fenstermanagerFertig());
            abgleichen();
            station.clear();
            notaus = 0;
            taste(b.taste);
            EXPECT_TRUE(bis([&] { return empfangen(station, QString::fromLatin1(b.rahmen)); }))
                << b.name << " (" << b.rahmen << ") never sent; route " << b.route
                << (routeGesetzt(b.route) ? " set" : " not set") << ", frames:" << rahmen(station);
            EXPECT_TRUE(bis([] { return !QApplication::activeModalWidget(); }));
            ASSERT_TRUE(fenstermanagerFertig());
            abgleichen();
            EXPECT_FALSE(routeGesetzt(b.route)) << "route " << b.route << " set";
            EXPECT_EQ(notaus, b.route == 9 ? 1 : 0) << "the emergency stop's window";
            // After the halt, GO gives the locos back for the next case.
            if (b.route == 8)
                frmKVL().picFrei.click();
            zuruecksetzen(b.route);
        }

    // Ctrl pressed and released alone, then F9: route 9, and nothing stops.
    SCOPED_TRACE("Ctrl alone, then F9");
    diagrammKlicken("before Ctrl alone");
    station.clear();
    notaus = 0;
    taste("ctrl");
    // Handled before F9 comes, as a user's keys are: a key that comes while
    // the one before is being handled is ignored.
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    taste("F9");
    EXPECT_TRUE(bis([&] { return routeGesetzt(9); })) << "route 9 not set";
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    EXPECT_TRUE(frmKVL().slbAblaufMeldung.caption().startsWith(QStringLiteral("Fahrstr. 9")))
        << frmKVL().slbAblaufMeldung.caption().toStdString();
    EXPECT_EQ(notaus, 0);
    EXPECT_FALSE(empfangen(station, QStringLiteral("21 80"))) << rahmen(station);
}

} // namespace kvl::forms_test
