/*
 * Sorts the station types into protocol families, brings the serial control and the link constants
 * in line with the settings, and opens, closes and pauses the port. Interf_Einstellen and
 * Port_Steuern run their steps as a body inside mitPortFalle, which reports a thrown error and
 * then repeats the body or ends with 2. Port_Fehler_Melden serves send and receive steps that
 * caught an error themselves, and reopens a lost port through Port_Steuern. The settings come from
 * G() and the port is the trfCom control of frmKVL, so these functions share one state.
 */
#include "kvl2001/link/family.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/xpressnet_owed_answers.h"
#include "kvl2001/services/apply_settings.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/vb_error.h"
#include "platform/vb_msgbox.h"

#include <algorithm>
#include <cmath>

namespace kvl {

namespace {

// Runs a port operation under the trap of the port configuration: Retry
// The status line while the device of the port is gone: it must not go on
// saying the link is active.
void portVerlorenAnzeigen()
{
    auto& g = G();
    vb::Control& hinweis = frmKVL().lblHinweis;
    hinweis.setForeColor(g.Farb_Tab(0, 4));
    hinweis.setCaption(g.ComName + QStringLiteral(" ") + Txt().nicht_verfuegbar + QStringLiteral(" !"));
}

void portAktivAnzeigen()
{
    auto& g = G();
    vb::Control& hinweis = frmKVL().lblHinweis;
    hinweis.setForeColor(g.Farb_Tab(0, 1));
    hinweis.setCaption(g.ComName + QStringLiteral(" ") + Txt().aktiv + QStringLiteral(" !"));
}

// closes the port and starts over, any other answer ends with 2.
template <class Body>
void mitPortFalle(int16_t& ergebnis, Body body)
{
    // Retry runs the whole body again from its first step, so a body must bear being repeated.
    // ergebnis is written only on failure: the caller has to set it to 0 beforehand.
    for (;;) {
        try {
            body();
            return;
        } catch (const vb::VbError& e) {
            if (e.number() == vb::errDeviceUnavailable)
                portVerlorenAnzeigen();
            int16_t antwort = 0;
            Fehler_Melden(static_cast<int16_t>(e.number()), static_cast<int16_t>(e.number()), 21,
                          e.description(), antwort);
            if (antwort != 4) {
                ergebnis = 2;
                return;
            }
            // The "O" and "PC" bodies return at once on an open port, so a port left open by the
            // failed try would pass for a success on the repeat.
            if (frmKVL().trfCom.portOpen())
                Port_Schliessen();
        }
    }
}

void prLokTimer()
{
    if (auto& h = linkHooks().PrLok_Timer)
        h(-1);
}

} // namespace

Familie Familie_Von(int16_t DigSysNr, int16_t IB_Syntax)
{
    switch (DigSysNr) {
    case 1:
    case 2: return Familie::M6050;
    case 3:
    case 7:
    case 8:
    case 9:
    case 10: return Familie::XpressNet;
    case 11: return Familie::Dimax;
    case 4:
    case 5:
    // -1 is VB's True; any other value counts as not set, so type 5 with 0 is handled as a 6050.
    case 6: return IB_Syntax == -1 ? Familie::P50X : Familie::M6050;
    default: return Familie::Keine;
    }
}

Familie Familie_Aktuell()
{
    return Familie_Von(G().DigSysNr, G().IB_Syntax);
}

// Negative values give 0 and values above an hour give 3600000. A half goes to the even neighbour
// in the default rounding mode: 250.5 gives 250.
int Com_Timeout_ms()
{
    // A time-out from a damaged file must not overflow the conversion.
    return static_cast<int>(std::nearbyint(std::clamp(G().Com_Timeout, 0.0f, 3600000.0f)));
}

void Port_Oeffnen()
{
    vb::SerialControl& com = frmKVL().trfCom;
    // The interface answers every frame in order: an answer lost unseen
    // (as a GO closes and reopens the port) would match each later answer
    // to the frame before its own.
    if (Familie_Aktuell() == Familie::XpressNet)
        com.setOnDiscard(Lenz_Verworfen);
    else
        com.setOnDiscard({});
    com.setPortOpen(true);
    prLokTimer();
}

void Port_Schliessen()
{
    // The timer stops before the port closes, so no tick of it meets a closed port. Port_Oeffnen
    // brings it back through the PrLok_Timer hook.
    frmKVL().trmPrLok.setEnabled(false);
    frmKVL().trfCom.setPortOpen(false);
}

void Eingang_Verwerfen()
{
    if (Familie_Aktuell() == Familie::XpressNet)
        Lenz_Eingang_Leeren();
    else
        frmKVL().trfCom.setInBufferCount(0);
}

void Interf_Einstellen()
{
    auto& g = G();
    Link_Daten& l = L();
    FrmKVL& f = frmKVL();
    int16_t ergebnis = 0;
    mitPortFalle(ergebnis, [&] {
        f.trmRMZeit.setInterval(g.RMAbfr);
        // Division by zero is undefined in C++; raised as a VB error it reaches the trap instead.
        // A Zeitraffer of 10 gives an interval of 6000 ms below.
        if (g.Zeitraffer == 0)
            vb::raise(vb::errDivisionByZero);
        f.trmModellZeit.setInterval(60000 / g.Zeitraffer);
        if (g.ComPortNr != 0) {
            // The port number is changed only while the port is closed: an open port is closed and
            // opened again around the change, a closed one stays closed.
            if (f.trfCom.portOpen()) {
                Port_Schliessen();
                f.trfCom.setCommPort(g.ComPortNr);
                Port_Oeffnen();
            } else {
                f.trfCom.setCommPort(g.ComPortNr);
            }
        }
        // Length of a full 6050 feedback reply, two bytes for each unit of MaxRM_real: 3 gives 6.
        // As the receive threshold it holds the event back until the whole reply waits; Mae_Input
        // sets the same value again after each reply.
        const int16_t rmLaenge = static_cast<int16_t>(2 * g.MaxRM_real);
        auto systemdaten = [&](bool an) {
            f.DokMen[2].setVisible(an);
            f.DokMen[2].setEnabled(an);
        };
        const bool p50x = g.IB_Syntax == -1;
        switch (g.DigSysNr) {
        case 1:
        case 2:
            f.trfCom.setRThreshold(rmLaenge);
            // Types 1 and 2 run at a fixed 2400 baud whatever the settings held; types 4 to 6 keep
            // the BaudZahl of the settings.
            g.BaudZahl = QStringLiteral("2400");
            g.ComParameter = ComParameter_Von(g.DigSysNr);
            f.trfCom.setSettings(g.BaudZahl + g.ComParameter);
            l.Licht_Ein = 16;
            l.Licht_Aus = 0;
            systemdaten(false);
            break;
        case 4:
        case 5:
        case 6:
            // Without P50X syntax the event waits for a full reply. With it, type 4 gets an event
            // for each byte, while types 5 and 6 keep the threshold they had.
            if (!p50x)
                f.trfCom.setRThreshold(rmLaenge);
            else if (g.DigSysNr == 4)
                f.trfCom.setRThreshold(1);
            g.ComParameter = ComParameter_Von(g.DigSysNr);
            f.trfCom.setSettings(g.BaudZahl + g.ComParameter);
            l.Licht_Ein = 16;
            l.Licht_Aus = 0;
            systemdaten(p50x);
            break;
        case 3:
        case 7:
        case 8:
        case 9:
        case 10:
            f.trfCom.setRThreshold(2);
            if (g.ComPortNr >= 1) {
                g.ComParameter = ComParameter_Von(g.DigSysNr);
                f.trfCom.setSettings(g.BaudZahl + g.ComParameter);
            }
            // Taken from Lenz_Version at the moment of this call. Port_Steuern "O" sets the
            // version to 0, so a call before the station has reported version 3 yields 32.
            l.Licht_Ein = l.Lenz_Version == 3 ? 16 : 32;
            l.Licht_Aus = 0;
            l.Richtung_Vor = 64;
            l.Richtung_Rueck = 0;
            if (g.ComPortNr >= 1) {
                f.OptMen[7].setVisible(true);
                systemdaten(true);
            }
            break;
        case 11:
            f.trfCom.setRThreshold(2);
            if (g.ComPortNr >= 1) {
                g.ComParameter = ComParameter_Von(g.DigSysNr);
                f.trfCom.setSettings(g.BaudZahl + g.ComParameter);
            }
            l.Richtung_Vor = 128;
            l.Richtung_Rueck = 0;
            systemdaten(true);
            if (g.ComPortNr >= 1)
                f.OptMen[7].setVisible(true);
            break;
        default: break;
        }
        // Stands after the switch because types 1 and 2 set BaudZahl in it.
        g.Baud_Wert = static_cast<float>(Val(g.BaudZahl));
        f.vsbFplName.setMin(-g.AnzFpl);
        f.picF1_F16.setVisible(g.Fkt_Vorhanden == -1);
    });
    // The only sign of a cancelled error for the caller; on success g.Antwort keeps its former
    // value.
    if (ergebnis == 2)
        g.Antwort = 2;
}

void Port_Steuern(const QString& Aktion, int16_t& Ergebnis)
{
    Ergebnis = 0;
    const QString aktion = Aktion.toUpper();
    auto& g = G();
    vb::SerialControl& com = frmKVL().trfCom;
    mitPortFalle(Ergebnis, [&] {
        if (aktion == QLatin1String("PO")) {
            // Leaves the body, not Port_Steuern's trap: Ergebnis stays 0, so pausing a port that
            // is already closed counts as done.
            if (!com.portOpen())
                return;
            Port_Schliessen();
            Warten(0.05f);
        } else if (aktion == QLatin1String("PC")) {
            if (com.portOpen())
                return;
            Port_Oeffnen();
            Warten(0.05f);
        } else if (aktion == QLatin1String("O")) {
            if (com.portOpen())
                return;
            // A version below 1 makes the XpressNet start ask the station for its version again.
            // "PC" leaves the version and the port settings alone, which is what sets a continue
            // apart from a fresh open.
            L().Lenz_Version = 0;
            com.setInBufferCount(0);
            if (g.DigSysNr == 1 || g.DigSysNr == 2)
                g.BaudZahl = QStringLiteral("2400");
            if (g.DigSysNr >= 1 && g.DigSysNr <= 11) {
                g.ComParameter = ComParameter_Von(g.DigSysNr);
                com.setSettings(g.BaudZahl + g.ComParameter);
            }
            g.Baud_Wert = static_cast<float>(Val(g.BaudZahl));
            Port_Oeffnen();
        } else if (aktion == QLatin1String("C")) {
            if (com.portOpen())
                Port_Schliessen();
        }
    });
}

void Port_Fehler_Melden(const vb::VbError& Fehler, int16_t Knoepfe, int16_t& Antwort)
{
    const auto nummer = static_cast<int16_t>(Fehler.number());
    const bool verloren = nummer == vb::errDeviceUnavailable;
    if (verloren)
        portVerlorenAnzeigen();
    Fehler_Melden(nummer, nummer, Knoepfe, Fehler.description(), Antwort);
    // For any other error, or any other answer, the caller acts on Antwort itself; a Retry then
    // repeats its step on the port as it is.
    if (!verloren || Antwort != vb::vbRetry)
        return;
    // The control keeps a lost port open until it is closed: the pause
    // closes it, the continue opens the device again (a new one now, when
    // the interface was plugged in again) with the same settings.
    int16_t ergebnis = 0;
    Port_Steuern(QStringLiteral("PO"), ergebnis);
    if (ergebnis != 2)
        Port_Steuern(QStringLiteral("PC"), ergebnis);
    // Callers repeat their step on Retry, so a port that is still closed must turn the answer into
    // Cancel or they would run into the same error again.
    if (ergebnis == 2 || !frmKVL().trfCom.portOpen()) {
        Antwort = vb::vbCancel;
        return;
    }
    portAktivAnzeigen();
}

} // namespace kvl
