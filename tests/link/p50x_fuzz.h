/*
 * Plays the station's side of the link in memory: a seeded generator picks a command, builds an
 * answer for it and lets IB_Input read that answer from a deque instead of a serial port. The
 * constructor resets the global state and installs the byte source; runde() then files, hands
 * over, answers and checks one command. The queues are global and carry over from round to round,
 * so a failure is reproduced by its seed and the number of rounds before it.
 */
#pragma once
// Random and mutated answers to random outstanding P50X commands, fed to the
// answer receiver through a byte source of its own on the manual clock. After
// every answer the run must have returned with the gate open and the loco and
// sensor stacks holding one entry per queued command of their opcodes. Used
// by the link tests (a short run; the long run is the p50x fuzz target).

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/connect_link.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/link/p50x_read.h"
#include "kvl2001/services/connect_services.h"
#include "kvl2001/services/service_data.h"
#include "kvl2001/services/service_hooks.h"
#include "kvl2001/texts/texts.h"
#include "platform/console_ui_port.h"
#include "platform/file_table.h"
#include "platform/vb_clock.h"

#include <QString>
#include <QTextStream>

#include <deque>
#include <random>

namespace kvl::fuzz {

// The byte source's lambdas capture this, so an instance has to stay at its address while the
// source is installed.
class P50XAntwortFuzz {
public:
    // The body works under the manual clock and the scripted OK-answering UI, because all members
    // are built before it runs.
    explicit P50XAntwortFuzz(uint32_t seed) : rng_(seed), out_(&sink_), ui_(out_, vb::vbOK), scoped_(ui_)
    {
        // The state reset here is global and would otherwise carry over from an earlier instance
        // or test.
        vb::files().abandonAll();
        resetGlobals();
        resetForms();
        Texte_Zuruecksetzen();
        resetCoreHooks();
        resetDiensteHooks();
        resetDiensteDaten();
        resetDrawingHooks();
        resetLinkHooks();
        resetLinkDaten();
        connectServices();
        connectLink();
        int16_t modus = 0;
        Initialize(modus);
        Texte_Deutsch();
        auto& g = G();
        g.DigSysNr = 5;
        g.IB_Syntax = -1;
        // Milliseconds on the manual clock. A mutated answer can be shorter than its parser
        // expects, and the wait for the rest then costs no real time.
        g.Com_Timeout = 50;
        L().IB_Bereit = -1;
        // Three callbacks: take one byte (nullopt when none is left), count the bytes waiting, and
        // discard them.
        IB_Bytequelle_Setzen({[this]() -> std::optional<int> {
                                  if (bytes_.empty())
                                      return std::nullopt;
                                  const int b = bytes_.front();
                                  bytes_.pop_front();
                                  return b;
                              },
                              [this] { return static_cast<int>(bytes_.size()); }, [this] { bytes_.clear(); }});
    }
    // Takes the source out again, since its lambdas would otherwise point at a destroyed object.
    ~P50XAntwortFuzz() { IB_Bytequelle_Setzen({}); }

    // One answer; false when an invariant broke (why in fehler()).
    bool runde()
    {
        // Each opcode here must be one IB_Befehl_Ablegen accepts: a refused one files nothing, and
        // the front() below would then read an empty queue.
        static const int opcodes[] = {128, 132, 133, 136, 140, 152, 153, 160, 162, 165,
                                      166, 167, 200, 201, 202, 203, 206, 226, 240};
        auto& g = G();
        Link_Daten& l = L();
        const int op = opcodes[zahl(0, std::size(opcodes) - 1)];
        g.DigSysNr = static_cast<int16_t>(zahl(4, 6));
        frmKVL().trmTimer1.setEnabled(zahl(0, 3) != 0);
        l.IB_Zustand = static_cast<int16_t>(zahl(0, 3));
        g.AktLokNr = static_cast<int16_t>(zahl(-2, 90));
        QString befehl = Chr(op);
        for (int i = 0, n = zahl(0, 4); i < n; ++i)
            befehl += Chr(zahl(0, 255));
        // One number in ten comes from the whole 16-bit range, the rest from just around the usual
        // ones, so that both wild and slightly wrong numbers turn up.
        const int16_t nr = static_cast<int16_t>(zahl(0, 9) == 0 ? zahl(-32768, 32767) : zahl(-3, 100));
        IB_Befehl_Ablegen(befehl, nr);
        // As the pump would send it, without a line.
        l.IB_Antwort_Offen = -1;
        // Takes the oldest queued command. If earlier rounds left some waiting, that need not be
        // the one just filed, and the answer built for op then meets another command.
        l.IBstack.push_back(l.Cmdstack.front());
        l.Cmdstack.pop_front();
        bytes_.clear();
        antwortBauen(op);
        const size_t vorher = bytes_.size();
        IB_Input();
        gelesen_ += static_cast<long>(vorher - bytes_.size());
        ++antworten_;
        if (l.IB_Antwort_Offen != 0)
            return falsch("gate left closed after opcode " + QString::number(op));
        // Has to hold before the counting below: an outstanding command also keeps its loco or
        // sensor entry, and only Cmdstack is counted.
        if (!l.IBstack.empty())
            return falsch("IBstack not empty after opcode " + QString::number(op));
        // Example: with 128, 152 and 200 queued, Locostack and Senstack must hold one entry each;
        // 200 has none.
        size_t loks = 0, sensoren = 0;
        for (const QString& e : l.Cmdstack) {
            const int o = Asc(e);
            loks += (o == 128 || o == 132 || o == 133 || o == 140) ? 1 : 0;
            sensoren += (o == 152 || o == 153) ? 1 : 0;
        }
        if (l.Locostack.size() != loks || l.Senstack.size() != sensoren)
            return falsch("stacks out of step after opcode " + QString::number(op));
        // Empties the queues, so that the backlog does not grow from round to round.
        if (l.Cmdstack.size() > 40)
            IB_Stack_Trace();
        return true;
    }

