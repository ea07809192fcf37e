/*
 * Takes the run through first start, continue and stop, one function for each, all entered through
 * frmKVL_AblMen_Click, which holds the busy flag, the mouse pointer and the help number around
 * them. The two starts build up the run, bring up the interface, choose a loco and switch the
 * timers on last; the stop switches the timers off first and ends with the emergency halt.
 * Ablauf_Gestoppt, IB_Gestartet and the slots' Status carry what a later continue needs. A resume
 * that meets the user's off is only noted, and runs or is dropped later. Flags follow Visual
 * Basic: -1 is true.
 */
#include "kvl2001/mainwindow/run_menu.h"

#include "kvl2001/core/feedback_bits.h"
#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/jobs.h"
#include "kvl2001/drawing/block_time.h"
#include "kvl2001/drawing/contact_drawing.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/feedback.h"
#include "kvl2001/link/interface_start.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/off_mark.h"
#include "kvl2001/link/p50x_init.h"
#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/link/track_power.h"
#include "kvl2001/mainwindow/build_panel.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/mainwindow/mode_switch.h"
#include "kvl2001/mainwindow/start_up.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/loco_refresh.h"
#include "kvl2001/services/trace_files.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"
#include "platform/file_table.h"
#include "platform/vb_clock.h"
#include "platform/vb_strings.h"

#include <cmath>
#include <utility>

