// The route dialog's buttons: accept moves the definition on, OK stores the
// route, Cancel drops the buffer, Delete removes the route; all three close.

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/defaults/route_defaults.h"
#include "kvl2001/editors/fst_intern.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/small_helpers.h"
#include "platform/vb_strings.h"

namespace kvl {

using namespace fst;

namespace {

// Element numbers are negative on the bar, so the next place is one lower: from -4 to -5. At the
// minimum the bar stays and the user is told to finish.
void naechsterPlatz()
{
    FrmFSt& f = frmFSt();
    if (f.vsbSchNr.value() > f.vsbSchNr.min())
        f.vsbSchNr.setValue(f.vsbSchNr.value() - 1);
    else
        f.lblBem.setCaption(T(u"Max. Elementzahl (99) erreicht, \"Fertig\" wählen!",
                              u"Max. number of elements (99) is reached, select \"Ready\" !"));
}

// Brings the dialog to rest after an element has been taken. OK opens as soon as the buffer counts
// one element; Accept stays shut until the next pick opens it again.
void elementAngenommen()
{
    FrmFSt& f = frmFSt();
    const int16_t anz = kopf(0).AnzEl;
    f.lblAnz.setCaption(QString::number(anz));
    f.lblLab[4].setCaption(QStringLiteral("Element"));
    f.sevFOK.setEnabled(anz > 0);
    f.sevFAcc.setEnabled(false);
    f.Frame1[0].setVisible(false);
    f.Frame1[1].setVisible(false);
}

// Resets the marks and the search state shared by the closing commands. It neither empties the
// buffer nor unloads the form; the callers do that themselves where they need it.
void schliessen()
{
    auto& g = G();
    FrmFSt& f = frmFSt();
    f.picFST[0].setTag(QStringLiteral("0"));
    f.picFST[1].setTag(QStringLiteral("0"));
    f.picFST[2].setTag(QStringLiteral("False"));
    f.txtFStNr.setTag(QStringLiteral("False"));
    PZ().Such_Nr = 0;
    g.Sym_Art = 0;
    // No case of FST_Def() or of Accept matches -2, so a later pick or click changes nothing
    // there.
    g.FSt_Schritt = -2;
    ED().FSt_OhneWahl = 0;
    frmKVL().setMousePointer(vbDefault);
}

void pufferLeeren()
{
    int16_t a = 0, b = 0;
    FSt_Init(a, b);
    // Set again because FSt_Init() receives them as variables; FStEl_Init() has to start from 0 as
    // well.
    a = 0;
    b = 0;
    FStEl_Init(a, b);
}

} // namespace

// Moves the definition on by one step. From 0 it goes to 1 if the buffer has no end point yet,
// otherwise straight to 2; 1 leads to 2 and 2 to 3. Step 3 stays and takes one more element each
// time.
void frmFSt_sevFAcc_Click()
{
    auto& g = G();
    FrmFSt& f = frmFSt();
    switch (g.FSt_Schritt) {
    case 0:
        if (kopf(0).ZielCodeNr < 1) {
            f.lblBem.setCaption(g.FSt_Hinweise(2));
            g.FSt_Schritt = 1;
            f.sevFAcc.setEnabled(false);
        } else if (kopf(0).AnzEl < 1) {
            f.lblBem.setCaption(g.FSt_Hinweise(6));
            g.FSt_Schritt = 2;
            f.sevFOK.setEnabled(false);
            f.vsbSchNr.setVisible(false);
            f.txtSchNr.setVisible(false);
            f.lblLab[4].setVisible(false);
        } else {
            f.sevFOK.setEnabled(true);
            f.vsbSchNr.setEnabled(true);
            f.vsbSchNr.setVisible(true);
            f.txtSchNr.setVisible(true);
            f.lblLab[4].setVisible(true);
            f.sevLoesch.setEnabled(true);
            // Goes to the last element of the existing route: with four elements the bar is set to
            // -4.
            f.vsbSchNr.setValue(-kopf(0).AnzEl);
            // Must be set before FST_Def(), which chooses its work by this value. The hint follows
            // the call because the step writes a text of its own into lblBem.
            g.FSt_Schritt = 2;
            PZ().Such_Nr = element(1).MagNr;
            PZ().Such_Art = element(1).Art;
            FST_Def(PZ().Such_Nr, PZ().Such_Art, g.Betriebs_Flags[0]);
            f.lblBem.setCaption(g.FSt_Hinweise(5));
        }
        // From here on the route number is fixed; changing it would separate the buffer from its
        // route.
        f.txtFStNr.setEnabled(false);
        f.vsbFSTNr.setEnabled(false);
        break;
    case 1:
        f.lblBem.setCaption(g.FSt_Hinweise(6));
        g.FSt_Schritt = 2;
        if (kopf(0).AnzEl == 0)
            f.sevFAcc.setEnabled(false);
        break;
    case 2:
        f.lblBem.setCaption(g.FSt_Hinweise(4));
        g.FSt_Schritt = 3;
        f.lblAnz.setCaption(QString::number(kopf(0).AnzEl));
        f.lblLab[4].setCaption(QStringLiteral("Element"));
        f.lblLab[4].setVisible(true);
        f.vsbSchNr.setVisible(true);
        f.txtSchNr.setVisible(true);
        elementAngenommen();
        naechsterPlatz();
        break;
    case 3: {
        const int e = aktuellesElement();
        FSt_Satz& k = kopf(0);
        // The count grows only when the current place lies behind the last element. With two
        // elements, accepting place 3 makes it three, while accepting place 2 again leaves it at
        // two.
        if (e - 1 >= k.AnzEl) {
            k.AnzEl = static_cast<int16_t>(k.AnzEl + 1);
            FSD().FSt_ElAnzahl = k.AnzEl;
        }
        f.lblBem.setCaption(g.FSt_Hinweise(5));
        elementAngenommen();
        naechsterPlatz();
        break;
    }
    default:
        break;
    }
}

// What is stored depends on the step: in 0 only the remark, in 1 the remark or a made-up text, in
// 2 and 3 the buffer as well. After that the dialog closes, the layout counts as changed and the
// buffer is emptied.
void frmFSt_sevFOK_Click()
{
    auto& g = G();
    auto& e = ED();
    FrmFSt& f = frmFSt();
    // A hover or a miss-click since the last pick may have changed
    // Akt_FStNr; from step 1 on the dialog's number is the route's.
    if (g.FSt_Schritt >= 0 && g.FSt_Schritt <= 3 && f.vsbFSTNr.value() != 0)
        e.Akt_FStNr = static_cast<int16_t>(aktuelleRoute());
    // Without a route number nothing is stored and the dialog stays open.
    if (e.Akt_FStNr < 1)
        return;
    QString text = f.txbBem.text();
    Anf_Ersetzen(text);
    f.txbBem.setText(text);
    const int16_t nr = e.Akt_FStNr;
    auto beschreibung = [&] {
        FSt_Satz& k = kopf(nr);
        k.Bemerkung = vb::Trim(f.txbBem.text());
        if (!k.Bemerkung.isEmpty())
            return;
        // An empty remark is replaced by the two positions: a start at 8,12 and an end at 40,12
        // give "from: 2,3 after: 10,3" behind the word for the route.
        auto zahl = [](int32_t v) { return QString::number(v / 4); };
        k.Bemerkung = T(u"Fahrstraße", u"Switch route") + QStringLiteral(" ") + T(u"von", u"from")
            + QStringLiteral(": ") + zahl(k.StartX) + QStringLiteral(",") + zahl(k.StartY) + QStringLiteral(" ")
            + T(u"nach:", u"after:") + QStringLiteral(" ") + zahl(k.ZielX) + QStringLiteral(",") + zahl(k.ZielY);
    };
    switch (g.FSt_Schritt) {
    case 0:
        kopf(nr).Bemerkung = vb::Trim(f.txbBem.text());
        break;
    case 3:
        // Without a start or end code the route is deleted, and the break skips the copying below.
        if (kopf(0).StartCodeNr < 1 || kopf(0).ZielCodeNr < 1) {
            FStNr_loesch();
            break;
        }
        [[fallthrough]];
    case 2:
        // The buffer is copied back first; the mark and the remark are set on the route
        // afterwards, so the copy cannot replace them.
        FStNr_zurueck();
        kopf(nr).Definiert = -1;
        [[fallthrough]];
    case 1:
        beschreibung();
        break;
    default:
        break;
    }
    schliessen();
    g.Daten_Geaendert = -1;
    g.Betriebs_Flags[0] = -1;
    f.txtFStNr.setText(QString());
    FSD().FSt_Vorhanden = -1;
    pufferLeeren();
    f.unload();
}

// Unlike OK, this copies nothing back, leaves Daten_Geaendert alone and sets the first operating
// flag to 0.
void frmFSt_sevFCanc_Click()
{
    auto& g = G();
    FrmFSt& f = frmFSt();
    f.vsbFSTNr.setValue(0);
    schliessen();
    g.Betriebs_Flags[0] = 0;
    f.txtFStNr.setText(QString());
    pufferLeeren();
    f.unload();
}

void frmFSt_sevLoesch_Click()
{
    // Delete is offered for the route the number field names; a hover since
    // may have changed Akt_FStNr.
    auto& e = ED();
    if (frmFSt().vsbFSTNr.value() != 0)
        e.Akt_FStNr = static_cast<int16_t>(aktuelleRoute());
    // Outside 1 to MaxFst nothing is deleted and the dialog stays open.
    if (e.Akt_FStNr < 1 || e.Akt_FStNr > G().MaxFst)
        return;
    // Takes no argument, so Akt_FStNr has to be settled before this call.
    FStNr_loesch();
    // A deleted route is a changed layout: it must be saved like any other change.
    G().Daten_Geaendert = -1;
    schliessen();
    frmFSt().unload();
}

// Puts the editor's running state back to its starting values. An open dialog is closed first, so
// that whatever closing leaves in the shared state is overwritten afterwards.
void FSt_Laufzustand_Ruecksetzen()
{
    if (frmFSt().loaded()) {
        // The layout just renewed the tables: the dialog closes as Cancel,
        // with nothing of its buffer going anywhere.
        schliessen();
        G().Betriebs_Flags[0] = 0;
        pufferLeeren();
        frmFSt().unload();
    }
    FSD() = FSt_Editor_Daten{};
    nummerNutzbar() = true;
    G().FSt_Schritt = -2;
    auto& e = ED();
    e.Akt_FStNr = 0;
    e.FSt_SymNr = 0;
    e.FSt_OhneWahl = 0;
}

} // namespace kvl
