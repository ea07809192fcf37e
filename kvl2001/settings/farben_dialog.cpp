// The colour dialog: opening reads each parameter's first cell, Standard
// sets the standard indexes, OK writes every listed cell and redraws.

#include "kvl2001/settings/farben_dialog.h"

#include "kvl2001/core/colours.h"
#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/redraw.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/help.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"

#include <cstdlib>

namespace kvl {

namespace {

// Palette index of a colour value, 0 when the palette has none.
int paletteIndex(uint32_t farbe)
{
    // The search runs upwards and stops at the first hit, so of two entries with the same colour
    // the lower index is returned.
    for (int k = 0; k < AnzFarben; ++k)
        if (G().Farbpalette(k).Farbe == farbe)
            return k;
    return 0;
}

} // namespace

// The bars hold the palette index negated, so the absolute value recovers it: a bar at -5 shows
// colour and name of entry 5. This changes the sample and its caption, not the matrix.
void vsbFarbe_Change(int Index)
{
    FrmFarben& f = frmFarben();
    const int k = std::abs(f.vsbFarbe[Index].value());
    // An index beyond the palette leaves the old sample standing, as there is no entry to read.
    if (k >= AnzFarben)
        return;
    f.lblFCol[Index].setBackColor(G().Farbpalette(k).Farbe);
    f.lblFBez[Index].setCaption(G().Farbpalette(k).Name);
}

void frmFarben_Load()
{
    auto& g = G();
    const Texte& t = Txt();
    FrmFarben& f = frmFarben();
    g.HilfeID = 39;
    HilfeID_Zuweisen(f, 1, 39);
    f.setCaption(QStringLiteral(" ") + t.Farbdefinitionen + QStringLiteral("   ") + g.ProgName);
    for (int i = 0; i < AnzFarbParam; ++i)
        f.lblFarbe[i].setCaption(g.FarbParam_Namen(i).Name);
    const QString rahmen[9] = {t.Allgemeine_Farben,        t.Gleise_allgemein,  t.Kontaktgleise,
                               t.Weichen_3Wege_DKW,        t.Allgemeine_Magnetartikel, t.Signale_allgemein,
                               t.Gleissperrsignale_zusaetzlich, t.Vorsignale_zusaetzlich, t.Fahrstrassen};
    for (int r = 0; r <= 8; ++r)
        f.Frame[r].setCaption(rahmen[r]);
    f.sevCanc.setCaption(t.Abbruch);
    for (int i = 0; i < AnzFarbParam; ++i) {
        // Entry 0's name stands first; the change handler, connected before the load, replaces it
        // when the bar moves to another entry.
        f.lblFBez[i].setCaption(g.Farbpalette(0).Name);
        // The first cell stands for the whole parameter, so each parameter's cell list must hold
        // at least one cell.
        const auto zelle = FarbParam_Zellen(i).front();
        f.vsbFarbe[i].setValue(-paletteIndex(g.Farb_Tab(zelle.first, zelle.second)));
    }
}

void sevStand_Click()
{
    // Moves the bars and nothing else: the matrix keeps its colours until OK, and Cancel still
    // drops the standard choice.
    FrmFarben& f = frmFarben();
    for (int i = 0; i < AnzFarbParam; ++i)
        f.vsbFarbe[i].setValue(-G().FarbParam_Namen(i).StdIndex);
}

void frmFarben_sevOK_Click()
{
    FrmFarben& f = frmFarben();
    // The bars are read while the form is still loaded. The background and the redraw come after
    // the loop because both depend on the colours it has just written.
    for (int i = 0; i < AnzFarbParam; ++i)
        FarbParam_Setzen(i, std::abs(f.vsbFarbe[i].value()));
    frmKVL().setMousePointer(vbDefault);
    f.unload();
    frmAbl().picGlBild.setBackColor(G().Farb_Tab(0, 0));
    Gleisbild_Zeichnen(0);
}

void sevCanc_Click()
{
    frmKVL().setMousePointer(vbDefault);
    frmFarben().unload();
}

void frmFarben_Laden()
{
    // The form is made afresh before the handlers are attached, and they are attached before
    // load(), since loading runs frmFarben_Load, whose bar settings rely on vsbFarbe_Change.
    frmFarben_Neu();
    FrmFarben& f = frmFarben();
    f.onLoad = frmFarben_Load;
    f.onUnload = [] { Hilfe_Schliessen(); };
    f.events.KeyDown = [](int16_t& KeyCode, int16_t&) { Dialog_Taste(frmFarben(), KeyCode); };
    f.events.MouseDown = [](int16_t& Button, int16_t&, float&, float&) { Dialog_Verschieben(frmFarben(), Button); };
    for (int i = 0; i < AnzFarbParam; ++i)
        Bei_Wert(f.vsbFarbe[i], [i] { vsbFarbe_Change(i); });
    f.sevOK.onClick(frmFarben_sevOK_Click);
    f.sevStand.onClick(sevStand_Click);
    f.sevCanc.onClick(sevCanc_Click);
    for (vb::Control* k : {&f.sevOK, &f.sevStand, &f.sevCanc})
        Knopf_Tasten_Verbinden(*k);
    const StartEnvironment& env = startEnvironment();
    // Half of the space left over goes to each side: a form 9000 twips wide on a screen of 15000
    // starts at 3000.
    f.setLeft((env.screenWidthTwips() - f.width()) / 2);
    f.setTop((env.screenHeightTwips() - f.height()) / 2);
    f.load();
}

void Farben_Zeigen(bool)
{
    frmFarben_Laden();
    FrmFarben& f = frmFarben();
    f.show();
    f.activate();
    // Showing or activating can run handlers that unload the form, so the modal wait starts only
    // if it is still there.
    if (f.loaded())
        vb::ui().showModal(f.name());
    // A form still loaded after the modal wait was closed by neither OK nor Cancel; it is treated
    // as cancelled, which also resets the mouse pointer.
    if (frmFarben().loaded())
        sevCanc_Click();
}

} // namespace kvl
