// Speed of the contact printout (topic 3): 1056 contacts with every field of
// the list, the activity listing and the cross-reference in use, printed to a
// PDF file. Reports the pages, the total time and the longest stretch in
// which no window events could run (target: under 150 ms).
// Usage: printout_bench [file.pdf]. Build without sanitizers (Release) for
// figures worth comparing.

#include "kvl2001/core/globals.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/reports/dru_fenster.h"
#include "kvl2001/reports/drucker.h"
#include "kvl2001/texts/texts.h"

#include <QApplication>
#include <QDir>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Uhr = std::chrono::steady_clock;

// Fills the global tables by formula from the running number, so every run prints the same data.
// Contact and accessory numbers are taken modulo the table size plus 1, which keeps them in
// 1..1056 or 1..256 and never gives 0. Only Kont_Tab is resized here; Mag_Tab and Mag_SperrKont
// must already have room for 256 accessories.
void anlage()
{
    auto& g = kvl::G();
    g.Max_KontNr = 1056;
    g.Kont_Tab.redim(1056);
    g.MaxMag = 256;
    for (int k = 1; k <= g.Max_KontNr; ++k) {
        kvl::Kont_Satz& c = g.Kont_Tab(k);
        c.Art = static_cast<int16_t>(3 + k % 2);
        c.Typ = 12;
        c.Laenge = 2;
        c.X = 4 * k;
        c.Y = 8 * k;
        c.I_St = 2;
        c.Stat = static_cast<int16_t>(2 + k % 2);
        c.Gesperrt = k % 7 == 0 ? -1 : 0;
        c.Loco = static_cast<int16_t>(k % 80);
        // Links the contacts in a ring: contact 1 points to 2, 1055 to 1056, and 1056 % 1056 + 1
        // leads back to 1.
        c.KoppelKont = static_cast<int16_t>(k % 1056 + 1);
        c.Sperrzeit = 5;
        // Matches the number of SpezLok entries filled below, which become 3, 6, 9, 12 and 15.
        c.AnzSpezLok = 5;
        for (int i = 1; i <= 5; ++i)
            c.SpezLok(i) = static_cast<int16_t>(i * 3);
        c.Bemerkung = QStringLiteral("Kontakt %1 im Bahnhof").arg(k);
        for (kvl::Kont_Aktion* a : {&c.Belegt, &c.Frei}) {
            a->FStNr1 = static_cast<int16_t>(k % 500 + 1);
            a->FStAktion1 = 2;
            a->FStNr2 = static_cast<int16_t>(k % 400 + 1);
            a->FStAktion2 = 3;
            a->MagArtikel = static_cast<int16_t>(k % 256 + 1);
            a->MagStellung = 3;
            a->LokNr = static_cast<int16_t>(k % 80);
            a->Geschw = 1005.0f;
            a->Fahrtrichtung = 9;
            a->Licht = 2;
            a->Funktion = 5;
        }
        c.Belegt.WavDatei = QStringLiteral("C:\\Wav\\Pfiff%1.wav").arg(k);
    }
    for (int m = 1; m <= g.MaxMag; ++m) {
        g.Mag_Tab(m).Art = 6;
        for (int e = 1; e <= 3; ++e)
            g.Mag_Tab(m).AuslKont(e) = static_cast<int16_t>((m * e) % 1056 + 1);
        // Twenty contacts per accessory, 50 apart. The modulo takes effect at the top end:
        // accessory 256 with i = 19 gives 1206 % 1056 + 1 = 151.
        for (int i = 0; i <= 19; ++i)
            g.Mag_SperrKont(i, m) = static_cast<int16_t>((m + 50 * i) % 1056 + 1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString pdf = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::temp().filePath(QStringLiteral("printout_bench.pdf"));
    int16_t modus = 0;
    kvl::Initialize(modus);
    kvl::Texte_Deutsch();
    anlage();

    kvl::Drucker& d = kvl::drucker();
    d.setFontName(QStringLiteral("Arial"));
    d.setFontSize(10);
    d.setAusgabeDatei(pdf);
    Uhr::time_point letzte = Uhr::now();
    Uhr::duration laengste{};
    // Keeps the longest gap between two calls: calls 40 and 130 ms after the start give stretches
    // of 40 and 90 ms. The moment is taken before processEvents, so time spent on events counts
    // towards the next stretch. User input stays queued and cannot interfere with the running
    // print.
    d.zwischenBlaettern = [&] {
        const auto jetzt = Uhr::now();
        laengste = std::max(laengste, jetzt - letzte);
        letzte = jetzt;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    kvl::DD().Druck_Thema = 3;
    kvl::frmDru().setTag(QStringLiteral("3"));
    const auto start = Uhr::now();
    // Leaves the setup above out of the first stretch.
    letzte = start;
    kvl::sevDruAkt_Click();
    const auto ende = Uhr::now();
    // The stretch from the last hook call to the end of the print is not seen by the hook. Without
    // this line a print that never called it would report 0 ms.
    laengste = std::max(laengste, ende - letzte);
    auto ms = [](Uhr::duration t) { return std::chrono::duration<double, std::milli>(t).count(); };
    const int blaetter = d.gesendeteBlaetter();
    std::printf("pages %d, total %.1f ms, longest stretch without events %.1f ms (target < 150 ms), %s\n", blaetter,
                ms(ende - start), ms(laengste), qPrintable(pdf));
    return 0;
}