namespace kvl {

namespace {

// Both colours read the same in red-green-blue and in Visual Basic's blue-green-red order, so no
// bytes need swapping here.
constexpr uint32_t kGrau = 0xC0C0C0;
constexpr uint32_t kMagenta = 0xFF00FF;

void hilfe(int16_t id)
{
    G().HilfeID = id;
    HilfeID_Zuweisen(frmKVL(), 1, id);
}

// Leaves HilfeID at 83. A function that calls this must put its own number back before it returns,
// because frmKVL_AblMen_Click assigns whatever HilfeID then holds to the main window.
void hilfeBild()
{
    G().HilfeID = 83;
    HilfeID_Zuweisen(frmAbl().picGlBild, 1, 83);
}

void doEvents()
{
    if (auto& h = mainWindowHooks().DoEvents)
        h();
}

// zelle picks the text colour from row 0 of Farb_Tab; the callers here use 1 for ordinary messages
// and 4 for a cancelled initialisation.
void meldung(const QString& text, int zelle)
{
    vb::Control& zeile = frmKVL().slbAblaufMeldung;
    zeile.setForeColor(G().Farb_Tab(0, zelle));
    zeile.setCaption(text);
}

bool p50xFamilie()
{
    const auto& g = G();
    return g.IB_Syntax == -1 && g.ComPortNr > 0 && g.DigSysNr >= 4 && g.DigSysNr <= 6;
}

// IB_Init until its box is not answered Retry; false after Cancel.
bool p50xInitialisieren()
{
    auto& g = G();
    // Cleared first, so that an IB_Init that asks nothing counts as success: only 4 (Retry)
    // repeats the loop and only 2 (Cancel) fails.
    g.Antwort = 0;
    do
        IB_Init();
    while (g.Antwort == 4);
    const QString name = Txt().Zentrale_Produkt;
    if (g.Antwort == 2) {
        meldung(Txt().ABBRUCH + Txt().Initialisierung + name, 4);
        return false;
    }
    meldung(Txt().Initialisierung + name + QStringLiteral(" ") + Txt().beendet, 1);
    return true;
}

// Makes up a Magn_Update left pending, once the station is initialised. The flag is cleared after
// the hook has run, and also when no hook is set, so the request is not repeated.
void magnUpdateNachholen()
{
    FrmKVL_Daten& d = HF();
    if (d.Magn_Update_Offen != -1)
        return;
    if (auto& h = mainWindowHooks().Magn_Update)
        h();
    d.Magn_Update_Offen = 0;
}

// The range check comes before the table access, since callers pass numbers read from the label,
// which may lie outside Lok_Tab.
bool lokDefiniert(int n)
{
    const auto& g = G();
    return n >= 0 && n <= g.Lok_Tab.ubound() && g.Lok_Tab(n).Definiert == -1;
}

void lokWaehlen(int16_t n)
{
    if (auto& h = linkHooks().Lok_Waehlen)
        h(n);
}

void lokleisteAufbauen()
{
    if (auto& h = mainWindowHooks().Lokleiste_Aufbau) {
        // A copy goes to the hook, so the global count stays as it is whatever the hook does with
        // its argument.
        int16_t n = G().AnzLokLeiste;
        h(n);
    }
}

// Val reads an empty caption as 0, which both starts treat as no loco chosen.
int16_t etikettLok() { return static_cast<int16_t>(vb::Val(frmKVL().lblLokNr.caption())); }

// The loco-configuration request of the P50X station for the loco.
void lokKonfiguration(int16_t n)
{
    // The loco number goes low byte first: 300 becomes 44 and 1, as 300 = 1 * 256 + 44.
    IB_Befehl_Ablegen(ByteText({133, n & 255, n / 256}), n);
}

void ablaufbildFreigeben()
{
    FrmAbl& a = frmAbl();
    hilfeBild();
    a.picGlBild.setVisible(true);
    a.picGlBild.setEnabled(true);
    a.picGlBild.setDragMode(0);
    // The picture always keeps what is drawn (AutoRedraw).
    sevBildPos_Click(0);
}

void funktionspultSchliessen()
{
    FrmAbl& a = frmAbl();
    if (!a.picSonderf.visible())
        return;
    a.picSonderf.setVisible(false);
    frmKVL().picF1_F16.setPicture(a.imgF1_F16_off.picture());
    HF().FktPult_Offen = 0;
}

// A slot outside the table counts as status 0, which fplFarbe shows in grey.
int16_t fplStatus(int slot)
{
    const auto& g = G();
    return slot >= 0 && slot <= g.Fpl_Tab.ubound() ? g.Fpl_Tab(slot).Status : int16_t(0);
}

int fplGezeigt() { return std::abs(frmKVL().vsbFplName.value()); }

// Only 0, 1 and 2 have a colour. The values -1 and -10 that the first start gives the slots leave
// the name's colour unchanged.
void fplFarbe(int16_t status)
{
    vb::Control& name = frmKVL().lblFplName;
    switch (status) {
    case 0: name.setForeColor(kGrau); break;
    case 1: name.setForeColor(0); break;
    case 2: name.setForeColor(kMagenta); break;
    default: break;
    }
}

// Keeps what a continue needs: running slots are parked at status 2 and Ablauf_Gestoppt is set,
// while IB_Gestartet stays untouched. Without a layout nothing happens.
void stop()
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    if (g.AnlageVorhanden == 0)
        return;
    hilfe(21);
    Erstaufruf();
    // The timers go off before the long wait further down, so that none of them is still enabled
    // while it runs.
    f.trmTimer1.setEnabled(false);
    g.Ablauf_Aktiv = 0;
    f.trmRMZeit.setEnabled(false);
    f.trmModellZeit.setEnabled(false);
    funktionspultSchliessen();
    f.picFrei.setVisible(false);
    f.picNothalt.setVisible(false);
    f.picNotaus.setVisible(false);
    // The tag tells how the run was last switched: 0 by the first start, 1 by a continue, 2 by the
    // stop.
    f.picNotaus.setTag(QStringLiteral("2"));

    f.DatMen[0].setEnabled(true);
    f.DatMen[1].setEnabled(true);
    f.DatMen[2].setEnabled(false);
    f.chkpMen[0].setEnabled(false);
    f.chkpMen[2].setEnabled(true);
    f.AblMen[1].setEnabled(true);
    f.AblMen[2].setEnabled(false);
    f.OptMen[1].setEnabled(false);
    for (int i : {4, 5, 6, 7})
        f.OptMen[i].setEnabled(true);
    f.OptMen[8].setEnabled(false);
    f.OptMen[9].setEnabled(true);
    f.DokMen[2].setEnabled(false);
    f.picTools[3].setEnabled(false);
    f.picTools[4].setEnabled(false);
    f.tbAllg.Buttons[16].setVisible(true);
    f.tbAllg.Buttons[15].setVisible(true);
    f.tbAllg.Buttons[18].setVisible(false);
    f.tbAllg.Buttons[19].setVisible(false);

