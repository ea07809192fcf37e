/*
 * Keeps the corner points in ED().Rahmen an upright rectangle while they are set or dragged; a
 * drag changes only these points, so Rahmen_Marken_setzen must run afterwards for the markers to
 * follow.
 */
#include "kvl2001/diagram/selection_frame.h"

#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/forms/frm_abl.h"

namespace kvl {

void Rahmen_Marken_setzen()
{
    auto& r = ED().Rahmen;
    FrmAbl& a = frmAbl();
    for (int n = 1; n <= 4; ++n) {
        a.picZ_Ecke[n].setLeft(static_cast<int>(r[n].X - 2));
        a.picZ_Ecke[n].setTop(static_cast<int>(r[n].Y - 2));
    }
}

void Rahmen_setzen(float& X, float& Y, float& Breite, float& Hoehe)
{
    auto& r = ED().Rahmen;
    r[1] = {X, Y};
    r[2] = {X + Breite, Y};
    r[3] = {X + Breite, Y + Hoehe};
    r[4] = {X, Y + Hoehe};
    Rahmen_Marken_setzen();
}

int Ecke_Index(const vb::Control& Ecke)
{
    vb::ControlArray& marken = frmAbl().picZ_Ecke;
    for (int i : marken.indexes())
        if (&marken[i] == &Ecke)
            return i;
    return -1;
}

void Rahmen_ziehen(vb::Control& Ecke, float& X, float& Y)
{
    auto& r = ED().Rahmen;
    switch (Ecke_Index(Ecke)) {
    case 1:
        // The opposite corner 3 stays put and each neighbour takes one coordinate. With a frame
        // from (10,10) to (50,40), a drop at (20,15) gives corner 4 X = 20 and corner 2 Y = 15; a
        // drop at X = 50 is refused, as the width would be 0.
        if (X < r[2].X && Y < r[4].Y) {
            r[1] = {X, Y};
            r[4].X = X;
            r[2].Y = Y;
        }
        break;
    case 2:
        if (X > r[1].X && Y < r[3].Y) {
            r[2] = {X, Y};
            r[3].X = X;
            r[1].Y = Y;
        }
        break;
    case 3:
        if (X > r[4].X && Y > r[2].Y) {
            r[3] = {X, Y};
            r[2].X = X;
            r[4].Y = Y;
        }
        break;
    case 4:
        if (X < r[3].X && Y > r[1].Y) {
            r[4] = {X, Y};
            r[1].X = X;
            r[3].Y = Y;
        }
        break;
    default:
        break;
    }
}

} // namespace kvl
