// Loading and showing the decoder window: a fresh state, its handlers
// connected to its controls, the load, the modal showing.

#include "kvl2001/editors/lodec_dialog.h"

#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/editors/lodec_daten.h"
#include "kvl2001/forms/frm_lodec.h"
#include "kvl2001/link/link_data.h"
#include "platform/ui_port.h"

#include <algorithm>

namespace kvl {

namespace {

// Creates the decoder window anew, connects its controls to their handlers, centres it and runs it
// modally until it is closed. The order matters: the form is renewed first, then connected, then
// loaded, because onLoad must be in place when load runs. Loop indexes are captured by value, so
// each handler keeps its own number after the loop has ended. Unloading runs the query handler
// first and then drops the Anz_CVs callback.
void verbinden()
{
    FrmLoDec& f = frmLoDec();
    f.onLoad = frmLoDec_Form_Load;
    f.onUnload = [] {
        frmLoDec_Form_QueryUnload();
        frmLoDec().Anz_CVs = nullptr;
    };
    f.events.KeyDown = frmLoDec_Form_KeyDown;
    f.events.MouseDown = [](int16_t& Button, int16_t&, float&, float&) { frmLoDec_Form_MouseDown(Button); };
    for (int i : f.vscEWert.indexes())
        Bei_Wert(f.vscEWert[i], [i] { frmLoDec_vscEWert_Change(static_cast<int16_t>(i)); });
    for (int i : f.txbEWert.indexes())
        Bei_Text(f.txbEWert[i], [i] { frmLoDec_txbEWert_Change(static_cast<int16_t>(i)); });
    Bei_Text(f.txbCV_AWert, frmLoDec_txbCV_AWert_Change);
    Bei_Wert(f.vscAusl, frmLoDec_vscAusl_Change);
    Bei_Wert(f.vscProgr, frmLoDec_vscProgr_Change);
    for (int i = 0; i <= 27; ++i)
        Bei_Wert(f.vscEprom[i], [i] { frmLoDec_vscEprom_Change(static_cast<int16_t>(i)); });
    Optionen_Verbinden({&f.sevoptCV67[0], &f.sevoptCV67[1]},
                       [](int i) { frmLoDec_sevoptCV67_Click(static_cast<int16_t>(i)); });
    vb::ControlArray* paare[] = {&f.optCV29_1, &f.optCV29_2, &f.optCV29_3, &f.optCV29_4, &f.optCV29_5};
    for (int p = 1; p <= 5; ++p) {
        vb::ControlArray& paar = *paare[p - 1];
        Optionen_Verbinden({&paar[0], &paar[1]}, [p](int i) { frmLoDec_optCV29_Click(p, static_cast<int16_t>(i)); });
    }
    for (int i = 0; i <= 4; ++i) {
        f.sevEprom[i].onClick([i] { frmLoDec_sevEprom_Click(static_cast<int16_t>(i)); });
        Knopf_Tasten_Verbinden(f.sevEprom[i]);
    }
    for (int i = 0; i <= 1; ++i) {
        f.sevInout[i].onClick([i] { frmLoDec_sevInout_Click(static_cast<int16_t>(i)); });
        Knopf_Tasten_Verbinden(f.sevInout[i]);
    }
}

} // namespace

void frmLoDec_Laden()
{
    frmLoDec_Neu();
    verbinden();
    FrmLoDec& f = frmLoDec();
    const StartEnvironment& env = startEnvironment();
    // The lower limit of 0 keeps the top left corner on the screen when the window is larger than
    // the screen.
    f.setLeft(std::max(0, (env.screenWidthTwips() - f.width()) / 2));
    f.setTop(std::max(0, (env.screenHeightTwips() - f.height()) / 2));
    f.load();
}

// Builds a new window on each call, so nothing entered in an earlier one is carried over by the
// form.
void LoDec_Zeigen()
{
    frmLoDec_Laden();
    FrmLoDec& f = frmLoDec();
    f.show();
    f.activate();
    // Showing or activating runs handlers that may already have closed the window, and then there
    // is nothing to wait for.
    if (f.loaded() && f.visible())
        vb::ui().showModal(f.name());
    // Closed other than by its end button: the window ends all the same.
    if (frmLoDec().loaded()) {
        L().LoDec_Aktiv = 0;
        G().CV_Lesemodus = 0;
        frmLoDec().unload();
    }
}

void LoDec_Laufzustand_Ruecksetzen()
{
    resetLoDecDaten();
}

} // namespace kvl
