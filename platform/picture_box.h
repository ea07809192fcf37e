#pragma once
// A picture box of the window system, without a widget: the control state of
// the box plus the picture it keeps (the persistent "AutoRedraw" image, always
// in pixels) and the drawing state and methods the drawing code uses on it.
//
// Lines, boxes, circles and points go through our own rasteriser (raster.h)
// with fixed pixel rules; printed text goes through QPainter. Every write is
// clipped to the picture. One painter stays open on the picture from the first
// text on, so a redraw that prints many labels starts no painter per label;
// while it is open a copy of image() is a deep copy. A widget that shows the picture listens with
// onImageChanged() and repaints the rectangle it is given.
//
// Colours are &HBBGGRR values. Geometry (Left/Top/Width/Height of Control) is
// the box's place in its container, in the container's units; the picture's
// own size in pixels is set with resize() and read with scaleWidth() and
// scaleHeight().

#include "platform/control_state.h"
#include "platform/print_fonts.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QPainter;

namespace vb {

// DrawStyle values the drawing code uses.
constexpr int16_t vbSolid = 0;
constexpr int16_t vbDot = 2;
// FillStyle values the drawing code uses.
constexpr int16_t vbFSSolid = 0;
constexpr int16_t vbFSTransparent = 1;

// The forms of the Line method: a line, a box outline ("B") whose inside the
// fill settings paint, and a box filled in the line colour ("BF").
enum class LineForm { Line, B, BF };

class PictureBox : public Control {
public:
    explicit PictureBox(QString name = {}, int width = 0, int height = 0);
    ~PictureBox() override;

    // The picture's size in pixels. Growing keeps what is drawn and shows the
    // background (back colour and background picture) in the new part;
    // shrinking drops what falls outside. A negative size is error 380.
    void resize(int width, int height);
    int scaleWidth() const { return image_.width(); }
    int scaleHeight() const { return image_.height(); }

    // Pen width in pixels, 1 to 32767 (else error 380).
    int16_t drawWidth() const { return drawWidth_; }
    void setDrawWidth(int16_t width);
    // vbSolid or vbDot (any other style is error 380). Only a pen of width 1
    // is dotted; wider pens always draw solid.
    int16_t drawStyle() const { return drawStyle_; }
    void setDrawStyle(int16_t style);
    uint32_t fillColor() const { return fillColor_; }
    void setFillColor(uint32_t colour) { fillColor_ = colour; }
    // vbFSSolid or vbFSTransparent (any other style is error 380).
    int16_t fillStyle() const { return fillStyle_; }
    void setFillStyle(int16_t style);
    int32_t currentX() const { return currentX_; }
    int32_t currentY() const { return currentY_; }
    void setCurrentX(int32_t x) { currentX_ = x; }
    void setCurrentY(int32_t y) { currentY_ = y; }
    // ForeColor, BackColor and the font (FontName, FontSize, FontBold) are the
    // Control's. Setting the back colour clears the picture, as it does on a
    // picture box of the window system.

    // Line from (x1, y1) to (x2, y2), or a box with these corners. Afterwards
    // the current position is (x2, y2).
    void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour,
              LineForm form = LineForm::Line);
    // The same with the second point given relative to the first.
    void lineStep(int32_t x1, int32_t y1, int32_t dx, int32_t dy, uint32_t colour,
                  LineForm form = LineForm::Line);
    // Circle about (x, y) in the colour with the current pen; its inside in the
    // fill colour when the fill style is solid. A negative radius is error 5.
    // Afterwards the current position is (x, y).
    void circle(int32_t x, int32_t y, int32_t radius, uint32_t colour);
    // A dot of the current pen width; afterwards the current position is (x, y).
    void pset(int32_t x, int32_t y, uint32_t colour);
    // The colour at (x, y); -1 outside the picture.
    int32_t point(int32_t x, int32_t y) const;
    // Back colour everywhere, then the background picture; current position (0, 0).
    void cls();
    // Copies the source with its top-left corner at (x, y), at its own size.
    void paintPicture(const QImage& source, int32_t x, int32_t y);
    // Writes the text with the top of its line at the current position in the
    // fore colour and font, transparently; then goes to the start of the next
    // line (current x 0, current y one text height further down). Line breaks
    // in the text start new lines.
    void print(const QString& text);
    int textWidth(const QString& text) const;
    int textHeight(const QString& text) const;
    QFont font() const;

    // The background picture ("Picture"). Setting it, or clearing it with an
    // empty image, puts the picture in its first state: back colour and the
    // new background picture, whatever was drawn is gone.
    const QImage& pictureImage() const { return picture_; }
    void setPictureImage(const QImage& picture);

    // What is drawn, for the widget that shows it and for saving. Paint from
    // this reference: a QImage copy kept elsewhere makes the next drawing
    // operation copy the whole picture.
    const QImage& image() const { return image_; }

    // The listener gets the changed rectangle (the whole picture after a
    // clear or a resize). The returned id removes it.
    int onImageChanged(std::function<void(const QRect&)> listener);
    void removeImageListener(int id);

    // The design holds the picture as first made, and the drawing settings.
    void keepDesign() override;
    void restoreDesign() override;

private:
    void drawn(const QRect& changed);
    void paintBackground(QImage& target);
    // The painter on the picture, begun on first use (the picture must not be null).
    QPainter& painter();
    void endPainting();
    const PrintFont& printFont() const;

    QImage image_;
    QImage picture_;
    int16_t drawWidth_ = 1;
    int16_t drawStyle_ = vbSolid;
    uint32_t fillColor_ = 0x000000;
    int16_t fillStyle_ = vbFSTransparent;
    int32_t currentX_ = 0;
    int32_t currentY_ = 0;
    std::map<int, std::function<void(const QRect&)>> imageListeners_;
    int nextImageListener_ = 1;
    PrintFonts printFonts_;
    // Declared after image_ so that it ends before the picture goes.
    std::unique_ptr<QPainter> painter_;
    quint64 painterFont_ = 0;
    int64_t painterColour_ = -1; // -1: the painter's pen is not set yet
    struct Bild {
        QImage image, picture;
        int16_t drawWidth, drawStyle;
        uint32_t fillColor;
        int16_t fillStyle;
        int32_t currentX, currentY;
    };
    std::shared_ptr<const Bild> bild_;
};

// Reads a picture file (BMP, PNG, JPEG, GIF, ...). A missing file is error 53,
// a file that is no readable picture error 481.
QImage LoadPicture(const QString& path);

} // namespace vb
