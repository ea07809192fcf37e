// The P50X receive path: commands of every answering kind filed and sent by
// the queue pump, each followed by station bytes of any kind, cut into
// pieces, through the serial event into the answer parsers; a turnout
// command reads its answer on the spot, so its bytes arrive while it waits.
// After every command the answer gate is open or one command awaits its
// answer, and the loco and sensor stacks hold one entry per queued command
// of their opcodes.

#include "fuzz/harness/receiver.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/p50x_queues.h"

namespace {

const int opcodes[] = {128, 132, 133, 136, 140, 144, 152, 153, 160, 162, 165, 166, 167, 200, 201, 202, 203, 206, 226, 240};

bool lok(int op) { return op == 128 || op == 132 || op == 133 || op == 140; }
bool sensor(int op) { return op == 152 || op == 153; }

struct P50X_Ziel : kvl::fuzz::Empfangsziel {
    void familie() override
    {
        auto& g = kvl::G();
        g.DigSysNr = 5;
        g.IB_Syntax = -1;
        g.BaudZahl = QStringLiteral("19200");
        g.Com_Timeout = 50;
        kvl::L().IB_Bereit = -1;
    }
    void zustand(kvl::fuzz::Eingabe& e) override
    {
        auto& g = kvl::G();
        const int a = e.byte();
        g.DigSysNr = static_cast<int16_t>(4 + a % 3);
        kvl::frmKVL().trmTimer1.setEnabled(a & 0x04);
        kvl::L().IB_Zustand = static_cast<int16_t>(a >> 3 & 3);
        g.AktLokNr = static_cast<int16_t>(e.zahl(-2, 90));
    }
    void senden(kvl::fuzz::Eingabe& e) override
    {
        kvl::Link_Daten& l = kvl::L();
        while (!e.leer()) {
            const int op = opcodes[e.byte() % std::size(opcodes)];
            QString befehl = kvl::Chr(op);
            for (int i = 0, n = e.byte() % 5; i < n; ++i)
                befehl += kvl::Chr(e.byte());
            const int16_t nr = static_cast<int16_t>(e.byte() & 0x80 ? e.zahl(-32768, 32767) : e.zahl(-3, 100));
            const QByteArray antwort = e.bytes(static_cast<size_t>(e.byte() % 24));
            vormerken(kvl::fuzz::schneiden(antwort, e.byte()));
            kvl::IB_Befehl_Ablegen(befehl, nr);
            // A tick of the run cycle later the pump sends.
            kvl::fuzz::uhr().advance(0.1);
            kvl::IB_Senden();
            zustellen();
            const QString bruch = stapelPruefen(l);
            if (!bruch.isEmpty())
                kvl::fuzz::Befund(QStringLiteral("after opcode %1: ").arg(op) + bruch);
        }
    }
    static QString stapelPruefen(const kvl::Link_Daten& l)
    {
        if (l.IB_Antwort_Offen == 0 && !l.IBstack.empty())
            return QStringLiteral("gate open with %1 commands awaiting an answer").arg(l.IBstack.size());
        if (l.IBstack.size() > 1)
            return QStringLiteral("%1 commands awaiting an answer").arg(l.IBstack.size());
        size_t loks = 0, sensoren = 0;
        for (const auto* stapel : {&l.Cmdstack, &l.IBstack})
            for (const QString& b : *stapel) {
                loks += lok(kvl::Asc(b)) ? 1 : 0;
                sensoren += sensor(kvl::Asc(b)) ? 1 : 0;
            }
        if (l.Locostack.size() != loks || l.Senstack.size() != sensoren)
            return QStringLiteral("loco stack %1 for %2 loco commands, sensor stack %3 for %4")
                .arg(l.Locostack.size())
                .arg(loks)
                .arg(l.Senstack.size())
                .arg(sensoren);
        return {};
    }
};

} // namespace

KVL_FUZZ_ZIEL(P50X_Ziel)
