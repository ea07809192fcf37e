// Speed of the drawing surface: how long the primitives of the track diagram
// take on a diagram-sized picture, and a whole redraw-like mix of them.
// Usage: surface_bench [repeat factor]. Build without sanitizers (Release) for
// figures worth comparing.

#include "platform/picture_box.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// A fixed pseudo-random sequence, so every run draws the same picture.
struct Sequence {
    // One sequence feeds all measurements in turn, so changing a count or adding a measurement
    // shifts the positions, and with them the checksums, of those that follow.
    uint32_t state = 12345;
    // Returns 0 to below - 1; below must be positive. The state wraps at 32 bits, and its low 8
    // bits are dropped because they repeat after short periods. The remaining 24 bits just cover
    // the largest range used, 0x1000000 for colours. The first call with 1800 gives 342300 % 1800
    // = 300.
    int next(int below)
    {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % uint32_t(below));
    }
};

// Samples every 7th row and 5th column, 55040 pixels of a 1600 x 1200 picture, so a change between
// the sampled points goes unnoticed. Multiplying by 31 makes the order of the pixels count;
// overflow simply wraps.
uint64_t checksum(const QImage& image)
{
    uint64_t sum = 0;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 5)
            sum = sum * 31 + image.pixel(x, y);
    return sum;
}

// Clears the picture before the clock starts and takes the checksum after it stops, so neither is
// timed, while the call through std::function is. The count must not be 0, as it divides the time:
// 100000 operations in 50 ms print as 500 ns/op and 2000000 ops/s.
void measure(const char* what, long count, vb::PictureBox& box, const std::function<void(long)>& draw)
{
    box.cls();
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < count; ++i)
        draw(i);
    const auto end = std::chrono::steady_clock::now();
    const double ns = std::chrono::duration<double, std::nano>(end - start).count();
    std::printf("%-44s %9ld ops %12.1f ns/op %10.0f ops/s  [%016llx]\n", what, count, ns / double(count),
                1e9 * double(count) / ns, static_cast<unsigned long long>(checksum(box.image())));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Zero, negative or non-numeric arguments become 1, which keeps every count above 0. The
    // checksums of two runs compare only at the same factor.
    const long factor = argc > 1 ? std::max(1L, std::atol(argv[1])) : 1;

    const int W = 1600, H = 1200;
    vb::PictureBox box(QStringLiteral("picGlBild"), W, H);
    box.setBackColor(0xC0C0C0);
    Sequence seq;
    // Reaches 100 pixels beyond each edge, -100 to 1699 here, so some primitives lie partly or
    // wholly outside the picture.
    auto rx = [&] { return seq.next(W + 200) - 100; };
    auto ry = [&] { return seq.next(H + 200) - 100; };
    auto colour = [&] { return uint32_t(seq.next(0x1000000)); };

    std::printf("picture %d x %d\n", W, H);
    for (int width : {1, 2, 5}) {
        box.setDrawWidth(int16_t(width));
        char name[64];
        std::snprintf(name, sizeof name, "line, random, width %d", width);
        measure(name, 100000 * factor, box, [&](long) { box.line(rx(), ry(), rx(), ry(), colour()); });
        std::snprintf(name, sizeof name, "line, 16 px symbol stroke, width %d", width);
        measure(name, 1000000 * factor, box, [&](long) {
            // The start point is kept because the end depends on it: 16 pixels to the right and
            // between 8 up and 8 down.
            const int x = rx(), y = ry();
            box.line(x, y, x + 16, y + seq.next(17) - 8, colour());
        });
    }
    // The loop above leaves the width at 5.
    box.setDrawWidth(1);
    box.setDrawStyle(vb::vbDot);
    measure("line, dotted, full width", 100000 * factor, box, [&](long i) { box.line(0, int(i % H), W, int(i % H), 0x808080); });
    box.setDrawStyle(vb::vbSolid);

    box.setFillStyle(vb::vbFSSolid);
    box.setFillColor(0x00FFFF);
    measure("box outline with fill, 48 x 16", 1000000 * factor, box, [&](long) {
        box.lineStep(rx(), ry(), 48, 16, colour(), vb::LineForm::B);
    });
    measure("box filled (BF), 4 x 4", 1000000 * factor, box, [&](long) {
        const int x = rx(), y = ry();
        // With both corners included, x = 10 covers columns 8 to 11, four pixels.
        box.line(x - 2, y - 2, x + 1, y + 1, colour(), vb::LineForm::BF);
    });
    measure("circle radius 7, filled", 1000000 * factor, box, [&](long) { box.circle(rx(), ry(), 7, 0); });
    box.setDrawWidth(2);
    box.setFillStyle(vb::vbFSTransparent);
    measure("circle radius 38, width 2, no fill", 200000 * factor, box, [&](long) { box.circle(rx(), ry(), 38, 0xFF0000); });
    box.setDrawWidth(1);
    measure("pset, width 1", 2000000 * factor, box, [&](long) { box.pset(rx(), ry(), colour()); });

    box.setFontName(QStringLiteral("Small Fonts"));
    box.setFontSize(6.75);
    box.setFontBold(true);
    // The labels run from 0 to 999, so one in ten has fewer than three digits.
    measure("print label \"123\", Small Fonts 6.75 bold", 100000 * factor, box, [&](long i) {
        box.setForeColor(0xFF0000);
        box.setCurrentX(rx());
        box.setCurrentY(ry());
        box.print(QString::number(i % 1000));
    });
    measure("cls", 200 * factor, box, [&](long) { box.cls(); });

    // A redraw of a large layout: the help grid, then 3000 symbols of about
    // a dozen primitives each, then their labels.
    QImage turntable(76, 76, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    turntable.fill(QColor(192, 192, 192));
    // One operation is a whole redraw, so the ops/s column shows redraws per second. The sequence
    // runs on between them, and each redraw places its symbols differently.
    measure("diagram redraw (grid, 3000 symbols, labels)", 5 * factor, box, [&](long) {
        // measure clears only before the first operation, so each redraw has to clear for itself.
        box.cls();
        box.setDrawWidth(1);
        for (int y = 0; y <= H - 4; y += 8)
            box.line(1, y, W - 4, y, 0x80);
        for (int x = 0; x <= W - 4; x += 8)
            box.line(x, 1, x, H - 4, 0x80);
        box.paintPicture(turntable, 400, 300);
        for (int s = 0; s < 3000; ++s) {
            // Multiples of 8 put the symbols on the crossings of the help grid.
            const int x = 8 * seq.next(W / 8), y = 8 * seq.next(H / 8);
            box.setFillStyle(vb::vbFSSolid);
            box.setFillColor(0);
            // k % 4 draws the four rows y - 2 to y + 1 twice each; with the two boxes and the
            // circle that makes 11 primitives per symbol.
            for (int k = 0; k < 8; ++k)
                box.line(x - 8, y - 2 + (k % 4), x + 8, y - 2 + (k % 4), 0);
            box.line(x - 1, y - 1, x + 1, y + 1, 0x00FF00, vb::LineForm::BF);
            box.line(x - 3, y - 6, x + 3, y + 6, 0, vb::LineForm::B);
            box.circle(x, y, 2, 0);
        }
        box.setFontName(QStringLiteral("Small Fonts"));
        box.setFontSize(6.75);
        // A second loop puts the labels on top of all symbols, at new random grid points rather
        // than beside a symbol.
        for (int s = 0; s < 3000; ++s) {
            box.setCurrentX(8 * seq.next(W / 8));
            box.setCurrentY(8 * seq.next(H / 8));
            box.print(QString::number(s));
        }
    });
    return 0;
}
