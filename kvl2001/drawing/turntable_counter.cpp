/*
 * Draws the turntable and the counter directly on a picture. The counter takes two calls:
 * Zae_Rahmen paints a solid box, so it has to come before Zei_Zae, or it would cover the digits.
 * Turntable and box each enable a disabled picture and note in a palette image's Tag that they did
 * so. They leave pen and fill changed, while the number is printed in trapped steps that save and
 * restore the text settings.
 */
#include "kvl2001/drawing/turntable_counter.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/error_handler.h"
#include "platform/error_trap.h"
#include "platform/vb_colour.h"

namespace kvl {

namespace {

constexpr uint32_t Gelb = vb::RGB(255, 255, 0);
constexpr uint32_t Blau = vb::RGB(0, 0, 255);
constexpr uint32_t Rot = vb::RGB(255, 0, 0);

// Palette images whose Tag tells the diagram which picture was enabled last.
constexpr int BefDrehscheibe = 151;
constexpr int BefZaehler = 153;

// Border colour of a counter state; false when the state draws nothing.
bool Zae_Randfarbe(int16_t state, uint32_t& colour)
{
    // State 1 falls to the default like any unknown state, and colour then keeps the caller's
    // value.
    switch (state) {
    case 0: colour = vb::RGB(0, 0, 0); return true;
    case 2: colour = vb::RGB(0, 128, 0); return true;
    case 3: colour = vb::RGB(255, 0, 0); return true;
    case 4: colour = vb::RGB(128, 0, 0); return true;
    default: return false;
    }
}

// How far left of the anchor a value starts: wider numbers start further left.
// The five-digit positives sit one pixel further left than the rule gives.
int Zae_Einzug(int32_t value)
{
    // Tested from the most negative value upwards, so one bound per line is enough. Each further
    // character, the minus sign included, adds 4 pixels: 7 gives 2, 42 gives 6 and -42 gives 10.
    if (value <= -10000) return 22;
    if (value <= -1000) return 18;
    if (value <= -100) return 14;
    if (value <= -10) return 10;
    if (value <= -1) return 6;
    if (value <= 9) return 2;
    if (value <= 99) return 6;
    if (value <= 999) return 10;
    if (value <= 9999) return 14;
    return 19;
}

} // namespace

void DDS_Zeichnen()
{
    vb::PictureBox& pic = diagramPicture();
    auto& g = G();
    // The Tag is written only when the picture was disabled; drawing on an enabled one leaves it
    // as it is.
    if (!pic.enabled()) {
        pic.setEnabled(true);
        frmKVL().Bef[BefDrehscheibe].setTag(QStringLiteral("picDDS"));
    }
    pic.setDrawWidth(2);
    pic.setFillStyle(vb::vbFSTransparent);
    // Half of the 76-pixel picture is 38, which centres it on the symbol; the ring comes
    // afterwards so that the picture does not cover it.
    pic.paintPicture(DDS_Bild(), g.Sym_X - 38, g.Sym_Y - 38);
    pic.circle(g.Sym_X, g.Sym_Y, 38, Blau);
}

void Zae_Rahmen(vb::PictureBox& target, int32_t x, const int32_t& y, const int16_t& state)
{
    if (!target.enabled()) {
        target.setEnabled(true);
        frmKVL().Bef[BefZaehler].setTag(QStringLiteral("picZae"));
    }
    target.setDrawWidth(2);
    target.setFillStyle(vb::vbFSSolid);
    target.setFillColor(Gelb);
    uint32_t border = 0;
    // Tested after the settings, so a state without a border still enables the picture and changes
    // its pen and fill.
    if (!Zae_Randfarbe(state, border))
        return;
    // For an anchor at (100, 50) the box runs from (76, 42) to (124, 58).
    target.lineStep(x - 24, y - 8, 48, 16, border, vb::LineForm::B);
}

void Zei_Zae(vb::PictureBox& target, int16_t x, int16_t y, const int32_t& value, const int16_t& marker)
{
    // Declared outside the steps because one step fills them and a later one reads them back.
    uint32_t foreColor = 0;
    QString fontName;
    double fontSize = 0;
    int32_t currentX = 0;
    int32_t currentY = 0;

    vb::Trap trap;
    trap.retry = vb::RetryFrom::FirstStep;
    trap.report = [](const vb::VbError& error, int) {
        // Fehler_Box delivers its answer through the reference, and the trap receives it as the
        // result.
        int16_t answer = 0;
        Fehler_Box(QStringLiteral("Glo/Zei_Zae/d"), 37, error, answer);
        return int(answer);
    };
    vb::runSteps(trap, {
        [&] {
            // Leaves before anything is saved or changed; the indents are also laid out for at
            // most five digits.
            if (value < -99999 || value > 99999)
                vb::exitRoutine();
        },
        [&] {
            foreColor = target.foreColor();
            fontName = target.fontName();
            fontSize = target.fontSize();
            currentX = target.currentX();
            currentY = target.currentY();
        },
        [&] { target.setCurrentY(int32_t(y) - 8); },
        [&] {
            // Zae_Einzug's fixed indents go with this font and size; changing either would shift
            // the number in its box.
            target.setFontName(QStringLiteral("Arial"));
            target.setFontSize(10.25);
        },
        [&] { target.setCurrentX(int32_t(x) - Zae_Einzug(value)); },
        [&] { target.setForeColor(marker == -1 ? Rot : Blau); },
        [&] { target.print(QString::number(value)); },
        [&] {
            // The text position is included because printing needs its own.
            target.setForeColor(foreColor);
            target.setFontName(fontName);
            target.setFontSize(fontSize);
            target.setCurrentX(currentX);
            target.setCurrentY(currentY);
        },
        [&] {
            // The hook may be unset. It runs last, so window events find the text settings already
            // restored.
            if (drawingHooks().DoEvents)
                drawingHooks().DoEvents();
        },
    });
}

} // namespace kvl
