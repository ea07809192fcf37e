#include "kvl2001/panel/run_buttons.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/engine/loco_command.h"
#include "kvl2001/forms/button_pictures.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/forms/main_window_data.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/off_mark.h"
#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/link/receiver_common.h"
#include "kvl2001/link/track_power.h"
#include "kvl2001/mainwindow/ctrl_mark.h"
#include "kvl2001/mainwindow/run_menu.h"
#include "kvl2001/panel/loco_bar.h"
#include "kvl2001/panel/panel_hooks.h"
#include "kvl2001/services/command_frame.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui/input_router.h"
#include "platform/ui/key_owner.h"
#include "platform/ui_port.h"

#include <functional>

namespace kvl {

using empfang::Alarm;
using empfang::Alarmfarbe;
using empfang::Normalfarbe;
using empfang::Zeigt_Alarm;

namespace {

bool p50x()
{
    const Glob& g = G();
    return g.DigSysNr >= 4 && g.DigSysNr <= 6 && g.IB_Syntax == -1;
}

bool familie6050(int16_t d) { return d == 1 || d == 2 || (d >= 4 && d <= 6); }

void ereignisse() { Warten_Ereignisse(0.0f); }

} // namespace

void frmKVL_picNothalt_Click()
{
    FrmKVL& f = frmKVL();
    const Texte& t = Txt();
    f.picNothalt.setEnabled(false);
    HilfeID_Zuweisen(f.picTools[0], 1, 90);
    vb::Beep();
    f.picNothalt.setPicture(Bild::Nothalt_on);
    vb::Beep();
    Alarm(f.slbAblaufMeldung, t.NOTHALT);
    Alarm(f.lblHinweis, t.NOTHALT);
    Loks_Anhalten();
    Alarm(f.slbLokBez, t.NOTHALT_Alle_Loks_gestoppt);
}

namespace {

void go()
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    const Texte& t = Txt();
    // The emergency off ends GO before any further frame, the drive code's
    // too.
    Befehl_Abkuerzen();
    f.picFrei.setEnabled(false);
    f.picFrei.setPicture(Bild::Frei_on);
    HilfeID_Zuweisen(f.picTools[0], 1, 90);
    const bool nothalt = !f.picNothalt.enabled();
    if (nothalt && HF().Startparameter != QLatin1String("CHKP")) {
        f.slbLokBez.setForeColor(Normalfarbe());
        f.slbLokBez.setCaption(t.Bitte_warten + QStringLiteral(", ") + t.Loks_werden_wieder_gestartet +
                               QStringLiteral("!"));
        f.setMousePointer(vbHourglass);
        ereignisse();
        Notaus_Pruefen();
    }
    g.Nothalt_aktiv = 0;
    const int16_t d = g.DigSysNr;
    if (p50x()) {
        // The P50X GO is queued here, not through Interf_Freigabe: it too
        // leaves the power off while GO is barred.
        if (!GO_Gesperrt()) {
            IB_Befehl_Ablegen(QString(QChar(167)), 0);
            f.trmTimer1.setEnabled(true);
        }
    } else if (familie6050(d) || d == 11) {
        if (!nothalt) {
            HilfeID_Zuweisen(f.picTools[0], 1, 90);
            Interf_Freigabe();
        } else {
            for (int n = 0; n <= g.MaxLok; ++n) {
                Lok_Satz& l = g.Lok_Tab(n);
                l.AuftragEnde = 0.0f;
                if (l.Zielstufe <= 0)
                    continue;
                if (d != 11)
                    l.Fahrstufe = l.Zielstufe;
                int16_t lok = static_cast<int16_t>(n), geschw = l.Zielstufe, licht = l.Licht, wert = -99,
                        anzeige = -1;
                float start = 0.0f;
                Lok_Befehl(lok, geschw, licht, wert, 0, anzeige, start);
                Notaus_Pruefen();
            }
        }
    } else {
        HilfeID_Zuweisen(f.picTools[0], 1, 90);
        Interf_Freigabe();
    }
    if (nothalt) {
        f.picNothalt.setEnabled(true);
        f.picNothalt.setPicture(Bild::Nothalt_off);
        Lokbez_anzeigen();
        // The track still off after GO: the words that say why stay.
        if (g.Betriebs_Flags[1] != -1)
            for (vb::Control* c : {&f.slbAblaufMeldung, &f.lblHinweis}) {
                c->setCaption(QString());
                c->setForeColor(Normalfarbe());
            }
        f.setMousePointer(vbDefault);
    }
    f.picFrei.setEnabled(true);
    f.picFrei.setPicture(Bild::Frei_off);
    if (f.sliGSHebel.visible())
        vb::setFocus(f.sliGSHebel);
    if (const auto& nach = panelHooks().Nach_GO)
        nach();
}

// The emergency off came while a command waits with events: the power goes
// off and NOTAUS shows now (also while the command's dialog stands), and the
// command ends at its next wait; the emergency off as it runs alone (its
// window) follows once the command has returned.
// The cycle stops here and runs again then only if it ran here: a cycle the
// command rests for its own wait (its dialog, a receiver inside it) is as the
// command's end left it, which is what the stop's GO gives back.
void notausWaehrendBefehl()
{
    FrmKVL& f = frmKVL();
    const bool lief = f.trmTimer1.enabled();
    f.trmTimer1.setEnabled(false);
    Notaus_Anzeigen();
    Nothalt_Weg("picNotaus during a command");
    Interf_Nothalt();
    Befehl_Notaus([lief] {
        if (lief)
            frmKVL().trmTimer1.setEnabled(true);
        // Its place in the receive stream was marked when it came.
        L().Notaus_Ohne_Marke = true;
        frmKVL().picNotaus.click();
    });
}

} // namespace