    long antworten() const { return antworten_; }
    // Answer bytes the parsers took (or discarded).
    long gelesen() const { return gelesen_; }
    const QString& fehler() const { return fehler_; }

private:
    // Both ends are included, and a must not exceed b.
    int zahl(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
    bool falsch(const QString& text)
    {
        fehler_ = text;
        return false;
    }
    void push(std::initializer_list<int> b)
    {
        for (int x : b)
            bytes_.push_back(x);
    }
    // A well-formed answer of the opcode's layout, then mutated; or plain
    // garbage of a random length.
    void antwortBauen(int op)
    {
        // One answer in five is garbage of 0 to 12 bytes, so a station that stays silent is
        // covered too.
        if (zahl(0, 4) == 0) {
            for (int i = 0, n = zahl(0, 12); i < n; ++i)
                bytes_.push_back(zahl(0, 255));
            return;
        }
        switch (op) {
        case 132: push({0, zahl(0, 255), zahl(0, 255), zahl(0, 255)}); break;
        case 133: push({0, zahl(0, 4), zahl(0, 130), zahl(0, 255), zahl(0, 255)}); break;
        case 140: push({0, zahl(0, 255)}); break;
        case 152: push({zahl(0, 255), zahl(0, 255)}); break;
        case 160:
            // Blocks of a length byte and its data, closed by 0. The sixth length is drawn from 0
            // to 6 but six bytes follow regardless, so a shorter length leaves bytes to be read as
            // further blocks.
            push({2, zahl(0, 255), zahl(0, 255), 2, 0, 0, 1, 0, 1, 0, 1, 0, zahl(0, 6)});
            for (int i = 0; i < 6; ++i)
                bytes_.push_back(zahl(0, 255));
            bytes_.push_back(0);
            break;
        case 162: push({zahl(0, 255), zahl(0, 255), zahl(0, 255)}); break;
        case 200: push({zahl(0, 255), zahl(0, 255), zahl(0, 255), zahl(0, 255)}); break;
        case 201:
            // Records of five bytes; their first byte stays below 128 so that it differs from the
            // end mark. One time in six the end mark is a value above 128 instead.
            for (int r = 0, n = zahl(0, 3); r < n; ++r)
                push({zahl(0, 127), zahl(0, 255), zahl(0, 255), zahl(0, 255), zahl(0, 130)});
            bytes_.push_back(zahl(0, 5) == 0 ? zahl(129, 255) : 128);
            break;
        case 202: {
            const int n = zahl(0, 4);
            bytes_.push_back(n);
            for (int i = 0; i < n; ++i)
                push({zahl(0, 255), zahl(0, 255)});
            break;
        }
        case 203:
            for (int r = 0, n = zahl(0, 3); r < n; ++r)
                push({zahl(0, 40), zahl(0, 255), zahl(0, 255)});
            bytes_.push_back(0);
            break;
        default: push({zahl(0, 255)}); break;
        }
        // Mutations: drop, flip or add a byte.
        for (int i = 0, n = zahl(0, 2); i < n && !bytes_.empty(); ++i) {
            const size_t k = static_cast<size_t>(zahl(0, static_cast<int>(bytes_.size()) - 1));
            switch (zahl(0, 2)) {
            case 0: bytes_.erase(bytes_.begin() + static_cast<long>(k)); break;
            // Flips one of the low eight bits, so the value stays within a byte.
            case 1: bytes_[k] ^= 1 << zahl(0, 7); break;
            default: bytes_.insert(bytes_.begin() + static_cast<long>(k), zahl(0, 255)); break;
            }
        }
    }

    std::mt19937 rng_;
    // The order matters: out_ writes into sink_, ui_ into out_, and scoped_ refers to ui_;
    // destruction runs the other way round.
    QString sink_;
    QTextStream out_;
    vb::ConsoleUiPort ui_;
    vb::ScopedUi scoped_;
    vb::ScopedManualClock uhr_;
    std::deque<int> bytes_;
    long antworten_ = 0;
    long gelesen_ = 0;
    QString fehler_;
};

} // namespace kvl::fuzz
