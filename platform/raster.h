#pragma once
// Our own rasteriser for lines, boxes, circles and dots. The pixel rules are
// fixed here so that a picture is the same on every machine: no antialiasing,
// exact integer arithmetic, and every write clipped to the image (coordinates
// may lie anywhere in the 32-bit range).
//
// The rules:
// - A line steps along its major axis from P1 towards P2; at step i the minor
//   coordinate is the ideal one rounded to the nearest pixel, a tie rounding
//   away from P1. A line of pen width 1 leaves out P2 itself (a line of length
//   0 sets nothing); a wider line includes both ends.
// - A box covers both corners.
// - A circle of radius r is the boundary of the disc dx*dx + dy*dy <= r*r + r
//   (the pixels of the disc with a 4-neighbour outside it); its inside is the
//   rest of the disc. It is symmetric about its centre.
// - A pen wider than 1 stamps its footprint on every pixel of the thin figure:
//   the pixels whose centres lie within a disc of the pen's width. The disc is
//   centred on the pixel for an odd width and half a pixel up and left for an
//   even width, so width 2 covers (x-1..x, y-1..y), width 3 a 3x3 square,
//   widths 4 and 5 a square without its corner pixels.
// - The dotted pen (width 1 only) sets 3 pixels and skips 3, starting anew
//   with every line; around a box the pattern runs on from edge to edge.

#include <QImage>
#include <QRect>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace vb::raster {

// Writes into a 32-bit image and remembers the rectangle it changed.
class Canvas {
public:
    explicit Canvas(QImage& image);

    int width() const { return width_; }
    int height() const { return height_; }

    // Sets x0..x1 (inclusive) of row y; anything outside the image is dropped.
    void span(int64_t y, int64_t x0, int64_t x1, QRgb colour);
    void pixel(int64_t x, int64_t y, QRgb colour) { span(y, x, x, colour); }

    QRect changed() const;

private:
    uchar* bits_ = nullptr;
    qsizetype bytesPerLine_ = 0;
    int width_ = 0;
    int height_ = 0;
    int left_ = 0, top_ = 0, right_ = -1, bottom_ = -1;
};

// The pixels a pen of a given width covers around a point, row by row.
class Footprint {
public:
    explicit Footprint(int width);

    int width() const { return width_; }
    int top() const { return top_; }       // first row offset
    int bottom() const { return bottom_; } // last row offset
    int left(int row) const { return rows_[static_cast<size_t>(row - top_)].first; }
    int right(int row) const { return rows_[static_cast<size_t>(row - top_)].second; }
    int minLeft() const { return minLeft_; }
    int maxRight() const { return maxRight_; }

private:
    int width_;
    int top_, bottom_;
    int minLeft_ = 0, maxRight_ = 0;
    std::vector<std::pair<int, int>> rows_;
};

enum class PenStyle { Solid, Dotted };

void line(Canvas& canvas, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int width, PenStyle style,
          QRgb colour);
// The outline of the box with the corners (x1, y1) and (x2, y2), in any order.
void boxOutline(Canvas& canvas, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int width,
                PenStyle style, QRgb colour);
// Every pixel of the box, both corners included.
void boxFill(Canvas& canvas, int64_t x1, int64_t y1, int64_t x2, int64_t y2, QRgb colour);
// The ring in the outline colour; the inside first, in the fill colour, when one is given.
void circle(Canvas& canvas, int64_t cx, int64_t cy, int64_t radius, int width, QRgb outline,
            std::optional<QRgb> fill);
// One footprint of the pen at (x, y).
void dot(Canvas& canvas, int64_t x, int64_t y, int width, QRgb colour);

} // namespace vb::raster
