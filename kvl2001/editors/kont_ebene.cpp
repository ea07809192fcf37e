// The contact-level settings of the contact dialog: number, initial state,
// type, block time, automatic free, coupling, waiting for another contact,
// special locos and remark. They check what is typed and write the edit
// buffer Kont_Tab(0); OK reads the rest from the controls.

#include "kvl2001/editors/kont_dialog.h"

#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/drawing/renderer_frame.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/small_helpers.h"
#include "platform/ui_port.h"
#include "platform/vb_strings.h"

namespace kvl {

namespace {

// Checks entries as they are made and puts accepted values into Kont_Tab(0), the contact's edit
// buffer. Rejected text is replaced in the box itself, so several handlers read the box again
// before storing. Number, initial state and type also leave a mark in their control's Tag and call
// Ueberpr_OK.
constexpr uint32_t kBlau = 0xFF0000;
// Blue sits in the high byte of these colour values, so 0xFF0000 above is blue, not red.
constexpr uint32_t kGrau = 0x808080;

void hilfe(vb::Control& c, int16_t id) { HilfeID_Zuweisen(c, 1, id); }

Kont_Satz& puffer() { return G().Kont_Tab(0); }

// Ziffern_Pruef on a copy, so the box itself keeps its blanks.
bool nurZiffern(const vb::Control& c)
{
    QString kopie = c.text();
    int16_t ok = 0;
    Ziffern_Pruef(kopie, ok);
    return ok != 0;
}

} // namespace

void txbKNr_Change()
{
    auto& g = G();
    FrmKont& f = frmKont();
    hilfe(f, 68);
    // Stays false for an empty box, a 0 and a number already taken.
    bool marke = false;
    if (!vb::Trim(f.txbKNr.text()).isEmpty()) {
        if (!nurZiffern(f.txbKNr))
            f.txbKNr.setText(QString());
        const int16_t n = Zahl(f.txbKNr.text());
        if (n < 0) {
            vb::Beep();
            Ueberpr_OK();
            return;
        }
        if (n > highestContact()) {
            vb::Beep();
            // The corrected text runs this handler again, which sets colour and Tag; going on here
            // would overwrite that Tag with False.
            f.txbKNr.setText(QString::number(highestContact()));
            Ueberpr_OK();
            return;
        }
        if (!vb::Trim(f.txbKNr.text()).isEmpty()) {
            // No contact has the number 0: it is never a free number.
            if (n < 1) {
                f.txbKNr.setForeColor(kGrau);
            } else {
                // The contact's own number is no conflict, so colour and Tag stay as they are.
                if (n == ED().Akt_KontNr) {
                    Ueberpr_OK();
                    return;
                }
                // Kinds 3 and 4 mean the number is taken: it turns grey and the Tag becomes False.
                const int16_t art = g.Kont_Tab(n).Art;
                marke = art != 3 && art != 4;
                f.txbKNr.setForeColor(marke ? kBlau : kGrau);
            }
        }
    }
    f.txbKNr.setTag(marke ? QStringLiteral("True") : QStringLiteral("False"));
    Ueberpr_OK();
}

void lstGrSt_Click()
{
    FrmKont& f = frmKont();
    hilfe(f.lstGrSt, 68);
    Kont_Satz& k = puffer();
    // Row 0 is state 2. It is stored first because the drawing below takes its state from the
    // buffer.
    k.I_St = static_cast<int16_t>(f.lstGrSt.value() + 2);
    f.lstGrSt.setTag(QStringLiteral("True"));
    int32_t x = 16, y = 16;
    // Copies, since Sym_Zeichnen takes references and the buffer must not change through drawing.
    int16_t art = k.Art, richtung = k.Richtung, zustand = k.I_St, variante = 1;
    Sym_Zeichnen(f.picKont, x, y, art, richtung, zustand, variante);
    Ueberpr_OK();
}

void lstKArt_Click()
{
    FrmKont& f = frmKont();
    hilfe(f.lstKArt, 68);
    f.lstKArt.setTag(QStringLiteral("True"));
    puffer().KontArt = static_cast<int16_t>(f.lstKArt.value() + 1);
    Ueberpr_OK();
}

void txbSpZ_Change()
{
    FrmKont& f = frmKont();
    hilfe(f.txbSpZ, 68);
    if (!nurZiffern(f.txbSpZ))
        f.txbSpZ.setText(QString::number(G().Kont_Sperrzeit));
    // Reads the box again, so the default block time is stored when the typed text was rejected.
    puffer().Sperrzeit = Zahl(f.txbSpZ.text());
}

void chkAutofr_Click()
{
    FrmKont& f = frmKont();
    hilfe(f.chkAutofr, 68);
    puffer().AutoFrei = f.chkAutofr.value() == 1 ? int16_t(-1) : int16_t(0);
}

void txbZKNr_Change()
{
    FrmKont& f = frmKont();
    hilfe(f.txbZKNr, 68);
    if (!nurZiffern(f.txbZKNr))
        f.txbZKNr.setText(QString());
    const int16_t n = Zahl(f.txbZKNr.text());
    if (n > highestContact() || n < 0) {
        vb::Beep();
        f.txbZKNr.setText(QString());
    }
    // Not taken from n, because the box may have been emptied since.
    puffer().KoppelKont = Zahl(f.txbZKNr.text());
}

void txbKBem_Change()
{
    hilfe(frmKont().txbKBem, 68);
}

void chkCheckKont_Click()
{
    FrmKont& f = frmKont();
    hilfe(f.chkCheckKont, 69);
    const bool an = f.chkCheckKont.value() == 1;
    for (vb::Control* c : {&f.labCheckKNr, &f.labCheckLNr, &f.txtCheckKNr, &f.txtCheckLNr})
        c->setVisible(an);
    if (an) {
        // Focus is set only on a visible form, so ticking the box while the form is not shown
        // skips this.
        if (f.visible())
            Fokus_Setzen(f.txtCheckKNr);
    } else {
        f.txtCheckKNr.setText(QString());
        f.txtCheckLNr.setText(QString());
    }
}

void txtCheckKNr_Change()
{
    FrmKont& f = frmKont();
    // An empty box is a valid entry and passes without a beep.
    if (vb::Trim(f.txtCheckKNr.text()).isEmpty())
        return;
    if (!nurZiffern(f.txtCheckKNr))
        f.txtCheckKNr.setText(QString());
    const int16_t n = Zahl(f.txtCheckKNr.text());
    if (n < 0 || n > highestContact()) {
        vb::Beep();
        f.txtCheckKNr.setText(QString());
    }
}

void chkPLokNr_Click()
{
    FrmKont& f = frmKont();
    hilfe(f.chkPLokNr, 69);
    if (f.chkPLokNr.value() == 1) {
        for (int i = 0; i <= 4; ++i)
            f.txtPLokNr[i].setVisible(true);
        return;
    }
    for (int i = 0; i <= 4; ++i) {
        // Emptying a filled box runs txtPLokNr_Change, which puts -1 into the buffer, so unticking
        // also drops the stored locos.
        f.txtPLokNr[i].setText(QString());
        f.txtPLokNr[i].setVisible(false);
    }
}

void txtPLokNr_Change(int Index)
{
    FrmKont& f = frmKont();
    vb::Control& box = f.txtPLokNr[Index];
    // -1 stands for no loco, because 0 lies within the accepted range up to MaxLok.
    int16_t v = -1;
    if (!box.text().isEmpty()) {
        if (!nurZiffern(box)) {
            box.setText(QString());
            return;
        }
        v = Zahl(box.text());
        if (v < 0 || v > G().MaxLok) {
            vb::Beep();
            box.setText(QString());
            v = -1;
        }
    }
    // Boxes count from 0 and SpezLok from 1: box 4 writes SpezLok(5).
    puffer().SpezLok(Index + 1) = v;
}

} // namespace kvl
