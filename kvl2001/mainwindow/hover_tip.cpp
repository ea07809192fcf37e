/*
 * Works the diagram's hover tip from a timer. A tick does nothing until Maus_Bewegt is set; then
 * it hides imgLokBildKo, looks for a symbol under the stored mouse position, shows or hides the
 * tip, calls an editor dialog if one is due and clears the mark. The steps run under a trap that
 * decides whether an error skips one step or ends the tick.
 */
#include "kvl2001/mainwindow/hover_tip.h"

#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/diagram/editor_hooks.h"
#include "kvl2001/diagram/hover_search.h"
#include "kvl2001/forms/forms.h"
#include "platform/error_trap.h"
#include "platform/vb_msgbox.h"

#include <QFont>
#include <QFontMetrics>

namespace kvl {

namespace {

// Error of a window shown without waiting while a modal one is open.
constexpr int kFehlerModal = 401;

// The tip sizes itself to its caption.
int tippBreite(const vb::Control& tipp)
{
    // An empty font name or a size of 0 keeps Qt's default for that part.
    QFont schrift;
    if (!tipp.fontName().isEmpty())
        schrift.setFamily(tipp.fontName());
    if (tipp.fontSize() > 0)
        schrift.setPointSizeF(tipp.fontSize());
    return QFontMetrics(schrift).horizontalAdvance(tipp.caption()) + 4;
}

void tippZeigen()
{
    auto& e = ED();
    FrmKVL& f = frmKVL();
    FrmAbl& a = frmAbl();
    vb::Control& tipp = a.sevToolTip;
    if (!f.OptMen[2].checked())
        return;
    int16_t gefunden = 0, nummer = 0, art = 0;
    int32_t y = 0, x = 0;
    QString text;
    // The search gets copies, so the stored mouse position used for placing below stays as it was.
    float mx = e.Maus_X, my = e.Maus_Y;
    SymSuch(mx, my, gefunden, y, x, nummer, art, text);
    if (text.trimmed().isEmpty() || gefunden != -1) {
        tipp.setVisible(false);
        tipp.setCaption(QString());
        a.lblHinweis.setVisible(false);
        return;
    }
    tipp.setCaption(QStringLiteral(" ") + text + QStringLiteral(" "));
    // Measured only after the caption is set, because the width comes from the caption.
    const int w = tippBreite(tipp);
    tipp.setWidth(w);
    const int twipsPixel = startEnvironment().twipsPerPixelX;
    const float innen = static_cast<float>(f.scaleWidth()) / twipsPixel;
    const float bildInnen = static_cast<float>(a.scaleWidth()) / a.twipsPerPixelX;
    // The tip normally starts at the mouse and moves left by its own width when it would not fit.
    // With w 80 and the mouse at 500, an inner width of 600 exceeds 580 and gives 500, while 560
    // does not and gives 420. The exception is a mouse beyond the screen's width with room left in
    // the diagram, where it stays at 500.
    float links = e.Maus_X - w;
    if (innen > w + e.Maus_X)
        links = e.Maus_X;
    else if (startEnvironment().screenWidthPx < e.Maus_X && w + e.Maus_X < bildInnen)
        links = e.Maus_X;
    tipp.setLeft(static_cast<int>(links));
    tipp.setTop(static_cast<int>(y + 2.5 * tipp.height()));
    // While lblHinweis is showing, the tip is filled and placed but not made visible.
    if (!a.lblHinweis.visible())
        tipp.setVisible(true);
}

void editorZeigen()
{
    auto& g = G();
    auto& e = ED();
    const EditorHooks& h = editorHooks();
    // FSt goes first: LokV is looked at only when FSt_Schritt is negative. The mark is set even if
    // no dialog hook is connected.
    if (g.FSt_Schritt >= 0) {
        e.FSt_OhneWahl = -1;
        if (h.FSt_Dialog)
            h.FSt_Dialog();
    } else if (g.LokV_Modus >= 0) {
        e.LokV_OhneWahl = -1;
        if (h.LokV_Dialog)
            h.LokV_Dialog();
    }
}

bool tickLaeuft = false;

} // namespace

void Tipp_Verbergen()
{
    vb::Control& tipp = frmAbl().sevToolTip;
    tipp.setVisible(false);
    tipp.setCaption(QString());
}

bool Tipp_Tick_Laeuft() { return tickLaeuft; }

void frmKVL_trmMove_Timer()
{
    if (ED().Maus_Bewegt == 0)
        return;
    tickLaeuft = true;
    // The destructor resets the mark on every way out of the tick, an exception included.
    struct Ende {
        ~Ende() { tickLaeuft = false; }
    } ende;
    vb::Trap trap;
    // A modal dialog on the screen does not stop the tip; any other error
    // ends the tick, and the next one starts again.
    trap.report = [](const vb::VbError& fehler, int) {
        return fehler.number() == kFehlerModal ? vb::vbIgnore : vb::vbCancel;
    };
    // Maus_Bewegt is cleared last, so a tick ended by an error leaves it set and the next tick
    // tries again without a new mouse move.
    vb::runSteps(trap, {[] { frmAbl().imgLokBildKo.setVisible(false); }, tippZeigen, editorZeigen,
                        [] { ED().Maus_Bewegt = 0; }});
}

void Hover_Verbinden() { frmKVL().trmMove.onClick(frmKVL_trmMove_Timer); }

} // namespace kvl
