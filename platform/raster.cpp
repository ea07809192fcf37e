#include "platform/raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace vb::raster {

namespace {

using i128 = __int128;

int64_t floorDiv(int64_t a, int64_t b) // b > 0
{
    int64_t q = a / b;
    if (a % b != 0 && a < 0)
        --q;
    return q;
}

int64_t ceilDiv(int64_t a, int64_t b) // b > 0
{
    return -floorDiv(-a, b);
}

int64_t isqrt(int64_t v) // v >= 0, below 2^62
{
    auto r = static_cast<int64_t>(std::sqrt(static_cast<long double>(v)));
    while (r > 0 && r * r > v)
        --r;
    while ((r + 1) * (r + 1) <= v)
        ++r;
    return r;
}

// Per-row minimum and maximum x of a shape built up from pieces; every row of
// a stamped line is one unbroken run, so the extremes are all that is needed.
class RowRuns {
public:
    explicit RowRuns(int height) : height_(height)
    {
        if (static_cast<int>(lo().size()) < height) {
            lo().resize(static_cast<size_t>(height));
            hi().resize(static_cast<size_t>(height));
        }
    }

    void add(int64_t y, int64_t x0, int64_t x1)
    {
        if (y < 0 || y >= height_)
            return;
        const int row = static_cast<int>(y);
        if (first_ > last_) {
            first_ = last_ = row;
            reset(row);
        }
        while (row < first_)
            reset(--first_);
        while (row > last_)
            reset(++last_);
        auto& l = lo()[static_cast<size_t>(row)];
        auto& h = hi()[static_cast<size_t>(row)];
        l = std::min(l, x0);
        h = std::max(h, x1);
    }

    void paint(Canvas& canvas, QRgb colour) const
    {
        for (int row = first_; row <= last_; ++row)
            canvas.span(row, lo()[static_cast<size_t>(row)], hi()[static_cast<size_t>(row)], colour);
    }

private:
    // One scratch buffer per thread, so a line does not allocate.
    static std::vector<int64_t>& lo()
    {
        thread_local std::vector<int64_t> v;
        return v;
    }
    static std::vector<int64_t>& hi()
    {
        thread_local std::vector<int64_t> v;
        return v;
    }
    static void reset(int row)
    {
        lo()[static_cast<size_t>(row)] = std::numeric_limits<int64_t>::max();
        hi()[static_cast<size_t>(row)] = std::numeric_limits<int64_t>::min();
    }

