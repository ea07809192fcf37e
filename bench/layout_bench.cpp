// Speed of the layout file: writing and reading a layout of the largest size
// (9999 symbols, 1024 accessories, 1056 contacts, 512 routes of 99
// elements), whole and section by section.
// Usage: layout_bench [repeats] [copy of the layout to keep]. Build without
// sanitizers (Release) for figures worth comparing.

#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/defaults/symbol_defaults.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/drawing/redraw.h"
#include "kvl2001/drawing/signals/connect_signals.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/files/layout_file.h"
#include "kvl2001/files/sections.h"
#include "kvl2001/services/apply_settings.h"
#include "kvl2001/services/connect_services.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_table.h"
#include "platform/picture_box.h"
#include "platform/save_device.h"
#include "platform/vb_error.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace kvl;

void startProgram()
{
    vb::files().abandonAll();
    resetGlobals();
    resetDateiDaten();
    connectServices();
    int16_t mode = 0;
    Initialize(mode);
    G().Sprache = QStringLiteral("D");
    Texte_Sprache_Fuellen();
}

// The largest layout, as a user could have drawn it: 9999 symbols, 1056
// contacts and 1024 accessories on a 16-pixel grid, 512 routes of 99
// elements. Every symbol carries the kind, symbol number and code that the
// palette gives it, and special signs the sizes, widths and colours their
// dialog offers, so the layout reads with result 0 and draws without error.
constexpr int Rasterabstand = 16;
constexpr int Spalten = 132; // 2112 pixels wide, 1472 high

int32_t rasterX(int zelle) { return Rasterabstand * (1 + zelle % Spalten); }
int32_t rasterY(int zelle) { return Rasterabstand * (1 + zelle / Spalten); }

// Kinds in the rotation of the redraw benchmark: tracks, diagonals,
// crossings, route symbols and route elements, special signs and texts.
constexpr int16_t SymbolArten[] = {0, 0, 0, 1, 1, 2, 17, 18, 21, 22, 31, 33, 37, 40, 42};

// The palette's first symbol number of a kind placed in four orientations
// (the number grows by one with each quarter turn).
int16_t ersteSymbolNr(int16_t art)
{
    switch (art) {
    case 0: return 0;
    case 1: return 8;
    case 2: return 16;
    case 17: return 132;
    case 18: return 136;
    case 21: return 142;
    case 22: return 146;
    default: return -1;
    }
}

// Direction names of a special sign, as its dialog gives them.
QString sonderRichtung(int16_t r)
{
    const Glob& g = G();
    switch (r) {
    case 0: return g.Richtung_Namen(0);
    case 1: return g.Diagonal_Namen(3);
    case 2: return g.Richtung_Namen(3);
    case 3: return g.Diagonal_Namen(6);
    case 4: return g.Richtung_Namen(6);
    case 5: return g.Diagonal_Namen(9);
    case 6: return g.Richtung_Namen(9);
    default: return g.Diagonal_Namen(0);
    }
}

void symbol(int i, Sym_Satz& s)
{
    const Glob& g = G();
    s.X = rasterX(i - 1);
    s.Y = rasterY(i - 1);
    s.Art = SymbolArten[i % std::size(SymbolArten)];
    if (s.Art >= SymArt_SonderErst) {
        // Sizes 1-16, widths 1-5, colours 0 and 9-15; squares and circles
        // have direction 0, texts direction 2.
        constexpr int16_t farben[] = {0, 9, 10, 11, 12, 13, 14, 15};
        s.CodeNr = SpecialSymbolButton;
        s.Code = QStringLiteral("Z%1").arg(s.Art - 30, 2, 10, QLatin1Char('0'));
        s.Richtung = s.Art <= 36 ? static_cast<int16_t>(i % 8) : s.Art == 42 ? int16_t(2) : int16_t(0);
        s.Laenge = static_cast<int16_t>(1 + i % 16);
        s.Param1 = static_cast<int16_t>(1 + i % 5);
        s.Param2 = farben[i % std::size(farben)];
        if (s.Art == 42)
            s.Text = QStringLiteral("Bahnhof Nummer %1").arg(i);
        else if (s.Art <= 36)
            s.Text = g.Sym_Namen(s.Art) + QStringLiteral(" (") + sonderRichtung(s.Richtung) + QLatin1Char(')');
        else
            s.Text = g.Sym_Namen(s.Art);
        return;
    }
    const int16_t viertel = static_cast<int16_t>(i / std::size(SymbolArten) % 4);
    s.CodeNr = static_cast<int16_t>(ersteSymbolNr(s.Art) + viertel);
    s.Code = g.SymCode(s.CodeNr);
    s.Richtung = static_cast<int16_t>(3 * viertel);
    const QString richtung = s.Art == 22 ? g.Diagonal_Namen(s.Richtung) : g.Richtung_Namen(s.Richtung);
    if (s.Art <= 1) {
        s.Laenge = static_cast<int16_t>(1 + i % 2);
        s.Text = g.Sym_Namen(s.Art) + QStringLiteral(" ") + Txt().Laenge + QStringLiteral(" ")
                 + QString::number(s.Laenge) + QStringLiteral(" (") + richtung + QLatin1Char(')');
    } else {
        s.Laenge = 1;
        s.Text = g.Sym_Namen(s.Art) + QStringLiteral(" (") + richtung + QLatin1Char(')');
    }
}

