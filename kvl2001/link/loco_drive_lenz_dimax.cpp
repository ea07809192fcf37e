// The XpressNet and DIMAX branches of the drive command.

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/loco_drive_internal.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/link/xpressnet_requests.h"
#include "kvl2001/services/command_frame.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/input_waits.h"
#include "platform/vb_clock.h"

#include <QCoreApplication>

namespace kvl::fahren {

namespace {

bool versionBekannt()
{
    return L().Lenz_Version >= 1 && L().Lenz_Version <= 3;
}

// Sends what Lenz_Fahrstufe built; before the version is known it built
// nothing and the buffer holds an older frame, so nothing goes out.
void lenzSenden()
{
    if (versionBekannt())
        Lenz_Out();
}

// Lets the receiver take what waits, bounded by Com_Timeout.
void lenzAusleeren()
{
    // Each pass runs events and then calls the input hook itself; if the count has not dropped, a
    // 10 ms wait keeps the loop from spinning. Com_Timeout is in milliseconds, so 500 gives 0.5 s;
    // past that the rest stays in the buffer and its count goes to Antwort_Fehlt.
    vb::SerialControl& com = frmKVL().trfCom;
    const float start = vb::Timer();
    const float grenze = G().Com_Timeout / 1000.0f;
    while (com.portOpen() && com.inBufferCount() > 0) {
        if (Zeit_Vergangen(start) > grenze) {
            Antwort_Fehlt(com.inBufferCount());
            return;
        }
        const int vorher = com.inBufferCount();
        vb::letEventsRun();
        if (auto& h = linkHooks().Lenz_Input)
            h();
        if (com.inBufferCount() >= vorher)
            Ereignisse_Abwarten(0.01f);
    }
}

} // namespace

// Every return of false lies before the first drive frame. Once that frame is handed over the
// result is true, even if the emergency off then holds back the second stop frame or the function
// frame. The step is capped in b itself, so the caller sees the value that was used.
bool zweigXpressNet(Befehl& b)
{
    auto& g = G();
    Link_Daten& l = L();
    FrmKVL& f = frmKVL();
    // Before the version is known no speed frame can be built: nothing is
    // sent, and the command says so (Lok_Sperrgrund asks for the version).
    if (!versionBekannt())
        return false;
    if (l.Lenz_Version < 3 && b.LokNr > 99)
        return false;
    // Licht_Wert is also needed further down, where the function frame adds it to Fkt1_4: under
    // version 3, functions 1 and 3 on (5) with the light on (16) give 21.
    if (b.Licht != 0 && b.LokNr != g.Lok0_Nr) {
        l.Licht_Ein = static_cast<int16_t>(l.Lenz_Version == 3 ? 16 : 32);
        l.Licht_Wert = l.Licht_Ein;
    } else {
        l.Licht_Wert = l.Licht_Aus;
    }
    if (f.slbLokBez.foreColor() == g.Farb_Tab(0, 4)) {
        f.slbLokBez.setForeColor(g.Farb_Tab(0, 1));
        if (auto& h = linkHooks().Lokbez_anzeigen)
            h();
    }
    Lok_Satz& lok = g.Lok_Tab(b.LokNr);
    if (b.Stufe > lok.Fahrstufen || (b.Stufe < -1 && b.Stufe != -150))
        return false;
    // -1 means the station has not told the step mode yet. The wait lets its answer arrive;
    // without one the mode stays -1 and the loco is driven as one with 14 steps.
    if (lok.StufenCodeZentrale == -1) {
        g.Lenz_LokAnfrage = b.LokNr;
        Lenz_Lokinfo(b.LokNr);
        Warten_Ereignisse(0.111f);
        if (Fahrt_Beendet())
            return false;
    }
    // Read again from the table, because the answer may have come in during the wait above. Step
    // 40 in mode 2 becomes 28.
    const int16_t modus = g.Lok_Tab(b.LokNr).StufenCodeZentrale;
    if (b.Stufe > 14 && modus < 1)
        b.Stufe = 14;
    else if (b.Stufe > 27 && modus == 1)
        b.Stufe = 27;
    else if (b.Stufe > 28 && modus == 2)
        b.Stufe = 28;
    else if (b.Stufe > 126 && modus == 3)
        b.Stufe = 126;
    // Value 1 is the emergency stop, so running steps move up by one: step 1 goes out as 2, step
    // 126 as 127. A normal stop is 0, and becomes 1 only when Bremsen_FS1 is -1; a direction
    // change uses 1 only with Soforthalt at -1.
    int16_t fs = 0;
    if (b.Stufe == -150) {
        fs = static_cast<int16_t>(lok.Soforthalt == -1 ? 1 : 0);
        Warten(lok.Wendezeit / 1000.0f);
    } else if (b.Stufe == -1) {
        fs = 1;
    } else if (b.Stufe == 0) {
        fs = static_cast<int16_t>(*b.Bremsen_FS1 == -1 ? 1 : 0);
    } else {
        fs = static_cast<int16_t>(b.Stufe + 1);
    }
    Lenz_Fahrstufe(b.LokNr, fs, b.Richtung, b.Licht);
    // An emergency stop takes two frames: first the value 1, then after 55 ms the same frame
    // lowered by one, which leaves the loco at step 0. The speed is in byte 4 from version 3 on
    // and in byte 2 before it.
    if (fs == 1) {
        lenzSenden();
        Warten_Ereignisse(0.055f);
        if (l.Lenz_Version >= 3) {
            if (g.Lenz_Buf(4) >= 1)
                g.Lenz_Buf(4) = static_cast<int16_t>(g.Lenz_Buf(4) - 1);
        } else {
            g.Lenz_Buf(2) = static_cast<int16_t>(g.Lenz_Buf(2) - 1);
        }
        if (!Fahrt_Beendet()) {
            lenzSenden();
            Warten_Ereignisse(0.055f);
        }
        *b.Fkt_nachsenden = -1;
    } else {
        lenzSenden();
        Warten(0.005f);
    }
    g.Lok_Tab(b.LokNr).Abfragen = 0;
    prLokTimer();
    pruefungNachSenden(b);
    if (*b.Fkt_nachsenden == -1 && l.Lenz_Version == 3) {
        // The waits let events run, and a frame built in them (the GO of the
        // stop's window, which opens in them while a schedule drives) takes
        // the buffer: the function frame is built whole as it goes.
        int16_t fahrRahmen[5];
        for (int i = 0; i < 5; ++i)
            fahrRahmen[i] = g.Lenz_Buf(i);
        lenzAusleeren();
        Warten_Ereignisse(0.055f);
        // A GO that failed in them leaves the track off: nothing goes.
        if (!Fahrt_Beendet() && g.Betriebs_Flags[1] != -1) {
            for (int i = 0; i < 5; ++i)
                g.Lenz_Buf(i) = fahrRahmen[i];
            // Only bytes 1 and 4 change; the rest of the function frame is taken from the saved
            // drive frame, so it addresses the same loco.
            g.Lenz_Buf(1) = 0x20;
            g.Lenz_Buf(4) = static_cast<int16_t>(g.Lok_Tab(b.LokNr).Fkt1_4 + l.Licht_Wert);
            Lenz_Out();
        }
        g.Lok_Tab(b.LokNr).Abfragen = 0;
        prLokTimer();
        // The drive frame goes back into the buffer whether or not the function frame was sent.
        for (int i = 0; i < 5; ++i)
            g.Lenz_Buf(i) = fahrRahmen[i];
    }
    return true;
}

// Unlike the XpressNet branch this one runs the partner step itself, after DimaxByte is set, since
// the partner's frame carries that byte. It returns false only before the drive frame, for an
// undefined loco or an off during registration.
bool zweigDimax(Befehl& b)
{
    auto& g = G();
    Link_Daten& l = L();
    FrmKVL& f = frmKVL();
    Lok_Satz& lok = g.Lok_Tab(b.LokNr);
    if (lok.Definiert == 0)
        return false;
    dimaxAdresse(b.LokNr);
    if (lok.StufenCodeZentrale == -1)
        dimaxAnmelden(b.LokNr, false);
    if (Fahrt_Beendet())
        return false;
    // Without a step mode the running steps start at 2, with one at 4; the values below are left
    // for stopping. Step 5 forward is 5 + 3 = 8, with the direction bit 136; without a step mode
    // it is 6, or 134.
    const bool halt = *b.Bremsen_FS1 == -1 || l.Halt_Alle == -1;
    const bool schritte = g.Lok_Tab(b.LokNr).StufenCodeZentrale >= 1;
    int byte = 0;
    if (b.Stufe >= 1)
        byte = b.Stufe + (schritte ? 3 : 1);
    else if (halt)
        byte = schritte ? 2 : 1;
    if (b.Richtung == 1)
        byte |= 128;
    b.DimaxByte = static_cast<int16_t>(byte);
    // The address is written again because registration waits with events, and those can use the
    // same buffer.
    dimaxAdresse(b.LokNr);
    g.Dimax_Buf(0) = 0x61;
    g.Dimax_Buf(3) = b.DimaxByte;
    Dimax_Out();
    if (*b.Fkt_nachsenden == -1) {
        Warten_Ereignisse(0.055f);
        g.Dimax_Buf(0) = 0x62;
        g.Dimax_Buf(3) = static_cast<int16_t>(b.Licht == -1 ? 128 : 0);
        if (!Fahrt_Beendet())
            Dimax_Out();
    }
    partnerSchritt(b);
    if (amFahrpult(b.LokNr)) {
        // A caption ending in stars is the notice from dimaxAnmelden. The command that raised it
        // only strips the last three stars, so the notice stays readable until the next command
        // puts the loco's name back.
        const QString text = f.slbLokBez.caption().trimmed();
        if (text.endsWith(QLatin1String("***"))) {
            f.slbLokBez.setCaption(text.chopped(3));
        } else {
            f.slbLokBez.setForeColor(g.Farb_Tab(0, 1));
            f.slbLokBez.setCaption(g.Lok_Tab(b.LokNr).Langname);
        }
    }
    return true;
}

void dimaxAnmelden(int lokNr, bool partner)
{
    auto& g = G();
    Link_Daten& l = L();
    FrmKVL& f = frmKVL();
    Lok_Satz& lok = g.Lok_Tab(lokNr);
    dimaxAdresse(lokNr);
    // An old answer must not pass for the answer to this query.
    g.Dimax_InBuf(0) = 0;
    g.Dimax_Buf(0) = 0x64;
    g.Dimax_Buf(3) = 0x90;
    Dimax_Out();
    // An off in this wait leaves StufenCodeZentrale at -1, so the next drive command starts the
    // registration again.
    Warten_Ereignisse(0.055f);
    // The emergency off in the query's wait: no registration after it.
    if (Fahrt_Beendet())
        return;
    // This answer means the loco is already registered. Setting the flag makes the last block skip
    // the registration frame, while the step mode below is still recorded; a partner is registered
    // regardless.
    if (g.Dimax_InBuf(0) == 0x40 && l.Dimax_InLaenge == 4 && lok.DimaxAngemeldet == 0) {
        const Texte& t = Txt();
        f.slbLokBez.setForeColor(g.Farb_Tab(0, 1));
        f.slbLokBez.setCaption(QStringLiteral("*** ") + t.Lok_Nr + QStringLiteral(" ") + QString::number(lokNr) +
                               QStringLiteral(" ") + t.bei + t.anderem_Fahrgeraet + t.oder_bereits_angemeldet +
                               QStringLiteral("***"));
        lok.DimaxAngemeldet = -1;
    }
    dimaxAdresse(lokNr);
    g.Dimax_Buf(0) = 0x85;
    int modus = 0;
    // 27 steps are not available here, so the loco's own record drops to 14. StufenCodeZentrale
    // (0, 2, 3) is the table's code, modus (0, 1, 2) the one the station gets.
    if (lok.Fahrstufen == 27) {
        if (amFahrpult(lokNr))
            f.slbLokBez.setCaption(Txt().T27_Fahrstufen_nicht_moeglich);
        lok.Fahrstufen = 14;
        lok.StufenCodeZentrale = 0;
    } else if (lok.Fahrstufen == 28) {
        modus = 1;
        lok.StufenCodeZentrale = 2;
    } else if (lok.Fahrstufen > 28) {
        modus = 2;
        lok.StufenCodeZentrale = 3;
    } else {
        lok.StufenCodeZentrale = 0;
    }
    // With 28 steps and SeriellFkt 0 this is 1 + 4 + 128 = 133.
    g.Dimax_Buf(3) = static_cast<int16_t>(modus + (lok.SeriellFkt == 0 ? 4 : 0) + 128);
    if (partner) {
        // A partner's registration value may stand in its long name: "#041".
        int16_t wert = 195;
        if (lok.Langname.startsWith(QLatin1Char('#'))) {
            // At most three digits are read, up to the first other character: "#041" gives 41,
            // "#7a" gives 7 and "#" alone 0.
            const QString ziffern = lok.Langname.mid(1, 3);
            int n = 0;
            int i = 0;
            while (i < ziffern.size() && ziffern[i].isDigit())
                n = n * 10 + ziffern[i++].digitValue();
            wert = static_cast<int16_t>(n);
        }
        g.Dimax_Buf(4) = wert;
        Dimax_Out();
        Warten_Ereignisse(0.167f);
        return;
    }
    g.Dimax_Buf(4) = static_cast<int16_t>(lok.DimaxByte >= 0 ? lok.DimaxByte : 195);
    // The flag is set before the wait, so a call made by an event during it does not register the
    // loco a second time.
    if (lok.DimaxAngemeldet == 0) {
        lok.DimaxAngemeldet = -1;
        Dimax_Out();
        Warten_Ereignisse(0.167f);
    }
}

} // namespace kvl::fahren
