// CPU use of an idle run: run mode with a 6050 station (the simulator on a
// pseudo-terminal, one feedback module) and nothing to do for 30 s, then one
// Warten_Ereignisse(2) with nothing happening. Prints the CPU time of the
// program's thread as a percentage of one core for each; both should stay
// under 1 %. The simulator's own thread stands for the station and is not
// counted.
// Usage: engine_idle_bench [seconds of the idle run, default 30].

#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/engine/connect_engine.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/link/connect_link.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/services/connect_services.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/picture_box.h"
#include "platform/serial_ports.h"
#include "platform/ui/control_binder.h"
#include "tests/sim/pty_pair.h"
#include "tests/sim/station_sim.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

struct Messung {
    double cpu = 0, wand = 0;
    double prozent() const { return wand > 0 ? 100.0 * cpu / wand : 0; }
};

template <class F>
Messung messen(F&& f)
{
    QElapsedTimer uhr;
    uhr.start();
    const double cpu0 = threadCpuSeconds();
    f();
    return {threadCpuSeconds() - cpu0, uhr.nsecsElapsed() / 1e9};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int sekunden = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;

    sim::PtyPair pty;
    if (!pty.isOpen()) {
        std::fprintf(stderr, "no pseudo-terminal: %s\n", qPrintable(pty.error()));
        return 1;
    }
    using namespace kvl;
    connectServices();
    connectLink();
    Engine_Verbinden();
    StartEnvironment env;
    env.programFolder = QStringLiteral("C:\\KVL2001");
    setStartEnvironment(env);
    int16_t modus = 0;
    Initialize(modus);
    Texte_Deutsch();
    vb::PictureBox bild(QStringLiteral("picGlBild"), 800, 600);
    setDiagramPicture(&bild);

    Glob& g = G();
    g.DigSysNr = 1;
    g.MaxRM_real = 1;
    g.ComPortNr = 7;
    g.ComName = QStringLiteral("COM7");
    g.Ablauf_Aktiv = -1;
    for (int k = 1; k <= 16; ++k) {
        Kont_Satz& c = g.Kont_Tab(k);
        c.Art = 3;
        c.X = 16 + 40 * k;
        c.Y = 40;
        c.Richtung = 3;
        c.Laenge = 2;
        c.Stat = 2;
        c.KontArt = 3;
        c.Loco = -1;
    }
    vb::mapSerialPort(7, pty.slavePath());
    sim::StationSim station(pty, sim::StationFamily::M6050);
    station.setModuleImage(QByteArray(2, '\0'));
    FrmKVL& f = frmKVL();
    f.trfCom.setCommPort(7);
    f.trfCom.setSettings(QStringLiteral("2400,n,8,2"));
    f.trfCom.setPortOpen(true);
    L().Mae_Bereit = -1;
    L().RM_Erhalten = -1;
    f.trmRMZeit.setInterval(g.RMAbfr);

    QTimer zyklus;
    vb::ControlBinder binder;
    binder.bind(f.trmTimer1, &zyklus);
    f.trmTimer1.setInterval(g.RMAbfr);
    f.trmTimer1.setEnabled(true);

    const Messung lauf = messen([&] {
        QEventLoop schleife;
        QTimer::singleShot(sekunden * 1000, &schleife, &QEventLoop::quit);
        schleife.exec();
    });
    f.trmTimer1.setEnabled(false);
    const size_t abfragen = station.frames().size();
    const Messung warten = messen([] { Warten_Ereignisse(2.0f); });

    f.trfCom.setPortOpen(false);
    setDiagramPicture(nullptr);
    std::printf("idle run %d s: %zu polls, CPU %.3f s = %.2f %% of one core\n", sekunden, abfragen, lauf.cpu,
                lauf.prozent());
    std::printf("Warten_Ereignisse(2): CPU %.3f s = %.2f %% of one core\n", warten.cpu, warten.prozent());
    return lauf.prozent() < 1.0 && warten.prozent() < 1.0 ? 0 : 2;
}