void fillLargestLayout()
{
    Glob& g = G();
    g.Max_KontNr = 1056;
    g.MaxMag = 1024;
    int16_t modus = 0;
    Einstellungen_Anwenden(modus, 0);
    g.AnlageVorhanden = -1;
    g.Sym_Anzahl = 0;
    std::vector<int> startSymbole, zielSymbole; // route symbols of kind 17 and 18
    for (int i = 1; i <= g.MaxSym; ++i) {
        Sym_Satz& s = g.Sym_Tab(++g.Sym_Anzahl);
        symbol(i, s);
        if (s.Art == 17)
            startSymbole.push_back(i);
        else if (s.Art == 18)
            zielSymbole.push_back(i);
    }
    int zelle = g.MaxSym;

    // Contacts and accessories as the redraw benchmark draws them.
    for (int n = 1; n <= 1056; ++n) {
        Kont_Satz& k = g.Kont_Tab(n);
        k.Art = static_cast<int16_t>(3 + n % 2);
        k.X = rasterX(zelle);
        k.Y = rasterY(zelle++);
        k.Richtung = static_cast<int16_t>(3 * (n % 4));
        k.Laenge = static_cast<int16_t>(1 + n % 2);
        k.I_St = 2;
        k.Stat = static_cast<int16_t>(2 + n % 2);
        k.KontArt = 3;
        k.Loco = -1;
        k.Belegt.Geschw = 80.25f;
        k.Bemerkung = QStringLiteral("Kontakt %1").arg(n);
        g.LokV_Tab(0, 0, n) = static_cast<int16_t>(n);
    }
    constexpr int16_t magnetArten[] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 27};
    for (int n = 1; n <= 1024; ++n) {
        Mag_Satz& m = g.Mag_Tab(n);
        m.Art = magnetArten[n % std::size(magnetArten)];
        m.X = rasterX(zelle);
        m.Y = rasterY(zelle++);
        m.Richtung = static_cast<int16_t>(3 * (n % 4));
        m.Typ = 40;
        m.Grundstellung = static_cast<int16_t>(n % 5 == 0 ? -2 : 2);
        m.Stellung = 3;
        m.Zaehlerstand = n * 100;
        m.Bemerkung = QStringLiteral("Magnetartikel %1").arg(n);
        g.Mag_SperrKont(0, n) = static_cast<int16_t>(n % 1056 + 1);
    }

    // Routes from a route symbol to another over 99 accessories.
    for (int r = 1; r <= 512; ++r) {
        FSt_Satz& k = g.FSt_Kopf(r);
        const Sym_Satz& start = g.Sym_Tab(startSymbole[size_t(r) % startSymbole.size()]);
        const Sym_Satz& ziel = g.Sym_Tab(zielSymbole[size_t(r) % zielSymbole.size()]);
        k.Definiert = -1;
        k.FStNr = static_cast<int16_t>(r);
        k.StartX = start.X;
        k.StartY = start.Y;
        k.StartLaenge = start.Laenge;
        k.StartRichtung = start.Richtung;
        k.StartArt = start.Art;
        k.StartCodeNr = start.CodeNr;
        k.ZielX = ziel.X;
        k.ZielY = ziel.Y;
        k.ZielLaenge = ziel.Laenge;
        k.ZielRichtung = ziel.Richtung;
        k.ZielArt = ziel.Art;
        k.ZielCodeNr = ziel.CodeNr;
        k.AnzEl = 99;
        k.Bemerkung = QStringLiteral("Fahrstrasse %1").arg(r);
        for (int e = 1; e <= 99; ++e) {
            FSt_El_Satz& el = g.FSt_Elemente(e, r);
            el.MagNr = static_cast<int16_t>((r * 7 + e) % 1024 + 1);
            const Mag_Satz& m = g.Mag_Tab(el.MagNr);
            el.Art = m.Art;
            el.SollStellung = static_cast<int16_t>(2 + e % 2);
            el.X = m.X;
            el.Y = m.Y;
            el.Richtung = m.Richtung;
        }
    }
    for (int n = 0; n <= g.MaxLok; ++n) {
        g.Lok_Tab(n).Definiert = -1;
        g.Lok_Tab(n).AnzFkt = 16;
    }
}

