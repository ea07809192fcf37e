/*
 * Keeps a picture in memory, draws on it and tells listeners which rectangle changed. Shapes go
 * through a raster canvas, while text and images go through one QPainter that painter() opens on
 * demand and that stays open between calls; endPainting() closes it before image_ is replaced. The
 * drawing methods share the pen, the fill and the current position, which lines, circles, dots and
 * printed text move. The background is the back colour with picture_ over it, and cls(), resize()
 * and a new background picture all paint it through paintBackground().
 */
#include "platform/picture_box.h"

#include "platform/file_case.h"
#include "platform/raster.h"
#include "platform/vb_colour.h"
#include "platform/vb_error.h"
#include "platform/vb_font.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <new>
#include <optional>
#include <vector>

namespace vb {

namespace {

// "Invalid property value": a setting outside what the property takes.
constexpr int invalidPropertyValue = 380;

// The pixels of the new image are not initialised, so the caller must fill them. A size with a
// zero side gives a null image, which the drawing code has to expect.
QImage blankImage(int width, int height)
{
    if (width == 0 || height == 0)
        return {};
    // A picture that cannot be had is the language's out-of-memory error,
    // which the caller's trap reports; it never ends the program.
    try {
        QImage image(width, height, QImage::Format_RGB32);
        if (image.isNull())
            raise(errOutOfMemory);
        return image;
    } catch (const std::bad_alloc&) {
        raise(errOutOfMemory);
    }
}

// The lines of a printed text: CR LF, CR and LF each end a line.
QStringList textLines(const QString& text)
{
    QString lines = text;
    // CR LF must be replaced first; otherwise its CR would become a second line end and "a\r\nb"
    // would give three lines instead of two.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    return lines.split(QChar('\n'));
}

} // namespace

PictureBox::PictureBox(QString name, int width, int height)
    : Control(std::move(name))
{
    // The window system's defaults for a new picture box.
    setFontName(QStringLiteral("MS Sans Serif"));
    setFontSize(8.25);
    resize(width, height);
    // Clearing on a new back colour hangs on the control's own announcement, so it needs no setter
    // of its own here.
    listen([this](Control&, Prop p) {
        if (p == Prop::BackColor)
            cls();
    });
}

PictureBox::~PictureBox() = default;

void PictureBox::keepDesign()
{
    Control::keepDesign();
    bild_ = std::make_shared<const Bild>(
        Bild{image_, picture_, drawWidth_, drawStyle_, fillColor_, fillStyle_, currentX_, currentY_});
}

void PictureBox::restoreDesign()
{
    if (!bild_ || !design())
        return;
    endPainting();
    const Bild& b = *bild_;
    image_ = b.image;
    picture_ = b.picture;
    drawWidth_ = b.drawWidth;
    drawStyle_ = b.drawStyle;
    fillColor_ = b.fillColor;
    fillStyle_ = b.fillStyle;
    currentX_ = b.currentX;
    currentY_ = b.currentY;
    giveBack(*design(), true);
    drawn(image_.rect());
}

void PictureBox::resize(int width, int height)
{
    if (width < 0 || height < 0)
        raise(invalidPropertyValue);
    if (width == image_.width() && height == image_.height() && !image_.isNull())
        return;
    endPainting();
    // This may raise for lack of memory; image_ is replaced only further down, so the old picture
    // is still there then.
    QImage next = blankImage(width, height);
    if (!next.isNull()) {
        paintBackground(next);
        if (!image_.isNull()) {
            QPainter p(&next);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, image_);
        }
    }
    image_ = std::move(next);
    drawn(image_.rect());
}

void PictureBox::setDrawWidth(int16_t width)
{
    if (width < 1)
        raise(invalidPropertyValue);
    drawWidth_ = width;
}

void PictureBox::setDrawStyle(int16_t style)
{
    if (style != vbSolid && style != vbDot)
        raise(invalidPropertyValue);
    drawStyle_ = style;
}

void PictureBox::setFillStyle(int16_t style)
{
    if (style != vbFSSolid && style != vbFSTransparent)
        raise(invalidPropertyValue);
    fillStyle_ = style;
}