    // AnzFpl may exceed the table, so the smaller bound ends the loop. Only slots at status 1
    // change; one at -1 or -10 keeps its value.
    const int letzter = std::min<int>(g.AnzFpl, g.Fpl_Tab.ubound());
    for (int s = 1; s <= letzter; ++s) {
        if (g.Fpl_Tab(s).Status == 1) {
            g.Fpl_Tab(s).Status = 2;
            if (s == fplGezeigt())
                f.lblFplName.setForeColor(kMagenta);
        }
    }
    g.Fpl_Aktiv = 0;

    Warten_Ereignisse(2.0f);
    frmAbl().picGlBild.setEnabled(false);
    // The user's off, as F9's: a GO report the station began to send before
    // it ends nothing of it.
    Notaus_Eingang_Merken();
    Nothalt_Weg("AblMen Stop");
    Interf_Nothalt();
    hilfeBild();
    meldung(QStringLiteral("STOP"), 1);
    // Grey whatever the shown slot's status is. The status itself is kept, and fortsetzung colours
    // the name from it again, so a slot parked at 2 returns in magenta.
    f.lblFplName.setForeColor(kGrau);
    HF().Ablauf_Gestoppt = -1;
    // hilfeBild has set 83 in the meantime; the common exit needs the stop's own number.
    G().HilfeID = 21;
}

// Start mode "L": the feedback images follow the stored contact states.
void bilderAusKontakten()
{
    auto& g = G();
    const int letzter = std::min<int>(highestContact(), g.Kont_Tab.ubound());
    for (int16_t k = 1; k <= letzter; ++k) {
        Kont_Satz& kont = g.Kont_Tab(k);
        if (kont.Art == 0)
            continue;
        // Only state 2 writes a cleared bit. States 0 and 1 both write a set one, into all four
        // images alike.
        for (QByteArray* bild : {&g.BufRM, &g.BufRMa, &g.BufTrn, &g.BufTra})
            kontaktBitSetzen(*bild, k, kont.Stat != 2);
        // An expired lock is lifted only in state 2. In the other states the check below clears
        // just the end time, and Gesperrt stays as stored.
        if (kont.Stat == 2 && Sperrzeit_Abgelaufen(kont.SperrEnde)) {
            kont.Gesperrt = 0;
            kont.SperrEnde = 0.0f;
        }
        kontaktBitSetzen(g.BufTr, k, false);
        if (k <= g.bTime.ubound())
            g.bTime(k) = 0.0f;
        if (Sperrzeit_Abgelaufen(kont.SperrEnde))
            kont.SperrEnde = 0.0f;
        if (kont.Stat != 0) {
            int16_t kk = k;
            int16_t zustand = static_cast<int16_t>(std::abs(kont.Stat));
            Kont_Zeichnen(kk, zustand);
        }
    }
    RM_Abfragen();
}

// Continues a stopped run, or starts one in the mode Startmodus names. Slots keep their status
// here, whereas erstStart resets them.
void fortsetzung()
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    FrmKVL_Daten& d = HF();
    if (g.AnlageVorhanden == 0)
        return;
    hilfe(20);
    Erstaufruf();
    Trace_Start();
    if (g.Ablauf_Aktiv == 0) {
        Aufbau_Ablauf();
        g.Ablauf_Aktiv = -1;
    }
    f.picNotaus.setTag(QStringLiteral("1"));
    if (g.Uhr_Stunden > 0 || g.Uhr_Minuten > 0)
        f.trmModellZeit.setEnabled(true);
    Interf_Einstellen();
    Checkvirt();

