#pragma once
// One fuzzing run through Dimax_Input: random program states and random or
// damaged central output, fed straight into the serial control's receive
// buffer. The caller has opened the port (its other end drained), set up the
// globals and a manual clock, put BoxenAntworten in place of the UI and left
// the receive event idle.

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_dxinf.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/dimax_receiver.h"
#include "kvl2001/link/link_data.h"
#include "platform/ui_port.h"
#include "tests/sim/dimax_frames.h"

#include <cstdint>
#include <functional>

namespace kvl::fuzz {

// Answers every box with Cancel and counts them; any other dialog is a
// fault of the run.
class BoxenAntworten final : public vb::UiPort {
public:
    int msgBox(const QString&, int, const QString&) override
    {
        ++boxen;
        return vb::vbCancel;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return fremd(); }
    std::optional<QString> fileOpen(const vb::FileDialogRequest&) override { return fremd(), std::nullopt; }
    std::optional<QString> fileSave(const vb::FileDialogRequest&) override { return fremd(), std::nullopt; }
    std::optional<vb::FontChoice> chooseFont(const QString&, const vb::FontChoice&) override
    {
        return fremd(), std::nullopt;
    }
    std::optional<uint32_t> chooseColor(const QString&, uint32_t) override { return fremd(), std::nullopt; }
    void beep() override {}
    void showModal(const QString&) override { fremd(); }

    long long boxen = 0;
    long long andere = 0;

private:
    QString fremd()
    {
        ++andere;
        return {};
    }
};

// A program state the receiver meets: the panel's loco, the last command
// sent, the windows shown, service mode, power flagged off, a contact limit
// below the reports, schedule control.
inline void zustandMischen(sim::DimaxFrames& z)
{
    auto& g = G();
    Link_Daten& l = L();
    g.DigSysNr = 11;
    g.LokNr_Gewaehlt = static_cast<int16_t>(z.zahl(-1, 10));
    frmKVL().lblLokNr.setCaption(QString::number(z.zahl(0, 3) == 0 ? g.LokNr_Gewaehlt : z.zahl(-10, 500)));
    g.Dimax_Buf(0) = static_cast<int16_t>(z.zahl(0, 1) ? 0x64 : 0x61);
    l.LoDec_Aktiv = static_cast<int16_t>(z.zahl(0, 1) ? -1 : 0);
    g.CV_Lesemodus = static_cast<int16_t>(z.zahl(0, 3) == 0 ? -1 : 0);
    g.Betriebs_Flags[1] = static_cast<int16_t>(z.zahl(0, 1) ? -1 : 0);
    frmNotaus().setVisible(z.zahl(0, 3) == 0);
    frmDxInf().setVisible(z.zahl(0, 1));
    g.Max_KontNr = static_cast<int16_t>(z.zahl(0, 1) ? g.Kont_Tab.ubound() : z.zahl(0, 700));
    g.Fpl_Betrieb = static_cast<int16_t>(z.zahl(0, 1));
    l.Antwort_Status = static_cast<int16_t>(z.zahl(-1, 1));
    l.Befehl_Out = z.zahl(0, 3) == 0 ? QString() : ByteText({0x4A, z.zahl(0, 255), 0, z.zahl(0, 255)});
    l.Dimax_Erstantwort = static_cast<int16_t>(z.zahl(0, 7) == 0 ? 0 : -1);
    l.Dimax_Anmeldung = static_cast<int16_t>(z.zahl(0, 1) ? -1 : 0);
    const int k = z.zahl(1, g.Kont_Tab.ubound());
    g.Kont_Tab(k).Art = static_cast<int16_t>(z.zahl(0, 1) ? 3 : 0);
    g.Kont_Tab(k).KontArt = static_cast<int16_t>(z.zahl(1, 4));
}

// Feeds n pieces of central output; returns the receiver calls. Each piece
// is read until nothing waits or a call took nothing (a lone byte, which is
// then dropped). The port is opened again when a restart closed it.
inline long long lauf(long long n, uint32_t seed, const std::function<void()>& portOeffnen)
{
    sim::DimaxFrames z(seed);
    vb::SerialControl& com = frmKVL().trfCom;
    long long aufrufe = 0;
    for (long long i = 0; i < n; ++i) {
        if (i % 64 == 0)
            zustandMischen(z);
        if (!com.portOpen())
            portOeffnen();
        com.injectReceived(z.next());
        for (int k = 0; k < 64; ++k) {
            const int vorher = com.inBufferCount();
            if (vorher == 0)
                break;
            Dimax_Input();
            ++aufrufe;
            if (com.inBufferCount() >= vorher)
                break;
        }
        if (com.portOpen())
            com.setInBufferCount(0);
    }
    return aufrufe;
}

} // namespace kvl::fuzz
