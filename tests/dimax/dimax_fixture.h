#pragma once
// A started program with a DIMAX central on the pty: the receiver connected,
// the central silent unless a test scripts its frames, its first answer
// already in (so no system-data request goes out unless a test wants it),
// and the receive event left idle, so a test hands the bytes to Dimax_Input
// itself and sees the effect of exactly one call.

#include "tests/link/link_fixture.h"

#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_dxinf.h"
#include "kvl2001/forms/frm_lodec.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/link/dimax_data.h"
#include "kvl2001/link/dimax_receiver.h"
#include "kvl2001/services/trace_files.h"
#include "platform/win1252.h"

#include <QFile>
#include <QStringList>

#include <vector>

namespace kvl::testing {

// Bytes written as hex ("4A 45 02 0D"), check byte included.
inline QByteArray dxBytes(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

class DimaxTest : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        resetDimaxEmpfang();
        connectDimax();
    }
    void TearDown() override
    {
        if (G().TraceInOut == -1)
            TraceInOut_Ausschalten();
        resetDimaxEmpfang();
        LinkTest::TearDown();
    }

    void dimaxStation(bool antwortet = false)
    {
        station(11);
        sim->setDimaxAnswers(antwortet);
        L().Dimax_Erstantwort = -1;
        com().setOnComm({});
        com().setRThreshold(2);
        frmKVL().slbAblaufMeldung.setCaption(QString());
        frmKVL().lblHinweis.setCaption(QString());
    }

    vb::SerialControl& com() { return frmKVL().trfCom; }

    // The central sends the bytes; returns when they all wait at the port.
    void ankommen(const QByteArray& bytes)
    {
        const int vorher = com().inBufferCount();
        sim->send(bytes);
        ASSERT_TRUE(sim::waitUntil([&] { return com().inBufferCount() >= vorher + bytes.size(); }));
    }
    // A frame as hex, check byte included, read by one call.
    void empfangen(const char* hex)
    {
        ankommen(dxBytes(hex));
        Dimax_Input();
    }

    // What the central received since the last clear, as hex frames, after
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
        while (!out.isEmpty() && !out.first().startsWith(QStringLiteral("Di-")))
            out.removeFirst();
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }

    // A defined loco with its step count.
    Lok_Satz& lok(int nr, int16_t stufen = 28)
    {
        Lok_Satz& l = G().Lok_Tab(nr);
        l.Definiert = -1;
        l.Fahrstufen = stufen;
        l.StufenCode = l.StufenCodeZentrale = speedStepCode(stufen);
        l.MaxStufe = stufen;
        l.Fahrtrichtung = 1;
        return l;
    }
    // Loco n on the panel.
    void amPult(int nr) { frmKVL().lblLokNr.setCaption(QString::number(nr)); }

    uint32_t alarm() const { return G().Farb_Tab(0, 4); }
    uint32_t normal() const { return G().Farb_Tab(0, 1); }
};

// A trace line built from texts at their columns (1-based).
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

} // namespace kvl::testing
