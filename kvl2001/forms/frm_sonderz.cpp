/*
 * Lays out the special-sign dialog and gives its two scroll bars their ranges and starting values.
 * The type, direction and colour buttons share one left edge and one column step, so their rows
 * line up. A colour button's array index is the colour itself, not its column.
 */
#include "kvl2001/forms/frm_sonderz.h"

namespace kvl {

FrmSonderZ::FrmSonderZ()
    : FormState(QStringLiteral("frmSonderZ"))
{
    move(0, 0, DesignWidth, DesignHeight);
    setBackColor(0xD8E9EC);
    constexpr int knopf = 315;
    constexpr int schritt = 345;
    constexpr int links = 1080;
    lblTyp.move(120, 90, 900, 255);
    for (int n = 1; n <= 12; ++n)
        picTyp[n].move(links + (n - 1) * schritt, 60, knopf, knopf);
    sevText.move(120, 450, 5100, 255);
    lblRichtung.move(120, 810, 900, 255);
    for (int d = 0; d <= 7; ++d)
        picRicht[d].move(links + d * schritt, 780, knopf, knopf);
    // 975 twips at 15 per pixel are the 65 pixels of the picture box, so the two sizes go
    // together.
    picGlBild.move(links, 1200, 975, 975);
    picGlBild.setBackColor(0xFFFFFF);
    picGlBild.cls();
    lblFarbe.move(120, 2310, 900, 255);
    // Dropping 1 to 8 from the array 0 to 15 leaves exactly the indexes in Farben, which the next
    // loop places.
    for (int i = 1; i <= 8; ++i)
        picFarbe.unload(i);
    int spalte = 0;
    for (int c : Farben)
        picFarbe[c].move(links + spalte++ * schritt, 2280, knopf, knopf);
    lblGroesse.move(120, 2760, 900, 255);
    hsbSoZGr.move(links, 2760, 2500, 255);
    hsbSoZGr.setMin(1);
    hsbSoZGr.setMax(16);
    hsbSoZGr.setValue(1);
    lblSoZGr.move(3700, 2760, 600, 255);
    lblBreite.move(120, 3120, 900, 255);
    hsbSoZBr.move(links, 3120, 2500, 255);
    hsbSoZBr.setMin(1);
    hsbSoZBr.setMax(5);
    hsbSoZBr.setValue(1);
    lblSoZBr.move(3700, 3120, 600, 255);
    lblText.move(120, 3480, 900, 255);
    txtSoZei.move(links, 3480, 3900, 285);
    txtSoZei.setCaption(QString());
    sevSoZ_OK.move(links, 4020, 1600, 450);
    sevSoZ_Canc.move(links + 2000, 4020, 1600, 450);
}

} // namespace kvl