    int height_;
    int first_ = 0, last_ = -1;
};

// Calls plot(i, x, y) for the steps i of the line from P1 to P2 that fall in
// the bounds [xl, xh] x [yl, yh]; steps 0..n, or 0..n-1 without the end point.
// Only the visible steps are visited, however far away the ends lie.
template <class Plot>
void walkLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, bool withEnd, int64_t xl, int64_t xh,
              int64_t yl, int64_t yh, Plot&& plot)
{
    const int64_t dx = x2 - x1, dy = y2 - y1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t n = xMajor ? std::llabs(dx) : std::llabs(dy);
    const int64_t m = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int64_t sa = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int64_t sb = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const int64_t a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
    const int64_t al = xMajor ? xl : yl, ah = xMajor ? xh : yh;
    const int64_t bl = xMajor ? yl : xl, bh = xMajor ? yh : xh;

    const int64_t last = withEnd ? n : n - 1;
    if (last < 0)
        return;
    // Minor offset at step i: round(i * m / n), a tie away from P1.
    auto minor = [&](int64_t i) -> int64_t {
        if (n == 0)
            return 0;
        return static_cast<int64_t>((i128(2) * i * m + n) / (i128(2) * n));
    };

    int64_t i0 = 0, i1 = last;
    if (sa > 0) {
        i0 = std::max(i0, al - a1);
        i1 = std::min(i1, ah - a1);
    } else {
        i0 = std::max(i0, a1 - ah);
        i1 = std::min(i1, a1 - al);
    }
    if (i0 > i1)
        return;
    const int64_t fLo = sb > 0 ? bl - b1 : b1 - bh;
    const int64_t fHi = sb > 0 ? bh - b1 : b1 - bl;
    if (minor(i0) < fLo) { // first step at or above fLo
        if (minor(i1) < fLo)
            return;
        int64_t lo = i0, hi = i1;
        while (lo < hi) {
            const int64_t mid = lo + (hi - lo) / 2;
            if (minor(mid) >= fLo)
                hi = mid;
            else
                lo = mid + 1;
        }
        i0 = lo;
    }
    if (minor(i1) > fHi) { // last step at or below fHi
        if (minor(i0) > fHi)
            return;
        int64_t lo = i0, hi = i1;
        while (lo < hi) {
            const int64_t mid = lo + (hi - lo + 1) / 2;
            if (minor(mid) <= fHi)
                lo = mid;
            else
                hi = mid - 1;
        }
        i1 = lo;
    }

    // From here on the minor offset runs incrementally: q = floor(num / 2n).
    int64_t q = minor(i0);
    int64_t rest = n == 0 ? 0 : static_cast<int64_t>((i128(2) * i0 * m + n) - i128(q) * 2 * n);
    for (int64_t i = i0; i <= i1; ++i) {
        const int64_t a = a1 + sa * i, b = b1 + sb * q;
        if (xMajor)
            plot(i, a, b);
        else
            plot(i, b, a);
        rest += 2 * m;
        if (n != 0 && rest >= 2 * n) {
            rest -= 2 * n;
            ++q;
        }
    }
}

// Footprints are built once per width and thread and then reused.
const Footprint& footprint(int width)
{
    constexpr int cached = 64;
    if (width >= 1 && width <= cached) {
        thread_local std::vector<std::optional<Footprint>> table(cached + 1);
        auto& slot = table[static_cast<size_t>(width)];
        if (!slot)
            slot.emplace(width);
        return *slot;
    }
    thread_local std::optional<Footprint> large;
    if (!large || large->width() != std::max(width, 1))
        large.emplace(width);
    return *large;
}

constexpr int64_t kDotOn = 3, kDotPeriod = 6;

bool dotSet(int64_t index)
{
    return index % kDotPeriod < kDotOn;
}

// A line of a wide pen: the footprint stamped on every step, both ends included.
void stampedLine(Canvas& canvas, RowRuns& runs, const Footprint& pen, int64_t x1, int64_t y1,
                 int64_t x2, int64_t y2)
{
    walkLine(x1, y1, x2, y2, true, -int64_t(pen.maxRight()), canvas.width() - 1 - int64_t(pen.minLeft()),
             -int64_t(pen.bottom()), canvas.height() - 1 - int64_t(pen.top()),
             [&](int64_t, int64_t x, int64_t y) {
                 // Only the footprint rows that land on the picture.
                 const int first = int(std::max<int64_t>(pen.top(), -y));
                 const int last = int(std::min<int64_t>(pen.bottom(), canvas.height() - 1 - y));
                 for (int fy = first; fy <= last; ++fy)
                     runs.add(y + fy, x + pen.left(fy), x + pen.right(fy));
             });
}

} // namespace

Canvas::Canvas(QImage& image)
{
    if (image.isNull() || image.depth() != 32)
        return;
    bits_ = image.bits();
    bytesPerLine_ = image.bytesPerLine();
    width_ = image.width();
    height_ = image.height();
}

void Canvas::span(int64_t y, int64_t x0, int64_t x1, QRgb colour)
{
    if (y < 0 || y >= height_)
        return;
    x0 = std::max<int64_t>(x0, 0);
    x1 = std::min<int64_t>(x1, width_ - 1);
    if (x0 > x1)
        return;
    auto* row = reinterpret_cast<QRgb*>(bits_ + bytesPerLine_ * y);
    std::fill(row + x0, row + x1 + 1, colour);
    if (right_ < left_) {
        left_ = int(x0), right_ = int(x1), top_ = bottom_ = int(y);
        return;
    }
    left_ = std::min(left_, int(x0));
    right_ = std::max(right_, int(x1));
    top_ = std::min(top_, int(y));
    bottom_ = std::max(bottom_, int(y));
}

