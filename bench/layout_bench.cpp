// Speed of the layout file: writing and reading a layout of the largest size
// (9999 symbols, 1024 accessories, 1056 contacts, 512 routes of 99
// elements), whole and section by section.
// Usage: layout_bench [repeats]. Build without sanitizers (Release) for
// figures worth comparing.

#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/files/layout_file.h"
#include "kvl2001/files/sections.h"
#include "kvl2001/services/apply_settings.h"
#include "kvl2001/services/connect_services.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_table.h"
#include "platform/vb_error.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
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

void fillLargestLayout()
{
    Glob& g = G();
    g.Max_KontNr = 1056;
    g.MaxMag = 1024;
    int16_t modus = 0;
    Einstellungen_Anwenden(modus, 0);
    g.AnlageVorhanden = -1;
    g.Sym_Anzahl = 0;
    for (int i = 1; i <= g.MaxSym; ++i) {
        Sym_Satz& s = g.Sym_Tab(++g.Sym_Anzahl);
        s.CodeNr = static_cast<int16_t>(i % 153);
        s.X = 4 * (i % 1000);
        s.Y = 8 * (i / 1000);
        s.Art = static_cast<int16_t>(i % 43);
        s.Code = QStringLiteral("GL0");
        s.Text = QStringLiteral("Symbol %1").arg(i);
    }
    for (int n = 1; n <= 1024; ++n) {
        Mag_Satz& m = g.Mag_Tab(n);
        m.Art = static_cast<int16_t>(5 + n % 10);
        m.X = 4 * n;
        m.Zaehlerstand = n * 100;
        m.Bemerkung = QStringLiteral("Magnetartikel %1").arg(n);
        g.Mag_Teil_Tab(2 * n).Art = 5;
        g.VS_Tab(n).Art = 13;
        g.Mag_SperrKont(0, n) = static_cast<int16_t>(n % 1056 + 1);
    }
    for (int n = 1; n <= 1056; ++n) {
        Kont_Satz& k = g.Kont_Tab(n);
        k.Art = 3;
        k.X = 4 * n;
        k.Belegt.Geschw = 1000.25f;
        k.Bemerkung = QStringLiteral("Kontakt %1").arg(n);
        g.LokV_Tab(0, 0, n) = static_cast<int16_t>(n);
    }
    for (int r = 1; r <= 512; ++r) {
        FSt_Satz& k = g.FSt_Kopf(r);
        k.Definiert = -1;
        k.StartCodeNr = 132;
        k.AnzEl = 99;
        for (int e = 1; e <= 99; ++e) {
            FSt_El_Satz& el = g.FSt_Elemente(e, r);
            el.MagNr = static_cast<int16_t>((r * 7 + e) % 1024 + 1);
            el.X = 4 * e + 2;
            el.Y = 4 * r;
        }
    }
    for (int n = 0; n <= g.MaxLok; ++n) {
        g.Lok_Tab(n).Definiert = -1;
        g.Lok_Tab(n).AnzFkt = 16;
    }
}

struct Timing {
    double best = 1e300;
    double total = 0;
};

double seconds(const std::function<void()>& what)
{
    const auto start = std::chrono::steady_clock::now();
    what();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void report(const char* what, const std::vector<double>& runs, qint64 bytes)
{
    const double best = *std::min_element(runs.begin(), runs.end());
    double sum = 0;
    for (double r : runs)
        sum += r;
    std::printf("%-34s best %9.2f ms  mean %9.2f ms  %8.1f MB/s  (%lld bytes)\n", what, best * 1e3,
                sum / double(runs.size()) * 1e3, bytes / best / 1e6, static_cast<long long>(bytes));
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
    report("layout write (whole file)", writes, size);
    report("layout read (whole file)", reads, size);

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
