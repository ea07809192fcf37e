// F9, the emergency off, from every window of KVL2001 during a run: KVL2001
// in run mode on an XpressNet station simulated on a pseudo-terminal, the
// keys typed as a user types them. Wherever the keys are (the data view, the
// information window, Ctrl+N's box, a message box, the help window, the
// main window while a box blocks it and it holds the X focus) F9 puts the
// off on the line and NOTAUS on the panel, and the emergency stop's window
// comes up with the keys; after its F4 the window or dialog that had the
// keys has them again. In build mode the same F9 sends nothing and opens
// nothing.

#include "fensteraktionen.h"
#include "fensteraktionen_lauf.h"
#include "tasten_zaehler.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/main_window_data.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/forms/frm_fpl_st.h"
#include "kvl2001/mainwindow/help_menu.h"
#include "kvl2001/schedule/schedule_data.h"
#include "platform/ui/hilfe_fenster.h"
#include "platform/ui_port.h"
#include "tests/sim/pty_pair.h"
#include "tests/sim/station_sim.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <X11/keysym.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace kvl::forms_test {

namespace {

const QString aus = QStringLiteral("21 80 A1");
const QString an = QStringLiteral("21 81 A0");

void taste(const char* t) { xdotool({QStringLiteral("key"), QString::fromLatin1(t)}); }

QAction* menue(QWidget* haupt, const char* name) { return haupt->findChild<QAction*>(QString::fromLatin1(name)); }

struct Lauf {
    sim::PtyPair pty;
    QTemporaryDir ordner;
    std::unique_ptr<sim::StationSim> station;
    std::unique_ptr<LaufEnde> schluss;
};

// What the program has given the line to send, handed to the device or
// still held: F9 in build mode adds nothing to it.
qint64 zurLeitung()
{
    const vb::SerialControl& com = frmKVL().trfCom;
    return com.bytesHandedOver() + com.outBufferCount();
}

// F9 typed where the keys are. In run mode: the off goes out and NOTAUS
// shows on the panel, the emergency stop's window comes up with the keys,
// its F4 sends GO and ends it. In build mode, once the program has the F9
// and has handled it, nothing has gone to the line and no window is open.
void f9Tippen(sim::StationSim& station, bool ablauf, const std::string& wo)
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
    TastenZaehler f9(XK_F9);
    const qint64 vorher = zurLeitung();
    wache.start();
    taste("F9");
    if (ablauf) {
        ASSERT_TRUE(bis([&] { return zu; }))
            << wo << ": the emergency stop " << (gesehen ? "did not end" : "did not open") << ";" << rahmenText(station);
        return;
    }
    // The X server has delivered the F9 to the program, and the program has
    // handled it and what it posted (an emergency stop's window would be up
    // by then, its watch run in the window's own wait).
    ASSERT_TRUE(fenstermanagerFertig()) << wo;
    abgleichen();
    ASSERT_EQ(f9.zahl, 1) << wo << ": the program did not get the F9: " << tastenText();
    abgleichen();
    EXPECT_FALSE(gesehen) << wo << ": F9 in build mode opened the emergency stop";
    EXPECT_EQ(zurLeitung(), vorher) << wo << ": F9 in build mode gave the line bytes:" << rahmenText(station);
}

// `w` has the keys; F9 typed there; then `danach` has them.
void mitDenTasten(sim::StationSim& station, bool ablauf, const std::string& wo, QWidget* w, QPointer<QWidget> danach)
{
    ASSERT_TRUE(bis([&] { return hatDieTasten(w); })) << wo << ", before F9: " << tastenText();
    ASSERT_TRUE(fenstermanagerFertig()) << wo;
    abgleichen();
    f9Tippen(station, ablauf, wo);
    if (::testing::Test::HasFatalFailure())
        return;
    EXPECT_TRUE(bis([&] { return hatDieTasten(danach); })) << wo << ", after F9: " << tastenText();
    ASSERT_TRUE(fenstermanagerFertig()) << wo;
    abgleichen();
    EXPECT_TRUE(hatDieTasten(danach)) << wo << ", after F9, the window manager done: " << tastenText();
}

// The main window active, as the user has it before a key there.
void hauptfensterAktiv(QWidget* haupt)
{
    wmctrlAktivieren(haupt);
    ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << aktivText(haupt, nullptr);
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
}

