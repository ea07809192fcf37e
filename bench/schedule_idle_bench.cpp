// CPU use of the schedule interpreter while its slots only wait: run mode
// with a 6050 station (the simulator on a pseudo-terminal), the cycle and
// the model-clock timers on, three slots waiting for a contact (K), a model
// time (T) and, over and over, a delay of 0.5 s (Z). Prints the CPU time of
// the program's thread as a percentage of one core (should stay under 1 %)
// and how late the delays ended (should stay under 10 ms).
// Usage: schedule_idle_bench [seconds, default 30].

#include "bench/support/bench_start.h"
#include "bench/support/idle_6050.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/engine/connect_engine.h"
#include "kvl2001/files/files_hooks.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/link/connect_link.h"
#include "kvl2001/schedule/connect_schedule.h"
#include "kvl2001/schedule/interpreter.h"
#include "kvl2001/services/connect_services.h"
#include "kvl2001/services/service_data.h"
#include "platform/picture_box.h"
#include "platform/ui/control_binder.h"
#include "tests/sim/pty_pair.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

QString datei(const QTemporaryDir& ordner, const char* name, const char* text)
{
    const QString pfad = ordner.filePath(QString::fromLatin1(name));
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return pfad;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir ordner;
    qputenv("XDG_DATA_HOME", ordner.path().toUtf8());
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
    Schedule_Verbinden();
    bench::programmStarten();
    vb::PictureBox bild(QStringLiteral("picGlBild"), 800, 600);
    setDiagramPicture(&bild);

    const std::unique_ptr<sim::StationSim> station = bench::sechzigerImLeerlauf(pty);
    Glob& g = G();
    g.Fpl_Betrieb = 1;
    // The contacts wait free.
    for (int k = 1; k <= 16; ++k)
        g.Kont_Tab(k).I_St = 2;
    FrmKVL& f = frmKVL();

    QTimer zyklus, modellUhr;
    vb::ControlBinder binder;
    binder.bind(f.trmTimer1, &zyklus);
    binder.bind(f.trmModellZeit, &modellUhr);
    f.trmTimer1.setInterval(g.RMAbfr);
    f.trmTimer1.setEnabled(true);
    f.trmModellZeit.setInterval(1000);
    f.trmModellZeit.setEnabled(true);

    const QString plaene[] = {
        datei(ordner, "K.SFP", "K, 5, B\r\nE\r\n"),
        datei(ordner, "T.SFP", "T, 23, 59\r\nE\r\n"),
        datei(ordner, "Z.SFP", "!A\r\nZ, 5\r\nG, A\r\n"),
    };
    for (int16_t s = 1; s <= 3; ++s) {
        D().LadeDatei = plaene[s - 1];
        int16_t antwort = 0;
        filesHooks().Fahrplan_Datei_Einlesen(s, antwort);
        g.Fpl_StartStop(s) = 1;
    }

    QElapsedTimer wand;
    QElapsedTimer stetig;
    stetig.start();
    QTimer::singleShot(sekunden * 1000, [] { G().Fpl_Aktiv = 0; });
    std::vector<double> verspaetung;
    long durchlaeufe = 0;
    wand.start();
    const double cpu0 = bench::threadCpuSeconds();
    if (Fpl_Ablauf_Start()) {
        double beginn = -1;
        while (g.Fpl_Aktiv == -1) {
            const bool lief = g.Fpl_VerzZeit(3) != 0.0f;
            // The delay starts within this pass: not before this moment, so
            // the lateness measured is never less than the true one.
            const double vor = stetig.nsecsElapsed() / 1e9;
            Fpl_Durchlauf();
            ++durchlaeufe;
            const bool laeuft = g.Fpl_VerzZeit(3) != 0.0f;
            const double jetzt = stetig.nsecsElapsed() / 1e9;
            if (!lief && laeuft)
                beginn = vor;
            else if (lief && !laeuft && beginn >= 0)
                verspaetung.push_back(jetzt - beginn - 0.5);
        }
        Fpl_Ablauf_Ende(false);
    }
    const double cpu = bench::threadCpuSeconds() - cpu0;
    const double dauer = wand.nsecsElapsed() / 1e9;
    f.trmTimer1.setEnabled(false);
    f.trmModellZeit.setEnabled(false);
    f.trfCom.setPortOpen(false);
    setDiagramPicture(nullptr);

    std::sort(verspaetung.begin(), verspaetung.end());
    const double groesste = verspaetung.empty() ? 0 : verspaetung.back();
    const double mitte = verspaetung.empty() ? 0 : verspaetung[verspaetung.size() / 2];
    std::printf("three waiting slots for %.1f s: %zu polls, CPU %.3f s = %.2f %% of one core\n", dauer,
                station->frames().size(), cpu, 100.0 * cpu / dauer);
    std::printf("%ld interpreter passes = %.1f per second\n", durchlaeufe, durchlaeufe / dauer);
    std::printf("%zu delays of 0.5 s ended late by: median %.1f ms, at most %.1f ms\n", verspaetung.size(),
                mitte * 1000.0, groesste * 1000.0);
    return 100.0 * cpu / dauer < 1.0 && groesste < 0.010 ? 0 : 2;
}