void PictureBox::line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, LineForm form)
{
    raster::Canvas canvas(image_);
    const QRgb c = toQRgb(colour);
    const auto style = drawStyle_ == vbDot ? raster::PenStyle::Dotted : raster::PenStyle::Solid;
    switch (form) {
    case LineForm::Line:
        raster::line(canvas, x1, y1, x2, y2, drawWidth_, style, c);
        break;
    case LineForm::B:
        if (fillStyle_ == vbFSSolid) {
            // The corners may come in either order. The 64-bit type keeps r - l from overflowing
            // when they lie far apart.
            const int64_t l = std::min(x1, x2), r = std::max(x1, x2);
            const int64_t t = std::min(y1, y2), b = std::max(y1, y2);
            // Only the inside is filled, leaving the border to the outline: corners at 10 and 14
            // fill 11 to 13, while corners at 10 and 11 have no inside.
            if (r - l >= 2 && b - t >= 2)
                raster::boxFill(canvas, l + 1, t + 1, r - 1, b - 1, toQRgb(fillColor_));
        }
        raster::boxOutline(canvas, x1, y1, x2, y2, drawWidth_, style, c);
        break;
    case LineForm::BF:
        // Filled in the line colour; a wide pen still draws its border around it.
        raster::boxFill(canvas, x1, y1, x2, y2, c);
        if (drawWidth_ > 1)
            raster::boxOutline(canvas, x1, y1, x2, y2, drawWidth_, raster::PenStyle::Solid, c);
        break;
    }
    currentX_ = x2;
    currentY_ = y2;
    drawn(canvas.changed());
}

void PictureBox::lineStep(int32_t x1, int32_t y1, int32_t dx, int32_t dy, uint32_t colour, LineForm form)
{
    // The end point must be a position like any other; beyond the 32-bit range
    // it is the window system's overflow.
    const int64_t x2 = int64_t(x1) + dx, y2 = int64_t(y1) + dy;
    // A sum outside 32 bits does not survive the cast: 2000000000 + 2000000000 is 4000000000 and
    // raises. This happens before anything is drawn or the current position moves.
    if (x2 != int32_t(x2) || y2 != int32_t(y2))
        raise(errOverflow);
    line(x1, y1, int32_t(x2), int32_t(y2), colour, form);
}

void PictureBox::circle(int32_t x, int32_t y, int32_t radius, uint32_t colour)
{
    if (radius < 0)
        raise(errIllegalCall);
    raster::Canvas canvas(image_);
    std::optional<QRgb> fill;
    if (fillStyle_ == vbFSSolid)
        fill = toQRgb(fillColor_);
    raster::circle(canvas, x, y, radius, drawWidth_, toQRgb(colour), fill);
    currentX_ = x;
    currentY_ = y;
    drawn(canvas.changed());
}

void PictureBox::pset(int32_t x, int32_t y, uint32_t colour)
{
    raster::Canvas canvas(image_);
    raster::dot(canvas, x, y, drawWidth_, toQRgb(colour));
    currentX_ = x;
    currentY_ = y;
    drawn(canvas.changed());
}

int32_t PictureBox::point(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height())
        return -1;
    return static_cast<int32_t>(fromQRgb(image_.pixel(x, y)));
}

void PictureBox::cls()
{
    if (!image_.isNull())
        paintBackground(image_);
    currentX_ = 0;
    currentY_ = 0;
    drawn(image_.rect());
}

void PictureBox::paintPicture(const QImage& source, int32_t x, int32_t y)
{
    if (image_.isNull() || source.isNull())
        return;
    // Only the part that lands on the picture is painted, so far-off positions
    // cost nothing.
    const QRect target = QRect(0, 0, image_.width(), image_.height());
    // Left and top are inclusive, right and bottom exclusive. A source 100 wide at x = -30 on a
    // picture 50 wide gives left 0 and right 50, taken from source column 30 on. The sums are
    // 64-bit so that a large x cannot overflow.
    const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(int64_t(x) + source.width(), target.width());
    const int64_t bottom = std::min<int64_t>(int64_t(y) + source.height(), target.height());
    if (left >= right || top >= bottom)
        return;
    const QRect area(int(left), int(top), int(right - left), int(bottom - top));
    // Shifting the area back by (x, y) turns picture coordinates into source coordinates.
    painter().drawImage(area.topLeft(), source, area.translated(int(-int64_t(x)), int(-int64_t(y))));
    drawn(area);
}

QFont PictureBox::font() const
{
    return printFont().font();
}

const PrintFont& PictureBox::printFont() const
{
    // The font is looked up from the control's current settings at each use, so a font change
    // needs no notice here.
    return printFonts_.get(fontName(), fontSize(), fontBold());
}

QPainter& PictureBox::painter()
{
    if (!painter_)
        painter_ = std::make_unique<QPainter>();
    if (!painter_->isActive()) {
        painter_->begin(&image_);
        // begin() resets the painter's font and pen, so what was remembered about them no longer
        // holds and print() must set them again.
        painterFont_ = 0;
        painterColour_ = -1;
    }
    return *painter_;
}

// Must run before image_ gets another picture, because an open painter still works on the old one.
// The QPainter object is kept, and the next painter() call begins it anew.
void PictureBox::endPainting()
{
    if (painter_ && painter_->isActive())
        painter_->end();
}