QRect Canvas::changed() const
{
    if (right_ < left_)
        return {};
    return QRect(QPoint(left_, top_), QPoint(right_, bottom_));
}

Footprint::Footprint(int width) : width_(std::max(width, 1))
{
    const int64_t w = width_;
    const int64_t twiceCentre = w % 2 == 0 ? -1 : 0; // even pens sit half a pixel up and left
    top_ = -(width_ / 2);
    bottom_ = (width_ - 1) / 2;
    for (int fy = top_; fy <= bottom_; ++fy) {
        const int64_t t = 2 * int64_t(fy) - twiceCentre;
        const int64_t s = isqrt(w * w - t * t);
        const int l = int(ceilDiv(twiceCentre - s, 2));
        const int r = int(floorDiv(s + twiceCentre, 2));
        rows_.emplace_back(l, r);
        minLeft_ = std::min(minLeft_, l);
        maxRight_ = std::max(maxRight_, r);
    }
}

void line(Canvas& canvas, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int width, PenStyle style,
          QRgb colour)
{
    if (width <= 1) {
        const bool dotted = style == PenStyle::Dotted;
        walkLine(x1, y1, x2, y2, false, 0, canvas.width() - 1, 0, canvas.height() - 1,
                 [&](int64_t i, int64_t x, int64_t y) {
                     if (!dotted || dotSet(i))
                         canvas.pixel(x, y, colour);
                 });
        return;
    }
    const Footprint& pen = footprint(width);
    RowRuns runs(canvas.height());
    stampedLine(canvas, runs, pen, x1, y1, x2, y2);
    runs.paint(canvas, colour);
}

void boxOutline(Canvas& canvas, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int width,
                PenStyle style, QRgb colour)
{
    const int64_t l = std::min(x1, x2), r = std::max(x1, x2);
    const int64_t t = std::min(y1, y2), b = std::max(y1, y2);
    if (width > 1) {
        // Each edge a stamped line; a wide pen is never dotted.
        const Footprint& pen = footprint(width);
        for (auto [ax, ay, bx, by] : {std::array<int64_t, 4>{l, t, r, t}, std::array<int64_t, 4>{r, t, r, b},
                                      std::array<int64_t, 4>{l, b, r, b}, std::array<int64_t, 4>{l, t, l, b}}) {
            RowRuns runs(canvas.height());
            stampedLine(canvas, runs, pen, ax, ay, bx, by);
            runs.paint(canvas, colour);
        }
        return;
    }
    if (style == PenStyle::Solid) {
        canvas.span(t, l, r, colour);
        canvas.span(b, l, r, colour);
        for (int64_t y = std::max<int64_t>(t + 1, 0); y <= std::min<int64_t>(b - 1, canvas.height() - 1); ++y) {
            canvas.pixel(l, y, colour);
            canvas.pixel(r, y, colour);
        }
        return;
    }
    // Dotted: the pattern runs clockwise from the top-left corner. Index of a
    // pixel along the way: top edge, right edge, bottom edge (leftwards), left
    // edge (upwards).
    const int64_t w = r - l, h = b - t;
    const int64_t xs = std::max<int64_t>(l, 0), xe = std::min<int64_t>(r, canvas.width() - 1);
    const int64_t ys = std::max<int64_t>(t + 1, 0), ye = std::min<int64_t>(b - 1, canvas.height() - 1);
    for (int64_t x = xs; x <= xe; ++x) {
        if (dotSet(x - l))
            canvas.pixel(x, t, colour);
        if (h > 0 && x < r && dotSet(w + h + (r - x)))
            canvas.pixel(x, b, colour);
    }
    if (h > 0 && dotSet(w + h) && r >= 0 && r < canvas.width())
        canvas.pixel(r, b, colour);
    for (int64_t y = ys; y <= ye; ++y) {
        if (dotSet(w + (y - t)))
            canvas.pixel(r, y, colour);
        if (w > 0 && dotSet(2 * w + h + (b - y)))
            canvas.pixel(l, y, colour);
    }
}

