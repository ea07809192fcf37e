/*
 * Turns what a P50X station reports into program state, trace lines and further requests.
 * IB_Status_Event works through up to three event bytes, queues follow-up commands by their opcode
 * and then starts the sender if the command stack holds anything. EC_Version reads a version
 * answer block by block; the exception of IB_Byte and IB_Bytes leaves it midway when bytes stay
 * out. IB_Info_Anzeigen sets the voltage text and the window's labels from the status byte kept in
 * Link_Daten, the state shared with the rest of the link.
 */
#include "kvl2001/link/p50x_status.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_station_info.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/link/p50x_read.h"
#include "kvl2001/services/trace_files.h"
#include "kvl2001/texts/texts.h"
#include "platform/vb_clock.h"

namespace kvl {

namespace {

void traceI(const char* text) { Trace_InOut(QStringLiteral("I"), QString::fromUtf8(text), 0); }

void ablegen(int opcode) { IB_Befehl_Ablegen(Chr(opcode), 0); }

// Byte 1 in the order the station's bits are worked off: sensor events
// first, then loco events and the rest.
void byte1(int b)
{
    Link_Daten& l = L();
    // Bit 7 announces a further event byte. While it is set, the power bits below are only traced
    // and IB_Zustand stays as it is: 8 sets it to 0, 136 (8 + 128) does not.
    const bool weiter = (b & 128) != 0;
    if (b & 4)
        ablegen(203);
    if (b & 1)
        ablegen(201);
    if (b & 2)
        traceI("IR event");
    if (b & 8) {
        traceI("POWER OFF/ON event");
        if (!weiter)
            l.IB_Zustand = 0;
    }
    if (b & 16)
        traceI("Attempt at switching PC-reserved accessories!");
    if (b & 32)
        ablegen(202);
    if (b & 64) {
        traceI("Spannung für N-Betrieb eingestellt");
        if (!weiter)
            l.IB_Zustand = 0;
    }
}

void byte2(int b)
{
    auto& g = G();
    Link_Daten& l = L();
    if (b & 1)
        traceI("Short on an external Booster!");
    if (b & 2)
        traceI("Short on Lokmaus bus!");
    if (b & 4) {
        traceI("Short from IB (internal) booster!");
        vb::Control& meldung = frmKVL().slbAblaufMeldung;
        meldung.setForeColor(g.Farb_Tab(0, 4));
        meldung.setCaption(Txt().KURZSCHLUSS + Txt().AM_GLEIS);
    }
    if (b & 8)
        traceI("Overload or short on PT, C/D or Rail Sync +/- lines!");
    if (b & 16)
        traceI("Illegal electrical contact btw PT, C/D or Rail Sync +/- and Poweron tracks!");
    if (b & 32)
        traceI("IB overheated!");
    // Only one status request may be pending: the flag is raised along with the request, and until
    // it is 0 again this bit queues no second one.
    if ((b & 64) && l.IB_Status_Angefordert == 0) {
        ablegen(162);
        l.IB_Status_Angefordert = -1;
        vb::Sleep(500);
    }
}

void byte3(int b)
{
    if (b & 1) {
        traceI("PT event");
        ablegen(206);
    }
    if (b & 2)
        traceI("RS-232 rx overflow!");
}

// Keeps the leading zero, so 10 gives "0A" and the four serial number bytes always make eight
// digits.
QString hex2(int b) { return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper(); }

} // namespace

void IB_Status_Event(int16_t& Byte1, int16_t& Byte2, int16_t& Byte3)
{
    // A lone sensor event returns before the IB_Senden check below. With a further bit set, as in
    // 5, byte1 queues 203 and then 201.
    if (Byte1 == 4) {
        ablegen(203);
        return;
    }
    byte1(Byte1);
    // A later byte is looked at only if bit 7 of the one before it is set; otherwise its content
    // does not matter.
    if (Byte1 & 128) {
        byte2(Byte2);
        if (Byte2 & 128)
            byte3(Byte3);
    }
    if (!L().Cmdstack.empty())
        IB_Senden();
}

void EC_Version()
{
    Link_Daten& l = L();
    auto& f = frmKVL();
    int fehler = 0;
    // Every block of the answer starts with its length, and a length of 0 means that no block
    // follows.
    int n = IB_Byte();
    if (n == 0) {
        fehler = 1;
    } else if (n != 4) {
        l.IB_Roh = IB_Bytes(n);
        fehler = 2;
    } else {
        const int a = IB_Byte();
        const int b = IB_Byte();
        const int c = IB_Byte();
        const int d = IB_Byte();
        // Three numbers joined by dots, then the fourth byte as a character: 1, 2, 3, 97 becomes
        // "1.2.3a".
        l.IB_SW_Version = QString::number(a) + QStringLiteral(".") + QString::number(b) + QStringLiteral(".") +
                          QString::number(c) + Chr(d);
        f.slbAblaufMeldung.setCaption(Txt().Software_Version + QStringLiteral(": ") + l.IB_SW_Version);
        if (IB_Trace())
            Trace_InOut(QStringLiteral("M"), QStringLiteral("SW-Version=") + l.IB_SW_Version, 0);
        n = IB_Byte();
        if (n == 0) {
            fehler = 3;
        } else {
            if (n == 4) {
                QString nummer;
                for (int i = 0; i < 4; ++i)
                    nummer += hex2(IB_Byte());
                l.IB_Seriennummer = nummer;
                f.slbAblaufMeldung.setCaption(Txt().Seriennummer + QStringLiteral(": ") + l.IB_Seriennummer);
                if (IB_Trace())
                    Trace_InOut(QStringLiteral("M"), QStringLiteral("Seriennummer:") + l.IB_Seriennummer, 0);
            } else {
                // A block of another length is read all the same, so its
                // bytes are not taken for the next length byte.
                l.IB_Roh = IB_Bytes(n);
            }
            // One more block may follow the serial number. It is read only to get it out of the
            // way, and its absence is no error.
            n = IB_Byte();
            if (n != 0)
                l.IB_Roh = IB_Bytes(n);
        }
    }
    if (fehler == 0)
        return;
    if (IB_Trace()) {
        // Indexed by fehler, so the order of the texts must match the numbers set above.
        static const char* const texte[] = {"", "Fehler #1? EC-Version", "Fehler#2? IB-Version",
                                            "Fehler #3? EC-Version"};
        Trace_InOut(QStringLiteral("M"), QString::fromLatin1(texte[fehler]) + l.IB_Seriennummer, 0);
    }
    // The pause gives bytes still on the line time to arrive, so that the discard catches them too
    // and the next answer does not begin with them.
    vb::Sleep(10);
    IB_Eingang_Leeren();
}

void IB_Info_Anzeigen()
{
    auto& g = G();
    Link_Daten& l = L();
    if (l.IB_Statusbyte & 128)
        l.IB_Statusbyte = static_cast<int16_t>(l.IB_Statusbyte & 127);
    l.IB_Spannung = (l.IB_Statusbyte & 64) ? QStringLiteral(" N") : QStringLiteral(" H0");
    FrmStationInfo& w = g.DigSysNr == 6 ? frmECInf() : frmIBinf();
    // "S T O P" is hidden with the others, so a station back on shows "OK".
    for (int i : {0, 1, 4, 16})
        w.lblStatus[i].setVisible(false);
    bool gezeigt = false;
    if (!frmKVL().picNothalt.enabled() || (l.IB_Statusbyte & 16)) {
        w.lblStatus[16].setVisible(true);
        gezeigt = true;
    }
    if (l.IB_Statusbyte & 4) {
        w.lblStatus[4].setVisible(true);
        gezeigt = true;
    }
    if (l.IB_Statusbyte & 1) {
        w.lblStatus[1].setVisible(true);
        gezeigt = true;
    }
    // Label 0 shows only when no other does. The others can stand together: status 5 shows labels
    // 4 and 1.
    if (!gezeigt)
        w.lblStatus[0].setVisible(true);
}

} // namespace kvl
