/*
 * Owns the one state object of the converter's window and gives it its design-time look. The
 * object is created at the first call of frmConv, and later calls return the same one until
 * resetFrmConv replaces it. The constructor sets places, fonts, colours and a few fixed captions;
 * Texte_Setzen supplies the remaining captions afterwards.
 */
#include "kvlconv/frm_conv.h"

#include "kvlconv/conv_data.h"
#include "platform/window_frame.h"

#include <memory>

namespace kvlconv {

namespace {
// Returns the owning pointer by reference so that resetFrmConv can exchange the object.
std::unique_ptr<FrmConv>& instance()
{
    static std::unique_ptr<FrmConv> form = std::make_unique<FrmConv>();
    return form;
}

// The window's texts are Arial; its metrics fit the captions into their places.
void bold(vb::Control& c, double size, uint32_t colour)
{
    c.setFontName(QStringLiteral("Arial"));
    c.setFontBold(true);
    c.setFontSize(size);
    c.setForeColor(colour);
}
} // namespace

// The design-time look of the window (places in twips).
FrmConv::FrmConv()
{
    Form.move(0, 0, 9165, 5340);
    // The design's default frame: sizable, with control box and both buttons.
    vb::setWindowFrame(Form, vb::vbSizable, true, true, true);
    Label1.move(120, 600, 8895, 375);
    bold(Label1, 12, Farbe_Blau);
    // Each file has one row of box, result label and path label, 360 twips apart: row 5 starts at
    // 1080 + 1800 = 2880.
    for (int i = 0; i <= 5; ++i) {
        chkDatei[i].move(120, 1080 + 360 * i, 3735, 375);
        bold(chkDatei[i], 9.75, Farbe_Schwarz);
        lblerl[i].move(4080, 1125 + 360 * i, 1950, 300);
        bold(lblerl[i], 9.75, Farbe_Gruen);
        lblerl[i].setBackColor(0xFFFFFF);
        lblerl[i].setExtra(QStringLiteral("Alignment"), 2);
        lblerl[i].setExtra(QStringLiteral("BorderStyle"), 1);
        lblerl[i].setVisible(false);
        labDatei[i].move(6150, 1170 + 360 * i, 2850, 255);
    }
    chkDatei[0].setChecked(true);
    chkDatei[2].setChecked(true);
    Label3.move(120, 3360, 8535, 255);
    bold(Label3, 9.75, Farbe_Schwarz);
    Label2.move(120, 3960, 4215, 375);
    bold(Label2, 12, Farbe_Blau);
    Label4.move(120, 4425, 1455, 255);
    bold(Label4, 9.75, Farbe_Gruen);
    Label4.setVisible(false);
    Label5.move(120, 4695, 5535, 255);
    bold(Label5, 9.75, Farbe_Blau);
    Label5.setVisible(false);
    sevCom[0].move(5100, 3840, 1800, 540);
    sevCom[0].setCaption(QStringLiteral("START"));
    bold(sevCom[0], 12, Farbe_Gruen);
    for (int i = 0; i <= 5; ++i)
        labDatei[i].setFontName(QStringLiteral("Arial"));
    sevCom[1].move(7200, 3840, 1800, 540);
    sevCom[1].setFontName(QStringLiteral("Arial"));
    sevCom[2].setFontName(QStringLiteral("Arial"));
    sevCom[1].setForeColor(Farbe_Rot);
    sevCom[2].move(7200, 4575, 1800, 540);
    sevCom[2].setForeColor(Farbe_Blau);
    Opt.setCaption(QStringLiteral("Sprache/Language"));
}

FrmConv& frmConv() { return *instance(); }

// The assignment destroys the previous state, so references obtained from frmConv before this
// call, including one held by a view, must no longer be used.
void resetFrmConv() { instance() = std::make_unique<FrmConv>(); }

} // namespace kvlconv
