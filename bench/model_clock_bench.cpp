// The model clock's ticks against the wall clock: the main window's clock
// timer bound as the program binds it, at time-lapse factor 20 (one model
// minute every 3000 ms), with the real tick handler. Beside it a coarse
// timer of the same interval, restarted the same way, shows what the bound
// timer avoids. Prints, per clock, how far each tick came before (-) or
// after (+) its due moment since the start, and the model time reached.
// Usage: model_clock_bench [ticks, default 10].

#include "bench/support/bench_start.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/engine/connect_engine.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/link/connect_link.h"
#include "kvl2001/services/connect_services.h"
#include "platform/control_state.h"
#include "platform/ui/control_binder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Ticks {
    std::vector<double> ms; // since the start, one per tick
    void print(const char* name, int interval) const
    {
        double frueh = 0, spaet = 0;
        for (std::size_t k = 0; k < ms.size(); ++k) {
            const double abweichung = ms[k] - static_cast<double>(interval) * static_cast<double>(k + 1);
            frueh = std::min(frueh, abweichung);
            spaet = std::max(spaet, abweichung);
        }
        std::printf("%-26s %zu ticks: earliest %+7.1f ms, latest %+7.1f ms against k x %d ms\n", name,
                    ms.size(), frueh, spaet, interval);
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir ordner;
    qputenv("XDG_DATA_HOME", ordner.path().toUtf8());
    QApplication app(argc, argv);
    const int anzahl = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

    using namespace kvl;
    connectServices();
    connectLink();
    Engine_Verbinden();
    bench::programmStarten();

    Glob& g = G();
    g.Zeitraffer = 20;
    FD().Modellzeit = 5.0f * 3600.0f;
    const float start = FD().Modellzeit;
    FrmKVL& f = frmKVL();
    const int intervall = 60000 / g.Zeitraffer;

    // The reference: bound the same way, then made coarse again; its tick
    // stops and restarts it as the clock's tick does. (Declared before the
    // binder, which lets go of it first.)
    vb::Control vergleich(QStringLiteral("Vergleich"));
    QTimer modellUhr, grob;
    vb::ControlBinder binder;
    binder.bind(f.trmModellZeit, &modellUhr);
    binder.bind(vergleich, &grob);
    grob.setTimerType(Qt::CoarseTimer);
    vergleich.onClick([&vergleich] {
        vergleich.setEnabled(false);
        vergleich.setEnabled(true);
    });

    QElapsedTimer uhr;
    Ticks genau, ungenau;
    f.trmModellZeit.onClick([&] { genau.ms.push_back(uhr.nsecsElapsed() / 1e6); });
    vergleich.onClick([&] { ungenau.ms.push_back(uhr.nsecsElapsed() / 1e6); });

    f.trmModellZeit.setInterval(intervall);
    vergleich.setInterval(intervall);
    uhr.start();
    f.trmModellZeit.setEnabled(true);
    vergleich.setEnabled(true);
    while (static_cast<int>(genau.ms.size()) < anzahl || static_cast<int>(ungenau.ms.size()) < anzahl)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    f.trmModellZeit.setEnabled(false);
    vergleich.setEnabled(false);
    genau.ms.resize(static_cast<std::size_t>(anzahl));
    ungenau.ms.resize(static_cast<std::size_t>(anzahl));

    std::printf("factor %d: one model minute every %d ms\n", static_cast<int>(g.Zeitraffer), intervall);
    genau.print("model clock (bound timer)", intervall);
    ungenau.print("coarse timer, same use", intervall);
    std::printf("model time advanced by %.0f s in %d ticks (expected %d s)\n", FD().Modellzeit - start, anzahl,
                anzahl * 60);
    return 0;
}
