/*
 * Fills the station information window in two steps: first with the values already held in the
 * shared link data, then, for XpressNet systems, with what has arrived after two requests. The
 * requests wait while events run, so the receiver can update that data in between. Besides the
 * form, a view widget can be made by a factory set from outside; it is created when the window is
 * first loaded and replaced on the next load.
 */
#include "kvl2001/editors/lenz_inf_fenster.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_lenz_inf.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/link/xpressnet_data.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"

#include <QPointer>

namespace kvl {

namespace {

struct Ansicht {
    std::function<QWidget*()> fabrik;
    // QPointer turns null when the widget is destroyed elsewhere, so the deletes below do not
    // touch a dead view.
    QPointer<QWidget> fenster;
};
Ansicht& A()
{
    static Ansicht a;
    return a;
}

const QString Lenz = QStringLiteral("LENZ-");

void anzeigen()
{
    const auto& g = G();
    FrmLenzInf& f = frmLenzInf();
    // Status entry 1 drives the NOTAUS label, entry 2 NOTHALT and entry 8 the programming mode.
    f.lblLe5.setVisible(g.Lenz_Status(1) != 0);
    f.lblLe4.setVisible(g.Lenz_Status(2) != 0);
    f.lblLe3.setVisible(g.Lenz_Status(8) != 0);
}

bool xpressNet()
{
    const int16_t s = G().DigSysNr;
    return s == 3 || (s >= 7 && s <= 10);
}

// One request of two bytes; the answer is awaited while events run.
void anfrage(int daten, float warten)
{
    auto& g = G();
    // 0x21 is the XpressNet header for a request with one data byte; daten is that byte.
    g.Lenz_Buf(0) = 0x21;
    g.Lenz_Buf(1) = static_cast<int16_t>(daten);
    // Set before sending, so that it cannot overwrite a change made while the answer is awaited.
    L().Antwort_Status = -1;
    Lenz_Out();
    Warten_Ereignisse(warten);
}

} // namespace

void frmLenzInf_Load()
{
    auto& g = G();
    const Texte& t = Txt();
    FrmLenzInf& f = frmLenzInf();
    Fenster_OnTop(f);
    // The hook may be empty; the condition tests that before the call.
    if (auto& ereignisse = mainWindowHooks().DoEvents)
        ereignisse();
    g.HilfeID = 33;
    HilfeID_Zuweisen(f, 1, g.HilfeID);
    f.setCaption(t.LENZ_System_Informationen);
    f.sevLenzOK.setCaption(QStringLiteral("  ") + t.Fortsetzung);
    f.lblLe1.setCaption(LE().Lenz_VersionText);
    f.lblLe4.setCaption(t.NOTHALT);
    f.lblLe5.setCaption(t.NOTAUS);
    f.slbLe2.setCaption(t.Startmodus_Starting_mode_of + QStringLiteral(" ") + Lenz + t.Zentrale);
    f.lblLe2.setCaption(t.Fahrstufe + QStringLiteral(" ") + LE().Lenz_StartModus);
    switch (g.Lenz_Zentrale) {
    case 0: f.slbLe1.setCaption(t.Software_Version + QStringLiteral(" LZ 100/LZV 100 ")); break;
    case 1: f.slbLe1.setCaption(t.Software_Version + QStringLiteral(" LH 200 ")); break;
    case 3: f.slbLe1.setCaption(t.Software_Version + QStringLiteral(" compact ")); break;
    default: break;
    }
    f.slbLe3.setCaption(t.Status_Anzeigen_der + Lenz + t.Zentrale);
    f.lblLe3.setCaption(t.Programmiermodus);
    anzeigen();
    // Other systems are not asked and keep the values shown so far.
    if (!xpressNet())
        return;
    // 0x21 asks for the software version and 0x24 for the station state; both waits end before the
    // labels are refreshed.
    anfrage(0x21, 0.222f);
    anfrage(0x24, 0.333f);
    anzeigen();
    f.lblLe1.setCaption(LE().Lenz_VersionText);
}

void sevLenzOK_Click()
{
    frmKVL().setMousePointer(vbDefault);
    frmLenzInf().unload();
}

void frmLenzInf_Fenster_Verbinden()
{
    FrmLenzInf& f = frmLenzInf();
    f.onLoad = frmLenzInf_Load;
    f.onUnload = [] { Hilfe_Schliessen(); };
    f.events.KeyDown = [](int16_t& KeyCode, int16_t&) { Dialog_Taste(frmLenzInf(), KeyCode); };
    f.sevLenzOK.onClick(sevLenzOK_Click);
    Knopf_Tasten_Verbinden(f.sevLenzOK);
}

void LenzInf_Zeigen(bool)
{
    FrmLenzInf& f = frmLenzInf();
    // Read before show(), since afterwards a fresh load could no longer be told from a window that
    // was already open. The bool argument has no effect.
    const bool neu = !f.loaded();
    f.show();
    if (neu && A().fabrik) {
        delete A().fenster.data();
        A().fenster = A().fabrik();
    }
    f.activate();
}

void LenzInf_Ansicht_Setzen(std::function<QWidget*()> fabrik)
{
    // The view of the old factory goes at once; the new factory is first used when the window is
    // next loaded.
    delete A().fenster.data();
    A().fabrik = std::move(fabrik);
}

} // namespace kvl
