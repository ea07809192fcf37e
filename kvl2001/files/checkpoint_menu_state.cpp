/*
 * Collects pointers to the main window's controls in rows. The check-point reader walks them and
 * takes two flags from the file for each, so the order and number of entries here are part of the
 * file format.
 */
#include "kvl2001/files/checkpoint_menu_state.h"

#include "kvl2001/forms/forms.h"

namespace kvl {

namespace {

// Both ends are included. The controls stay the form's own; the vector only points at them.
std::vector<vb::Control*> bereich(vb::ControlArray& a, int von, int bis)
{
    std::vector<vb::Control*> z;
    for (int i = von; i <= bis; ++i)
        z.push_back(&a[i]);
    return z;
}

} // namespace

std::vector<std::vector<vb::Control*>> Checkpoint_Menuezeilen()
{
    FrmKVL& f = frmKVL();
    std::vector<vb::Control*> einlesen = bereich(f.EinlMen, 0, 4);
    for (vb::Control* c : bereich(f.SichMen, 0, 2))
        einlesen.push_back(c);
    return {
        bereich(f.picTools, 0, 4),
        bereich(f.DatMen, 0, 8),
        bereich(f.DatMen, 9, 9),
        einlesen,
        bereich(f.chkpMen, 0, 1),
        bereich(f.chkpMen, 2, 2),
        bereich(f.MyFiles, 0, 4),
        bereich(f.AblMen, 0, 2),
        bereich(f.DokMen, 0, 2),
        // Item 10 is not kept.
        bereich(f.OptMen, 0, 9),
        bereich(f.HilfeMen, 0, 1),
        bereich(f.tbAllg.Buttons, 1, 19),
    };
}

} // namespace kvl