void frmKVL_picFrei_Click()
{
    // No route marked before GO outlives it.
    Strg_Marke_Loeschen();
    // The user's own GO lifts the user's off; a command's resume left
    // for it stays undone (the run menu's Fortsetzung gives it).
    Nutzer_Aus_Aufheben();
    Fortsetzung_Verwerfen();
    // GO is a command of its own, clicked or by its key: the emergency off
    // that comes in its waits ends it, and follows once it has returned.
    const std::function<void()> danach = Befehl_Ausfuehren([] {
        try {
            go();
        } catch (const Befehl_Beendet&) {
            // The button is there for the next GO.
            FrmKVL& f = frmKVL();
            f.picFrei.setEnabled(true);
            f.picFrei.setPicture(Bild::Frei_off);
            throw;
        }
    });
    if (danach)
        danach();
}

void Notaus_Anzeigen()
{
    FrmKVL& f = frmKVL();
    const Texte& t = Txt();
    HilfeID_Zuweisen(f.picTools[1], 1, 90);
    HilfeID_Zuweisen(f.picNotaus, 1, 90);
    f.picNotaus.setPicture(Bild::Notaus_on);
    f.trmRMZeit.setEnabled(false);
    f.setEnabled(false);
    if (!Zeigt_Alarm(f.slbAblaufMeldung))
        Alarm(f.slbAblaufMeldung, t.NOTAUS);
    f.lblHinweis.setForeColor(Alarmfarbe());
    f.lblHinweis.setCaption(t.NOTAUS);
}

namespace {

// The off is done: the run's clock and words as they were.
void notausFertig(bool takt)
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    f.trmTimer1.setEnabled(takt);
    L().Notaus_Zentrale = 0;
    f.picNotaus.setPicture(Bild::Notaus_off);
    // The stop's GO failed (the track is still off): the words that say why
    // stay, or a run would stand still without a word on the screen.
    if (g.Betriebs_Flags[1] == -1)
        return;
    f.slbAblaufMeldung.setForeColor(Normalfarbe());
    f.lblHinweis.setForeColor(static_cast<uint32_t>(g.Farb_Tab(0, 0)));
    f.slbAblaufMeldung.setCaption(QString());
    f.lblHinweis.setCaption(QString());
}

// The stop's window until its GO, then the off is done.
void notausFenster(bool takt)
{
    FrmNotaus& n = frmNotaus();
    // The window's GO is a command of its own; the one that opened it
    // waits for the window, not with events.
    if (n.visible())
        Ohne_Befehl([&n] { vb::ui().showModal(n.name()); });
    notausFertig(takt);
}

} // namespace

void frmKVL_picNotaus_Click()
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    Link_Daten& l = L();
    // However the off came, the next F9 in the main window is the off
    // again, not a route marked before it.
    Strg_Marke_Loeschen();
    // Unmarked: the station's own off, or the stop of a command that ended.
    const bool ohneMarke = l.Notaus_Ohne_Marke;
    // The station's reports read from now on that it sent before this off
    // end no stop of it.
    Notaus_Marke_Setzen();
    // Clicked or typed (F9) by the user: no GO but the user's own follows
    // it. A continued off (unmarked) has set it already, or is the
    // station's.
    if (!ohneMarke && g.Ablauf_Aktiv != 0)
        Nutzer_Aus_Setzen();
    if (g.Ablauf_Aktiv != 0 && Befehl_Unterbrochen()) {
        notausWaehrendBefehl();
        return;
    }
    const bool takt = f.trmTimer1.enabled();
    f.trmTimer1.setEnabled(false);
    if (g.Ablauf_Aktiv == 0)
        return;
    Notaus_Anzeigen();
    Nothalt_Weg(ohneMarke ? "picNotaus, station or command" : "picNotaus");
    Interf_Nothalt();
    const bool schonDa = frmNotaus().visible() && l.IB_Gestartet == -1;
    if (!schonDa && l.Notaus_Zentrale != -1) {
        FrmNotaus& n = frmNotaus();
        n.load();
        n.activate();
        // In a command the user started that has not shown its window yet,
        // the command goes on under the off: the window stands over the
        // command's (or comes at its end), with the keys typed after the F9.
        if (n.visible() && vb::afterTheCommandsWindow([takt] { notausFenster(takt); }))
            return;
        notausFenster(takt);
        return;
    }
    // Without the window nothing else would give the main window back.
    f.setEnabled(true);
    notausFertig(takt);
}

void frmKVL_picAutomatik_Click()
{
    FrmKVL& f = frmKVL();
    HilfeID_Zuweisen(f.picAutomatik, 1, 86);
    if (f.picAutomatik.tag() == QLatin1String("True")) {
        f.picAutomatik.setTag(QStringLiteral("False"));
        f.picAutomatik.setPicture(Bild::Automatik_off);
    } else {
        f.picAutomatik.setTag(QStringLiteral("True"));
        f.picAutomatik.setPicture(Bild::Automatik_on);
    }
}

} // namespace kvl
