#include "kvl2001/link/interface_start.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/feedback.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/link/track_power.h"
#include "kvl2001/link/xpressnet_data.h"
#include "kvl2001/link/xpressnet_owed_answers.h"
#include "kvl2001/link/xpressnet_receiver.h"
#include "kvl2001/services/command_frame.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/trace_files.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_table.h"
#include "platform/input_waits.h"
#include "platform/ui_port.h"
#include "platform/vb_clock.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <functional>

namespace kvl {

namespace {

enum class Ausgang { Weiter, Ende };

FrmKVL& fenster()
{
    return frmKVL();
}

vb::SerialControl& com()
{
    return frmKVL().trfCom;
}

void lenzPuffer(std::initializer_list<int> bytes)
{
    auto& g = G();
    int i = 0;
    for (int b : bytes)
        g.Lenz_Buf(i++) = static_cast<int16_t>(b);
}

void dimaxPuffer(int kopf)
{
    auto& g = G();
    for (int i = 1; i <= 7; ++i)
        g.Dimax_Buf(i) = 0;
    g.Dimax_Buf(0) = static_cast<int16_t>(kopf);
}

// The start's waits: the emergency off that comes in one of them ends the
// start (and the command that runs it) there, before any further frame.
void warten(float sekunden)
{
    Warten_Ereignisse(sekunden);
    Notaus_Pruefen();
}

void ereignisse()
{
    vb::letEventsRun();
    Notaus_Pruefen();
}

// Lets the receiver take what waits; ends when nothing waits any more or a
// pass took nothing.
void ausleeren(const std::function<void()>& empfaenger)
{
    while (com().portOpen()) {
        const int vorher = com().inBufferCount();
        if (vorher == 0)
            return;
        if (empfaenger)
            empfaenger();
        warten(0.111f);
        if (com().inBufferCount() >= vorher)
            return;
    }
}

// A: the station is taken out of programming mode first. Ende when the
// second pass found it still there.
Ausgang programmiermodusVerlassen()
{
    auto& g = G();
    const bool lenz = g.DigSysNr >= 7 && g.DigSysNr <= 10;
    const bool dimax = g.DigSysNr == 11;
    if (!lenz && !dimax)
        return Ausgang::Weiter;
    for (int durchgang = 1; durchgang <= 2; ++durchgang) {
        if (g.CV_Lesemodus != -1)
            return Ausgang::Weiter;
        ausleeren(lenz ? linkHooks().Lenz_Input : linkHooks().Dimax_Input);
        if (durchgang == 2)
            return Ausgang::Ende;
        if (lenz) {
            lenzPuffer({0x21, 0x81});
            Lenz_Out();
        } else {
            dimaxPuffer(16);
            Dimax_Out();
        }
        ereignisse();
    }
    return Ausgang::Weiter;
}

void mauszeiger(int wert)
{
    fenster().setMousePointer(wert);
}

QString aktivText()
{
    return QStringLiteral("A") + Txt().aktiv.mid(1);
}

void meldungsTrace(int anzahl)
{
    if (G().TraceInOut != -1 || !vb::files().isOpen(TraceInOutDateiNr))
        return;
    vb::file(TraceInOutDateiNr)
        .print(QStringLiteral("Mä-Msg:"), vb::Tab{8}, vb::Timer(), vb::Tab{20},
               QStringLiteral("LenIn: ") + QString::number(anzahl));
}

bool portSchritt(const char* aktion)
{
    int16_t a = 0;
    Port_Steuern(QString::fromLatin1(aktion), a);
    if (a == 2) {
        mauszeiger(vbDefault);
        return false;
    }
    return true;
}

// C1. false: the start ended without the closing steps.
bool start6050()
{
    auto& g = G();
    Link_Daten& l = L();
    if (!portSchritt("PO"))
        return false;
    com().setCtsTimeout(0);
    Kurzschluss_Melden(0);
    Port_Oeffnen();
    l.Befehl_Out = Chr(96);
    Mae_Out();
    Warten(0.05f);
    Mae_Out();
    if (!portSchritt("C"))
        return false;
    com().setCtsTimeout(Com_Timeout_ms());
    Warten(0.05f);
    com().setHandshaking(vb::comRTS);
    l.RM_Erhalten = -1;
    com().setInBufferCount(0);
    if (!portSchritt("O"))
        return false;
    com().setInBufferCount(0);
    Mae_Out();
    warten(1.0f);
    if (l.Mae_Bereit != -1) {
        if (g.DigSysNr == 6) {
            l.Befehl_Out = Chr(192);
            Mae_Out();
            com().setRThreshold(2);
            Warten(0.055f);
        }
        l.Befehl_Out = Chr(193);
        com().setRThreshold(100);
        l.RM_Erhalten = 0;
        Mae_Out();
        warten(0.22f);
        for (int i = 0; i < 10 && com().inBufferCount() == 0; ++i)
            warten(0.22f);
        const int anzahl = com().inBufferCount();
        if (anzahl > 0) {
            meldungsTrace(anzahl);
            l.Mae_Bereit = -1;
            com().setInBufferCount(0);
            com().setRThreshold(2 * g.MaxRM_real);
        } else {
            vb::MsgBox(Txt().Keine_Kommunikation_mit + Txt().Interface + g.Zeilenwechsel + Txt().Pruefe_Kabel_Spannung +
                           g.Zeilenwechsel + Txt().Hardware_Reset_durchfuehren,
                       vb::vbCritical | vb::vbOKOnly, QStringLiteral("Reset COM"));
            com().setRThreshold(2 * g.MaxRM_real);
            mauszeiger(vbDefault);
            return false;
        }
    }
    l.RM_Erhalten = -1;
    fenster().DokMen[2].setVisible(false);
    fenster().DokMen[2].setEnabled(false);
    return true;
}

bool startP50X()
{
    if (!portSchritt("PO"))
        return false;
    com().setCtsTimeout(0);
    Kurzschluss_Melden(0);
    Port_Oeffnen();
    IB_Stack_Trace();
    return true;
}

void portOeffnenWennZu()
{
    if (com().portOpen())
        return;
    com().setCommPort(G().ComPortNr);
    Kurzschluss_Melden(0);
    Port_Oeffnen();
}

void systemdatenZeigen()
{
    fenster().DokMen[2].setVisible(true);
    fenster().DokMen[2].setEnabled(true);
}

// Marke: the place in the receive stream before the resume command, so the
// report can tell whether the station sent anything during the start.
void startXpressNet(qint64& Marke)
{
    auto& g = G();
    Link_Daten& l = L();
    portOeffnenWennZu();
    warten(0.333f);
    if (com().portOpen())
        Marke = com().receivedUpTo();
    // The start took the track as on (Kurzschluss_Melden); what the station
    // reports to the resume says otherwise.
    LE().Lenz_Aus_Hinweis.clear();
    lenzPuffer({0x21, 0x81});
    l.Antwort_Status = -1;
    Lenz_Out();
    warten(0.222f);
    if (l.LoDec_Aktiv == -1)
        return;
    if (l.Lenz_Version < 1) {
        --l.Lenz_Version;
        if (l.Lenz_Version < -1)
            return;
        lenzPuffer({0x21, 0x21});
        warten(0.222f);
        Lenz_Out();
        warten(0.222f);
        g.Lenz_Buf(1) = 0x24;
        Lenz_Out();
    }
    warten(0.222f);
    fenster().OptMen[7].setEnabled(true);
    systemdatenZeigen();
    g.Lenz_Status(1) = 0;
    g.Lenz_Status(2) = 0;
    g.Lenz_Status(8) = 0;
    if (l.Lenz_Version >= 2) {
        if (g.RMAbfr == 0) {
            warten(0.222f);
            RM_Abfragen();
        }
    }
    // The header bytes of the loco-information answers, as the receiver's
    // version table has them, so a version answer is never overwritten.
    if (l.Lenz_Version >= 3) {
        l.Lenz_LokInfo_Kopf = 0x84;
        l.Lenz_LokAnfrage_Kopf = 0xE3;
        l.Lenz_LokBesetzt_Kopf = 0xA4;
    } else if (l.Lenz_Version == 2) {
        l.Lenz_LokInfo_Kopf = 0x84;
        l.Lenz_LokAnfrage_Kopf = 0xA2;
        l.Lenz_LokBesetzt_Kopf = 0xA4;
    } else {
        l.Lenz_LokInfo_Kopf = 0x83;
        l.Lenz_LokAnfrage_Kopf = 0xA1;
        l.Lenz_LokBesetzt_Kopf = 0xA3;
    }
}

bool startDimax()
{
    auto& g = G();
    Link_Daten& l = L();
    for (;;) {
        portOeffnenWennZu();
        dimaxPuffer(16);
        if (l.Dimax_Erstantwort != -1) {
            if (l.Dimax_Anmeldung == 0) {
                l.Antwort_Status = 0;
                l.Dimax_Anmeldung = -1;
                Dimax_Out();
                vb::Sleep(100);
                g.Dimax_Buf(0) = 184;
                g.Dimax_Buf(1) = 1;
                g.Dimax_Buf(4) = 18;
                g.Dimax_Buf(5) = 103;
                Dimax_Out();
            }
            warten(1.333f);
            if (l.Dimax_Erstantwort == 0) {
                g.Antwort = static_cast<int16_t>(vb::MsgBox(
                    Txt().Keine_Erstantwort_von_DiMAX + g.Zeilenwechsel + Txt().Pruefe_Kabel_Spannung + g.Zeilenwechsel +
                        QStringLiteral("RS232=") + g.ComName,
                    vb::vbRetryCancel | vb::vbQuestion | vb::vbDefaultButton2 | vb::vbSystemModal,
                    g.FehlerTexte(5) + QStringLiteral(" 26021")));
                com().setInBufferCount(0);
                l.Dimax_Anmeldung = 0;
                // An emergency off while the box stood ends the start,
                // whatever the answer: no GO after it.
                Notaus_Pruefen();
                if (g.Antwort == vb::vbRetry)
                    continue;
                mauszeiger(vbDefault);
                return false;
            }
            dimaxPuffer(184);
            g.Dimax_Buf(4) = 18;
            g.Dimax_Buf(5) = 103;
        }
        Dimax_Out();
        warten(0.222f);
        if (l.LoDec_Aktiv != -1)
            systemdatenZeigen();
        return true;
    }
}

// Stumm: over XpressNet, the station sent nothing during the start.
void ergebnisMelden(Familie fam, int16_t& Ergebnis, bool Stumm)
{
    auto& g = G();
    Link_Daten& l = L();
    FrmKVL& f = fenster();
    const uint32_t meldungsFarbe = g.Farb_Tab(0, 1);
    const uint32_t fehlerFarbe = g.Farb_Tab(0, 4);
    if (g.Betriebs_Flags[1] != -1)
        f.lblHinweis.setForeColor(meldungsFarbe);
    bool erfolg = true;
    QString fehlerText;
    switch (fam) {
    case Familie::M6050:
        if (g.DigSysNr >= 4)
            l.Stop_Gewollt = 0;
        erfolg = l.Mae_Bereit == -1;
        fehlerText = g.DigSysNr <= 2 ? Txt().MAeRKLIN_Interface_antwortet
                                     : g.DigSys_Namen(g.DigSysNr) + QStringLiteral(" ") + Txt().antwortet_nicht;
        break;
    case Familie::XpressNet:
        // An interface that answered before and now sends nothing to the
        // resume: the station's own silence, in its own words.
        erfolg = l.Lenz_Bereit == -1 && !Stumm;
        LE().Lenz_Start_Stumm = static_cast<int16_t>(Stumm ? -1 : 0);
        fehlerText = l.Lenz_Bereit == -1 ? Txt().LENZ_Zentrale_antwortet_nicht + QStringLiteral("!")
                                         : Txt().LENZ_Interface_antwortet_nicht;
        break;
    default: break;
    }
    if (erfolg) {
        // The station reported the track off during the start (it refused
        // the resume): the words saying so stay, the link is no "active".
        if (g.Betriebs_Flags[1] != -1) {
            f.lblHinweis.setCaption(aktivText() + QStringLiteral(" ") + Txt().ueber + QStringLiteral(" ") +
                                    g.ComName + QStringLiteral(" !"));
            f.slbAblaufMeldung.setForeColor(meldungsFarbe);
            f.slbAblaufMeldung.setCaption(QString());
        }
        if (fam == Familie::P50X) {
            l.Befehl_Out = QStringLiteral("X") + Chr(167);
            IB_Out();
            vb::Sleep(1000);
            if (l.IB_Gestartet == 0)
                f.trmTimer1.setEnabled(false);
            return;
        }
        Ergebnis = -1;
        if (fam == Familie::M6050)
            com().setRThreshold(2 * g.MaxRM_real);
        return;
    }
    f.slbAblaufMeldung.setForeColor(fehlerFarbe);
    f.slbAblaufMeldung.setCaption(fehlerText);
    f.lblHinweis.setForeColor(fehlerFarbe);
    f.lblHinweis.setCaption(Txt().Fehler + QStringLiteral(" ") + Txt().Interface + QStringLiteral(" "));
    vb::Beep();
    Ergebnis = 0;
    if (fam == Familie::XpressNet && com().portOpen() && l.Lenz_Version < -1)
        Port_Schliessen();
}

void abschluss()
{
    auto& g = G();
    Link_Daten& l = L();
    if (l.Befehl_Zeit == 0.0f)
        l.Befehl_Zeit = vb::Timer();
    com().setCtsTimeout(Com_Timeout_ms());
    Warten(0.05f);
    com().setInBufferCount(0);
    // The answers thrown away leave no frame owing one; an off's answer may
    // still come, behind the GO's (see Lenz_Antworten_Aufgeben).
    std::erase_if(l.Lenz_Offen, [](const Lenz_Offener_Rahmen& r) { return !Lenz_Ist_Aus(r.Rahmen); });
    if (g.Fpl_Betrieb == 1 && l.Fpl_Geladen == -1)
        g.Fpl_Aktiv = -1;
    if (g.Fpl_Aktiv == -1)
        fenster().trmRMZeit.setEnabled(true);
    fenster().picFrei.setEnabled(true);
    mauszeiger(vbDefault);
}

void starten(int16_t& Ergebnis)
{
    auto& g = G();
    Link_Daten& l = L();
    if (programmiermodusVerlassen() == Ausgang::Ende)
        return;
    ereignisse();
    fenster().lblHinweis.setForeColor(g.Farb_Tab(0, 1));
    if (g.ComPortNr == 0) {
        fenster().lblHinweis.setCaption(aktivText() + QStringLiteral(" ") + Txt().ohne + QStringLiteral(" COM !"));
        return;
    }
    if (!portSchritt("PO") || !portSchritt("O"))
        return;
    mauszeiger(vbHourglass);
    fenster().trmRMZeit.setEnabled(false);
    if (g.DigSysNr >= 1 && g.DigSysNr <= 6 && g.DigSysNr != 3)
        l.RM_Erhalten = -1;
    g.Kurzschluss_Zahl = 0;
    l.CTS_Zaehler = 0;
    Kurzschluss_Melden(0);

    const Familie fam = Familie_Aktuell();
    qint64 marke = -1;
    switch (fam) {
    case Familie::M6050:
        if (!start6050())
            return;
        break;
    case Familie::P50X:
        if (!startP50X())
            return;
        break;
    case Familie::XpressNet: startXpressNet(marke); break;
    case Familie::Dimax:
        if (!startDimax())
            return;
        break;
    case Familie::Keine: break;
    }
    // An emergency off in a wait further in (the feedback request's) ends
    // the start here, before its report.
    Notaus_Pruefen();
    if (g.Kurzschluss_Zahl > 0) {
        Fehler_Melden(26021, l.Com_Ereignis, 0, g.ComName, g.Antwort);
    } else {
        const bool stumm = marke >= 0 && com().portOpen() && com().receivedUpTo() == marke;
        ergebnisMelden(fam, Ergebnis, stumm);
    }
    abschluss();
    // A power report the start threw away unread (the track came on after
    // a refused resume, or went off after an accepted one) still counts.
    if (fam == Familie::XpressNet)
        Lenz_Strommeldung_Nachlesen();
}

} // namespace

void Interf_Start(int16_t& Ergebnis)
{
    Link_Daten& l = L();
    if (l.Start_Laeuft) {
        Trace_InOut(QStringLiteral("M"), QStringLiteral("Interf_Start: nested start refused"), 0);
        return;
    }
    // Every start sends GO. While the end holds the power off, or the
    // user's off stands, a start from anywhere (a port error, a decoder
    // read, a command's resume) is refused quietly: the user's own GO or
    // start lifts the user's off before it starts.
    if (GO_Gesperrt()) {
        Trace_InOut(QStringLiteral("M"), QStringLiteral("Interf_Start: refused, the power is held off"), 0);
        return;
    }
    l.Start_Laeuft = true;
    struct Ende {
        ~Ende() { L().Start_Laeuft = false; }
    } ende;
    starten(Ergebnis);
}

bool Start_Gescheitert()
{
    const auto& g = G();
    return g.ComPortNr != 0 && g.Betriebs_Flags[0] != -1;
}

void Dimax_Loks_Anmelden()
{
    auto& g = G();
    Link_Daten& l = L();
    if (g.DigSysNr != 11 || g.ComPortNr == 0 || l.Dimax_Loks_Offen != -1)
        return;
    mauszeiger(vbHourglass);
    const int hoechste = std::min<int>(g.MaxLok, g.Lok_Tab.ubound());
    for (int i = 0; i <= hoechste; ++i) {
        const Lok_Satz& lok = g.Lok_Tab(i);
        if (lok.Definiert != -1 || lok.StufenCodeZentrale == -1)
            continue;
        g.Dimax_Buf(0) = 100;
        if (i >= 256) {
            g.Dimax_Buf(1) = static_cast<int16_t>(i / 256);
            g.Dimax_Buf(2) = static_cast<int16_t>(i - 256 * g.Dimax_Buf(1));
        } else {
            g.Dimax_Buf(1) = 0;
            g.Dimax_Buf(2) = static_cast<int16_t>(i);
        }
        g.Dimax_Buf(3) = 192;
        Dimax_Out();
        Warten_Ereignisse(0.055f);
        if (i != 1 && i != 3 && g.Lok_Tab(i).DimaxFlag == -1) {
            g.Dimax_Buf(0) = 69;
            g.Dimax_Buf(3) = 0;
            Dimax_Out();
            Warten_Ereignisse(0.055f);
        }
    }
    Warten_Ereignisse(1.0f);
    mauszeiger(vbDefault);
    l.Dimax_Loks_Offen = 0;
}

} // namespace kvl