void boxFill(Canvas& canvas, int64_t x1, int64_t y1, int64_t x2, int64_t y2, QRgb colour)
{
    const int64_t l = std::min(x1, x2), r = std::max(x1, x2);
    const int64_t t = std::max<int64_t>(std::min(y1, y2), 0);
    const int64_t b = std::min<int64_t>(std::max(y1, y2), canvas.height() - 1);
    for (int64_t y = t; y <= b; ++y)
        canvas.span(y, l, r, colour);
}

void circle(Canvas& canvas, int64_t cx, int64_t cy, int64_t radius, int width, QRgb outline,
            std::optional<QRgb> fill)
{
    if (radius < 0)
        return;
    const int64_t r = radius;
    // Half width of the disc in row dy, -1 for rows outside it.
    auto half = [r](int64_t dy) -> int64_t {
        if (dy < -r || dy > r)
            return -1;
        return isqrt(r * r + r - dy * dy);
    };
    // Ring pixels of row dy: |dx| from edge to half; inside: |dx| below edge.
    auto edge = [&](int64_t dy, int64_t h) { return std::min(std::min(half(dy - 1), half(dy + 1)) + 1, h); };

    if (fill) {
        const int64_t y0 = std::max<int64_t>(cy - r, 0), y1 = std::min<int64_t>(cy + r, canvas.height() - 1);
        for (int64_t y = y0; y <= y1; ++y) {
            const int64_t dy = y - cy, h = half(dy);
            const int64_t k = edge(dy, h) - 1;
            if (k >= 0)
                canvas.span(y, cx - k, cx + k, *fill);
        }
    }

    // Each half of the ring (left and right) is one connected arc running from
    // top to bottom, so a stamped half covers one unbroken run in every row.
    const Footprint& pen = footprint(width);
    const int64_t y0 = std::max<int64_t>(cy - r + pen.top(), 0);
    const int64_t y1 = std::min<int64_t>(cy + r + pen.bottom(), canvas.height() - 1);
    constexpr int64_t none = std::numeric_limits<int64_t>::max();
    for (int64_t y = y0; y <= y1; ++y) {
        int64_t leftLo = none, leftHi = -none, rightLo = none, rightHi = -none;
        // Only the footprint rows whose ring row exists: |y - cy - fy| <= r.
        const int first = int(std::max<int64_t>(pen.top(), y - cy - r));
        const int last = int(std::min<int64_t>(pen.bottom(), y - cy + r));
        for (int fy = first; fy <= last; ++fy) {
            const int64_t dy = y - cy - fy;
            const int64_t h = half(dy);
            const int64_t e = edge(dy, h);
            leftLo = std::min(leftLo, cx - h + pen.left(fy));
            leftHi = std::max(leftHi, cx - e + pen.right(fy));
            rightLo = std::min(rightLo, cx + e + pen.left(fy));
            rightHi = std::max(rightHi, cx + h + pen.right(fy));
        }
        if (leftLo <= leftHi)
            canvas.span(y, leftLo, leftHi, outline);
        if (rightLo <= rightHi)
            canvas.span(y, rightLo, rightHi, outline);
    }
}

void dot(Canvas& canvas, int64_t x, int64_t y, int width, QRgb colour)
{
    const Footprint& pen = footprint(width);
    for (int fy = pen.top(); fy <= pen.bottom(); ++fy)
        canvas.span(y + fy, x + pen.left(fy), x + pen.right(fy), colour);
}

} // namespace vb::raster
