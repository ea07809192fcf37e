#include "kvl2001/link/track_power.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/interface_start.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/loco_drive.h"
#include "kvl2001/link/loco_drive_internal.h"
#include "kvl2001/link/off_mark.h"
#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/services/command_frame.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/trace_files.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/vb_clock.h"

#include <algorithm>
#include <cmath>

namespace kvl {

namespace {

vb::SerialControl& com()
{
    return frmKVL().trfCom;
}

void sende6050(int byte)
{
    L().Befehl_Out = Chr(byte);
    Mae_Out();
}

void dimaxNur(int kopf)
{
    auto& g = G();
    for (int i = 1; i <= 10; ++i)
        g.Dimax_Buf(i) = 0;
    g.Dimax_Buf(0) = static_cast<int16_t>(kopf);
    Dimax_Out();
}

} // namespace

bool Ende_Haelt_Strom_Aus()
{
    return L().Ende_Strom_Aus == -1;
}

bool GO_Gesperrt()
{
    return Ende_Haelt_Strom_Aus() || Nutzer_Aus_Steht();
}

void Interf_Freigabe()
{
    auto& g = G();
    Link_Daten& l = L();
    FrmKVL& f = frmKVL();
    const Texte& t = Txt();
    // The program's end holds the power off (its dialog stands, or the
    // program is on its way out): a GO there (the emergency-stop window's,
    // F4, a station's report) ends the stop on the screen only. The track
    // stays off, and the port the end closes is not opened again for it.
    // The same while the user's off stands: only the user's own GO, which
    // lifts it first, powers the track.
    if (GO_Gesperrt())
        return;
    f.lblHinweis.setForeColor(g.Farb_Tab(0, 1));
    if (g.ComPortNr == 0) {
        f.lblHinweis.setCaption(t.ohne + QStringLiteral(" COM"));
    } else {
        f.trmRMZeit.setEnabled(false);
        // Power is reported back before the frames, so their waits let the
        // receive event run; a short circuit reported meanwhile counts again.
        Kurzschluss_Melden(0);
        const Familie fam = Familie_Aktuell();
        switch (fam) {
        case Familie::M6050:
            if (com().portOpen()) {
                com().setCtsTimeout(0);
                if (g.DigSysNr <= 2) {
                    sende6050(97);
                    Warten_Ereignisse(0.05f);
                }
                sende6050(96);
                Warten_Ereignisse(0.05f);
                sende6050(96);
                Warten_Ereignisse(0.05f);
                com().setCtsTimeout(Com_Timeout_ms());
            } else {
                Interf_Start(g.Betriebs_Flags[0]);
            }
            l.CTS_Zaehler = 0;
            break;
        case Familie::P50X:
            if (l.IB_Zustand != 0)
                IB_Freigabe();
            break;
        case Familie::Dimax:
            if (com().portOpen()) {
                g.Betriebs_Flags[0] = -1;
                // GO always goes out, whatever frame was built last.
                dimaxNur(16);
                Warten_Ereignisse(0.05f);
                Notaus_Pruefen();
                dimaxNur(16);
            } else {
                Interf_Start(g.Betriebs_Flags[0]);
            }
            break;
        case Familie::XpressNet: Interf_Start(g.Betriebs_Flags[0]); break;
        case Familie::Keine: break;
        }
        // An emergency off in one of the waits above ends GO here, before its
        // report (over the 6050 family it closed the port: the frames after
        // it went nowhere).
        Notaus_Pruefen();
        if (g.Kurzschluss_Zahl > 0 || g.Betriebs_Flags[1] == -1 || g.Betriebs_Flags[0] == 0) {
            // Over XpressNet the start or the station's report has said why
            // in the station's own words (a silent station, the track off):
            // they stand.
            if (Familie_Aktuell() != Familie::XpressNet)
                Fehler_Melden(26022, l.Com_Ereignis, 0, g.ComName, g.Antwort);
            return;
        }
        f.lblHinweis.setForeColor(g.Farb_Tab(0, 1));
        f.lblHinweis.setCaption(t.ueber + QStringLiteral(" ") + g.ComName);
        f.slbAblaufMeldung.setForeColor(g.Farb_Tab(0, 1));
        f.slbAblaufMeldung.setCaption(QString());
    }
    if (g.Fpl_Aktiv == -1)
        f.trmRMZeit.setEnabled(true);
    if (g.DigSysNr >= 1 && g.DigSysNr <= 6 && g.DigSysNr != 3)
        l.RM_Erhalten = -1;
    f.lblHinweis.setCaption(QStringLiteral("A") + t.aktiv.mid(1) + QStringLiteral(" ") + f.lblHinweis.caption() +
                            QStringLiteral(" !"));
    if (auto& h = linkHooks().Nach_GO)
        h();
}

void Nothalt_Weg(const char* Weg)
{
    Trace_InOut(QStringLiteral("M"), QStringLiteral("Power off: ") + QString::fromLatin1(Weg), 0);
}

void Interf_Nothalt()
{
    auto& g = G();
    Link_Daten& l = L();
    FrmKVL& f = frmKVL();
    if (g.ComPortNr == 0)
        return;
    f.trmRMZeit.setEnabled(false);
    if (!com().portOpen() || g.DigSysNr < 1 || g.DigSysNr > 11)
        return;
    switch (Familie_Aktuell()) {
    case Familie::M6050: {
        if (l.Befehl_Out != Chr(32))
            sende6050(32);
        sende6050(97);
        Warten(0.1f);
        Mae_Out();
        Warten(0.1f);
        Mae_Out();
        if (g.Kurzschluss_Zahl > 0) {
            Fehler_Melden(26023, l.Com_Ereignis, 0, g.ComName, g.Antwort);
            Mae_Out();
        }
        int16_t antwort = 0;
        Port_Steuern(QStringLiteral("C"), antwort);
        break;
    }
    case Familie::P50X:
        // Always, also while the program takes the power as off already: its
        // own xGo may still be unanswered, or the station switched on by
        // itself since (an off twice is harmless).
        IB_Notaus();
        break;
    case Familie::XpressNet:
        g.Lenz_Buf(0) = 0x21;
        g.Lenz_Buf(1) = 0x80;
        Lenz_Out();
        break;
    case Familie::Dimax:
        // STOP always goes out, whatever frame was built last.
        g.Dimax_Buf(0) = 17;
        Dimax_Out();
        break;
    case Familie::Keine: break;
    }
}

void Loks_Anhalten()
{
    auto& g = G();
    Link_Daten& l = L();
    g.Nothalt_aktiv = -1;
    if (g.DigSysNr < 1 || g.DigSysNr > 11)
        return;
    const Familie fam = Familie_Aktuell();
    if (fam == Familie::XpressNet) {
        g.Lenz_Buf(0) = 0x80;
        Lenz_Out();
        return;
    }
    if (fam == Familie::P50X) {
        if (l.IB_Zustand != 2 && l.IB_Zustand != 3) {
            IB_Befehl_Ablegen(Chr(165), 0);
            vb::Sleep(40);
        }
        return;
    }
    const int hoechste = std::min<int>(g.MaxLok, g.Lok_Tab.ubound());
    for (int i = 0; i <= hoechste; ++i) {
        Lok_Satz& lok = g.Lok_Tab(i);
        if (lok.Definiert != -1)
            continue;
        if (lok.Fahrstufe == 0) {
            lok.Zielstufe = 0;
            continue;
        }
        lok.Zielstufe = lok.Fahrstufe;
        int16_t nachsenden = 0;
        int16_t bremsen = static_cast<int16_t>(g.DigSysNr <= 2 ? 0 : -1);
        if (g.DigSysNr == 11)
            l.Halt_Alle = -1;
        Lok_Fahren(static_cast<int16_t>(i), 0, lok.Fahrtrichtung, lok.Licht, nachsenden, bremsen);
        if (fahren::amFahrpult(i)) {
            int16_t null = 0;
            fahren::fahrpultAnzeigen(null);
        } else {
            fahren::lokleisteStand(i, 0, g.Lok_Tab(i).Fahrtrichtung);
        }
    }
    if (g.DigSysNr == 11)
        l.Halt_Alle = 0;
}

} // namespace kvl
