// A simulated command station on a pseudo-terminal, for trying KVL2001 by
// hand. It points a symbolic link at its pty (for KVL_COM<n>), prints every
// frame it receives with its time, and runs until it is ended (SIGTERM or
// SIGINT), or until the file given with --stop exists. SIGUSR1 makes it
// report the track power off (the central's emergency stop), SIGUSR2 on
// again (GO), as the station's own keys do.
//
// usage: kvl_station_tool xpressnet|dimax <link> [--busy n|-1] [--error n]
//        [--silent] [--stop <file>]
//   --busy n   answers the next n accessory frames 61 81 (-1: all)
//   --error n  answers the next n accessory frames 01 02
//   --silent   answers nothing

#include "tests/sim/pty_pair.h"
#include "tests/sim/station_sim.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

std::atomic<bool> ende {false};
std::atomic<int> aus {0};
std::atomic<int> an {0};

void beenden(int) { ende = true; }
void stromAus(int) { ++aus; }
void stromAn(int) { ++an; }

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: kvl_station_tool xpressnet|dimax <link> [--busy n] [--error n] [--silent] [--stop file]\n");
        return 2;
    }
    const bool dimax = args[1] == QLatin1String("dimax");
    const QString verweis = args[2];
    sim::PtyPair pty;
    if (!pty.isOpen()) {
        std::fprintf(stderr, "no pty: %s\n", qPrintable(pty.error()));
        return 1;
    }
    QFile::remove(verweis);
    if (!QFile::link(pty.slavePath(), verweis)) {
        std::fprintf(stderr, "cannot link %s\n", qPrintable(verweis));
        return 1;
    }
    sim::StationSim station(pty, dimax ? sim::StationFamily::Dimax : sim::StationFamily::XpressNet);
    QString stopDatei;
    for (int i = 3; i < args.size(); ++i) {
        const QString& a = args[i];
        const int n = i + 1 < args.size() ? args[i + 1].toInt() : 0;
        if (a == QLatin1String("--busy")) {
            station.setAccessoryAnswer({0x61, 0x81}, n);
            ++i;
        } else if (a == QLatin1String("--error")) {
            station.setAccessoryAnswer({0x01, 0x02}, n);
            ++i;
        } else if (a == QLatin1String("--silent")) {
            if (dimax)
                station.setDimaxAnswers(false);
            else
                station.setXpressNetVersion(0);
        } else if (a == QLatin1String("--stop") && i + 1 < args.size()) {
            stopDatei = args[++i];
        }
    }
    std::signal(SIGTERM, beenden);
    std::signal(SIGINT, beenden);
    std::signal(SIGUSR1, stromAus);
    std::signal(SIGUSR2, stromAn);
    std::printf("station on %s (%s)\n", qPrintable(pty.slavePath()), qPrintable(verweis));
    std::fflush(stdout);
    size_t gezeigt = 0;
    int64_t anfang = -1;
    while (!ende && (stopDatei.isEmpty() || !QFile::exists(stopDatei))) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (; aus > 0; --aus)
            dimax ? station.sendDimax({0x11}) : station.sendXpressNet({0x61, 0x00});
        for (; an > 0; --an)
            dimax ? station.sendDimax({0x10}) : station.sendXpressNet({0x61, 0x01});
        const std::vector<sim::Frame> frames = station.frames();
        for (; gezeigt < frames.size(); ++gezeigt) {
            const sim::Frame& f = frames[gezeigt];
            if (anfang < 0)
                anfang = f.firstUs;
            std::printf("%9.3f  %s\n", double(f.firstUs - anfang) / 1e6, qPrintable(sim::StationSim::hex(f.bytes)));
        }
        std::fflush(stdout);
    }
    QFile::remove(verweis);
    return 0;
}
