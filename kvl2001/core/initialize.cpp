#include "kvl2001/core/initialize.h"

#include "kvl2001/core/colours.h"
#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/environment.h"
#include "kvl2001/core/geometry.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/static_tables.h"
#include "kvl2001/core/symbol_codes.h"
#include "platform/error_trap.h"
#include "platform/vb_convert.h"
#include "platform/vb_error.h"
#include "platform/vb_msgbox.h"

#include <QDir>

#include <cstdlib>
#include <utility>
#include <vector>

namespace kvl {

namespace {

using vb::add16;
using vb::mul16;

using Step = vb::TrapStep;

// The full start reports a run-time error through the central error handler:
// Retry runs the failing step again, Ignore goes on with the next one, any
// other answer ends the program. Without a connected handler (or a way to
// end the program) the error goes to the caller instead of being lost.
void runTrapped(const std::vector<Step>& steps)
{
    int lastError = 0;
    vb::Trap trap;
    trap.report = [&lastError](const vb::VbError& error, int) -> int {
        lastError = error.number();
        auto& hooks = coreHooks();
        if (!hooks.Fehler_Melden)
            throw error;
        auto& g = G();
        hooks.Fehler_Melden(static_cast<int16_t>(error.number()), 0, vb::vbAbortRetryIgnore,
                            QStringLiteral("Initialization") + g.Zeilenwechsel + QStringLiteral("Initialize"),
                            g.Antwort);
        return g.Antwort;
    };
    trap.leave = [&lastError] {
        auto& hooks = coreHooks();
        if (!hooks.Programm_Beenden)
            throw vb::VbError(lastError);
        hooks.Programm_Beenden();
    };
    vb::runSteps(trap, steps);
}

// The re-initialisation traps nothing: an error ends it and goes to the caller.
void runUntrapped(const std::vector<Step>& steps)
{
    for (const auto& step : steps)
        step();
}

// A trace's opening count as that of a closed file.
int16_t geschlossen(int16_t zahl) { return static_cast<int16_t>(-std::abs(static_cast<int>(zahl))); }

// Step 1: every variable of the reset returns to its start value; those the
// reset does not cover keep theirs.
void resetRunState()
{
    auto& g = G();
    // Product part (set by the full start before the reset, kept by the
    // re-initialisation) and the values no reset touches.
    QString progName = std::move(g.ProgName);
    QString progTitel = std::move(g.ProgTitel);
    QString versionText = std::move(g.VersionText);
    const int16_t formatStufe = g.FormatStufe;
    QString sprache = std::move(g.Sprache);
    QString progPfad = std::move(g.ProgPfad);
    QString hilfePfad = std::move(g.HilfePfad);
    const int16_t virtMagVon = g.VirtMag_Von;
    const int16_t virtMagBis = g.VirtMag_Bis;
    const int16_t hilfeId = g.HilfeID;
    const int16_t datenGeaendert = g.Daten_Geaendert;
    QString comName = std::move(g.ComName);
    const int32_t rasterBreite = g.Raster_Breite;
    const int32_t rasterHoehe = g.Raster_Hoehe;
    QByteArray bufRMa = std::move(g.BufRMa);
    QByteArray bufTra = std::move(g.BufTra);
    // Only the first opening after the program starts empties the error and
    // in/out traces: a re-initialisation keeps their counts, as closed ones,
    // so the next opening appends and the earlier layout's lines stay.
    const int16_t traceErrorZahl = geschlossen(g.TraceError_Zahl);
    const int16_t traceInOutZahl = geschlossen(g.TraceInOut_Zahl);
    // The panels' designed tops, kept by the main window's load: a layout
    // opened again puts its panels back there.
    vb::Table<float> toolsTop = std::move(g.Tools_Top);

    g = Glob{};

    g.ProgName = std::move(progName);
    g.ProgTitel = std::move(progTitel);
    g.VersionText = std::move(versionText);
    g.FormatStufe = formatStufe;
    g.Sprache = std::move(sprache);
    g.ProgPfad = std::move(progPfad);
    g.HilfePfad = std::move(hilfePfad);
    g.VirtMag_Von = virtMagVon;
    g.VirtMag_Bis = virtMagBis;
    g.HilfeID = hilfeId;
    g.Daten_Geaendert = datenGeaendert;
    g.ComName = std::move(comName);
    g.Raster_Breite = rasterBreite;
    g.Raster_Hoehe = rasterHoehe;
    g.BufRMa = std::move(bufRMa);
    g.BufTra = std::move(bufTra);
    g.TraceError_Zahl = traceErrorZahl;
    g.TraceInOut_Zahl = traceInOutZahl;
    g.Tools_Top = std::move(toolsTop);

    g.AnzLokAuftrag = mul16(60, g.MaxLok);
    g.FStEl_Gesamt = static_cast<int32_t>(g.MaxFstEl) * static_cast<int32_t>(g.MaxFst);

    for (const auto& reset : coreHooks().Laufzustand_Ruecksetzen)
        if (reset)
            reset();
}

int32_t pixelFactor(int twipsPerPixel)
{
    if (twipsPerPixel == 0)
        vb::raise(vb::errDivisionByZero);
    return vb::CLng(15.0 / (static_cast<double>(twipsPerPixel) / 15.0));
}

// Step 7: every table afresh from the start values of the limits, with the
// four fills that follow their tables directly.
void appendTableSizing(std::vector<Step>& s)
{
    // Layout tables.
    s.push_back([] { auto& g = G(); g.Sym_Tab.redim(g.MaxSym); });
    s.push_back([] { auto& g = G(); g.SymCode.redim(add16(g.AnzSymCode, 4)); });
    s.push_back([] { auto& g = G(); g.SymCode_Basis.redim(vb::CLng(g.Palette_Max)); });
    s.push_back([] { auto& g = G(); g.Mag_Tab.redim(g.MaxMag); });
    s.push_back([] { auto& g = G(); g.Mag_Teil_Tab.redim(mul16(2, g.MaxMag)); });
    s.push_back([] { auto& g = G(); g.VS_Tab.redim(g.MaxMag); });
    s.push_back([] { auto& g = G(); g.Mag_SperrKont.redim(19, g.MaxMag); });
    s.push_back([] { auto& g = G(); g.Kont_Tab.redim(mul16(16, g.MaxRM)); });
    s.push_back([] { auto& g = G(); g.Lok_Tab.redim(g.MaxLok); });
    s.push_back([] { auto& g = G(); g.Lok_FktBild.redim(g.FktBild_Anzahl, g.MaxLok); });
    s.push_back([] { auto& g = G(); g.Lok_Wert.redim(g.MaxLok); });
    s.push_back([] { auto& g = G(); g.FSt_Kopf.redim(add16(g.MaxFst, 1)); });
    s.push_back([] { auto& g = G(); g.FSt_Elemente.redim(g.MaxFstEl, g.MaxFst); });
    s.push_back([] { auto& g = G(); g.Wav_Tab.redim(g.MaxWav); });
    s.push_back([] { G().Marker_Tab.redim(100); });
    s.push_back([] { auto& g = G(); g.LokV_Tab.redim(g.LokV_Max, g.LokV_MaxBed, mul16(16, g.MaxRM)); });
    s.push_back([] { auto& g = G(); g.LokV_Bed.redim(g.LokV_MaxBed); });
    s.push_back([] { G().UhrSt_Zeit.redim(5); });
    s.push_back([] { G().UhrSt_Takt.redim(5); });
    s.push_back([] { G().Farb_Tab.redim(23, 11); });
    s.push_back([] { Farben_Standard(); });
    s.push_back([] { G().Farbpalette.redim(16); });
    s.push_back([] { G().FarbParam_Namen.redim(22); });
    s.push_back([] { FarbParam_Fuellen(); });
    s.push_back([] { auto& g = G(); g.CV_Werte.redim(g.AnzCV); });

    // Run-time tables; before the settings are known the contact jobs follow
    // Max_KontNr, afterwards 16 * MaxRM.
    s.push_back([] { auto& g = G(); g.Schaltauftrag_Tab.redim(mul16(2, g.MaxMag)); });
    s.push_back([] { auto& g = G(); g.Zeitauftrag_Tab.redim(mul16(2, g.Max_KontNr)); });
    s.push_back([] { auto& g = G(); g.Lok_Auftrag_Tab.redim(g.AnzLokAuftrag); });
    s.push_back([] { auto& g = G(); g.Kont_Zusatz.redim(g.Max_KontNr); });
    s.push_back([] { auto& g = G(); g.Schaltkette.redim(g.MaxKette); });
    s.push_back([] { auto& g = G(); g.bTime.redim(mul16(16, g.MaxRM)); });
    s.push_back([] { auto& g = G(); g.Fkt_Zeit.redim(g.MaxLok); });
    s.push_back([] { auto& g = G(); g.Lok_Zeit.redim(g.MaxLok); });
    s.push_back([] { G().SymFarben.redim(4); });
    s.push_back([] { G().RM_Arbeit.redim(32, 4); });
    s.push_back([] { G().RM_Arbeit.fill(-1); });
    s.push_back([] { G().Stellwerk_Arbeit.redim(10, 2); });

    // Command-station buffers.
    s.push_back([] { G().Dimax_Buf.redim(10); });
    s.push_back([] { G().Dimax_InBuf.redim(10); });
    s.push_back([] { G().Dimax_Sicherung.redim(10); });
    s.push_back([] { G().Lenz_Buf.redim(10); });
    s.push_back([] { G().Lenz_Sicherung.redim(10); });
    s.push_back([] { G().Lenz_InBuf.redim(16); });
    s.push_back([] { G().Lenz_Status.redim(8); });
    s.push_back([] { G().Lenz_Status.fill(vb::False); });

    // Schedule memory.
    s.push_back([] { auto& g = G(); g.Fpl_Tab.redim(g.AnzFpl); });
    s.push_back([] { auto& g = G(); g.FplZeilen.redim(g.MaxFplBef); });
    s.push_back([] { auto& g = G(); g.Fpl_Namen.redim(g.AnzFpl); });
    s.push_back([] { G().Fpl_Dateien.redim(9); });
    s.push_back([] { G().Fpl_Dateien_Anlage.redim(9); });
    s.push_back([] { auto& g = G(); g.Fpl_AdrName.redim(g.MaxFplAdr, g.AnzFpl); });
    s.push_back([] { auto& g = G(); g.Fpl_AdrZeile.redim(g.MaxFplAdr, g.AnzFpl); });
    s.push_back([] {
        auto& g = G();
        for (auto* t : {&g.Fpl_WdhZahl, &g.Fpl_WdhStart, &g.Fpl_WdhLauf, &g.Fpl_Ruecksprung, &g.Fpl_SetVar,
                        &g.Fpl_Wartet, &g.Fpl_StartStop, &g.Fpl_StartStop_Neu})
            t->redim(g.AnzFpl);
    });
    s.push_back([] { auto& g = G(); g.Fpl_VerzStart.redim(g.AnzFpl); });
    s.push_back([] { auto& g = G(); g.Fpl_VerzZeit.redim(g.AnzFpl); });
    s.push_back([] { auto& g = G(); g.Fpl_TraceZusatz.redim(g.AnzFpl); });
    s.push_back([] { auto& g = G(); g.Fpl_Queue.redim(g.Fpl_QueueAnzahl, g.Fpl_QueueLaenge, g.AnzFpl); });

    // Text lists, filled afterwards by the texts of the current language.
    s.push_back([] {
        auto& g = G();
        const std::pair<Table<QString>*, int> lists[] = {
            {&g.FehlerTexte, 30},       {&g.FehlerTexte_Zentrale, 64}, {&g.Interface_Antworten, 20},
            {&g.DigSys_Namen, 11},      {&g.COM_Namen, 99},            {&g.Sym_Namen, 42},
            {&g.Richtung_Namen, 9},     {&g.Diagonal_Namen, 9},        {&g.MagStell_Texte, 40},
            {&g.Zustand_Texte, 18},     {&g.Stell_Namen, 30},          {&g.KontArt_Namen, 3},
            {&g.Antrieb_Namen, 4},      {&g.FSt_Hinweise, 7},          {&g.LokV_Texte, 20},
            {&g.FktBild_Namen, g.FktBild_Anzahl},                      {&g.SymLeiste_Tipps, 33},
            {&g.Seiten_Titel, 11},      {&g.Seiten_Namen, 11},         {&g.DateiFehler_Texte, 10},
            {&g.KontZustand_Namen, 10},
        };
        for (const auto& [list, upper] : lists)
            list->redim(upper);
    });

    // Fixed tables, filled in step 10 (the LGB numbers right away).
    s.push_back([] { G().LGB_Nummern.redim(200); });
    s.push_back([] { LGB_Tabelle(); });
    s.push_back([] { G().Hersteller_Namen.redim(210); });
    s.push_back([] { G().Beschr_Versatz.redim(80, 3); });
    s.push_back([] { G().Richt_DX.redim(15); });
    s.push_back([] { G().Richt_DY.redim(15); });
}

void feedbackImages()
{
    auto& g = G();
    const int16_t bytes = mul16(2, g.MaxRM);
    g.BufRM = QByteArray(bytes, '\0');
    g.BufTrn = g.BufRM;
    g.BufTr = g.BufTrn;
    g.BufAusw = QByteArray(add16(bytes, 1), '\0');
}

} // namespace

void Fpl_Aufteilen(bool leeren)
{
    auto& g = G();
    for (int i = 1; i <= g.AnzFpl; ++i) {
        const Fpl_Satz& prev = g.Fpl_Tab(i - 1);
        const int16_t first = add16(add16(prev.ErsteZeile, prev.Kapazitaet), 1);
        Fpl_Satz& slot = g.Fpl_Tab(i);
        slot.Kapazitaet = vb::toInt16(static_cast<long long>(vb::Int(static_cast<double>(g.MaxFplBef) / g.AnzFpl)) - 1);
        slot.ErsteZeile = first;
        if (leeren) {
            g.Fpl_Namen(i) = QString();
            slot.Status = FplStatus_Leer;
        }
    }
}

void Initialize(int16_t& Modus)
{
    const bool fullStart = Modus != 1;
    const StartEnvironment& env = startEnvironment();

    if (fullStart) {
        auto& g = G();
        g.ProgName = QStringLiteral("KARVINDOL 2001");
        g.ProgTitel = QStringLiteral("K A R V I N D O L   2 0 0 1      ");
        g.VersionText = QStringLiteral(" Version  12.0.00") + QString::number(env.revision);
        g.FormatStufe = 40;
        g.Sprache = QStringLiteral("D");
        QString folder = env.programFolder;
        if (!folder.endsWith(QLatin1Char('\\')))
            folder += QLatin1Char('\\');
        g.ProgPfad = folder;
        g.HilfePfad = folder;
        // Only the full start sizes the panels' tops afresh (the main
        // window's load fills them); the re-initialisation keeps them.
        g.Tools_Top.redim(4);
    }

    std::vector<Step> steps;
    steps.push_back(resetRunState);
    steps.push_back([] { G().Zeilenwechsel = QStringLiteral("\r\n"); });
    steps.push_back([] {
        auto& g = G();
        g.PfadStart = g.ProgPfad;
        // The layout, picture and schedule dialogs open where the user
        // started the program until a file of their kind has been used: the
        // user's files are not kept beside the program here.
        const QString arbeitsordner = QDir::currentPath() + QLatin1Char('/');
        g.PfadGB_Ein = arbeitsordner;
        g.PfadGB_Aus = arbeitsordner;
        g.PfadBmp = arbeitsordner;
        g.PfadFpl = arbeitsordner;
        g.PfadWav = g.ProgPfad + QStringLiteral("Wav");
        g.PfadLoco = g.ProgPfad + QStringLiteral("Loco");
    });
    steps.push_back([&env] { G().Windows_Version = env.windowsVersion; });
    steps.push_back([&env] { G().Pixel_FaktorX = pixelFactor(env.twipsPerPixelX); });
    steps.push_back([&env] { G().Pixel_FaktorY = pixelFactor(env.twipsPerPixelY); });
    steps.push_back([] {
        auto& g = G();
        g.FStEl_Gesamt = static_cast<int32_t>(g.MaxFstEl) * static_cast<int32_t>(g.MaxFst);
    });
    appendTableSizing(steps);
    steps.push_back([] {
        int16_t modus = 0;
        if (auto& anlageNeu = coreHooks().Anlage_Neu)
            anlageNeu(modus, G().Antwort);
    });
    steps.push_back([] { G().Fpl_Tab(1).Reserve1 = 1; });
    steps.push_back([] { Fpl_Aufteilen(true); });
    steps.push_back(Palette_Fuellen);
    steps.push_back(SymCode_Fuellen);
    steps.push_back(Geometrie_Fuellen);
    steps.push_back(feedbackImages);
    steps.push_back(Hersteller_Fuellen);
    steps.push_back(HilfeSeiten_Fuellen);

    if (fullStart)
        runTrapped(steps);
    else
        runUntrapped(steps);
}

} // namespace kvl