// Draws the layout just read in the build view and in the run view, as the
// program does after reading it; false (with the error) when a record
// could not be drawn.
bool zeichnetOhneFehler()
{
    connectSignalRenderer();
    connectTurnoutAndArrowFigures();
    drawingHooks().DoEvents = [] {};
    vb::PictureBox bild(QStringLiteral("picGlBild"), 2200, 1500);
    bild.setFontName(QStringLiteral("Small Fonts"));
    bild.setFontSize(6);
    setDiagramPicture(&bild);
    bool gut = true;
    try {
        Gleisbild_Zeichnen(0);
        frmKVL().picTools[3].setVisible(true);
        frmKVL().picTools[4].setVisible(true);
        Gleisbild_Zeichnen(2);
    } catch (const vb::VbError& e) {
        std::printf("drawing failed: run-time error %d\n", e.number());
        gut = false;
    }
    setDiagramPicture(nullptr);
    return gut;
}

double seconds(const std::function<void()>& what)
{
    const auto start = std::chrono::steady_clock::now();
    what();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> runs)
{
    std::sort(runs.begin(), runs.end());
    const size_t n = runs.size();
    return n % 2 ? runs[n / 2] : (runs[n / 2 - 1] + runs[n / 2]) / 2;
}

void report(const char* what, const std::vector<double>& runs, qint64 bytes)
{
    const double best = *std::min_element(runs.begin(), runs.end());
    const double worst = *std::max_element(runs.begin(), runs.end());
    std::printf("%-34s min %8.2f  median %8.2f  max %8.2f ms  %8.1f MB/s  (%lld bytes)\n", what, best * 1e3,
                median(runs) * 1e3, worst * 1e3, bytes / best / 1e6, static_cast<long long>(bytes));
}

// The floor of reading: the file's bytes read and split into items at the
// separators and line ends (a quoted text to its closing quote), nothing
// copied or converted. Returns the number of items.
qint64 readAndSplit(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = f.readAll();
    const char* d = bytes.constData();
    const char* end = d + bytes.size();
    qint64 items = 0;
    while (d < end) {
        if (*d == '"') {
            const void* close = std::memchr(d + 1, '"', size_t(end - d - 1));
            d = close ? static_cast<const char*>(close) + 1 : end;
            continue;
        }
        if (*d == ',' || *d == '\n' || (*d == '\r' && (d + 1 == end || d[1] != '\n')))
            ++items;
        ++d;
    }
    return items;
}

