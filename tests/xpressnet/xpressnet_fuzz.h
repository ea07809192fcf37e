#pragma once
// One fuzzing run through Lenz_Input: random program states and random or
// damaged station output, fed straight into the serial control's receive
// buffer. The caller has opened the port (its other end drained), set up the
// globals and a manual clock, and left the receive event idle.

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_lenz_inf.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/xpressnet_receiver.h"
#include "tests/sim/xpressnet_frames.h"

#include <cstdint>
#include <functional>

namespace kvl::fuzz {

// A program state the receiver meets: station type and version, a pending
// loco request, the current loco, service mode, a waiting poll, the last
// command, schedule control.
inline void zustandMischen(sim::XpressNetFrames& z)
{
    auto& g = G();
    Link_Daten& l = L();
    const int typen[] = {3, 7, 8, 9, 10};
    g.DigSysNr = static_cast<int16_t>(typen[z.zahl(0, 4)]);
    l.Lenz_Version = static_cast<int16_t>(z.zahl(-1, 3));
    l.Lenz_LokInfo_Kopf = static_cast<int16_t>(z.zahl(0, 1) ? 0x84 : 0x83);
    l.Lenz_LokAnfrage_Kopf = static_cast<int16_t>(z.zahl(0, 2) == 0 ? 0xA1 : z.zahl(0, 1) ? 0xA2 : 0xE3);
    l.Lenz_LokBesetzt_Kopf = static_cast<int16_t>(z.zahl(0, 1) ? 0xA4 : 0xA3);
    g.Lenz_LokAnfrage = static_cast<int16_t>(z.zahl(0, 3) == 0 ? -1 : z.zahl(-5, 20000));
    g.AktLokNr = static_cast<int16_t>(z.zahl(0, g.MaxLok));
    frmKVL().lblLokNr.setCaption(QString::number(z.zahl(0, 3) == 0 ? g.AktLokNr : z.zahl(-10, 500)));
    g.CV_Lesemodus = static_cast<int16_t>(z.zahl(0, 3) == 0 ? -1 : 0);
    l.CV_AktNr = static_cast<int16_t>(z.zahl(-5, 300));
    l.Antwort_Status = static_cast<int16_t>(z.zahl(0, 3) == 0 ? -1 : 0);
    g.Lenz_SchaltMag = static_cast<int16_t>(z.zahl(-1, 400));
    g.Fpl_Betrieb = static_cast<int16_t>(z.zahl(0, 1));
    g.Lenz_InBuf(1) = static_cast<int16_t>(z.zahl(0, 255));
    for (int i = 0; i <= 10; ++i)
        g.Lenz_Buf(i) = static_cast<int16_t>(z.zahl(0, 3) == 0 ? z.zahl(0, 255) : 0);
    if (z.zahl(0, 1))
        g.Lenz_Buf(0) = 0x21, g.Lenz_Buf(1) = static_cast<int16_t>(z.zahl(0x80, 0x81));
    l.Befehl_Out = z.zahl(0, 3) == 0 ? QString() : ByteText({0x52, z.zahl(0, 255), 0x80 | z.zahl(0, 15)});
    frmKVL().lblHinweis.setCaption(z.zahl(0, 3) == 0 ? QStringLiteral("NOTHALT") : QString());
    frmKVL().picNothalt.setEnabled(z.zahl(0, 1));
    frmLenzInf().setVisible(z.zahl(0, 1));
}

// Feeds n pieces of station output; returns the frames read. Each piece is
// read until nothing waits or a call took nothing (a lone byte, which is
// then dropped). The port is opened again when a start closed it.
inline long long lauf(long long n, uint32_t seed, const std::function<void()>& portOeffnen)
{
    sim::XpressNetFrames z(seed);
    vb::SerialControl& com = frmKVL().trfCom;
    long long aufrufe = 0;
    for (long long i = 0; i < n; ++i) {
        if (i % 64 == 0)
            zustandMischen(z);
        if (!com.portOpen())
            portOeffnen();
        com.injectReceived(z.next(G().DigSysNr == 10));
        for (int k = 0; k < 64; ++k) {
            const int vorher = com.inBufferCount();
            if (vorher == 0)
                break;
            Lenz_Input();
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