void PictureBox::print(const QString& text)
{
    const PrintFont& f = printFont();
    const int height = f.height();
    // The position is counted in 64 bits, so many lines below a large current y cannot overflow.
    // The lambda reads x and y by reference and so follows the loop below.
    int64_t x = currentX_, y = currentY_;
    QRect changed;
    const auto draw = [&](const QString& part) {
        // Text far outside the picture is not drawn (QPainter works in int).
        if (image_.isNull() || part.isEmpty() || y <= -height || y >= image_.height() || x >= image_.width())
            return;
        const TextMeasure& m = f.measure(part);
        // One line height is added as a margin for glyphs that reach past their advance: with
        // advance 40 and height 13, text is skipped from x = -53 leftwards.
        if (x <= -int64_t(m.advance) - height)
            return;
        QPainter& p = painter();
        if (painterFont_ != f.id()) {
            p.setFont(f.font());
            painterFont_ = f.id();
        }
        const uint32_t colour = foreColor();
        // The remembered colour is a signed 64-bit value, so its unset value -1 differs from every
        // 32-bit colour.
        if (colour != painterColour_) {
            p.setPen(QColor::fromRgb(toQRgb(colour)));
            painterColour_ = colour;
        }
        const QPoint baseline(int(x), int(y) + f.ascent());
        if (m.shaped) {
            for (const QGlyphRun& run : m.glyphs)
                p.drawGlyphRun(QPointF(baseline) + m.glyphOrigin, run);
        } else {
            p.drawText(baseline, part);
        }
        // Glyphs can reach beyond the line box, so the changed area joins their measured bounds
        // with the box.
        changed |= m.bounds.translated(baseline).united(QRect(int(x), int(y), m.advance, height));
    };
    if (!text.contains(QChar('\r')) && !text.contains(QChar('\n'))) {
        draw(text);
        y += height;
    } else {
        // Only the first line starts at the current x. With height 13 and current y 20, "a\nb" is
        // drawn at 20 and 33 and leaves the current y at 46.
        for (const QString& part : textLines(text)) {
            draw(part);
            x = 0;
            y += height;
        }
    }
    currentX_ = 0;
    currentY_ = static_cast<int32_t>(std::clamp<int64_t>(y, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    // Text wholly outside the picture moves the position but leaves an empty rectangle, for which
    // drawn() calls no listener.
    drawn(changed.intersected(image_.rect()));
}

int PictureBox::textWidth(const QString& text) const
{
    const PrintFont& f = printFont();
    int widest = 0;
    for (const QString& part : textLines(text))
        widest = std::max(widest, f.measure(part).advance);
    return widest;
}

int PictureBox::textHeight(const QString& text) const
{
    // Empty text counts as one line, and a line break at the end adds another, as in print().
    return printFont().height() * int(textLines(text).size());
}

void PictureBox::setPictureImage(const QImage& picture)
{
    // The picture must be stored before cls(), which paints the background from it.
    picture_ = picture;
    cls();
}

int PictureBox::onImageChanged(std::function<void(const QRect&)> listener)
{
    const int id = nextImageListener_++;
    imageListeners_.emplace(id, std::move(listener));
    return id;
}

void PictureBox::removeImageListener(int id)
{
    imageListeners_.erase(id);
}

void PictureBox::drawn(const QRect& changed)
{
    if (changed.isEmpty())
        return;
    // A listener may remove listeners while it runs.
    std::vector<int> ids;
    for (const auto& entry : imageListeners_)
        ids.push_back(entry.first);
    // Each id is looked up again, so a listener removed by an earlier one is skipped; one added
    // meanwhile is first called at the next change.
    for (int id : ids) {
        auto it = imageListeners_.find(id);
        if (it != imageListeners_.end())
            it->second(changed);
    }
}

void PictureBox::paintBackground(QImage& target)
{
    // The fill comes first because the background picture is drawn at its own size and may leave
    // parts uncovered.
    target.fill(toQRgb(backColor()));
    if (picture_.isNull())
        return;
    // image_ may already have the shared painter open, and Qt allows only one active painter on an
    // image. Another target gets a painter of its own.
    if (&target == &image_) {
        painter().drawImage(0, 0, picture_);
        return;
    }
    QPainter p(&target);
    p.drawImage(0, 0, picture_);
}

QImage LoadPicture(const QString& path)
{
    // An empty path gives a null image rather than an error; passed to setPictureImage(), it
    // removes the background picture.
    if (path.isEmpty())
        return {};
    const QString found = inAnyCase(path);
    if (!QFileInfo(found).isFile())
        raise(errFileNotFound);
    QImageReader reader(found);
    QImage picture = reader.read();
    if (picture.isNull())
        raise(errInvalidPicture);
    return picture;
}

} // namespace vb
