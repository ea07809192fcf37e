// The DIMAX receive path: central output of any kind, cut into pieces,
// through the serial event into Dimax_Input, in the program states the
// receiver meets (the panel's loco, the last command sent, the windows
// shown, service mode, power flagged off, a contact limit below the
// reports, schedule control, the first answer still awaited). The output is
// the input's own bytes, or (flag bit) pieces of the receiver tests' frame
// generator `sim::DimaxFrames` (well-formed frames of every message code,
// damaged ones, garbage) seeded from the input.

#include "fuzz/harness/receiver.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_dxinf.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/dimax_data.h"
#include "kvl2001/link/link_data.h"
#include "tests/sim/dimax_frames.h"

namespace {

struct Dimax_Ziel : kvl::fuzz::Empfangsziel {
    void familie() override
    {
        kvl::G().DigSysNr = 11;
        kvl::G().IB_Syntax = 0;
        kvl::L().Dimax_Erstantwort = -1;
    }
    void zustand(kvl::fuzz::Eingabe& e) override
    {
        auto& g = kvl::G();
        kvl::Link_Daten& l = kvl::L();
        // The receiver's own globals are not part of the shared reset.
        kvl::resetDimaxEmpfang();
        const int a = e.byte();
        g.LokNr_Gewaehlt = static_cast<int16_t>(e.zahl(-1, 10));
        kvl::frmKVL().lblLokNr.setCaption(
            QString::number(a & 0x03 ? g.LokNr_Gewaehlt : e.zahl(-10, 500)));
        g.Dimax_Buf(0) = static_cast<int16_t>(a & 0x04 ? 0x64 : 0x61);
        l.LoDec_Aktiv = static_cast<int16_t>(a & 0x08 ? -1 : 0);
        g.CV_Lesemodus = static_cast<int16_t>(a & 0x10 ? -1 : 0);
        g.Betriebs_Flags[1] = static_cast<int16_t>(a & 0x20 ? -1 : 0);
        kvl::frmNotaus().setVisible(a & 0x40);
        kvl::frmDxInf().setVisible(a & 0x80);
        const int b = e.byte();
        g.Max_KontNr = static_cast<int16_t>(b & 0x01 ? g.Kont_Tab.ubound() : e.zahl(0, g.Kont_Tab.ubound()));
        g.Fpl_Betrieb = static_cast<int16_t>(b & 0x02 ? 1 : 0);
        l.Antwort_Status = static_cast<int16_t>((b >> 2 & 3) % 3 - 1);
        l.Befehl_Out = b & 0x10 ? kvl::ByteText({0x4A, e.byte(), 0, e.byte()}) : QString();
        l.Dimax_Erstantwort = static_cast<int16_t>(b & 0x20 ? 0 : -1);
        l.Dimax_Anmeldung = static_cast<int16_t>(b & 0x40 ? -1 : 0);
        erzeugt = b & 0x80;
        if (g.Kont_Tab.ubound() >= 1) {
            const int roh = e.byte() << 8 | e.byte();
            auto& k = g.Kont_Tab(1 + roh % g.Kont_Tab.ubound());
            const int c = e.byte();
            k.Art = static_cast<int16_t>(c & 1 ? 3 : 0);
            k.KontArt = static_cast<int16_t>(1 + (c >> 1) % 4);
        }
    }
    void senden(kvl::fuzz::Eingabe& e) override
    {
        if (!erzeugt) {
            empfangen(e.stuecke());
            return;
        }
        const uint32_t saat = static_cast<uint32_t>(e.zahl(0, 65535)) << 16 | static_cast<uint32_t>(e.zahl(0, 65535));
        sim::DimaxFrames z(saat);
        const int anzahl = 1 + e.byte() % 8;
        QByteArray bytes;
        for (int i = 0; i < anzahl; ++i)
            bytes += z.next();
        empfangen(kvl::fuzz::schneiden(bytes, e.byte()));
    }
    bool erzeugt = false;
    QString familiePruefen() override
    {
        const auto& g = kvl::G();
        if (g.Dimax_Buf.ubound() != d_buf || g.Dimax_InBuf.ubound() != d_inbuf)
            return QStringLiteral("the frame buffers were resized");
        return {};
    }
    void einrichten() override
    {
        kvl::fuzz::Empfangsziel::einrichten();
        d_buf = kvl::G().Dimax_Buf.ubound();
        d_inbuf = kvl::G().Dimax_InBuf.ubound();
    }
    int d_buf = 0;
    int d_inbuf = 0;
};

} // namespace

KVL_FUZZ_ZIEL(Dimax_Ziel)
