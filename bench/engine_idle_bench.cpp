// CPU use of an idle run: run mode with a 6050 station (the simulator on a
// pseudo-terminal, one feedback module) and nothing to do for 30 s, then one
// Warten_Ereignisse(2) with nothing happening. Prints the CPU time of the
// program's thread as a percentage of one core for each; both should stay
// under 1 %. The simulator's own thread stands for the station and is not
// counted.
// Usage: engine_idle_bench [seconds of the idle run, default 30].

#include "bench/support/bench_start.h"
#include "bench/support/idle_6050.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/engine/connect_engine.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/link/connect_link.h"
#include "kvl2001/services/connect_services.h"
#include "kvl2001/services/waits.h"
#include "platform/picture_box.h"
#include "platform/ui/control_binder.h"
#include "tests/sim/pty_pair.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct Messung {
    double cpu = 0, wand = 0;
    double prozent() const { return wand > 0 ? 100.0 * cpu / wand : 0; }
};

template <class F>
Messung messen(F&& f)
{
    QElapsedTimer uhr;
    uhr.start();
    const double cpu0 = bench::threadCpuSeconds();
    f();
    return {bench::threadCpuSeconds() - cpu0, uhr.nsecsElapsed() / 1e9};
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
    bench::programmStarten();
    vb::PictureBox bild(QStringLiteral("picGlBild"), 800, 600);
    setDiagramPicture(&bild);

    const std::unique_ptr<sim::StationSim> station = bench::sechzigerImLeerlauf(pty);
    Glob& g = G();
    FrmKVL& f = frmKVL();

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
    const size_t abfragen = station->frames().size();
    const Messung warten = messen([] { Warten_Ereignisse(2.0f); });

    f.trfCom.setPortOpen(false);
    setDiagramPicture(nullptr);
    std::printf("idle run %d s: %zu polls, CPU %.3f s = %.2f %% of one core\n", sekunden, abfragen, lauf.cpu,
                lauf.prozent());
    std::printf("Warten_Ereignisse(2): CPU %.3f s = %.2f %% of one core\n", warten.cpu, warten.prozent());
    return lauf.prozent() < 1.0 && warten.prozent() < 1.0 ? 0 : 2;
}
