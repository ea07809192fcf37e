/*
 * Runs two modal dialogs: one picks the slot a schedule is loaded into, the other collects start,
 * end and unload requests per slot. Each show function makes a new form, connects its handlers,
 * waits for the form to close and treats one that is still loaded as cancelled. Requests gather in
 * Fpl_StartStop_Neu and reach Fpl_StartStop only through Fortsetzung, while Abbruch writes zeros
 * there. Loading a dialog sets the busy flag Vorgang_aktiv, and unloading it gives the earlier
 * value back.
 */
#include "kvl2001/panel/schedule_dialogs.h"

#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/forms/frm_fpl.h"
#include "kvl2001/forms/frm_fpl_st.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/main_window_data.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/services/help.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"

#include <cstdlib>

namespace kvl {

namespace {

constexpr int16_t vbKeyEscape = 27;

// The busy flag while a dialog is loaded; the value before it comes back.
struct Dialog_Sperre {
    int16_t vorher = 0;
    bool aktiv = false;
    void setzen()
    {
        // Must not run twice without loesen between: the second call would save -1 as the earlier
        // value, and the flag would stay set for good.
        vorher = G().Vorgang_aktiv;
        aktiv = true;
        G().Vorgang_aktiv = -1;
    }
    void loesen()
    {
        // Unloading releases the flag and the show function releases it once more. The test makes
        // that second call do nothing, so it cannot write an old value over a newer one.
        if (aktiv)
            G().Vorgang_aktiv = vorher;
        aktiv = false;
    }
};

Dialog_Sperre& sperreFpl()
{
    static Dialog_Sperre s;
    return s;
}

// Each dialog has its own saved value, so neither overwrites what the other has to give back.
Dialog_Sperre& sperreSt()
{
    static Dialog_Sperre s;
    return s;
}

// A number outside the table counts as an empty slot, so callers need no range check of their own.
int16_t status(int n)
{
    const Glob& g = G();
    return n >= 0 && n <= g.Fpl_Tab.ubound() ? g.Fpl_Tab(n).Status : FplStatus_Leer;
}

QString name(int n)
{
    const Glob& g = G();
    return n >= 0 && n <= g.Fpl_Namen.ubound() ? g.Fpl_Namen(n) : QString();
}

// Returns the entry itself, so an assignment to neu(n) stores the pending request. Unlike status
// and name it checks no range here.
int16_t& neu(int n) { return G().Fpl_StartStop_Neu(n); }

// A slot holds a schedule while its state is at least -AnzFpl.
bool haelt(int n) { return status(n) >= -G().AnzFpl; }

// The text of a slot state; nothing for a state without one.
bool zustandText(int16_t s, QString& text, bool oeffnen)
{
    const Texte& t = Txt();
    switch (s) {
    case 0: text = t.inaktiv; return true;
    case 1: text = oeffnen ? QStringLiteral(" ") + t.aktiv : t.aktiv; return true;
    case 2: text = t.unterbrochen; return true;
    case -1: text = t.beendet_FPL_St; return true;
    // The text stays untouched and the callers then leave the caption as it is.
    default: return false;
    }
}

// "wird gestartet!", "werden entladen!": false for a code without one.
bool anfrageText(int16_t code, bool alle, QString& text)
{
    const Texte& t = Txt();
    QString partizip;
    switch (code) {
    case 1: partizip = t.gestartet; break;
    case 2: partizip = t.beendet; break;
    case 3: partizip = t.entladen; break;
    default: return false;
    }
    text = (alle ? t.werden : t.wird) + QStringLiteral(" ") + partizip + QStringLiteral("!");
    return true;
}

QString fehltText(bool alle)
{
    const Texte& t = Txt();
    return (alle ? t.Fahrplaene : t.Fahrplan) + QStringLiteral(" ") + t.nicht_vorhanden;
}

void knoepfe(bool an)
{
    FrmFPL_St& f = frmFPL_St();
    for (vb::Control* c : {&f.sevStart, &f.sevEnde, &f.sevEntl})
        c->setEnabled(an);
}

// The state line of one slot: its pending request, else its state.
void zustandZeigen(int n)
{
    vb::Control& zeile = frmFPL_St().lblFplAktion;
    QString text;
    const int16_t code = neu(n);
    // A pending request hides the slot's state, even when its code has no text; the line then
    // keeps its old caption.
    if (code != 0) {
        if (anfrageText(code, false, text))
            zeile.setCaption(text);
    } else if (zustandText(status(n), text, false)) {
        zeile.setCaption(text);
    }
}

void Fpl_Schliessen()
{
    frmKVL().setMousePointer(vbDefault);
    // Unloading runs the form's onUnload, which closes the help and releases the busy flag.
    frmFpl().unload();
}

void FplSt_Schliessen()
{
    frmKVL().setMousePointer(vbDefault);
    frmFPL_St().unload();
}

} // namespace

void frmFpl_Form_Load()
{
    Glob& g = G();
    const Texte& t = Txt();
    FrmFpl& f = frmFpl();
    sperreFpl().setzen();
    g.HilfeID = 96;
    HilfeID_Zuweisen(f, 1, 96);
    f.setCaption(t.Fahrplan_laden);
    f.lblStart.setCaption(t.Starten_als + QStringLiteral(" ") + t.Fahrplan_Nr + QStringLiteral(":"));
    f.sevFOK.setCaption(t.Fortsetzung);
    f.sevFCanc.setCaption(t.Abbruch);
    // Slots stand as negative values on the selector, so with 20 slots its minimum is -20 and slot
    // 5 is -5. The handlers turn the sign round again.
    f.vsbFNr.setMin(-g.AnzFpl);
}

void frmFpl_vsbFNr_Change()
{
    FrmFpl& f = frmFpl();
    f.txbFNr.setText(QString::number(std::abs(f.vsbFNr.value())));
}

void frmFpl_sevFOK_Click()
{
    const int16_t slot = static_cast<int16_t>(std::abs(frmFpl().vsbFNr.value()));
    FL().Fpl_LadeNr = slot;
    HF().Fpl_Platz = slot;
    Fpl_Schliessen();
}

void frmFpl_sevFCanc_Click()
{
    // Zero in both fields is the answer for no slot chosen; it also stands when the window is
    // closed without a button.
    FL().Fpl_LadeNr = 0;
    HF().Fpl_Platz = 0;
    Fpl_Schliessen();
}

void frmFpl_Form_KeyDown(int16_t& KeyCode, int16_t&)
{
    Dialog_Taste(frmFpl(), KeyCode);
}

void Fpl_Dialog_Zeigen(bool)
{
    frmFpl_Neu();
    FrmFpl& f = frmFpl();
    // The handlers are connected before the form is shown, so that loading it can already run them
    // and take the busy flag.
    f.onLoad = frmFpl_Form_Load;
    f.onUnload = [] {
        Hilfe_Schliessen();
        sperreFpl().loesen();
    };
    f.events.KeyDown = frmFpl_Form_KeyDown;
    Bei_Wert(f.vsbFNr, frmFpl_vsbFNr_Change);
    f.sevFOK.onClick(frmFpl_sevFOK_Click);
    f.sevFCanc.onClick(frmFpl_sevFCanc_Click);
    Knopf_Tasten_Verbinden(f.sevFOK);
    Knopf_Tasten_Verbinden(f.sevFCanc);
    const StartEnvironment& env = startEnvironment();
    f.setLeft((env.screenWidthTwips() - f.width()) / 2);
    f.setTop((env.screenHeightTwips() - f.height()) / 2);
    f.show();
    f.activate();
    if (f.visible())
        vb::ui().showModal(f.name());
    // A window closed by the window system answers as cancelled.
    if (frmFpl().loaded())
        frmFpl_sevFCanc_Click();
    sperreFpl().loesen();
}

void frmFPL_St_Form_Load()
{
    Glob& g = G();
    const Texte& t = Txt();
    FrmFPL_St& f = frmFPL_St();
    sperreSt().setzen();
    g.HilfeID = 95;
    HilfeID_Zuweisen(f, 1, 95);
    f.setLeft(8325);
    f.setTop(1400);
    f.setCaption(t.Starten_Beenden_von);
    f.lblFplNr.setCaption(t.Fahrplan_Nr + QStringLiteral(" :"));
    f.sevStart.setCaption(t.Starten);
    f.sevEnde.setCaption(t.Beenden);
    f.sevEntl.setCaption(t.Entladen);
    f.sevForts.setCaption(t.Fortsetzung);
    f.sevAbbr.setCaption(t.Abbruch);
    f.vsbPFNr.setMin(-g.AnzFpl);
    f.vsbPFNr.setValue(-1);
    f.slbFplName.setCaption(QString());

    // Drops requests left from an earlier opening; otherwise Fortsetzung without any button
    // pressed would pass them on again.
    for (int n = 1; n <= g.AnzFpl; ++n)
        neu(n) = 0;
    int gewaehlt = 0;
    // Picks the lowest slot that holds a schedule: with 1 and 2 empty and 3 filled, the selector
    // goes to -3. If none is found, the request buttons are disabled.
    for (int n = 1; n <= g.AnzFpl; ++n) {
        if (haelt(n)) {
            gewaehlt = n;
            f.vsbPFNr.setValue(-n);
            f.slbFplName.setCaption(name(n));
            break;
        }
    }
    if (gewaehlt == 0) {
        knoepfe(false);
        f.slbFplName.setCaption(fehltText(true));
    } else {
        knoepfe(true);
    }
    QString text;
    if (zustandText(status(std::abs(f.vsbPFNr.value())), text, true))
        f.lblFplAktion.setCaption(text);
    HilfeID_Zuweisen(f, 1, 95);
}

void frmFPL_St_vsbPFNr_Change()
{
    const Glob& g = G();
    const Texte& t = Txt();
    FrmFPL_St& f = frmFPL_St();
    const int wert = f.vsbPFNr.value();
    // A negative value means one slot, so -4 is slot 4; zero or above means all schedules and
    // shows "A".
    if (wert < 0) {
        const int n = -wert;
        f.lblPFNr.setCaption(QString::number(n));
        if (status(n) > -g.AnzFpl) {
            f.slbFplName.setCaption(name(n));
            zustandZeigen(n);
            knoepfe(true);
        } else {
            f.slbFplName.setCaption(fehltText(false));
            f.lblFplAktion.setCaption(QString());
            knoepfe(false);
        }
        return;
    }
    f.lblPFNr.setCaption(QStringLiteral("A"));
    f.slbFplName.setCaption(t.Alle_Fahrplaene);
    f.lblFplAktion.setCaption(QString());
    knoepfe(false);
    // For all schedules the buttons come on as soon as one slot holds a schedule, and the state
    // line shows that first slot only.
    for (int n = 1; n <= g.AnzFpl; ++n) {
        if (haelt(n)) {
            knoepfe(true);
            zustandZeigen(n);
            break;
        }
    }
}

// Only notes the request; nothing is passed on before Fortsetzung. A later press replaces the
// slot's earlier one: start and then end on slot 2 leaves code 2 there.
void frmFPL_St_Anfrage(int16_t Code)
{
    Glob& g = G();
    FrmFPL_St& f = frmFPL_St();
    const int wert = f.vsbPFNr.value();
    QString text;
    if (wert < 0) {
        neu(-wert) = Code;
        anfrageText(Code, false, text);
    } else {
        // Slots whose LetzteZeile is 0 or less are passed over and keep the request value they
        // had.
        for (int n = 1; n <= g.AnzFpl; ++n)
            if (g.Fpl_Tab(n).LetzteZeile > 0)
                neu(n) = Code;
        anfrageText(Code, true, text);
    }
    f.lblFplAktion.setCaption(text);
}

void frmFPL_St_sevForts_Click()
{
    Glob& g = G();
    // Zeros are copied too, so a slot without a new request loses any code still standing in
    // Fpl_StartStop.
    for (int n = 1; n <= g.AnzFpl; ++n)
        g.Fpl_StartStop(n) = neu(n);
    FplSt_Schliessen();
}

void frmFPL_St_sevAbbr_Click()
{
    Glob& g = G();
    // The schedule button calls the interpreter after Abbruch as well, so the requests must be
    // cleared here and not left from an earlier time.
    for (int n = 1; n <= g.AnzFpl; ++n)
        g.Fpl_StartStop(n) = 0;
    FplSt_Schliessen();
}

void frmFPL_St_Form_KeyDown(int16_t& KeyCode, int16_t&)
{
    // F1 goes to the shared key handler, and any other key closes the help first. Escape then also
    // acts as Abbruch, with KeyCode set to 0 so that the key counts as used.
    if (KeyCode == vbKeyF1) {
        Dialog_Taste(frmFPL_St(), KeyCode);
        return;
    }
    Hilfe_Schliessen();
    if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        frmFPL_St().sevAbbr.click();
    }
}

