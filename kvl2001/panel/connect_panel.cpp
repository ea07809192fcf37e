/*
 * Connects the operating panel's handlers to the controls of the main, diagram and emergency
 * windows, and fills the hooks through which other modules call the panel. Bedienpult_Verbinden
 * sets the events and hooks, while the other two functions register the modal views and attach the
 * slider of a finished Qt view. Each of the three also calls on the wiring of neighbouring parts,
 * such as the schedules, the run dialogs and the function field.
 */
#include "kvl2001/panel/connect_panel.h"

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/panel/emergency_window.h"
#include "kvl2001/panel/frm_notaus_view.h"
#include "kvl2001/diagram/editor_hooks.h"
#include "kvl2001/panel/chain.h"
#include "kvl2001/panel/connect_run_dialogs.h"
#include "kvl2001/panel/function_panel.h"
#include "kvl2001/panel/run_buttons.h"
#include "kvl2001/panel/loco_bar.h"
#include "kvl2001/panel/panel_data.h"
#include "kvl2001/panel/schedule_wiring.h"
#include "kvl2001/panel/throttle.h"

#include "platform/ui/qt_ui_port.h"

#include <QAbstractSlider>
#include <QMetaObject>
#include <QWidget>

namespace kvl {

void Bedienpult_Verbinden()
{
    // The run-state reset is a list that several parts add to, Laufdialoge_Verbinden among them.
    // The hooks after it hold a single function, which the assignment replaces.
    coreHooks().Laufzustand_Ruecksetzen.push_back(Pult_Laufzustand_Ruecksetzen);
    mainWindowHooks().Lokleiste_Aufbau = Lokleiste_Aufbau;
    mainWindowHooks().Sonderf_PosGueltig_Loeschen = [] { P().Fkt_Anzeige = 0; };
    linkHooks().Lokbez_anzeigen = Lokbez_anzeigen;

    FrmKVL& f = frmKVL();
    // The listener is told of changes to various properties. The test lets only a new caption
    // through, so a change of colour or visibility does not run the change handler.
    f.lblLokNr.listen([](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Caption)
            frmKVL_lblLokNr_Change();
    });
    f.lblGeschw.listen([](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Caption)
            frmKVL_lblGeschw_Change();
    });
    f.prbGSAnz.listen([](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Value)
            frmKVL_prbGSAnz_Farbe();
    });
    // The lambda keeps its own copy of i; a reference would be dead by the time of the click, when
    // the loop is long over.
    for (int i = 1; i <= 3; ++i)
        f.picStndGS[i].onClick([i] { frmKVL_picStndGS_Click(static_cast<int16_t>(i)); });
    f.picStop.onClick(frmKVL_picStop_Click);
    f.picLicht.onClick(frmKVL_picLicht_Click);
    // The adapters pass on the mouse button and drop the shift state and the position, which these
    // handlers do not take.
    f.picUmschalt.events.MouseUp = [](int16_t& b, int16_t&, float&, float&) { frmKVL_picUmschalt_MouseUp(b); };
    f.picLokWahl.events.MouseDown = [](int16_t& b, int16_t&, float&, float&) { frmKVL_picLokWahl_MouseDown(b); };
    f.picLokWahl.onClick(frmKVL_picLokWahl_Click);
    f.picLokTB.onClick(frmKVL_picLokTB_Click);
    // Running over the existing indexes avoids touching an element that is not loaded.
    for (int i : f.picTools.indexes())
        f.picTools[i].events.MouseMove = [](int16_t&, int16_t&, float&, float&) { frmKVL_picTools_MouseMove(); };
    FrmAbl& a = frmAbl();
    linkHooks().Anz_Fkt = frmAbl_Anz_Fkt;
    linkHooks().txtFAdr_Change = frmAbl_txtFAdr_Change;
    a.txtFAdr.listen([](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Caption)
            frmAbl_txtFAdr_Change();
    });
    for (int n = 1; n <= 16; ++n)
        a.picAusl[n].onClick([n] { frmAbl_picAusl_Click(static_cast<int16_t>(n)); });
    a.sevWeiter.onClick(frmAbl_sevWeiter_Click);
    f.picF1_F16.onClick(frmKVL_picF1_F16_Click);
    f.picNothalt.onClick(frmKVL_picNothalt_Click);
    f.picFrei.onClick(frmKVL_picFrei_Click);
    f.picNotaus.onClick(frmKVL_picNotaus_Click);
    f.picAutomatik.onClick(frmKVL_picAutomatik_Click);
    FrmNotaus& n = frmNotaus();
    n.onLoad = frmNotaus_Form_Load;
    n.onActivate = frmNotaus_Form_Activate;
    n.sevNotGo.onClick(frmNotaus_sevNotGo_Click);
    n.Zeit1.onClick(frmNotaus_Zeit1_Timer);
    // Notaus_BlinkAus gives access to the stored value itself, so the assignment clears it
    // together with the rest of the run state.
    coreHooks().Laufzustand_Ruecksetzen.push_back([] { Notaus_BlinkAus() = 0; });
    f.picKette.onClick(frmKVL_picKette_Click);
    f.picAuslKette.onClick(frmKVL_picAuslKette_Click);
    f.picAuftragLoe.onClick(frmKVL_picAuftragLoe_Click);
    f.picGRST.onClick(frmKVL_picGRST_Click);
    // The hook passes its values by copy while the handler takes references. The sign that
    // frmAbl_Anz_Sch removes is therefore changed only in the lambda's own parameters, not at the
    // hook's caller.
    editorHooks().Anz_Sch = [](int16_t nr, int16_t s) { frmAbl_Anz_Sch(nr, s); };
    // Element 0 of the loco bar lives as long as the window.
    f.sevLok[0].onClick([] { frmKVL_sevLok_Click(0); });
    Fahrplan_Pult_Verbinden();
    Laufdialoge_Verbinden();
}

void Bedienpult_Ansichten_Anmelden(vb::QtUiPort& port)
{
    // Only a factory is stored here. The view is built when the port calls it, and the port then
    // owns it through the unique_ptr.
    port.registerModal(QStringLiteral("frmNotaus"), [] { return std::make_unique<FrmNotausView>(frmNotaus()); });
    Fahrplan_Ansichten_Anmelden(port);
    Laufdialoge_Ansichten_Anmelden(port);
}

void Bedienpult_Ansicht(QWidget& hauptfenster)
{
    // Comes before the search for the slider, so the function field is set up even in a view that
    // has none.
    Funktionsfeld_Ansicht(hauptfenster);
    auto* regler = hauptfenster.findChild<QAbstractSlider*>(QStringLiteral("sliGSHebel"));
    if (!regler)
        return;
    // The action comes before the new value; the handler runs once it is set.
    QObject::connect(regler, &QAbstractSlider::actionTriggered, regler, [regler](int) {
        // The queued call waits until control is back in the event loop. The slider is the context
        // of both the connection and the call, so both lapse if it is destroyed first.
        QMetaObject::invokeMethod(regler, [] { frmKVL_sliGSHebel_Scroll(); }, Qt::QueuedConnection);
    });
}

} // namespace kvl
