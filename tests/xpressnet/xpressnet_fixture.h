#pragma once
// A started program with an XpressNet station on the pty: the receiver
// connected, the station silent unless a test scripts its frames, and the
// receive event left idle, so a test hands the bytes to Lenz_Input itself
// and sees the effect of exactly one call.

#include "tests/link/link_fixture.h"

#include "kvl2001/forms/frm_dtrakt.h"
#include "kvl2001/forms/frm_lenz_inf.h"
#include "kvl2001/link/xpressnet_data.h"
#include "kvl2001/link/xpressnet_receiver.h"
#include "kvl2001/services/trace_files.h"
#include "platform/win1252.h"

#include <QFile>
#include <QStringList>

#include <vector>

namespace kvl::testing {

// Bytes written as hex ("61 01"); with Xor the check byte is appended.
inline QByteArray hexBytes(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}
inline QByteArray mitXor(const char* hex)
{
    QByteArray b = hexBytes(hex);
    char x = 0;
    for (char c : b)
        x = char(x ^ c);
    return b + QByteArray(1, x);
}

// A trace line built from texts at their columns (1-based), as Print # with
// Tab places them.
inline QString spalten(std::initializer_list<std::pair<int, const char*>> teile)
{
    QString z;
    for (const auto& [spalte, text] : teile) {
        while (z.size() < spalte - 1)
            z += u' ';
        z += QString::fromUtf8(text);
    }
    return z;
}

class XpressNetTest : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        resetLenzEmpfang();
        connectXpressNet();
    }
    void TearDown() override
    {
        if (G().TraceInOut == -1)
            TraceInOut_Ausschalten();
        resetLenzEmpfang();
        LinkTest::TearDown();
    }

    // Station type and version; the version's header bytes as the version
    // answer sets them. The station answers nothing by itself.
    void lenzStation(int digSys = 8, int version = 3)
    {
        station(digSys);
        sim->setXpressNetVersion(0);
        Link_Daten& l = L();
        l.Lenz_Version = static_cast<int16_t>(version);
        l.Lenz_LokInfo_Kopf = version == 1 ? 0x83 : 0x84;
        l.Lenz_LokAnfrage_Kopf = version == 1 ? 0xA1 : version == 2 ? 0xA2 : 0xE3;
        l.Lenz_LokBesetzt_Kopf = version == 1 ? 0xA3 : 0xA4;
        com().setOnComm({});
        com().setRThreshold(2);
        // The message labels start empty, so a test sees what a frame wrote.
        frmKVL().slbAblaufMeldung.setCaption(QString());
        frmKVL().lblHinweis.setCaption(QString());
    }

    vb::SerialControl& com() { return frmKVL().trfCom; }

    // The station sends the bytes; returns when they all wait at the port.
    void ankommen(const QByteArray& bytes)
    {
        const int vorher = com().inBufferCount();
        sim->send(bytes);
        ASSERT_TRUE(sim::waitUntil([&] { return com().inBufferCount() >= vorher + bytes.size(); }));
    }
    // One frame with its check byte (on LI-USB behind FF FE), read by one call.
    QByteArray rahmen(const char* hex)
    {
        return (G().DigSysNr == 10 ? hexBytes("FF FE") : QByteArray()) + mitXor(hex);
    }
    void empfangen(const char* hex)
    {
        ankommen(rahmen(hex));
        Lenz_Input();
    }
    // Bytes as given, read by calls until the input is empty or a call took
    // nothing.
    void allesLesen(const QByteArray& bytes)
    {
        ankommen(bytes);
        for (int i = 0; i < 100; ++i) {
            const int vorher = com().inBufferCount();
            if (vorher == 0)
                break;
            Lenz_Input();
            if (com().inBufferCount() >= vorher)
                break;
        }
    }

    // What the station received since the last clear, as hex frames, after
    // a short settle.
    std::vector<QString> gesendet(int mindestens = 0)
    {
        sim::waitUntil([&] { return int(sim->frames().size()) >= mindestens; }, 1500);
        sim::runEventsFor(40);
        return sim->hexFrames();
    }

    void traceEin()
    {
        G().TraceInOut = -1;
        TraceInOut_Einschalten();
    }
    QStringList traceZeilen()
    {
        QFile f(TraceInOut_Pfad());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList out;
        for (const QByteArray& z : f.readAll().split('\n')) {
            QByteArray zeile = z;
            if (zeile.endsWith('\r'))
                zeile.chop(1);
            out << vb::fromWin1252(zeile);
        }
        // The start lines of the trace are not the receiver's.
        while (!out.isEmpty() && !out.first().startsWith(QStringLiteral("Le-")))
            out.removeFirst();
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }

    uint32_t alarm() const { return G().Farb_Tab(0, 4); }
    uint32_t normal() const { return G().Farb_Tab(0, 1); }
};

} // namespace kvl::testing