void frmFPL_St_Form_QueryUnload()
{
    // Still loaded: the close box, not one of the dialog's own buttons.
    if (frmFPL_St().loaded())
        frmFPL_St().sevAbbr.click();
}

void FplSt_Dialog_Zeigen()
{
    frmFPL_St_Neu();
    FrmFPL_St& f = frmFPL_St();
    f.onLoad = frmFPL_St_Form_Load;
    f.onUnload = [] {
        Hilfe_Schliessen();
        sperreSt().loesen();
    };
    f.events.KeyDown = frmFPL_St_Form_KeyDown;
    Bei_Wert(f.vsbPFNr, frmFPL_St_vsbPFNr_Change);
    // Codes 1, 2 and 3 are the ones anfrageText has words for: start, end and unload.
    f.sevStart.onClick([] { frmFPL_St_Anfrage(1); });
    f.sevEnde.onClick([] { frmFPL_St_Anfrage(2); });
    f.sevEntl.onClick([] { frmFPL_St_Anfrage(3); });
    f.sevForts.onClick(frmFPL_St_sevForts_Click);
    f.sevAbbr.onClick(frmFPL_St_sevAbbr_Click);
    for (vb::Control* c : {&f.sevStart, &f.sevEnde, &f.sevEntl, &f.sevForts, &f.sevAbbr})
        Knopf_Tasten_Verbinden(*c);
    f.show();
    f.activate();
    if (f.visible())
        vb::ui().showModal(f.name());
    // Closed by the window system without a button: "Abbruch".
    frmFPL_St_Form_QueryUnload();
    sperreSt().loesen();
}

} // namespace kvl
