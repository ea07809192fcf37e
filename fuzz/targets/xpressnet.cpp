// The XpressNet receive path: station output of any kind, cut into pieces,
// through the serial event into Lenz_Input, in the program states the
// receiver meets (station type and version, a pending loco request, the
// current loco, service mode, the last command, schedule control). The
// output is the input's own bytes, or (flag bit) pieces of the receiver
// tests' frame generator (well-formed frames of every header, damaged ones,
// LI-USB prefixes, garbage) seeded from the input.

#include "fuzz/harness/receiver.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_lenz_inf.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/link_data.h"
#include "tests/sim/xpressnet_frames.h"

namespace {

struct XpressNet_Ziel : kvl::fuzz::Empfangsziel {
    void familie() override
    {
        kvl::G().DigSysNr = 8;
        kvl::G().IB_Syntax = 0;
    }
    void zustand(kvl::fuzz::Eingabe& e) override
    {
        auto& g = kvl::G();
        kvl::Link_Daten& l = kvl::L();
        const int typen[] = {3, 7, 8, 9, 10};
        g.DigSysNr = static_cast<int16_t>(typen[e.zahl(0, 4)]);
        const int a = e.byte();
        l.Lenz_Version = static_cast<int16_t>(a % 5 - 1);
        l.Lenz_LokInfo_Kopf = static_cast<int16_t>(a & 0x08 ? 0x84 : 0x83);
        l.Lenz_LokAnfrage_Kopf = static_cast<int16_t>(a & 0x10 ? 0xA1 : a & 0x20 ? 0xA2 : 0xE3);
        l.Lenz_LokBesetzt_Kopf = static_cast<int16_t>(a & 0x40 ? 0xA4 : 0xA3);
        g.Fpl_Betrieb = static_cast<int16_t>(a & 0x80 ? 1 : 0);
        const int b = e.byte();
        g.Lenz_LokAnfrage = static_cast<int16_t>(b & 0x03 ? e.zahl(-5, 20000) : -1);
        g.CV_Lesemodus = static_cast<int16_t>(b & 0x04 ? -1 : 0);
        l.Antwort_Status = static_cast<int16_t>(b & 0x08 ? -1 : 0);
        kvl::frmKVL().lblHinweis.setCaption(b & 0x10 ? QStringLiteral("NOTHALT") : QString());
        kvl::frmKVL().picNothalt.setEnabled(b & 0x20);
        kvl::frmLenzInf().setVisible(b & 0x40);
        g.AktLokNr = static_cast<int16_t>(e.zahl(0, g.MaxLok));
        kvl::frmKVL().lblLokNr.setCaption(QString::number(b & 0x80 ? e.zahl(-10, 500) : g.AktLokNr));
        l.CV_AktNr = static_cast<int16_t>(e.zahl(-5, 300));
        g.Lenz_SchaltMag = static_cast<int16_t>(e.zahl(-1, 400));
        g.Lenz_InBuf(1) = static_cast<int16_t>(e.byte());
        const int c = e.byte();
        if (c & 1)
            g.Lenz_Buf(0) = 0x21, g.Lenz_Buf(1) = static_cast<int16_t>(0x80 | (c >> 1 & 1));
        l.Befehl_Out = c & 4 ? kvl::ByteText({0x52, e.byte(), 0x80 | (c >> 4 & 7)}) : QString();
        erzeugt = c & 0x80;
    }
    void senden(kvl::fuzz::Eingabe& e) override
    {
        if (!erzeugt) {
            empfangen(e.stuecke());
            return;
        }
        const uint32_t saat = static_cast<uint32_t>(e.zahl(0, 65535)) << 16 | static_cast<uint32_t>(e.zahl(0, 65535));
        sim::XpressNetFrames z(saat);
        const int anzahl = 1 + e.byte() % 8;
        QByteArray bytes;
        for (int i = 0; i < anzahl; ++i)
            bytes += z.next(kvl::G().DigSysNr == 10);
        empfangen(kvl::fuzz::schneiden(bytes, e.byte()));
    }
    bool erzeugt = false;
    QString familiePruefen() override
    {
        const auto& g = kvl::G();
        if (g.Lenz_Buf.ubound() != 10 || g.Lenz_InBuf.ubound() != 16)
            return QStringLiteral("the frame buffers were resized");
        return {};
    }
};

} // namespace

KVL_FUZZ_ZIEL(XpressNet_Ziel)
