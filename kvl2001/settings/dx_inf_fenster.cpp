/*
 * Runs the DIMAX data window by adding to the handlers its form already has. Showing it loads the
 * form, which waits briefly and sets the captions; a view is then made if a factory is set, and
 * activation refreshes the status row. The form keeps the state, the view is replaceable.
 */
#include "kvl2001/settings/dx_inf_fenster.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/forms/frm_dxinf.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"

#include <QPointer>

namespace kvl {

namespace {

struct Ansicht {
    std::function<QWidget*()> fabrik;
    // Becomes null when the view is destroyed elsewhere, so deleting through it later is harmless.
    QPointer<QWidget> fenster;
};
Ansicht& A()
{
    static Ansicht a;
    return a;
}

void beschriften()
{
    auto& g = G();
    const Texte& t = Txt();
    FrmDxInf& f = frmDxInf();
    g.HilfeID = 33;
    HilfeID_Zuweisen(f, 1, 33);
    f.setCaption(QStringLiteral(" ") + t.Systemdaten_Massoth_DIMAX);
    f.fraAkt.setCaption(t.Aktueller);
    f.lblZust.setCaption(t.Betriebszustand);
    f.lblStatus[16].setCaption(t.HALT);
    f.sevDxOK.setCaption(QStringLiteral("  ") + t.Fortsetzung);
    f.slbDx[0].setCaption(QStringLiteral("DIMAX ") + t.Software_Version);
    f.slbDx[2].setCaption(t.Typ_Zentrale);
    f.slbDx[4].setCaption(t.Freie_Lokzahl_auf_Gleis);
    f.slbDx[6].setCaption(t.Maximaler_Strom);
    f.slbDx[8].setCaption(t.Aktueller_Strom);
}

// "S T O P" wins over "H A L T"; "OK" when neither is in force.
void statusZeigen()
{
    auto& g = G();
    FrmDxInf& f = frmDxInf();
    for (int i : {0, 1, 16})
        f.lblStatus[i].setVisible(false);
    if (g.Betriebs_Flags[1] == -1)
        f.lblStatus[1].setVisible(true);
    else if (g.Nothalt_aktiv == -1)
        f.lblStatus[16].setVisible(true);
    else
        f.lblStatus[0].setVisible(true);
}

} // namespace

void frmDxInf_Fenster_Verbinden()
{
    FrmDxInf& f = frmDxInf();
    // The earlier handler is captured by value and called first, so it must be in place before
    // this function runs.
    f.onLoad = [melden = f.onLoad] {
        if (melden)
            melden();
        // Window events run during these 0.3 seconds; with track power flagged off the wait
        // returns at once.
        Warten_Ereignisse(0.3f);
        if (mainWindowHooks().DoEvents)
            mainWindowHooks().DoEvents();
        beschriften();
    };
    f.onActivate = [zeigen = f.onActivate] {
        statusZeigen();
        if (zeigen)
            zeigen();
    };
    f.onUnload = [aus = f.onUnload] {
        Hilfe_Schliessen();
        if (aus)
            aus();
    };
    f.events.KeyDown = [](int16_t& KeyCode, int16_t&) { Dialog_Taste(frmDxInf(), KeyCode); };
    f.sevDxOK.onClick(sevDxOK_Click);
    Knopf_Tasten_Verbinden(f.sevDxOK);
}

void sevDxOK_Click()
{
    frmKVL().setMousePointer(vbDefault);
    frmDxInf().unload();
}

void DxInf_Zeigen(bool)
{
    FrmDxInf& f = frmDxInf();
    // Read before show(), which loads the form. A window already loaded keeps its view and is only
    // activated again.
    const bool neu = !f.loaded();
    f.show();
    if (neu && A().fabrik) {
        delete A().fenster.data();
        A().fenster = A().fabrik();
    }
    f.activate();
}

void DxInf_Ansicht_Setzen(std::function<QWidget*()> fabrik)
{
    // The old view goes with its factory. A form already loaded gets a view from the new one only
    // after it was unloaded and shown again.
    delete A().fenster.data();
    A().fabrik = std::move(fabrik);
}

} // namespace kvl
