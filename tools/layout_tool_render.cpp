#include "layout_tool_render.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/redraw.h"
#include "kvl2001/drawing/signals/connect_signals.h"
#include "kvl2001/forms/forms.h"
#include "platform/picture_box.h"

#include <algorithm>

namespace kvl::tools {

namespace {

// Room beyond the farthest anchor for the symbol and its number.
constexpr int32_t Rand = 48;
// Never larger than this, whatever a damaged layout holds: image viewers
// refuse larger pictures.
constexpr int32_t Groesste = 4096;

QSize bildGroesse()
{
    const Glob& g = G();
    int32_t b = 160, h = 120;
    auto nimm = [&](int32_t x, int32_t y) {
        b = std::max(b, x + Rand);
        h = std::max(h, y + Rand);
    };
    for (int i = 1; i <= std::min<int>(g.Sym_Anzahl, g.Sym_Tab.ubound()); ++i)
        nimm(g.Sym_Tab(i).X, g.Sym_Tab(i).Y);
    for (int i = 1; i <= g.Kont_Tab.ubound(); ++i)
        if (g.Kont_Tab(i).Art != 0)
            nimm(g.Kont_Tab(i).X, g.Kont_Tab(i).Y);
    for (int i = 1; i <= std::min<int>(g.MaxMag, g.Mag_Tab.ubound()); ++i)
        if (g.Mag_Tab(i).Typ != 0)
            nimm(g.Mag_Tab(i).X, g.Mag_Tab(i).Y);
    for (int i = 1; i <= std::min<int>(g.MaxWav, g.Wav_Tab.ubound()); ++i)
        if (g.Wav_Tab(i).Nr != 0)
            nimm(g.Wav_Tab(i).X, g.Wav_Tab(i).Y);
    return {std::min(b, Groesste), std::min(h, Groesste)};
}

} // namespace

bool renderLayout(int16_t modus, const QString& png)
{
    const QSize groesse = bildGroesse();
    vb::PictureBox bild(QStringLiteral("picGlBild"), groesse.width(), groesse.height());
    bild.setBackColor(G().Farb_Tab(0, 0));
    bild.cls();
    setDiagramPicture(&bild);
    connectSignalRenderer();
    connectTurnoutAndArrowFigures();
    // The run view is the one with the run tool panels showing.
    frmKVL().picTools[3].setVisible(modus == 1);
    frmKVL().picTools[4].setVisible(modus == 1);
    Gleisbild_Zeichnen(modus);
    setDiagramPicture(nullptr);
    return bild.image().save(png, "PNG");
}

} // namespace kvl::tools
