/*
 * Prints a number beside a symbol after choosing its colour and place by kind. Kinds 27 and 28 are
 * finished in branches of their own with a fixed offset, while the rest share the offset table at
 * the end. Erasing prints the same text at the same place in the background colour, so number,
 * position and part must match those of the earlier call.
 */
#include "kvl2001/drawing/labels.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "platform/vb_convert.h"

namespace kvl {

namespace {

constexpr double LabelSize = 6.75;

void drucken(vb::PictureBox& pic, long long x, long long y, const QString& text)
{
    pic.setCurrentX(vb::toInt32(x));
    pic.setCurrentY(vb::toInt32(y));
    pic.print(text);
}

} // namespace

void Magn_Beschriftung(vb::PictureBox& /*target*/, int16_t& kind, int16_t& orientation, int16_t& mode,
                       int16_t& number, int32_t& x, int32_t& y)
{
    auto& g = G();
    // Labels belong to the diagram, whatever picture the caller drew on.
    vb::PictureBox& pic = diagramPicture();
    if (number < 0)
        return;
    const uint32_t ziffernFarbe = g.Farb_Tab(0, 3);

    if (kind == 27) {
        // A counter is labelled from its own record.
        if (g.Anz_MagNr == 0)
            return;
        pic.setForeColor(mode == 1 ? g.SymFarben(0) : ziffernFarbe);
        pic.setFontSize(LabelSize);
        const QString text = QString::number(number);
        const Mag_Satz& zaehler = g.Mag_Tab(number);
        // Three pixels to the left per character roughly centres the text: 12 starts 6 pixels left
        // of the counter, 123 starts 9.
        drucken(pic, static_cast<long long>(zaehler.X) - 3 * text.size(), static_cast<long long>(zaehler.Y) - 20,
                text);
        return;
    }
    if (kind == 28) {
        if (g.Anz_MagNr == 0)
            return;
        pic.setForeColor(mode == 1 ? g.Farb_Tab(0, 0) : ziffernFarbe);
        pic.setFontSize(LabelSize);
        const QString text = QString::number(number);
        drucken(pic, static_cast<long long>(x) - 3 * text.size(), static_cast<long long>(y) - 20, text);
        return;
    }
    if (kind == 3 || kind == 4) {
        // A loco number (mode 2) and an erase show whatever the setting says.
        if (mode == 0 && g.Anz_KontNr == 0)
            return;
        pic.setForeColor(0x000000);
    } else {
        if (g.Anz_MagNr == 0)
            return;
        pic.setForeColor(ziffernFarbe);
    }
    // This comes after the colour choices above because an erase must override them.
    if (mode == 1)
        pic.setForeColor(g.SymFarben(0));
    pic.setFontSize(LabelSize);
    QString text = QString::number(number);
    // The limit is tested before the record is read. The prefix also lengthens the text, which
    // shifts the position computed below.
    if (number <= g.MaxMag && kind == 5) {
        const int16_t code = g.Mag_Tab(number).Typ;
        if (code >= 36 && code <= 39)
            text.prepend(ZG().Akt_Teil == 2 ? QStringLiteral("g") : QStringLiteral("r"));
    }
    // Four rows per kind, one for each orientation: kind 5 in orientation 9 uses row 23.
    const int zeile = 4 * kind + orientation / 3;
    const auto& versatz = g.Beschr_Versatz;
    drucken(pic, static_cast<long long>(x) + versatz(zeile, 1) + text.size() * versatz(zeile, 3),
            static_cast<long long>(y) + versatz(zeile, 2), text);
}

} // namespace kvl
