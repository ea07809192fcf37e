#pragma once
// A run on a station simulated on a pseudo-terminal, with the real main
// window view, for the emergency off during a key's command or GO: the keys
// through the controls' KeyDown, the emergency-stop window's keys through its
// own, and helpers that let the emergency off come at a chosen moment.

#include "serial_run_fixture.h"

#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/mainwindow/emergency_key.h"
#include "kvl2001/panel/emergency_window.h"
#include "platform/input_waits.h"
#include "tests/sim/wait.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvl::test::notaus {

constexpr int16_t kSpace = 32;
constexpr int16_t kPageUp = 33;
constexpr int16_t kUp = 38;
constexpr int16_t kF4 = 115;
constexpr int16_t kF5 = 116;
constexpr int16_t kF8 = 119;
constexpr int16_t kF9 = 120;

struct Station {
    const char* name;
    int16_t digSys;
    int16_t ibSyntax;
    const char* baud;
    sim::StationFamily family;
    const char* go;   // the power-on frame of GO
    const char* aus;  // the emergency off's frame
    // GO waits with events between its frames (the XpressNet start): the
    // emergency off can come after its first frame went out.
    bool goWartet;
    // One command at a time: the power-off waits for an answer the station
    // still owes (its polls run beside).
    bool einzeln = false;
};

inline const Station xpressNet{"XpressNet", 9, 0, "9600", sim::StationFamily::XpressNet, "21 81 A0", "21 80 A1", true};
inline const Station p50x{"P50X", 6, -1, "19200", sim::StationFamily::P50X, "58 A7", "58 A6", false, true};
inline const Station dimax{"DIMAX", 11, 0, "9600", sim::StationFamily::Dimax, "10 10", "11 11", false};

inline std::ptrdiff_t erster(const std::vector<QString>& frames, const QString& frame, size_t ab = 0)
{
    if (ab > frames.size())
        return -1;
    const auto it = std::find(frames.begin() + std::ptrdiff_t(ab), frames.end(), frame);
    return it == frames.end() ? -1 : it - frames.begin();
}

inline std::string text(const std::vector<QString>& frames)
{
    QString s;
    for (const QString& f : frames)
        s += QStringLiteral("[") + f + QStringLiteral("] ");
    return s.toStdString();
}

class NotausLauf : public SerialRunTest {
protected:
    // The layout of the station written and its simulator started; called
    // by the fixture's SetUp after SerialRunTest's.
    void stationAufbauen(const Station& s)
    {
        stationArt = &s;
        // The commands let events run at their end as in the program.
        mainWindowHooks().DoEvents = [] { vb::letEventsRun(); };
        auto& g = G();
        g.DigSysNr = s.digSys;
        g.IB_Syntax = s.ibSyntax;
        g.ComPortNr = 7;
        g.BaudZahl = QString::fromLatin1(s.baud);
        einKontakt(3);
        anlageSchreiben(QStringLiteral("Anlage.kvl"));
        g.Kont_Tab(1) = Kont_Satz{};
        g.DigSysNr = 1;
        g.IB_Syntax = 0;
        g.ComPortNr = 0;
        if (s.family == sim::StationFamily::Dimax)
            L().Dimax_Erstantwort = 0;
        station = std::make_unique<sim::StationSim>(pty, s.family);
        if (s.family == sim::StationFamily::XpressNet)
            station->setXpressNetVersion(3);
        // A pseudo-terminal has no CTS line; the station is always ready.
        frmKVL().trfCom.setCtsSource([] { return true; });
    }
    void TearDown() override
    {
        ausloeser.reset();
        fensterTakt.reset();
        SerialRunTest::TearDown();
    }

    // The layout opened in run mode, the station started, loco 3 on the
    // throttle.
    void laufen()
    {
        oeffnen();
        auto& g = G();
        ASSERT_EQ(g.Ablauf_Aktiv, -1);
        ASSERT_TRUE(frmKVL().picTools[4].visible());
        Lok_Satz& l = g.Lok_Tab(3);
        l.Definiert = -1;
        l.Fahrstufen = 14;
        l.MinStufe = 1;
        l.MaxStufe = 14;
        l.Fahrstufe = 5;
        frmKVL().lblLokNr.setCaption(QStringLiteral("3"));
        sim::runEventsFor(800);
    }

    // A key as the panel's controls pass it on.
    static void taste(int16_t code)
    {
        int16_t k = code;
        int16_t s = 0;
        frmKVL().Picture1.keyDown(k, s);
    }
    // A key in the emergency-stop window: F9 there is the emergency off of
    // every window of the program.
    static void fensterTaste(int16_t code)
    {
        if (code == kF9) {
            Notaus_Taste_Nehmen(Qt::Key_F9, Qt::NoModifier);
            return;
        }
        int16_t k = code;
        int16_t s = 0;
        frmNotaus_Form_KeyDown(k, s);
    }

    std::vector<QString> frames() const { return station->hexFrames(); }
    QString go() const { return QString::fromLatin1(stationArt->go); }
    QString aus() const { return QString::fromLatin1(stationArt->aus); }

    // Runs tat in the first event the program lets run from now on.
    static void gleich(std::function<void()> tat) { QTimer::singleShot(0, qApp, std::move(tat)); }
    // Runs tat in the program's events once the station has received a
    // frame since ab (polled between them).
    void nachDemErstenFrame(size_t ab, std::function<void()> tat)
    {
        ausloeser = std::make_unique<QTimer>();
        ausloeser->setInterval(2);
        QObject::connect(ausloeser.get(), &QTimer::timeout, [this, ab, tat = std::move(tat)] {
            if (station->frames().size() <= ab)
                return;
            ausloeser->stop();
            tat();
        });
        ausloeser->start();
    }
    // Runs tat in the program's events once the station has received a
    // frame since ab that passt accepts (polled between them).
    void wennFrame(size_t ab, std::function<bool(const QString&)> passt, std::function<void()> tat)
    {
        ausloeser = std::make_unique<QTimer>();
        ausloeser->setInterval(2);
        QObject::connect(ausloeser.get(), &QTimer::timeout,
                         [this, ab, passt = std::move(passt), tat = std::move(tat)] {
                             const std::vector<QString> alle = frames();
                             if (std::none_of(alle.begin() + std::ptrdiff_t(std::min(ab, alle.size())), alle.end(),
                                              passt))
                                 return;
                             ausloeser->stop();
                             tat();
                         });
        ausloeser->start();
    }
    // The program's events run until the station has received frame since
    // ab; true when it came.
    bool kommt(const QString& frame, size_t ab, int ms = 3000)
    {
        return sim::waitUntil([&] { return erster(frames(), frame, ab) >= 0; }, ms);
    }
    // The emergency-stop window's timer ticks every 500 ms while it is
    // enabled, as its view's timer does in the program.
    void fensterTaktStarten()
    {
        fensterTakt = std::make_unique<QTimer>();
        fensterTakt->setInterval(500);
        QObject::connect(fensterTakt.get(), &QTimer::timeout, [] {
            if (frmNotaus().visible() && frmNotaus().Zeit1.enabled())
                frmNotaus_Zeit1_Timer();
        });
        fensterTakt->start();
    }

    const Station* stationArt = nullptr;
    std::unique_ptr<QTimer> ausloeser;
    std::unique_ptr<QTimer> fensterTakt;
};

} // namespace kvl::test::notaus
