/*
 * Runs the schedule end of the panel. The selector shows a slot's number, name and state colour;
 * the schedule button halts the running slots, waits for the user's requests in a modal dialog and
 * then calls the interpreter; the occupancy button opens its window through a hook. One static
 * flag records that the check-point restart has used up its single press without the dialog.
 */
#include "kvl2001/panel/schedule_button.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_hooks.h"
#include "kvl2001/forms/button_pictures.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/main_window_data.h"
#include "kvl2001/panel/schedule_dialogs.h"
#include "kvl2001/schedule/interpreter.h"
#include "kvl2001/schedule/run.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/services/help.h"
#include "platform/file_number_text.h"

#include <cstdlib>

namespace kvl {

namespace {

constexpr uint32_t Magenta = 0xFF00FF;

// -1 once the press that resumes a check-point restart skipped the dialog.
int16_t& chkpErledigt()
{
    static int16_t f = 0;
    return f;
}

bool sechsNullFuenfzig(int16_t d) { return d == 1 || d == 2 || (d >= 4 && d <= 6); }

} // namespace

void frmKVL_vsbFplName_Change()
{
    const Glob& g = G();
    FrmKVL& f = frmKVL();
    HilfeID_Zuweisen(f.vsbFplName, 1, 96);
    // Slots may stand as negative selector values: -3 shows slot 3.
    const int k = std::abs(f.vsbFplName.value());
    f.txbPF.setText(QString::number(k));
    const QString name = k <= g.Fpl_Namen.ubound() ? g.Fpl_Namen(k) : QString();
    QString text = vb::Str(k) + QStringLiteral(": ") + name;
    // Text of up to 22 characters stays whole; 23 or more are cut to 20 plus two dots, so the
    // label never gets more than 22.
    if (text.size() > 22)
        text = text.left(20) + QStringLiteral("..");
    f.lblFplName.setCaption(text);
    const int16_t status = k <= g.Fpl_Tab.ubound() ? g.Fpl_Tab(k).Status : FplStatus_Leer;
    switch (status) {
    case FplStatus_Geladen: f.lblFplName.setForeColor(FplFarbe_Grau); break;
    case FplStatus_Laeuft: f.lblFplName.setForeColor(FplFarbe_Blau); break;
    case FplStatus_Angehalten: f.lblFplName.setForeColor(Magenta); break;
    case FplStatus_Beendet: f.lblFplName.setForeColor(FplFarbe_Schwarz); break;
    default: break;
    }
}

void frmKVL_picFpl_Click()
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    // Only the press that resumes a check-point restart goes without the
    // dialog; later presses must still let the user start and stop.
    const bool chkp = HF().Startparameter == QLatin1String("CHKP") && chkpErledigt() == 0;
    if (chkp) {
        chkpErledigt() = -1;
    } else {
        HilfeID_Zuweisen(f.picFpl, 1, 95);
        g.Fpl_Aktiv = 0;
        for (int i = 1; i <= g.AnzFpl; ++i) {
            Fpl_Satz& s = g.Fpl_Tab(i);
            // Only running slots are halted; loaded and ended ones keep their state through the
            // dialog.
            if (s.Status == FplStatus_Laeuft) {
                s.Status = FplStatus_Angehalten;
                f.lblFplName.setForeColor(Magenta);
            }
        }
        f.picFpl.setPicture(Bild::Fpl_on);
        // Returns once the dialog is closed, so the requests are settled before the interpreter is
        // called below.
        FplSt_Dialog_Zeigen();
        f.picFpl.setPicture(frmAbl().imgFpl_off.picture());
    }
    int16_t modus = 1;
    Fahrplan_Ablauf(modus);
}

void frmKVL_picBelegt_Click()
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    HilfeID_Zuweisen(f.picTools[4], 1, 91);
    HilfeID_Zuweisen(f.picBelegt, 1, 91);
    g.Akt_KontNr = 0;
    const int16_t abfrage = FL().RM_Abfrage_Ein;
    const int schwelle = f.trfCom.rThreshold();
    f.picBelegt.setPicture(Bild::Belegt_on);
    if (const auto& zeigen = editorHooks().frmKBel_Zeigen)
        zeigen();
    else
        f.picBelegt.setPicture(Bild::Belegt_off);
    // The threshold saved before the window opened is put back for every system, the polling flag
    // only for system numbers 1, 2 and 4 to 6; for others the value the window left stays.
    f.trfCom.setRThreshold(schwelle);
    if (sechsNullFuenfzig(g.DigSysNr))
        FL().RM_Abfrage_Ein = abfrage;
}

void Fpl_Knopf_Ruecksetzen() { chkpErledigt() = 0; }

} // namespace kvl
