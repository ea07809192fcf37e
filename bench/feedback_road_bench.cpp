// Latency of the feedback road: a station report occupies contact 12, whose
// OCCUPIED block switches accessory 9; measured from the last byte of the
// report handed to the line (the simulator's write) to the first byte of the
// accessory frame the simulator reads, less the wait the cycle puts on that
// road on purpose (from filing the OCCUPIED event to the start of the pass
// that takes it, and every wait of the program's clock on the way: the
// link's spacing to the previous command, the DIMAX reader's pause after the
// check byte). Over a pseudo-terminal, for the XpressNet, the 6050 and the
// DIMAX family; prints median and maximum in ms per family.
// Usage: feedback_road_bench [reports per family, default 100].

#include "bench/support/bench_start.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/jobs.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/engine/connect_engine.h"
#include "kvl2001/engine/engine_data.h"
#include "kvl2001/engine/engine_hooks.h"
#include "kvl2001/engine/run_cycle.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/link/connect_link.h"
#include "kvl2001/link/dimax_receiver.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/interface_start.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/xpressnet_receiver.h"
#include "kvl2001/services/connect_services.h"
#include "platform/picture_box.h"
#include "platform/serial_ports.h"
#include "platform/ui/control_binder.h"
#include "platform/vb_clock.h"
#include "tests/sim/pty_pair.h"
#include "tests/sim/station_sim.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace kvl;

int64_t jetztUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void laufen(int ms)
{
    QEventLoop schleife;
    QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
    schleife.exec();
}

template <class F>
bool warten(F&& bedingung, int ms)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > ms)
            return false;
        laufen(1);
    }
    return true;
}

// The system clock, noting each of the program's waits (link spacing,
// switching pauses): those are waits on purpose and not counted.
class MessendeUhr final : public vb::Clock {
public:
    QDateTime now() const override { return system_.now(); }
    uint32_t tickCount() const override { return system_.tickCount(); }
    void sleep(double seconds) override
    {
        const int64_t von = jetztUs();
        system_.sleep(seconds);
        warten_.push_back({von, jetztUs()});
    }
    // Microseconds waited between von and bis.
    int64_t gewartet(int64_t von, int64_t bis) const
    {
        int64_t summe = 0;
        for (const auto& [a, b] : warten_)
            summe += std::max<int64_t>(0, std::min(b, bis) - std::max(a, von));
        return summe;
    }
    void vergessen() { warten_.clear(); }

private:
    vb::SystemClock system_;
    std::vector<std::pair<int64_t, int64_t>> warten_;
};

MessendeUhr& uhr()
{
    static MessendeUhr u;
    return u;
}

bool ereignisFuer12()
{
    const auto& tab = G().Zeitauftrag_Tab;
    for (int i = 1; i <= tab.ubound() && !jobRowEmpty(tab(i).Zeit); ++i)
        if (jobRowPending(tab(i).Zeit) && tab(i).KontNr == 12 && tab(i).NeuStat == 3)
            return true;
    return false;
}

// The stamps of one report.
struct Stempel {
    int64_t gemeldet = 0;  // the simulator wrote the report's last byte
    int64_t abgelegt = 0;  // the OCCUPIED event was filed
    int64_t passStart = 0; // start of the pass that took it
    int64_t aktivitaeten = 0; // the contact's activities were called
};

void vorbereiten(vb::PictureBox& bild)
{
    connectServices();
    connectLink();
    connectXpressNet();
    connectDimax();
    bench::programmStarten();
    Engine_Verbinden();
    setDiagramPicture(&bild);
    Glob& g = G();
    g.ComPortNr = 7;
    g.ComName = QStringLiteral("COM7");
    g.Ablauf_Aktiv = -1;
    frmKVL().picAutomatik.setTag(QStringLiteral("True"));
    Kont_Satz& k = g.Kont_Tab(12);
    k.Art = 3;
    k.X = 100;
    k.Y = 40;
    k.Richtung = 3;
    k.Laenge = 2;
    k.Stat = 2;
    k.I_St = 2;
    k.KontArt = 1;
    k.Sperrzeit = 0; // no block time holds a report back
    k.Loco = -1;
    k.WarteLok = -1;
    k.Belegt.MagArtikel = 9;
    k.Belegt.MagStellung = 2;
    k.Belegt.FStNr1 = -1;
    k.Belegt.FStNr2 = -1;
    k.Belegt.LokNr = -1;
    Mag_Satz& m = g.Mag_Tab(9);
    m.Art = 6;
    m.Stellung = 3;
    m.Schaltdauer = 50;
}