    // Three ways to the interface: a station not yet started is initialised in full, a stopped run
    // whose port is still open only gets two commands, and everything else goes through
    // Interf_Start.
    if (p50xFamilie()) {
        g.Antwort = 0;
        if (L().IB_Gestartet == 0) {
            // After Cancel IB_Gestartet is still 0, so the next continue tries the initialisation
            // again.
            if (!p50xInitialisieren()) {
                g.Betriebs_Flags[0] = 0;
                return;
            }
            IB_Stack_Trace(false);
            L().IB_Gestartet = -1;
            g.Betriebs_Flags[0] = -1;
            magnUpdateNachholen();
        } else if (d.Ablauf_Gestoppt == -1 && f.trfCom.portOpen()) {
            // A cancelled end closed the port: the start below opens it.
            L().Cmdstack.clear();
            IB_Befehl_Ablegen(Chr(167), 0);
            Warten_Ereignisse(0.1f);
            IB_Befehl_Ablegen(Chr(167), 0);
        } else {
            Interf_Start(g.Betriebs_Flags[0]);
        }
    } else {
        Interf_Start(g.Betriebs_Flags[0]);
    }
    // Kept for start mode G below. The branch that only queues commands does not set the flag, so
    // there it is the result of an earlier start.
    const int16_t startErgebnis = g.Betriebs_Flags[0];

    // With MaxLok 10 a label of 12 is set to 0, and the search below then takes the first defined
    // loco.
    if (etikettLok() > g.MaxLok) {
        g.AktLokNr = 0;
        f.lblLokNr.setCaption(QStringLiteral("0"));
    }
    if (etikettLok() != 0) {
        g.AktLokNr = etikettLok();
        if (lokDefiniert(g.AktLokNr))
            lokWaehlen(g.AktLokNr);
    } else {
        for (int16_t n = 0; n <= g.MaxLok; ++n) {
            if (lokDefiniert(n)) {
                g.AktLokNr = n;
                lokWaehlen(n);
                break;
            }
        }
    }
    if (g.FplVorhanden == -1) {
        f.picFpl.setEnabled(true);
        fplFarbe(fplStatus(fplGezeigt()));
    }
    if (g.DigSysNr >= 7) {
        int16_t alle = -1;
        PrLok_Timer(alle);
    }
    lokleisteAufbauen();
    ablaufbildFreigeben();
    doEvents();

    if (g.Startmodus == QLatin1String("G")) {
        if (startErgebnis == -1)
            f.picFrei.setEnabled(true);
        else
            f.slbAblaufMeldung.setCaption(f.slbAblaufMeldung.caption() + Txt().Fortsetzung_ohne_Grundstellung);
    } else if (g.Startmodus == QLatin1String("L")) {
        // The timer rests while the images and contacts are rewritten; it is enabled again near
        // the end.
        f.trmTimer1.setEnabled(false);
        bilderAusKontakten();
    }
    // The start mode holds for one continue only; the next one finds it empty and skips both
    // branches.
    g.Startmodus = QString();

    f.picTools[3].setEnabled(true);
    f.picTools[4].setEnabled(true);
    // A failed start's texts stay until a start succeeds.
    if (!Start_Gescheitert())
        f.slbAblaufMeldung.setCaption(QString());
    // The time is stored before the timers are enabled, so they start with a fresh value in the
    // tag.
    f.trmRMZeit.setTag(vb::Str(vb::Timer()));
    f.trmTimer1.setEnabled(true);
    d.Ablauf_Gestoppt = 0;
    if (g.Fpl_Betrieb == 0)
        f.trmRMZeit.setEnabled(true);
    Warten_Ereignisse(0.111f);
    g.HilfeID = 20;
}

