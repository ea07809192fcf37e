/*
 * Runs the choice dialog as a modal question with a number as its answer. The load handler fills
 * in the texts, each button writes its index and unloads the window, and Bereich_Dialog returns
 * what was written once the modal call ends. The answer travels only through ED().Bereich_Aktion.
 */
#include "kvl2001/diagram/region_dialog.h"

#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/forms/frm_dialog.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/help.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"

namespace kvl {

void frmDialog_Load()
{
    FrmDialog& d = frmDialog();
    const Texte& t = Txt();
    d.setCaption(t.Kopieren_Verschieben);
    d.labUeb.setCaption(t.Welche_Aktivitaet_wollen_Sie);
    d.labTxt.setCaption(t.Vorgang_ist_nicht_rueckgaengig);
    // The button index is the answer itself: 1 copies, 2 moves, 3 does nothing and 0 cancels, so a
    // caption must stay with its index.
    d.sevAkt[1].setCaption(t.Kopieren);
    d.sevAkt[2].setCaption(t.Verschieben);
    d.sevAkt[3].setCaption(t.keine_Aktivitaet);
    d.sevAkt[0].setCaption(t.Abbruch);
}

void frmDialog_sevAkt_Click(int Index)
{
    ED().Bereich_Aktion = static_cast<int16_t>(Index);
    frmKVL().setMousePointer(vbDefault);
    frmDialog().unload();
}

void frmDialog_KeyDown(int16_t& KeyCode, int16_t&) { Hilfe_Taste(frmDialog(), KeyCode); }

void frmDialog_Verbinden()
{
    FrmDialog& d = frmDialog();
    d.onLoad = frmDialog_Load;
    d.onUnload = [] { Hilfe_Schliessen(); };
    d.events.KeyDown = frmDialog_KeyDown;
    for (int i = 0; i <= 3; ++i)
        d.sevAkt[i].onClick([i] { frmDialog_sevAkt_Click(i); });
}

int16_t Bereich_Dialog()
{
    // Closing the window other than by a button cancels.
    ED().Bereich_Aktion = 0;
    FrmDialog& d = frmDialog();
    d.show();
    vb::ui().showModal(d.name());
    d.unload();
    return ED().Bereich_Aktion;
}

} // namespace kvl
