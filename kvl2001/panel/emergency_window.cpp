#include "kvl2001/panel/emergency_window.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/button_pictures.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/off_mark.h"
#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/link/track_power.h"
#include "kvl2001/mainwindow/ctrl_mark.h"
#include "kvl2001/mainwindow/run_menu.h"
#include "kvl2001/panel/loco_bar.h"
#include "kvl2001/panel/panel_hooks.h"
#include "kvl2001/panel/run_buttons.h"
#include "kvl2001/services/command_frame.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"
#include "platform/vb_error.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMetaObject>
#include <QWidget>

#include <functional>
#include <utility>

namespace kvl {

namespace {

constexpr int16_t vbKeyF4 = 115;
int16_t blinkAus = 0;
// GO runs: it lets events run while it starts the station.
bool goLaeuft = false;

bool p50x()
{
    const Glob& g = G();
    return g.DigSysNr >= 4 && g.DigSysNr <= 6 && g.IB_Syntax == -1;
}

constexpr auto Wiederanlauf = QLatin1String("Checkpoint");

// Triggers the main window's menu item of the key once the events queued
// now have run: the check-point restore is still on the stack. An emergency
// off that came first keeps it for the GO that ends that stop.
void tasteNachreichen(Qt::Key taste)
{
    QMetaObject::invokeMethod(
        qApp,
        [taste] {
            FrmNotaus& n = frmNotaus();
            if (n.visible() || Notaus_Ausstehend()) {
                n.setTag(Wiederanlauf);
                return;
            }
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() != QLatin1String("frmKVL"))
                    continue;
                for (QAction* a : w->findChildren<QAction*>())
                    if (a->shortcut() == QKeySequence(taste) && a->isEnabled()) {
                        a->trigger();
                        return;
                    }
            }
        },
        Qt::QueuedConnection);
}

} // namespace

int16_t& Notaus_BlinkAus() { return blinkAus; }

void frmNotaus_Form_Load()
{
    FrmNotaus& n = frmNotaus();
    const Texte& t = Txt();
    HilfeID_Zuweisen(n, 1, 90);
    n.setCaption(t.NOTAUS_Titel);
    n.lblNot.setCaption(t.Der_Fahrbetrieb_und_Ablauf);
    n.lblNot2.setCaption(t.Weiter_nur_mit_GO_Knopf_oder);
    Nothalt_Weg("frmNotaus Load");
    Interf_Nothalt();
}

void frmNotaus_Form_Activate()
{
    FrmNotaus& n = frmNotaus();
    n.setVisible(true);
    n.Zeit1.setEnabled(true);
    if (p50x()) {
        n.lblNot1.setCaption(Txt().Geraet_ueberhitzt);
        n.lblNot1.setVisible((L().IB_Statusbyte & 2) != 0);
        frmKVL().trfCom.setRThreshold(1);
    } else {
        n.lblNot1.setVisible(false);
    }
    vb::Beep();
}

void frmNotaus_Form_KeyDown(int16_t& KeyCode, int16_t& Shift)
{
    if (KeyCode == vbKeyF1) {
        Hilfe_Taste(frmNotaus(), KeyCode);
        return;
    }
    // While GO runs its F4 is under way already (GO itself ignores it). F9
    // never comes here: it is the emergency off in every window of the
    // program (emergency_key.h).
    if (KeyCode == vbKeyF4 && Shift == 0)
        frmNotaus_sevNotGo_Click();
}

namespace {

void go()
{
    FrmNotaus& n = frmNotaus();
    FrmKVL& f = frmKVL();
    // The emergency off ends GO before any further frame, the drive code's
    // too.
    Befehl_Abkuerzen();
    vb::Beep();
    f.setEnabled(true);
    f.picNothalt.setEnabled(true);
    f.picNothalt.setPicture(Bild::Nothalt_off);
    f.slbAblaufMeldung.setCaption(QString());
    n.Zeit1.setEnabled(false);
    // Over P50X the bytes of answers still owed stay: the power-off sent
    // while a parser waited (its box, this window) is answered behind them.
    if (f.trfCom.portOpen() && !(p50x() && !L().IBstack.empty()))
        Eingang_Verwerfen();
    // A command that stopped the run for itself left its resume to this GO
    // (the user's off stood): the run goes on as that resume would have,
    // and its start is the one GO.
    if (!Fortsetzung_Nachholen())
        Interf_Freigabe();
    Notaus_Pruefen();
    Lokbez_anzeigen();
    f.setMousePointer(vbDefault);
    n.unload();
    if (const auto& nach = panelHooks().Nach_GO)
        nach();
}

} // namespace

void frmNotaus_sevNotGo_Click()
{
    // A GO report of the station inside the GO under way: that GO ends the
    // stop, once (a second one inside it would run the check-point
    // restore's continuation twice).
    if (goLaeuft)
        return;
    // Its GO, by button, F4 or the station's report, ends a Ctrl mark as
    // every GO does, and lifts the user's off.
    Strg_Marke_Loeschen();
    Nutzer_Aus_Aufheben();
    struct Laeuft {
        bool vorher = std::exchange(goLaeuft, true);
        ~Laeuft() { goLaeuft = vorher; }
    } laeuft;
    FrmNotaus& n = frmNotaus();
    // A check-point restore opened the window: it goes on after the GO that
    // ends the stop, never inside it (its start of the station would power
    // on after an emergency off there).
    const bool wiederanlauf = n.tag() == Wiederanlauf;
    const std::function<void()> danach = Befehl_Ausfuehren(go);
    if (!danach) {
        if (wiederanlauf) {
            n.setTag(QString());
            tasteNachreichen(frmKVL().picTools[4].visible() ? Qt::Key_F7 : Qt::Key_F2);
        }
        return;
    }
    if (!n.visible()) {
        // The emergency off came after the window had closed: the GO of the
        // window it opens goes on with the restore.
        if (wiederanlauf)
            n.setTag(Wiederanlauf);
        danach();
        return;
    }
    // The emergency off ended GO: the emergency stop goes on, and the window,
    // still standing, is as when it opened.
    Notaus_Anzeigen();
    frmNotaus_Form_Activate();
}

void frmNotaus_Zeit1_Timer()
{
    const Glob& g = G();
    FrmNotaus& n = frmNotaus();
    try {
        if (g.ComPortNr > 0 && g.IB_Syntax == -1 && p50x()) {
            Link_Daten& l = L();
            if (l.IB_Zustand == 0) {
                frmNotaus_sevNotGo_Click();
                l.Notaus_Zentrale = -1;
                return;
            }
            if (l.IB_Bereit == -1) {
                IB_Senden();
                Warten_Ereignisse(0.15f);
            }
            if (!n.visible())
                return;
            if (frmKVL().trfCom.portOpen() && frmKVL().trfCom.inBufferCount() > 0) {
                IB_Input();
                Warten_Ereignisse(0.15f);
            }
        } else if (g.ComPortNr > 0) {
            if (frmKVL().trfCom.portOpen() && frmKVL().trfCom.inBufferCount() > 3)
                Interf_Input();
            Warten_Ereignisse(0.0f);
        }
        if (!n.visible())
            return;
        if (blinkAus != -1)
            n.setExtra(QStringLiteral("Flash"), !n.extra(QStringLiteral("Flash")).toBool());
    } catch (const vb::VbError&) {
        blinkAus = -1;
    }
}

} // namespace kvl