void erstStart()
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    hilfe(19);
    if (g.AnlageVorhanden == 0)
        return;
    Erstaufruf();
    Trace_Start();
    if (g.Ablauf_Aktiv == 0) {
        Aufbau_Ablauf();
        g.Ablauf_Aktiv = -1;
    }
    f.picNotaus.setTag(QStringLiteral("0"));
    Auftraege_Init();

    if (p50xFamilie()) {
        if (!p50xInitialisieren())
            return;
        L().IB_Gestartet = -1;
        magnUpdateNachholen();
    } else {
        Interf_Einstellen();
        const bool lenz = g.DigSysNr == 3 || g.DigSysNr >= 7;
        // The serial control raises its receive event once this many bytes have arrived: 2 for the
        // systems named above, otherwise two for each unit of MaxRM_real, so 6 gives 12.
        f.trfCom.setRThreshold(lenz ? 2 : 2 * g.MaxRM_real);
    }
    f.slbAblaufMeldung.setCaption(QString());
    Checkvirt();

    const auto grundstellung = [&] {
        if (auto& h = mainWindowHooks().Grundstellung_Schalten)
            h(QStringLiteral("M"), 0);
        f.slbAblaufMeldung.setCaption(QStringLiteral(" "));
    };
    bool gescheitert = false;
    // With IB_Syntax set, Interf_Start is not called, so gescheitert stays false. Otherwise the
    // basic position is switched and picFrei enabled only after a start that did not fail.
    if (g.IB_Syntax != 0) {
        L().Stop_Gewollt = -1;
        grundstellung();
        f.setMousePointer(vbHourglass);
        f.picFrei.setEnabled(true);
    } else {
        Interf_Start(g.Betriebs_Flags[0]);
        gescheitert = Start_Gescheitert();
        if (gescheitert) {
            f.slbAblaufMeldung.setCaption(f.slbAblaufMeldung.caption() + Txt().Fortsetzung_ohne_Grundstellung);
        } else {
            grundstellung();
            f.picFrei.setEnabled(true);
        }
    }
    if (g.IB_Syntax == -1)
        IB_Stack_Trace(false);

    const bool p50x = g.IB_Syntax == -1;
    const auto lokAnmelden = [&](int16_t n) {
        if (p50x)
            lokKonfiguration(n);
        else
            lokWaehlen(n);
    };
    if (etikettLok() != 0) {
        g.AktLokNr = etikettLok();
        if (lokDefiniert(g.AktLokNr))
            lokAnmelden(g.AktLokNr);
    } else {
        // The bar is rebuilt before the search, which compares the captions of sevLok with the
        // loco's number to find its picture.
        lokleisteAufbauen();
        f.setMousePointer(vbHourglass);
        for (int16_t n = 1; n <= g.MaxLok; ++n) {
            if (!lokDefiniert(n))
                continue;
            g.AktLokNr = n;
            f.lblLokNr.setCaption(QString::number(n));
            for (int i : f.sevLok.indexes()) {
                if (static_cast<int>(vb::Val(f.sevLok[i].caption())) == n && f.imgLDummy.exists(i)) {
                    f.imgLokBild.setPicture(f.imgLDummy[i].picture());
                    break;
                }
            }
            lokAnmelden(n);
            break;
        }
        if (f.sevLok.exists(1) && static_cast<int>(vb::Val(f.sevLok[1].caption())) == etikettLok() &&
            f.imgLDummy.exists(0))
            f.imgLokBild.setPicture(f.imgLDummy[0].picture());
    }
    if (g.DigSysNr == 3 || g.DigSysNr >= 7) {
        int16_t alle = -1;
        PrLok_Timer(alle);
    }
    if (g.FplVorhanden == -1) {
        f.picFpl.setEnabled(true);
        f.picFpl.setPicture(frmAbl().imgFpl_off.picture());
        const int letzter = std::min<int>(g.AnzFpl, g.Fpl_Tab.ubound());
        for (int s = 1; s <= letzter; ++s) {
            Fpl_Satz& slot = g.Fpl_Tab(s);
            // A slot with lines gets -1, an empty one -10. Neither is 1, so a stop right
            // afterwards leaves it alone.
            slot.Status = slot.LetzteZeile > 0 ? int16_t(-1) : int16_t(-10);
            slot.LaufZeile = 0;
        }
        f.lblFplName.setForeColor(0);
    }
    lokleisteAufbauen();
    f.setMousePointer(vbHourglass);
    ablaufbildFreigeben();

    f.trmRMZeit.setTag(vb::Str(vb::Timer()));
    f.trmTimer1.setEnabled(true);
    // Stays off for a station with IB_Syntax set, unlike in fortsetzung, which looks at
    // Fpl_Betrieb alone.
    if (g.IB_Syntax == 0 && g.Fpl_Betrieb == 0)
        f.trmRMZeit.setEnabled(true);
    if (p50xFamilie()) {
        IB_Befehl_Ablegen(Chr(153), 0);
        vb::Sleep(100);
    }
    Warten_Ereignisse(3.0f);
    // A failed start's texts stay: the station is not reported as updated.
    if (!gescheitert)
        meldung(QStringLiteral("Update OK"), 1);
    if (g.TraceInOut == -1 && vb::files().isOpen(TraceInOutDateiNr)) {
        vb::file(TraceInOutDateiNr)
            .print(QStringLiteral("Msg:"), vb::Tab{8}, vb::Timer(), vb::Tab{20}, QStringLiteral("Update OK"),
                   vb::Tab{70}, QStringLiteral("InBuf=") + QString::number(f.trfCom.inBufferCount()));
    }
    g.HilfeID = 19;
}

} // namespace

