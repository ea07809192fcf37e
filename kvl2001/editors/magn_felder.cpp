// The input fields of the accessory dialog: the two numbers with their
// marks, the switching time, coupled accessory, the arrow's loco, trigger
// and lock contacts, the description.

#include "kvl2001/editors/magn_dialog.h"

#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/forms/frm_magn.h"
#include "kvl2001/services/small_helpers.h"
#include "platform/ui_port.h"
#include "platform/vb_strings.h"

#include <cstdlib>

namespace kvl {

namespace {

// Colours here carry blue in the high byte, so 0xFF0000 shows blue and not red.
constexpr uint32_t kBlau = 0xFF0000;
constexpr uint32_t kGrau = 0x808080;
const QString Wahr = QStringLiteral("True");
const QString Falsch = QStringLiteral("False");

Mag_Satz& puffer() { return G().Mag_Tab(0); }

// Ziffern_Pruef reports through ok and gets a copy, so the control's own text stays as typed
// whatever the check does to its argument.
bool nurZiffern(const vb::Control& c)
{
    QString kopie = c.text();
    int16_t ok = 0;
    Ziffern_Pruef(kopie, ok);
    return ok != 0;
}

// Does not check the range itself; beurteilen compares the number with both limits before it calls
// this.
bool frei(int n) { return G().Mag_Tab(n).Art < 1; }

// The mark of number field i by the rules of a changed field; only the
// changed field beeps.
bool beurteilen(int i, bool piepen)
{
    auto& g = G();
    FrmMagn& f = frmMagn();
    const QString t = vb::Trim(f.txbMNr[i].text());
    if (t.isEmpty())
        return false;
    const int16_t v = Zahl(t);
    if (v < 1 || v > g.MaxMag || v > g.Mag_Tab.ubound()) {
        if (piepen)
            vb::Beep();
        return false;
    }
    if (i == 1)
        return frei(v);
    // Only a home signal's number takes the companion.
    if (f.optMagTyp[4].checked())
        return g.Mag_Tab(v).Art == 10 || g.Mag_Tab(v).Art == 11;
    // For the first number the selected list entry decides which half is meant. Without an entry
    // the half is unknown, so only the record itself is tested.
    const int eintrag = f.lstGrSt.value();
    if (eintrag < 0)
        return frei(v);
    if (!frei(v))
        return false;
    // A free record can still have one of its halves in use. Number v owns parts 2v-1 and 2v: for
    // v = 7, entry 0 means part 14 and entry 1 means part 13.
    if (puffer().Art == 5) {
        const int teil = 2 * v - eintrag;
        if (teil >= 1 && teil <= g.Mag_Teil_Tab.ubound() && g.Mag_Teil_Tab(teil).Art > 0)
            return false;
    }
    return true;
}

} // namespace

void Magn_txbMNr_Change(int Index)
{
    FrmMagn& f = frmMagn();
    // Both fields are judged, the changed one first: a number refused as
    // taken or out of range never turns valid through the other field.
    f.txbMNr[Index].setTag(beurteilen(Index, true) ? Wahr : Falsch);
    // The other field is judged again only while it can be edited. MagNr_holen disables field 0
    // for a loaded record, whose own number would otherwise count as taken; a hidden field 1 keeps
    // the mark the layout gave it.
    const int andere = 1 - Index;
    if (andere == 0 ? f.txbMNr[0].enabled() : f.txbMNr[1].visible())
        f.txbMNr[andere].setTag(beurteilen(andere, false) ? Wahr : Falsch);
    MagNr_Pruef();

    const int16_t a = Zahl(f.txbMNr[0].text());
    if (magn::wahr(f.txbMNr[0].tag())) {
        f.txbMNr[0].setForeColor(kBlau);
        // The editor's current number follows only an accepted entry, so a refused one leaves it
        // as it was.
        if (a > 0)
            ED().MagNr = a;
    } else {
        f.txbMNr[0].setForeColor(kGrau);
    }
    if (f.txbMNr[1].visible()) {
        if (magn::wahr(f.txbMNr[1].tag())) {
            f.txbMNr[1].setForeColor(kBlau);
            const int16_t zweite = Zahl(f.txbMNr[1].text());
            if (zweite > 0)
                puffer().Adresse2 = zweite;
            else
                f.txbMNr[1].setTag(Falsch);
        } else {
            f.txbMNr[1].setForeColor(kGrau);
        }
    }
    // Runs last because it reads the marks settled above and may turn the first number grey again.
    magn::okRegel();
}

void Magn_vsbMagD_Change()
{
    FrmMagn& f = frmMagn();
    // The bar runs in negative steps of 55, hence the absolute value: -2 gives 110.
    f.txbMagD.setText(QString::number(std::abs(f.vsbMagD.value()) * 55));
}

void Magn_txbMagD_Change() { puffer().Schaltdauer = Zahl(frmMagn().txbMagD.text()); }

void Magn_txbZNr_Change()
{
    auto& g = G();
    FrmMagn& f = frmMagn();
    Mag_Satz& b = puffer();
    if (!nurZiffern(f.txbZNr)) {
        f.txbZNr.setText(QString());
        return;
    }
    // An empty field means no coupling, so the swap flag is cleared together with the number.
    if (vb::Trim(f.txbZNr.text()).isEmpty()) {
        b.KoppelMag = 0;
        b.KoppelGetauscht = 0;
        return;
    }
    const int16_t n = Zahl(f.txbZNr.text());
    if (n < 1 || n > g.MaxMag) {
        vb::Beep();
        f.txbZNr.setText(QString());
        return;
    }
    b.KoppelMag = n;
    // Flags in the records are stored as -1 for set and 0 for not set.
    f.chkVert.setChecked(b.KoppelGetauscht == -1);
}

void Magn_txbRiWLNr_Change()
{
    auto& g = G();
    FrmMagn& f = frmMagn();
    if (!nurZiffern(f.txbRiWLNr)) {
        f.txbRiWLNr.setText(QString());
        return;
    }
    const int16_t n = Zahl(f.txbRiWLNr.text());
    if (n > g.MaxLok || n < 0) {
        f.txbRiWLNr.setText(QString());
        return;
    }
    puffer().RichtungsLok = n;
}

void Magn_txbSnr_Change(int Index)
{
    FrmMagn& f = frmMagn();
    vb::Control& box = f.txbSnr[Index];
    const int16_t n = Zahl(box.text());
    // A contact above the limit is replaced by the highest one, whereas the lock fields below are
    // emptied in that case.
    if (n >= 1 && n > highestContact()) {
        box.setText(QString::number(highestContact()));
        vb::Beep();
        return;
    }
    if (n < 1 && !box.text().isEmpty()) {
        box.setText(QString());
        return;
    }
    puffer().AuslKont(Index) = n;
}

void Magn_txbKNr_Change(int Index)
{
    auto& g = G();
    FrmMagn& f = frmMagn();
    vb::Control& box = f.txbKNr[Index];
    if (!nurZiffern(box)) {
        box.setText(QString());
        return;
    }
    const QString t = vb::Trim(box.text());
    const int16_t n = Zahl(t);
    if (t.isEmpty() || n < 1)
        return;
    // The lower limit MinKont is tested only on one-character entries, the upper limit on all.
    if (n > highestContact() || (t.size() == 1 && n < g.MinKont)) {
        vb::Beep();
        box.setText(QString());
        return;
    }
    // Fields 0 to 9 and 10 to 19 are the two lock rows. A contact is looked up in the opposite row
    // only: a change in field 3 searches 10 to 19. A match beeps but leaves the text standing.
    const int andere = Index < 10 ? 10 : 0;
    for (int i = andere; i <= andere + 9; ++i)
        if (Zahl(f.txbKNr[i].text()) == n) {
            vb::Beep();
            return;
        }
}

void Magn_txbMagBez_Change() { puffer().Bemerkung = vb::Trim(frmMagn().txbMagBez.text()); }

} // namespace kvl
