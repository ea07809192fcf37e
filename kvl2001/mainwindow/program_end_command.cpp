#include "kvl2001/mainwindow/program_end_command.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/interface_start.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/loco_drive.h"
#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/link/track_power.h"
#include "kvl2001/mainwindow/file_menu.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/mainwindow/run_menu.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/program_end.h"
#include "kvl2001/services/service_hooks.h"
#include "kvl2001/services/trace_files.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_table.h"
#include "platform/test_hold.h"
#include "platform/ui/key_owner.h"
#include "platform/ui_port.h"
#include "platform/vb_clock.h"

#include <QDir>

#include <algorithm>
#include <utility>

namespace kvl {

namespace {

constexpr int kKontaktTestDatei = 12;

vb::SerialControl& com() { return frmKVL().trfCom; }

void hilfe(vb::Control& fenster, int16_t id)
{
    G().HilfeID = id;
    HilfeID_Zuweisen(fenster, 1, id);
}

void portSchliessen()
{
    if (!com().portOpen())
        return;
    frmKVL().trmPrLok.setEnabled(false);
    int16_t antwort = 0;
    Port_Steuern(QStringLiteral("C"), antwort);
}

// The end's own power-off. The hint says the track is off: a cancel leaves
// it off, the port closed, until GO or "Fortsetzung".
void endeAus(const char* weg)
{
    FrmKVL& f = frmKVL();
    f.lblHinweis.setForeColor(static_cast<uint32_t>(G().Farb_Tab(0, 4)));
    f.lblHinweis.setCaption(Txt().NOTAUS);
    Nothalt_Weg(weg);
    if (G().IB_Syntax == -1) {
        // No GO still queued follows the off.
        std::erase(L().Cmdstack, Chr(167));
        L().Befehl_Out = QStringLiteral("X") + Chr(166);
        IB_Out();
        vb::Sleep(500);
    } else {
        Interf_Nothalt();
    }
}

// Every defined loco to speed 0 with its own direction and light; queued
// P50X commands are sent before the port closes.
void loksAnhalten()
{
    auto& g = G();
    if (!com().portOpen())
        return;
    const int letzte = std::min<int>(g.MaxLok, g.Lok_Tab.ubound());
    for (int16_t n = 0; n <= letzte; ++n) {
        const Lok_Satz& lok = g.Lok_Tab(n);
        if (lok.Definiert != -1)
            continue;
        g.AktLokNr = n;
        int16_t nachsenden = 0;
        int16_t bremsen = 0;
        Lok_Fahren(n, 0, lok.Fahrtrichtung, lok.Licht, nachsenden, bremsen);
    }
    if (Familie_Aktuell() == Familie::P50X) {
        for (int i = 0; i < 200 && com().portOpen() && (!L().Cmdstack.empty() || L().IB_Antwort_Offen != 0); ++i) {
            IB_Senden();
            Warten_Ereignisse(0.02f);
        }
    }
    // The stops went after the end's off: the off once more, as the last
    // frame the station gets.
    if (com().portOpen())
        endeAus("Programm_Ende, after the loco stops");
}

void druckerZurueck()
{
    const FrmKVL_Daten& d = HF();
    if (d.Drucker_FontSize == 0.0f)
        return;
    const auto& anzahl = mainWindowHooks().Drucker_Anzahl;
    if (anzahl && anzahl() > 0) {
        if (auto& setzen = mainWindowHooks().Drucker_Schrift_Setzen)
            setzen(d.Drucker_Font, d.Drucker_FontSize);
    } else {
        frmKVL().DokMen[1].setEnabled(false);
    }
}

} // namespace

void Programm_Ende()
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    hilfe(f, 16);
    // From here the track stays off, whatever is typed: the end's own off is
    // the station's last power command. The hold lasts while this end runs:
    // a cancel returns once the port has closed, and an end keeps it until
    // the process has ended, so that a GO in the waits of the way out (the
    // DIMAX registration's among them) neither reopens the port nor powers
    // the track.
    // An end begun inside another's way out (Ctrl+E in its wait) and
    // cancelled leaves the outer end's hold as it was.
    struct StromAus {
        int16_t vorher = std::exchange(L().Ende_Strom_Aus, int16_t(-1));
        ~StromAus() { L().Ende_Strom_Aus = vorher; }
        StromAus() = default;
        StromAus(const StromAus&) = delete;
        StromAus& operator=(const StromAus&) = delete;
    };
    const StromAus stromAus;
    // The keys typed on after the close are for the end's dialogs: the
    // registration's waits and the off before them leave them waiting; F9
    // is the off at once, its window over the end's.
    const vb::CommandWaitsForItsWindow eingabe;
    // The DIMAX central learns the locos it took over without a GO: a track
    // stopped before the end stays off.
    if (g.DigSysNr == 11 && L().Dimax_Loks_Offen == -1) {
        if (!com().portOpen() && g.ComPortNr != 0) {
            com().setCommPort(g.ComPortNr);
            int16_t antwort = 0;
            Port_Steuern(QStringLiteral("O"), antwort);
        }
        Dimax_Loks_Anmelden();
    }
    if (com().portOpen()) {
        f.trmPrLok.setEnabled(false);
        L().Stop_Gewollt = -1;
        endeAus("Programm_Ende");
    }
    f.trmRMZeit.setEnabled(false);
    f.trmModellZeit.setEnabled(false);
    f.trmTimer1.setEnabled(false);