// A dialog the program opens, once it is up: `tun` with it; answered
// (rejected) after, when still open.
void imDialog(const std::function<void()>& oeffnen, const std::function<void(QPointer<QWidget>)>& tun,
              const std::string& wo)
{
    bool fertig = false;
    const auto dialog = wennModal([&](QPointer<QWidget> d) {
        const auto ende = qScopeGuard([&] {
            if (auto* q = qobject_cast<QDialog*>(d.data()); q && q->isVisible())
                q->reject();
            fertig = true;
        });
        tun(d);
    });
    oeffnen();
    ASSERT_TRUE(bis([&] { return fertig; })) << wo << ": the dialog " << (dialog->seen() ? "did not end" : "did not open");
    EXPECT_TRUE(bis([] { return !QApplication::activeModalWidget(); })) << wo << ": a dialog is still open";
}

} // namespace

TEST_F(FensterAktionen, F9InEveryWindowOfTheRunIsTheEmergencyOffAndTheKeysComeBackAfterItsF4)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    EigeneHilfe eigeneHilfe;
    Lauf lauf;
    ASSERT_TRUE(lauf.pty.isOpen()) << lauf.pty.error().toStdString();
    lauf.station = std::make_unique<sim::StationSim>(lauf.pty, sim::StationFamily::XpressNet);
    lauf.station->setXpressNetVersion(3);
    lauf.schluss = std::make_unique<LaufEnde>();
    laufOeffnen(haupt, lauf.ordner.filePath(QStringLiteral("Notaus.kvl")), 9, lauf.pty.slavePath());
    if (HasFatalFailure())
        return;
    sim::StationSim& station = *lauf.station;
    ASSERT_TRUE(bis([&] { return rahmenGesehen(station, an); })) << "the station was never started:" << rahmenText(station);
    // The information its first use shows first is no matter here.
    HF().Menue_Benutzt = -1;

    struct Zeile {
        const char* wo;
        std::function<void(bool ablauf, const std::string& wo)> tun;
    };
    const Zeile zeilen[] = {
        {"the data view",
         [&](bool ablauf, const std::string& wo) {
             QWidget* daten = datenansicht();
             ASSERT_NE(daten, nullptr) << wo;
             wmctrlAktivieren(daten);
             mitDenTasten(station, ablauf, wo, daten, daten);
             daten->close();
             ASSERT_TRUE(bis([] { return !gezeigt(QStringLiteral("frmAnz")); })) << wo << ": the data view stays";
         }},
        {"the information window",
         [&](bool ablauf, const std::string& wo) {
             hauptfensterAktiv(haupt);
             if (::testing::Test::HasFatalFailure())
                 return;
             QAction* info = menue(haupt, "HilfeMen_1");
             ASSERT_NE(info, nullptr);
             if (!ablauf) {
                 // Modal in build mode.
                 imDialog([&] { info->trigger(); },
                          [&](QPointer<QWidget> d) {
                              mitDenTasten(station, ablauf, wo, d, d);
                              frmInfo_sevIOK_Click();
                          },
                          wo);
                 return;
             }
             info->trigger();
             QWidget* fenster = nullptr;
             ASSERT_TRUE(bis([&] { return (fenster = gezeigt(QStringLiteral("frmInfo"))) != nullptr; })) << wo;
             bisPlatziert(fenster);
             mitDenTasten(station, ablauf, wo, fenster, fenster);
             if (gezeigt(QStringLiteral("frmInfo")))
                 frmInfo_sevIOK_Click();
             ASSERT_TRUE(bis([] { return !gezeigt(QStringLiteral("frmInfo")); })) << wo;
         }},
        {"Ctrl+N's box",
         [&](bool ablauf, const std::string& wo) {
             hauptfensterAktiv(haupt);
             if (::testing::Test::HasFatalFailure())
                 return;
             G().AnlageVorhanden = -1;
             imDialog([] { taste("ctrl+n"); }, [&](QPointer<QWidget> d) { mitDenTasten(station, ablauf, wo, d, d); }, wo);
         }},
        {"a message box",
         [&](bool ablauf, const std::string& wo) {
             hauptfensterAktiv(haupt);
             if (::testing::Test::HasFatalFailure())
                 return;
             imDialog([] { QTimer::singleShot(0, qApp, [] { vb::MsgBox(QStringLiteral("F9?"), vb::vbOKOnly); }); },
                      [&](QPointer<QWidget> d) { mitDenTasten(station, ablauf, wo, d, d); }, wo);
         }},
        {"the help window",
         [&](bool ablauf, const std::string& wo) {
             hauptfensterAktiv(haupt);
             if (::testing::Test::HasFatalFailure())
                 return;
             QAction* hilfeMenue = menue(haupt, "HilfeMen_0");
             ASSERT_NE(hilfeMenue, nullptr);
             hilfeMenue->trigger();
             QPointer<QWidget> hilfe;
             ASSERT_TRUE(bis([&] { return (hilfe = gezeigt(QStringLiteral("HilfeFenster"))) != nullptr; })) << wo;
             bisPlatziert(hilfe);
             mitDenTasten(station, ablauf, wo, hilfe, hilfe);
             taste("Escape");
             ASSERT_TRUE(bis([&] { return !hilfe || !hilfe->isVisible(); })) << wo << ": Escape left the help open";
         }},
        {"the main window, blocked by Ctrl+N's box, with the X focus",
         [&](bool ablauf, const std::string& wo) {
             hauptfensterAktiv(haupt);
             if (::testing::Test::HasFatalFailure())
                 return;
             G().AnlageVorhanden = -1;
             imDialog([] { taste("ctrl+n"); },
                      [&](QPointer<QWidget> d) {
                          ASSERT_TRUE(bis([&] { return hatDieTasten(d); })) << wo << ": " << tastenText();
                          ASSERT_TRUE(fenstermanagerFertig()) << wo;
                          // The X focus put on the blocked main window, as a
                          // window manager may leave it there.
                          xdotool({QStringLiteral("windowfocus"), id(haupt)});
                          ASSERT_TRUE(bis([&] { return xFokus() == haupt->winId(); })) << wo << ": " << tastenText();
                          abgleichen();
                          f9Tippen(station, ablauf, wo);
                          if (::testing::Test::HasFatalFailure())
                              return;
                          // The box the main window waits for has the keys.
                          EXPECT_TRUE(bis([&] { return hatDieTasten(d); })) << wo << ", after F9: " << tastenText();
                      },
                      wo);
         }},
    };
    for (const bool ablauf : {true, false}) {
        if (!ablauf) {
            QAction* aufbau = menue(haupt, "DatMen_1");
            ASSERT_NE(aufbau, nullptr);
            aufbau->trigger();
            ASSERT_TRUE(bis([] { return G().Ablauf_Aktiv == 0 && !frmKVL().picTools[4].visible(); }))
                << "not in build mode";
        }
        for (const Zeile& z : zeilen) {
            const std::string wo = std::string(z.wo) + (ablauf ? ", run mode" : ", build mode");
            SCOPED_TRACE(wo);
            z.tun(ablauf, wo);
            if (HasFatalFailure())
                return;
        }
    }
}