// Two passes are needed. If contact 3 names 7, the second pass marks 7, not 3; in a single pass
// the mark would be cleared again on reaching 7. A partner of 0 or beyond the last contact is
// ignored.
void Checkvirt()
{
    auto& g = G();
    const int letzter = std::min<int>(highestContact(), g.Kont_Tab.ubound());
    for (int k = 1; k <= letzter; ++k)
        g.Kont_Tab(k).Gekoppelt = 0;
    for (int k = 1; k <= letzter; ++k) {
        const int16_t partner = g.Kont_Tab(k).KoppelKont;
        if (partner >= 1 && partner <= letzter)
            g.Kont_Tab(partner).Gekoppelt = -1;
    }
}

namespace {
// A command's resume skipped while the user's off stood.
bool fortsetzungOffen = false;
} // namespace

void Ablauf_Menue_Gewaehlt(int Index)
{
    // The user's off is set before the stop runs, so a command's resume arriving during the stop's
    // waits is already held back.
    if (Index == 2) {
        Nutzer_Aus_Setzen();
    } else if (Index == 0 || Index == 1) {
        Nutzer_Aus_Aufheben();
        // This start takes the place of a resume still waiting, which would otherwise run a second
        // time at a later GO. A stop leaves it waiting.
        fortsetzungOffen = false;
    }
    frmKVL_AblMen_Click(Index);
}

void Befehl_Fortsetzung()
{
    if (Nutzer_Aus_Steht()) {
        fortsetzungOffen = true;
        Trace_InOut(QStringLiteral("M"), QStringLiteral("Fortsetzung left for the user's GO"), 0);
        return;
    }
    frmKVL_AblMen_Click(1);
}

bool Fortsetzung_Nachholen()
{
    // The mark is cleared before the resume runs, so a call nested in its event handling cannot
    // start it twice. True means the resume was passed on, even if frmKVL_AblMen_Click then turns
    // it away.
    if (!std::exchange(fortsetzungOffen, false))
        return false;
    frmKVL_AblMen_Click(1);
    return true;
}

void Fortsetzung_Verwerfen() { fortsetzungOffen = false; }

void frmKVL_AblMen_Click(int Index)
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    // While the program's end holds the track off, the run neither starts
    // nor continues: either would start the interface and power the track.
    if ((Index == 0 || Index == 1) && Ende_Haelt_Strom_Aus())
        return;
    HF().Menue_Benutzt = -1;
    hilfe(18);
    // Set for the whole item, including its waits. The items return early in several places but
    // come back here, so the flag and the pointer are reset on each of those paths.
    g.Vorgang_aktiv = -1;
    f.setMousePointer(vbHourglass);
    switch (Index) {
    case 0: erstStart(); break;
    case 1: fortsetzung(); break;
    case 2: stop(); break;
    default: break;
    }
    // Comes after the item, because its helpers change HilfeID on the way and only the last value
    // is meant for the window.
    if (Index >= 0 && Index <= 2 && g.AnlageVorhanden != 0)
        HilfeID_Zuweisen(f, 1, g.HilfeID);
    g.Vorgang_aktiv = 0;
    f.setMousePointer(vbDefault);
}

} // namespace kvl
