// Feeds 10^7 random and mutated answers to random outstanding P50X commands
// (the link test's fuzzer, long run) and prints how many were dispatched and
// how many per second. Run it from a sanitizer build to check for faults.

#include "tests/link/p50x_fuzz.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    const long anzahl = argc > 1 ? std::atol(argv[1]) : 10000000L;
    kvl::fuzz::P50XAntwortFuzz f(20041225u);
    QElapsedTimer t;
    t.start();
    for (long i = 0; i < anzahl; ++i) {
        if (!f.runde()) {
            std::printf("fault after %ld answers: %s\n", f.antworten(), qPrintable(f.fehler()));
            return 1;
        }
    }
    const double s = static_cast<double>(t.nsecsElapsed()) / 1e9;
    std::printf("%ld answers in %.2f s, %.0f answers/s\n", f.antworten(), s, static_cast<double>(f.antworten()) / s);
    return 0;
}