// The floor of writing: the same bytes, prepared in one buffer, saved the
// way a layout is saved (a temporary file renamed over the target).
bool saveBuffer(const QString& path, const QByteArray& bytes)
{
    const std::unique_ptr<vb::SaveDevice> save = vb::openSafeSave(path);
    return save && save->write(bytes) && save->commit();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    QGuiApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/max.kvl");

    startProgram();
    fillLargestLayout();

    // The whole file.
    std::vector<double> writes, reads;
    for (int i = 0; i < repeats; ++i)
        writes.push_back(seconds([&] {
            vb::files().open(file, vb::OpenMode::Output, 1);
            Anlage_Schreiben();
            vb::files().close(1);
        }));
    const qint64 size = QFileInfo(file).size();
    for (int i = 0; i < repeats; ++i) {
        startProgram();
        int16_t result = -1;
        reads.push_back(seconds([&] {
            vb::files().open(file, vb::OpenMode::Input, 1);
            int16_t flag = 0;
            Anlage_Einlesen(result, flag, FD().Fehler_Zeile);
            vb::files().close(1);
        }));
        if (result != 0 || G().Sym_Anzahl != 9999) {
            std::printf("read failed: result %d, %d symbols\n", result, G().Sym_Anzahl);
            return 1;
        }
    }
    if (!zeichnetOhneFehler())
        return 1;
    if (argc > 2 && !QFile::copy(file, QString::fromLocal8Bit(argv[2]))) {
        std::printf("could not keep the layout as %s\n", argv[2]);
        return 1;
    }
    std::vector<double> writeFloor, readFloor;
    QFile written(file);
    const QByteArray bytes = written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
    const QString floorFile = dir.path() + QStringLiteral("/floor.kvl");
    for (int i = 0; i < repeats; ++i) {
        bool saved = false;
        writeFloor.push_back(seconds([&] { saved = saveBuffer(floorFile, bytes); }));
        qint64 items = 0;
        readFloor.push_back(seconds([&] { items = readAndSplit(floorFile); }));
        if (!saved || items <= 0) {
            std::printf("floor measurement failed\n");
            return 1;
        }
    }
    report("layout write (whole file)", writes, size);
    report("  floor: one prepared buffer", writeFloor, size);
    report("layout read (whole file)", reads, size);
    report("  floor: read and split", readFloor, size);
    std::printf("%-34s write %.1f x floor, read %.1f x floor (medians)\n", "", median(writes) / median(writeFloor),
                median(reads) / median(readFloor));

    // Section by section, on the layout just read.
    struct Section {
        const char* name;
        void (*write)(int16_t&);
        void (*read)(int16_t&);
    };
    const Section sections[] = {
        {"SYMBOLS", Sym_Aus, Sym_Ein},           {"MAGNETICS", Magn_Aus, Magn_Ein},
        {"CONTACTS", Kont_Aus, Kont_Ein},        {"ROUTES", FSt_Aus, FSt_Ein},
        {"ROUTE-ELEMENTS", FStEl_Aus, FStEl_Ein}, {"LOCOMOTIVES", Lok_Aus, Lok_Ein},
        {"TRACKING", ZugV_Aus, ZugV_Ein},
    };
    const QString body = dir.path() + QStringLiteral("/body.txt");
    for (const Section& s : sections) {
        std::vector<double> w, r;
        for (int i = 0; i < repeats; ++i) {
            w.push_back(seconds([&] {
                int16_t nr = 1;
                vb::files().open(body, vb::OpenMode::Output, 1);
                s.write(nr);
                vb::files().close(1);
            }));
            if (s.read == Sym_Ein)
                G().Sym_Anzahl = 0; // the reader appends
            r.push_back(seconds([&] {
                int16_t nr = 1;
                vb::files().open(body, vb::OpenMode::Input, 1);
                s.read(nr);
                vb::files().close(1);
            }));
        }
        const qint64 bytes = QFileInfo(body).size();
        report((QByteArray(s.name) + " write").constData(), w, bytes);
        report((QByteArray(s.name) + " read").constData(), r, bytes);
    }

    // Route-element symbols are found again by their position: the worst
    // case is every element naming a symbol at the end of the table.
    {
        Glob& g = G();
        for (int i = g.MaxSym - 99; i <= g.MaxSym; ++i) {
            g.Sym_Tab(i).Art = 21;
            g.Sym_Tab(i).X = 4 * 2000 + 4 * (i % 100);
        }
        for (int r = 1; r <= 512; ++r)
            for (int e = 1; e <= 99; ++e) {
                FSt_El_Satz& el = g.FSt_Elemente(e, r);
                const Sym_Satz& s = g.Sym_Tab(g.MaxSym - 99 + e);
                el.MagNr = -1;
                el.X = s.X;
                el.Y = s.Y;
            }
        std::vector<double> relink, read;
        for (int i = 0; i < repeats; ++i) {
            relink.push_back(seconds([] { FStEl_Symbole(); }));
            int16_t nr = 1;
            vb::files().open(body, vb::OpenMode::Output, 1);
            FStEl_Aus(nr);
            vb::files().close(1);
            read.push_back(seconds([&] {
                vb::files().open(body, vb::OpenMode::Input, 1);
                FStEl_Ein(nr);
                vb::files().close(1);
            }));
        }
        report("relink 50688 element symbols", relink, 0);
        report("ROUTE-ELEMENTS read, all symbols", read, QFileInfo(body).size());
    }
    return 0;
}
