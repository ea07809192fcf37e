/*
 * Builds the colour dialog from one table, kErster, which gives each frame's first parameter.
 * Frame heights, row positions and the lookup in Rahmen all derive from it, so they agree as long
 * as the table ascends and ends with the parameter count.
 */
#include "kvl2001/forms/frm_farben.h"

#include "platform/window_frame.h"

#include <array>
#include <memory>

namespace kvl {

namespace {
// First parameter of each frame; frames 0-3 left, 4-8 right.
constexpr std::array<int, 10> kErster{0, 5, 6, 9, 13, 15, 18, 19, 20, 23};
constexpr int kZeile = 330;
} // namespace

// Finds the first frame whose successor starts above i: 14 is not below 13 but is below 15, so it
// lies in frame 4. A negative i gives 0.
int FrmFarben::Rahmen(int i)
{
    for (int r = 0; r <= 8; ++r)
        if (i < kErster[static_cast<size_t>(r + 1)])
            return r;
    // Reached for i of 23 or more, which lands in the last frame.
    return 8;
}

FrmFarben::FrmFarben()
    : FormState(QStringLiteral("frmFarben"))
{
    vb::setWindowFrame(*this, vb::vbFixedDialog, false);
    setWidth(11400);
    setHeight(7800);
    setExtra(QStringLiteral("HelpContextID"), 39);
    setVisible(false);
    // Next free top of the left and right columns; each frame moves only its own column on.
    int oben[2] = {60, 60};
    for (int r = 0; r <= 8; ++r) {
        const int spalte = r <= 3 ? 0 : 1;
        const int zeilen = kErster[static_cast<size_t>(r + 1)] - kErster[static_cast<size_t>(r)];
        // Caption space, rows and bottom margin: frame 0 has 5 rows, so 300 + 1650 + 60 = 2010,
        // and frame 1 starts at 2130.
        const int hoehe = 300 + zeilen * kZeile + 60;
        Frame[r].move(120 + spalte * 5640, oben[spalte], 5520, hoehe);
        Frame[r].setForeColor(0xFF0000);
        oben[spalte] += hoehe + 60;
        for (int i = kErster[static_cast<size_t>(r)]; i < kErster[static_cast<size_t>(r + 1)]; ++i) {
            const int y = 300 + (i - kErster[static_cast<size_t>(r)]) * kZeile;
            lblFarbe[i].move(120, y, 2700, 285);
            lblFCol[i].move(2880, y, 480, 285);
            lblFCol[i].setBackColor(0x000000);
            lblFCol[i].setExtra(QStringLiteral("BorderStyle"), 1);
            vsbFarbe[i].move(3420, y - 15, 255, 315);
            vsbFarbe[i].setMin(-15);
            vsbFarbe[i].setMax(0);
            vsbFarbe[i].setValue(0);
            lblFBez[i].move(3780, y, 1600, 285);
        }
    }
    sevOK.move(7200, 7080, 1200, 420);
    sevOK.setCaption(QStringLiteral("&OK"));
    sevStand.move(8520, 7080, 1200, 420);
    sevStand.setCaption(QStringLiteral("Standard"));
    sevStand.setForeColor(0x008000);
    sevCanc.move(9840, 7080, 1200, 420);
}

namespace {
std::unique_ptr<FrmFarben>& instanz()
{
    static std::unique_ptr<FrmFarben> f = makeForm<FrmFarben>();
    return f;
}
} // namespace

FrmFarben& frmFarben() { return *instanz(); }
// Destroys the previous form, so references to it or its controls end here.
void frmFarben_Neu() { instanz() = makeForm<FrmFarben>(); }

} // namespace kvl
