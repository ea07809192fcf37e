// Speed of the full diagram redraw: a layout of 9999 symbols (tracks,
// diagonals, crossings, route symbols and elements, special symbols and
// texts) plus a full contact and accessory table, redrawn in the build view
// and in the run view on a 1600 x 1200 diagram picture.
// Usage: redraw_bench [repeats]. Build without sanitizers (Release) for
// figures worth comparing.

#include "bench/support/bench_start.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/drawing/redraw.h"
#include "kvl2001/drawing/signals/connect_signals.h"
#include "kvl2001/forms/forms.h"
#include "platform/picture_box.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int W = 1600, H = 1200;

// Symbols on a grid of 16-pixel cells, kinds in a fixed rotation.
void anlage()
{
    auto& g = kvl::G();
    const int16_t arten[] = {0, 0, 0, 1, 1, 2, 17, 18, 21, 22, 31, 33, 37, 40, 42};
    const int spalten = W / 16 - 2;
    for (int i = 1; i <= g.MaxSym; ++i) {
        kvl::Sym_Satz& s = g.Sym_Tab(i);
        const int zelle = (i - 1) % (spalten * (H / 16 - 2));
        s.X = 16 + 16 * (zelle % spalten);
        s.Y = 16 + 16 * (zelle / spalten);
        s.Art = arten[i % std::size(arten)];
        s.Richtung = static_cast<int16_t>(3 * (i % 4));
        s.Laenge = s.Art >= 31 ? 1 : 2;
        s.Param1 = 1;
        s.Param2 = static_cast<int16_t>(i % 16);
        if (s.Art >= 31)
            s.Richtung = static_cast<int16_t>(i % 8);
        if (s.Art == 42)
            s.Text = QStringLiteral("T%1").arg(i);
    }
    g.Sym_Anzahl = g.MaxSym;

    const int16_t letzterKontakt = static_cast<int16_t>(std::min<int>(g.Max_KontNr, g.Kont_Tab.ubound()));
    for (int n = 1; n <= letzterKontakt; ++n) {
        kvl::Kont_Satz& k = g.Kont_Tab(n);
        k.Art = static_cast<int16_t>(3 + n % 2);
        k.X = 40 + 24 * (n % 60);
        k.Y = 600 + 40 * (n / 60);
        k.Richtung = 3;
        k.Laenge = 2;
        k.I_St = 2;
        k.Stat = static_cast<int16_t>(2 + n % 2);
        k.KontArt = 3;
        k.Loco = -1;
    }
    const int16_t arten2[] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 27};
    for (int n = 1; n <= g.MaxMag; ++n) {
        kvl::Mag_Satz& m = g.Mag_Tab(n);
        m.Art = arten2[n % std::size(arten2)];
        m.X = 40 + 48 * (n % 32);
        m.Y = 900 + 40 * (n / 32);
        m.Richtung = static_cast<int16_t>(3 * (n % 4));
        m.Typ = 40;
        m.Grundstellung = static_cast<int16_t>(n % 5 == 0 ? -2 : 2);
        m.Stellung = 3;
    }
}

// Min, median and max of the wall time per redraw, and the median of the
// program thread's CPU time (which a busy machine disturbs less).
void redraw(const char* name, int16_t modus, int wiederholungen, vb::PictureBox& bild)
{
    std::vector<double> wand, cpu;
    for (int i = 0; i < wiederholungen; ++i) {
        bild.cls();
        const double cpu0 = 1e3 * bench::threadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        kvl::Gleisbild_Zeichnen(modus);
        wand.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        cpu.push_back(1e3 * bench::threadCpuSeconds() - cpu0);
    }
    std::sort(wand.begin(), wand.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("%-10s min %7.2f  median %7.2f  max %7.2f ms per redraw (CPU median %.2f ms)\n", name, wand.front(),
                wand[wand.size() / 2], wand.back(), cpu[cpu.size() / 2]);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int wiederholungen = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    bench::programmStarten();
    kvl::connectSignalRenderer();
    kvl::connectTurnoutAndArrowFigures();
    // No event processing inside the measurement.
    kvl::drawingHooks().DoEvents = [] {};

    vb::PictureBox bild(QStringLiteral("picGlBild"), W, H);
    bild.setFontName(QStringLiteral("Small Fonts"));
    bild.setFontSize(6);
    bild.setBackColor(kvl::G().Farb_Tab(0, 0));
    kvl::setDiagramPicture(&bild);
    anlage();

    std::printf("full redraw of %d symbols, %d contacts, %d accessories, %d repeats\n", kvl::G().Sym_Anzahl,
                static_cast<int>(kvl::G().Max_KontNr), static_cast<int>(kvl::G().MaxMag), wiederholungen);
    redraw("build view", 0, wiederholungen, bild);
    kvl::frmKVL().picTools[3].setVisible(true);
    kvl::frmKVL().picTools[4].setVisible(true);
    redraw("run view", 2, wiederholungen, bild);
    kvl::setDiagramPicture(nullptr);
    return 0;
}
