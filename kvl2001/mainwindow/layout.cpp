/*
 * Places the main window's controls by arithmetic on their neighbours' positions and fills or
 * empties the tool tips. The resize handler starts from the client width: the top label's right
 * end becomes the edge from which the schedule, message and loco fields are chained leftwards.
 * Statuszeile_Anordnen builds a similar chain from the width of tool panel 4, so whichever of the
 * two ran last decides those positions. ToolTips_setzen takes the palette names from SymBez_holen,
 * which turns a button index into a kind and a direction.
 */
#include "kvl2001/mainwindow/layout.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/forms.h"

namespace kvl {

namespace {

// Width beyond which the palette's third row moves up beside the first.
constexpr int kPaletteWideWidth = 19000;
// Room the clock field needs to its right: the minimum window width.
constexpr int kClockRoom = 2880;

// Needs labBstPos in its final place, since all four positions derive from it; tops are not
// touched. With the label at 5000 and buttons 300 wide, the left column starts at 5000 - 600 - 50
// = 4350 and the right one at 4650, which leaves a gap of 50.
void BildPos_Anordnen(FrmKVL& f)
{
    // The 2 x 2 block of window-position buttons sits left of the label.
    f.sevBildPos[0].setLeft(f.labBstPos.left() - 2 * f.sevBildPos[0].width() - 50);
    f.sevBildPos[1].setLeft(f.sevBildPos[0].left() + f.sevBildPos[0].width());
    f.sevBildPos[2].setLeft(f.labBstPos.left() - 2 * f.sevBildPos[2].width() - 50);
    f.sevBildPos[3].setLeft(f.sevBildPos[2].left() + f.sevBildPos[2].width());
}

// Shifts each button relative to its present left, so a second run would push the row out again.
// The caller's test of Palette_Breit prevents that.
void Palette_Verbreitern(FrmKVL& f)
{
    // Button 153 lies outside the moved range, so the anchor stays put while the loop runs.
    const vb::Control& rechts = f.Bef[153];
    for (int i = 132; i <= 149; ++i) {
        // Index 140 has no entry in SymBez_holen's table either; it is left where it is.
        if (i == 140)
            continue;
        vb::Control& b = f.Bef[i];
        // The old left is kept as the offset within the row: with the anchor at 9000, a button at
        // 100 goes to 9850.
        b.setLeft(rechts.left() + 750 + b.left());
        b.setTop(rechts.top());
    }
    f.picTools[2].setHeight(750);
    // Nothing here moves the row back, so narrowing the window later leaves the palette wide.
    HF().Palette_Breit = -1;
}

} // namespace

void frmKVL_Resize()
{
    FrmKVL& f = frmKVL();
    // A minimized window has no useful client width; the subtractions below would give negative
    // sizes.
    if (f.windowState() == vbMinimized)
        return;
    // Maximized windows normally sit slightly above the screen edge, so they are exempt from the
    // correction.
    if (f.top() < 0 && f.windowState() != vbMaximized)
        f.setTop(0);
    if (f.width() > kPaletteWideWidth && HF().Palette_Breit == 0)
        Palette_Verbreitern(f);
    // Setting the width raises this handler again before the steps below.
    if (f.txbUhr.left() + kClockRoom > f.scaleWidth() && f.windowState() == vbNormal)
        f.setWidth(f.txbUhr.left() + kClockRoom);

    // The label runs 150 past the client edge: with a client width of 12000 and a left of 2000 it
    // becomes 10150 wide, and the right edge computed below is 12150.
    f.lblMagnBez.setWidth(f.scaleWidth() - f.lblMagnBez.left() + 150);
    f.labBstPos.setLeft(f.scaleWidth() - f.labBstPos.width() + 120);
    BildPos_Anordnen(f);
    const int rechts = f.lblMagnBez.left() + f.lblMagnBez.width();
    f.picFpl.setLeft(rechts - f.picFpl.width());
    f.vsbFplName.setLeft(rechts - f.vsbFplName.width());
    // From here each field leans on the one placed before it, so the order of these lines matters.
    f.lblFplName.setLeft(f.vsbFplName.left() - f.lblFplName.width());
    // The message field gets the width that the name label and its scroll control leave over.
    f.slbAblaufMeldung.setWidth(f.lblMagnBez.width() - f.lblFplName.width() - f.vsbFplName.width());
    f.picBelegt.setLeft(f.lblFplName.left());
    f.picLokTB.setLeft(f.picBelegt.width() + f.lblFplName.left() + 30);
}

// Here the reference is the panel's width less 200, not the window's. The scroll control must be
// placed before the name label, and that before picBelegt and picLokTB, because each reads its
// neighbour's new left.
void Statuszeile_Anordnen()
{
    FrmKVL& f = frmKVL();
    f.lblMagnBez.setWidth(f.picTools[4].width() - f.lblMagnBez.left() - 200);
    const int rechts = f.lblMagnBez.width() + f.lblMagnBez.left();
    f.picFpl.setLeft(rechts - f.picFpl.width());
    f.vsbFplName.setLeft(rechts - f.vsbFplName.width());
    f.lblFplName.setLeft(f.vsbFplName.left() - f.lblFplName.width());
    f.slbAblaufMeldung.setWidth(f.lblMagnBez.width() - f.lblFplName.width() - f.vsbFplName.width());
    f.picBelegt.setLeft(f.lblFplName.left() - 120);
    f.picLokTB.setLeft(f.picLokTB.width() + f.picBelegt.left() + 60);
    f.slbAblaufMeldung.setForeColor(static_cast<uint32_t>(G().Farb_Tab(0, 1)));
    f.vsbFplName.setValue(-1);
    f.lblFplName.setCaption(QStringLiteral(" 1:"));
}

void ToolTips_setzen(int16_t on)
{
    FrmKVL& f = frmKVL();
    Glob& g = G();
    QString name;
    if (on != 0) {
        for (int i = 1; i <= 19; ++i)
            f.tbAllg.Buttons[i].setToolTip(g.SymLeiste_Tipps(i));
        // The second bar uses text entries 21 to 29: its button 4 shows entry 24.
        for (int i = 1; i <= 9; ++i)
            f.tbAufb.Buttons[i].setToolTip(g.SymLeiste_Tipps(i + 20));
        f.picFrei.setToolTip(g.SymLeiste_Tipps(31));
        f.picNothalt.setToolTip(g.SymLeiste_Tipps(32));
        f.picNotaus.setToolTip(g.SymLeiste_Tipps(33));
        const int letzter = static_cast<int>(g.Palette_Max);
        for (int16_t e = 0; e <= letzter; ++e) {
            // SymBez_holen takes its index by reference, so it gets a copy and the loop counter
            // stays out of its reach.
            int16_t index = e;
            SymBez_holen(index, name);
            if (!name.isEmpty())
                f.Bef[e].setToolTip(name);
        }
    } else {
        for (int i = 1; i <= 19; ++i)
            f.tbAllg.Buttons[i].setToolTip(QString());
        for (int i = 1; i <= 9; ++i)
            f.tbAufb.Buttons[i].setToolTip(QString());
        // Palette buttons 150 to 154 keep their tips.
        for (int16_t e = 0; e <= 149; ++e) {
            int16_t index = e;
            // The name only tells whether the index has a symbol; Bef is not accessed for the
            // gaps.
            SymBez_holen(index, name);
            if (!name.isEmpty())
                f.Bef[e].setToolTip(QString());
        }
    }
}

void SymBez_holen(int16_t& index, QString& text)
{
    enum Namen { Keine, Gerade, Diagonal };
    struct Gruppe { int erster; int letzter; int art; Namen namen; };
    static constexpr Gruppe kGruppen[] = {
        {0, 3, 0, Gerade},       {8, 11, 1, Diagonal},    {16, 19, 2, Gerade},
        {20, 23, 3, Gerade},     {28, 31, 4, Diagonal},   {32, 35, 5, Gerade},
        {40, 43, 6, Gerade},     {44, 47, 7, Gerade},     {48, 51, 8, Gerade},
        {52, 55, 9, Gerade},     {56, 59, 10, Gerade},    {72, 75, 11, Gerade},
        {100, 103, 12, Gerade},  {104, 107, 13, Gerade},  {120, 123, 14, Gerade},
        {132, 135, 17, Gerade},  {136, 139, 18, Diagonal}, {141, 141, 19, Keine},
        {142, 145, 21, Gerade},  {146, 149, 22, Diagonal}, {153, 153, 27, Keine},
        {154, 154, 28, Keine},
    };
    // Clearing first makes an index in a gap, such as 4 to 7, come back as an empty name.
    text.clear();
    Glob& g = G();
    for (const Gruppe& gr : kGruppen) {
        if (index < gr.erster || index > gr.letzter)
            continue;
        text = g.Sym_Namen(gr.art);
        // Direction names are read in steps of 3. Index 30 falls in the group 28 to 31, so it
        // takes kind 4 and the diagonal name 6.
        const int richtung = (index - gr.erster) * 3;
        if (gr.namen == Gerade)
            text += QLatin1Char(' ') + g.Richtung_Namen(richtung);
        else if (gr.namen == Diagonal)
            text += QLatin1Char(' ') + g.Diagonal_Namen(richtung);
        // The ranges do not overlap, so the first match is final.
        return;
    }
}

} // namespace kvl
