// Feeds 10^7 pieces of random and damaged DIMAX central output through the
// receiver on a manual clock (so its 20 ms pause and the other waits take no
// real time) and prints how many it took and how fast.
// Usage: dimax_fuzz_bench [count] [seed]

#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/link/connect_link.h"
#include "kvl2001/link/dimax_receiver.h"
#include "kvl2001/services/connect_services.h"
#include "kvl2001/texts/texts.h"
#include "platform/serial_ports.h"
#include "platform/vb_clock.h"
#include "tests/dimax/dimax_fuzz.h"
#include "tests/sim/pty_pair.h"
#include "tests/sim/pty_responder.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const long long n = argc > 1 ? std::atoll(argv[1]) : 10'000'000LL;
    const uint32_t seed = argc > 2 ? static_cast<uint32_t>(std::atoll(argv[2])) : 1u;

    sim::PtyPair pty;
    if (!pty.isOpen()) {
        std::fprintf(stderr, "no pty: %s\n", qPrintable(pty.error()));
        return 1;
    }
    // The central's end takes whatever the receiver sends back and answers nothing.
    sim::PtyResponder ablage(pty, [](const QByteArray&) { return QByteArray(); });

    using namespace kvl;
    fuzz::BoxenAntworten ui;
    vb::ScopedUi useUi(ui);
    StartEnvironment env;
    env.programFolder = QStringLiteral("C:\\KVL2001");
    setStartEnvironment(env);
    connectServices();
    connectLink();
    connectDimax();
    int16_t modus = 0;
    Initialize(modus);
    Texte_Deutsch();
    auto& g = G();
    g.DigSysNr = 11;
    g.MaxMag = 300;
    g.Mag_Tab.redim(g.MaxMag);
    g.MaxLok = 400;
    g.Lok_Tab.redim(g.MaxLok);
    for (int i = 0; i <= 10; ++i)
        g.Lok_Tab(i).Definiert = -1;
    g.MaxRM = 48;
    g.Kont_Tab.redim(700);
    g.BufRM = g.BufRMa = g.BufTr = g.BufTrn = g.BufTra = QByteArray(2 * g.MaxRM, '\0');
    vb::mapSerialPort(7, pty.slavePath());
    g.ComPortNr = 7;
    g.ComName = QStringLiteral("COM7");
    vb::SerialControl& com = frmKVL().trfCom;
    com.setCommPort(7);
    com.setSettings(QStringLiteral("9600,n,8,1"));
    com.setOnComm({});
    com.setPortOpen(true);

    vb::ScopedManualClock uhr;
    QElapsedTimer zeit;
    zeit.start();
    const long long aufrufe = fuzz::lauf(n, seed, [&com] { com.setPortOpen(true); });
    const double sekunden = zeit.nsecsElapsed() / 1e9;
    std::printf("frames: %lld  receiver calls: %lld  seconds: %.1f  frames/s: %.0f  boxes: %lld  other dialogs: %lld\n",
                n, aufrufe, sekunden, n / sekunden, ui.boxen, ui.andere);
    com.setPortOpen(false);
    return ui.andere == 0 ? 0 : 2;
}