// A schedule started by its preset key F11 drives loco 3 up and down in a
// loop. F9 typed during its run: the off on the line, NOTAUS on the panel,
// and the emergency stop's window comes up at once with the keys; its wait
// holds the schedule, so nothing of it goes out while the window stands;
// F4 there sends GO and the schedule drives the loco again.
TEST_F(FensterAktionen, F9DuringAScheduleStartedByF11OpensTheStopsWindowAtOnceAndItsF4LetsTheScheduleGoOn)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    Lauf lauf;
    ASSERT_TRUE(lauf.pty.isOpen()) << lauf.pty.error().toStdString();
    lauf.station = std::make_unique<sim::StationSim>(lauf.pty, sim::StationFamily::XpressNet);
    lauf.station->setXpressNetVersion(3);
    lauf.schluss = std::make_unique<LaufEnde>();
    const QString fahrplan = lauf.ordner.filePath(QStringLiteral("FAHRT.SFP"));
    {
        QFile datei(fahrplan);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write("! A\r\nL, 3, S, 10\r\nZ, 3\r\nL, 3, S, 0\r\nZ, 3\r\nG, A\r\n");
    }
    auto& g = G();
    g.Fpl_Betrieb = 1;
    g.Fpl_F11 = fahrplan;
    Lok_Satz& lok = g.Lok_Tab(3);
    lok.Definiert = -1;
    lok.Fahrstufen = 14;
    lok.MinStufe = 1;
    lok.MaxStufe = 14;
    laufOeffnen(haupt, lauf.ordner.filePath(QStringLiteral("Fahrplan.kvl")), 9, lauf.pty.slavePath());
    if (HasFatalFailure())
        return;
    sim::StationSim& station = *lauf.station;
    ASSERT_TRUE(bis([&] { return rahmenGesehen(station, an); })) << "the station was never started:" << rahmenText(station);
    ASSERT_TRUE(frmKVL().picFpl.visible()) << "no schedule operation";
    hauptfensterAktiv(haupt);
    if (HasFatalFailure())
        return;

    // A speed frame of loco 3 since the frame ab.
    const auto lokFaehrt = [&](size_t ab) {
        const std::vector<QString> alle = station.hexFrames();
        for (size_t i = ab; i < alle.size(); ++i)
            if (alle[i].startsWith(QStringLiteral("E4 ")) && alle[i].mid(6, 5) == QStringLiteral("00 03"))
                return true;
        return false;
    };
    // The start dialog: slot 1 started and continued.
    ModalWache startDialog([](QWidget* d) { return d->objectName() == QStringLiteral("frmFPL_St"); },
                           [](QPointer<QWidget>) {
                               frmFPL_St().sevStart.click();
                               frmFPL_St().sevForts.click();
                           });

    // The user's steps while the schedule runs: the schedule loop handles
    // the events, the steps run among them.
    enum class Schritt { LokFaehrt, Notaus, NachGo, Fertig } schritt = Schritt::LokFaehrt;
    bool fensterImLauf = false;
    std::vector<QString> imFenster;
    size_t goAb = 0;
    QDeadlineTimer frist;
    QTimer nutzer;
    nutzer.setInterval(20);
    QObject::connect(&nutzer, &QTimer::timeout, [&] {
        QPointer<QWidget> n = QApplication::activeModalWidget();
        const bool stopFenster = n && n->objectName() == QStringLiteral("frmNotaus") && n->isVisible();
        switch (schritt) {
        case Schritt::LokFaehrt:
            if (!lokFaehrt(0))
                return;
            schritt = Schritt::Notaus;
            station.clear();
            frist = QDeadlineTimer(Frist);
            taste("F9");
            return;
        case Schritt::Notaus: {
            if (!stopFenster) {
                // Without the window the schedule would run on.
                if (frist.hasExpired()) {
                    schritt = Schritt::Fertig;
                    g.Fpl_Aktiv = 0;
                }
                return;
            }
            schritt = Schritt::NachGo;
            fensterImLauf = g.Fpl_Aktiv == -1;
            EXPECT_EQ(frmKVL().lblHinweis.caption(), QStringLiteral("NOTAUS"));
            EXPECT_TRUE(bis([&] { return rahmenGesehen(station, aus); })) << "no off on the line:" << rahmenText(station);
            EXPECT_TRUE(bis([&] { return n && hatDieTasten(n); }))
                << "the emergency stop's window has not the keys: " << tastenText();
            EXPECT_TRUE(fenstermanagerFertig());
            abgleichen();
            // Two of the window's own polls: the schedule's delays have run
            // out meanwhile.
            int takte = 0;
            bool vorher = frmNotaus().extra(QStringLiteral("Flash")).toBool();
            EXPECT_TRUE(bis([&] {
                const bool jetzt = frmNotaus().extra(QStringLiteral("Flash")).toBool();
                takte += jetzt != vorher;
                vorher = jetzt;
                return takte >= 2;
            })) << "the window does not poll";
            imFenster = station.hexFrames();
            goAb = imFenster.size();
            taste("F4");
            EXPECT_TRUE(bis([] { return !frmNotaus().visible(); })) << "F4 did not end the emergency stop";
            return;
        }
        case Schritt::NachGo:
            if (!lokFaehrt(goAb))
                return;
            schritt = Schritt::Fertig;
            g.Fpl_Aktiv = 0;
            return;
        case Schritt::Fertig:
            // A window that came only now ends too.
            if (stopFenster && frmNotaus().visible())
                frmNotaus().sevNotGo.click();
            return;
        }
    });
    nutzer.start();
    taste("F11");
    ASSERT_TRUE(bis([&] {
        return schritt == Schritt::Fertig && FL().Fpl_AktZeile[1] == 0 && !QApplication::activeModalWidget();
    })) << "the schedule did not end;" << rahmenText(station);
    nutzer.stop();
    EXPECT_TRUE(startDialog.gesehen()) << "no start dialog";
    EXPECT_TRUE(fensterImLauf) << "the emergency stop's window did not open while the schedule ran:" << rahmenText(station);
    ASSERT_FALSE(imFenster.empty()) << "no off:" << rahmenText(station);
    EXPECT_TRUE(rahmenGesehen(station, aus));
    ASSERT_NE(std::find(imFenster.begin(), imFenster.end(), aus), imFenster.end()) << "no off:" << rahmenText(station);
    // From the off on: the schedule may have sent a frame while the F9 was
    // on its way.
    const auto ab = std::find(imFenster.begin(), imFenster.end(), aus);
    const auto vomFahrplan = std::count_if(ab, imFenster.end(), [](const QString& r) {
        return r.startsWith(QStringLiteral("E4 ")) || r.startsWith(QStringLiteral("52 "));
    });
    EXPECT_EQ(vomFahrplan, 0) << "frames of the schedule before GO:" << rahmenText(station);
    EXPECT_TRUE(rahmenGesehen(station, an)) << "no GO:" << rahmenText(station);
}

} // namespace kvl::forms_test