    if (g.Daten_Geaendert == -1) {
        const Texte& t = Txt();
        const int antwort = vb::MsgBox(t.Neue_veraenderte_Gleisbild,
                                       vb::vbYesNo + vb::vbQuestion + vb::vbSystemModal,
                                       t.Gleisbild + QStringLiteral(" ") + t.Speichern_bei_Beendigung);
        if (antwort == vb::vbYes) {
            hilfe(f, 14);
            frmKVL_SichMen_Click(0);
        }
    }

    FrmEnde& e = frmEnde();
    e.load();
    e.setVisible(true);
    vb::ui().showModal(e.name());
    if (e.loaded())
        e.unload();
    // The port closes on every answer, a cancelled end too.
    portSchliessen();
    if (HF().Ende_Antwort == 7)
        return;

    const QString tag = f.picNotaus.tag();
    if (tag != QLatin1String("0") && tag.toInt() != 2)
        frmKVL_AblMen_Click(2);
    portSchliessen();
    // The last second's wait: a test holds the program as it begins, to type
    // there.
    vb::testHold("program-end-last-wait");
    Warten_Ereignisse(1.0f);
    Trace_Beenden();
    if (g.Trace_FplNr >= 0)
        if (auto& h = diensteHooks().Fpl_Trace_Schliessen)
            h();
    druckerZurueck();
    if (vb::files().isOpen(kKontaktTestDatei))
        vb::files().close(kKontaktTestDatei);
    if (!g.PfadStart.isEmpty())
        QDir::setCurrent(g.PfadStart);
    Prozess_Status() = 0;
    Programm_Beenden();
}

void frmKVL_QueryUnload(int16_t& Cancel, int16_t)
{
    Programm_Ende();
    if (HF().Ende_Antwort == 7)
        Cancel = 1;
    Hilfe_Schliessen();
}

void frmEnde_Load()
{
    FrmEnde& e = frmEnde();
    const Texte& t = Txt();
    const auto& g = G();
    hilfe(e, 16);
    e.setCaption(QStringLiteral(" ") + g.ProgName + QStringLiteral(" - ") + t.Beendigung);
    e.lblLab1.setCaption(t.Programm_beenden + QStringLiteral("?"));
    e.lblLab2.setCaption(t.Bitte_warten + QStringLiteral(", ") + t.Checkpoint_Ausgabe + QStringLiteral("!"));
    e.sevEnde[0].setCaption(t.Normales_Ende);
    e.sevEnde[1].setCaption(t.Beendigung_mit_Checkpoint);
    e.sevEnde[2].setCaption(QStringLiteral("  ") + t.Datei_Sicherung_und_Ende);
    e.sevEnde[3].setCaption(t.Abbruch);
    // Until a check-point writer exists this way out cannot be chosen.
    e.sevEnde[1].setEnabled(static_cast<bool>(mainWindowHooks().Checkpoint_Schreiben));
    HF().Ende_Antwort = 7;
}

void frmEnde_sevEnde_Click(int Index)
{
    FrmEnde& e = frmEnde();
    FrmKVL_Daten& d = HF();
    switch (Index) {
    case 0: d.Ende_Antwort = 6; break;
    case 1:
        if (auto& schreiben = mainWindowHooks().Checkpoint_Schreiben) {
            e.lblLab2.setVisible(true);
            frmKVL().setMousePointer(vbHourglass);
            d.Chkp_Vorgang = Txt().Ausgabe;
            schreiben();
            loksAnhalten();
            frmKVL().setMousePointer(vbDefault);
            d.Ende_Antwort = 6;
        }
        break;
    case 2:
        d.Ende_Antwort = 6;
        frmKVL_SichMen_Click(0);
        break;
    default: break;
    }
    frmKVL().setMousePointer(vbDefault);
    e.unload();
}

void Ende_Verbinden()
{
    FrmEnde& e = frmEnde();
    e.onLoad = frmEnde_Load;
    e.onUnload = [] { Hilfe_Schliessen(); };
    e.events.KeyDown = [](int16_t& KeyCode, int16_t&) { Hilfe_Taste(frmEnde(), KeyCode); };
    for (int i = 0; i <= 3; ++i)
        e.sevEnde[i].onClick([i] { frmEnde_sevEnde_Click(i); });
    frmKVL().onQueryUnload = frmKVL_QueryUnload;
}

} // namespace kvl
