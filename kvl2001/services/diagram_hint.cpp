/*
 * Sets the caption first, then offsets the label from the symbol by a quarter of its width and its
 * full height before showing it.
 */
#include "kvl2001/services/diagram_hint.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_abl.h"

namespace kvl {

void Hinweis_Abl(const QString& Text)
{
    const Glob& g = G();
    FrmAbl& f = frmAbl();
    f.lblHinweis.setCaption(Text);
    f.lblHinweis.setLeft(static_cast<int>(f.lblHinweis.width() / 4 + g.Sym_X));
    f.lblHinweis.setTop(static_cast<int>(f.lblHinweis.height() + g.Sym_Y));
    f.sevToolTip.setVisible(false);
    f.lblHinweis.setVisible(true);
}

} // namespace kvl