enum class Art { XpressNet, M6050, Dimax };

// Runs the reports of one family; returns the latencies in ms.
std::vector<double> familie(Art art, int anzahl)
{
    const bool xpressNet = art == Art::XpressNet;
    const bool dimax = art == Art::Dimax;
    sim::PtyPair pty;
    if (!pty.isOpen()) {
        std::fprintf(stderr, "no pseudo-terminal: %s\n", qPrintable(pty.error()));
        std::exit(1);
    }
    vb::PictureBox bild(QStringLiteral("picGlBild"), 400, 300);
    vorbereiten(bild);
    Glob& g = G();
    FrmKVL& f = frmKVL();
    vb::mapSerialPort(7, pty.slavePath());
    g.DigSysNr = xpressNet ? 8 : dimax ? 11 : 1;
    sim::StationSim station(pty, xpressNet ? sim::StationFamily::XpressNet
                                 : dimax   ? sim::StationFamily::Dimax
                                           : sim::StationFamily::M6050);
    f.trfCom.setCommPort(7);
    if (xpressNet || dimax) {
        g.BaudZahl = QStringLiteral("9600");
        f.trfCom.setSettings(QStringLiteral("9600,n,8,1"));
        f.trfCom.setPortOpen(true);
        Interf_Einstellen();
        int16_t ergebnis = 0;
        Interf_Start(ergebnis);
        if (ergebnis != -1) {
            std::fprintf(stderr, "%s station did not start\n", dimax ? "DIMAX" : "XpressNet");
            std::exit(1);
        }
        g.Betriebs_Flags[0] = ergebnis;
        g.BufTr = g.BufTrn = g.BufTra = g.BufRM = g.BufRMa = QByteArray(2 * g.MaxRM + 1, '\0');
    } else {
        g.MaxRM_real = 1;
        station.setModuleImage(QByteArray(2, '\0'));
        f.trfCom.setSettings(QStringLiteral("2400,n,8,2"));
        f.trfCom.setPortOpen(true);
        L().Mae_Bereit = -1;
        L().RM_Erhalten = -1;
        g.Betriebs_Flags[0] = -1;
    }
    laufen(100);

    Stempel s;
    bool wartet = false;
    const auto original = linkHooks().RM_Uebernehmen;
    linkHooks().RM_Uebernehmen = [&station, &s, &wartet, original] {
        const int64_t geschrieben = station.lastWrittenUs();
        const bool vorher = ereignisFuer12();
        if (original)
            original();
        if (wartet && !vorher && ereignisFuer12() && s.abgelegt == 0) {
            s.gemeldet = geschrieben;
            s.abgelegt = jetztUs();
        }
    };
    // A DIMAX report triggers its contact directly.
    const auto ausloesen = linkHooks().Kont_Ausloesen;
    linkHooks().Kont_Ausloesen = [&station, &s, &wartet, ausloesen](int16_t k) {
        const int64_t geschrieben = station.lastWrittenUs();
        const bool vorher = ereignisFuer12();
        if (ausloesen)
            ausloesen(k);
        if (wartet && !vorher && ereignisFuer12() && s.abgelegt == 0) {
            s.gemeldet = geschrieben;
            s.abgelegt = jetztUs();
        }
    };
    // The pass that takes the event is the one running when the contact's
    // activities are called; an event filed while that pass already ran
    // waited nothing.
    int64_t aktuellerPass = 0;
    int ticks = 0, uebersprungen = 0;
    const int eigenerTakt = f.trmTimer1.onClick([&aktuellerPass, &ticks, &uebersprungen] {
        // A tick while a pass runs is skipped by the pass guard.
        ++ticks;
        if (!E().Takt_Laeuft)
            aktuellerPass = jetztUs();
        else
            ++uebersprungen;
        frmKVL_trmTimer1_Timer();
    });
    // The engine's own handler came first and would run each pass before
    // this one could stamp its start; this handler runs the pass instead.
    for (int id = 0; id < eigenerTakt; ++id)
        f.trmTimer1.unlisten(id);
    const auto aktivitaeten = engineHooks().Kont_Aktivitaeten;
    engineHooks().Kont_Aktivitaeten = [&s, &aktuellerPass, aktivitaeten](int16_t k, int16_t m) {
        if (k == 12 && s.abgelegt != 0 && s.passStart == 0) {
            s.passStart = aktuellerPass;
            s.aktivitaeten = jetztUs();
        }
        if (aktivitaeten)
            aktivitaeten(k, m);
    };
    QTimer zyklus;
    vb::ControlBinder binder;
    binder.bind(f.trmTimer1, &zyklus);
    f.trmRMZeit.setInterval(g.RMAbfr);
    f.trmTimer1.setInterval(100);
    f.trmTimer1.setEnabled(true);

    const uint8_t schaltByte = xpressNet ? 0x52 : dimax ? 0x4A : 0x21;
    std::vector<double> werte;
    for (int i = 0; i < anzahl; ++i) {
        // Free first, and the contact seen free by the program.
        // (A DIMAX report only sets its contact; the contact falls free
        // by itself.)
        if (xpressNet)
            station.sendXpressNet({0x42, 0x01, 0x40});
        else if (!dimax)
            station.setModuleImage(QByteArray(2, '\0'));
        warten([] { return G().Kont_Tab(12).Stat == 2; }, 3000);
        laufen(250);
        station.clear();
        uhr().vergessen();
        s = Stempel{};
        ticks = uebersprungen = 0;
        wartet = true;
        if (xpressNet)
            station.sendXpressNet({0x42, 0x01, 0x48});
        else if (dimax)
            station.sendDimax({0x4A, 0x00, 0x19});  // address 6, direction 1: contact 12
        else
            station.setModuleImage(QByteArray("\x00\x10", 2));
        const auto schaltFrame = [&] {
            for (const auto& fr : station.frames())
                if (!fr.bytes.isEmpty() && static_cast<uint8_t>(fr.bytes.at(0)) == schaltByte)
                    return fr.firstUs;
            return int64_t(0);
        };
        if (!warten([&] { return schaltFrame() != 0; }, 3000) || s.passStart == 0) {
            std::fprintf(stderr, "report %d: no accessory frame\n", i);
            wartet = false;
            continue;
        }
        wartet = false;
        const int64_t zyklusWarten = std::max<int64_t>(0, s.passStart - s.abgelegt);
        const int64_t linkWarten =
            uhr().gewartet(s.gemeldet, std::min(s.abgelegt, s.passStart)) + uhr().gewartet(s.passStart, schaltFrame());
        const double ms = ((schaltFrame() - s.gemeldet) - zyklusWarten - linkWarten) / 1000.0;
        werte.push_back(ms);
        if (std::getenv("FEEDBACK_ROAD_DETAIL"))
            std::printf("  in->filed %.3f  filed->pass %.3f  pass->activities %.3f  activities->out %.3f ms\n",
                        (s.abgelegt - s.gemeldet) / 1000.0, (s.passStart - s.abgelegt) / 1000.0,
                        (s.aktivitaeten - s.passStart) / 1000.0, (schaltFrame() - s.aktivitaeten) / 1000.0);
        if (std::getenv("FEEDBACK_ROAD_DETAIL")) {
            std::printf("  ticks %d, skipped %d, waits on the way %.3f ms\n", ticks, uebersprungen,
                        linkWarten / 1000.0);
            for (const auto& fr : station.frames())
                std::printf("    frame %s at %+.3f ms\n", fr.bytes.toHex(' ').constData(), (fr.firstUs - s.gemeldet) / 1000.0);
        }
        laufen(150);
    }
    f.trmTimer1.setEnabled(false);
    f.trfCom.setPortOpen(false);
    vb::clearSerialPortMap();
    setDiagramPicture(nullptr);
    return werte;
}

void ausgeben(const char* name, std::vector<double> werte)
{
    if (werte.empty()) {
        std::printf("%s: no reports measured\n", name);
        return;
    }
    std::sort(werte.begin(), werte.end());
    std::printf("%s: %zu reports, median %.3f ms, maximum %.3f ms\n", name, werte.size(), werte[werte.size() / 2],
                werte.back());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vb::installClock(&uhr());
    const int anzahl = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    ausgeben("XpressNet", familie(Art::XpressNet, anzahl));
    ausgeben("6050", familie(Art::M6050, anzahl));
    ausgeben("DIMAX", familie(Art::Dimax, anzahl));
    return 0;
}
