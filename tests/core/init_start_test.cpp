// Start values, folders, table sizes, partition and feedback images after a
// full start.

#include "init_fixture.h"

#include "platform/rare32.h"

#include <QByteArray>
#include <QDir>
#include <tuple>
#include <vector>

namespace kvl::test {
namespace {

using StartFull = AfterStart;

// The fixture's fixed machine supplies the folder without a closing backslash and revision 1; the
// texts are built from these and from constants.
TEST_F(StartFull, SetsProductTexts)
{
    const Glob& g = G();
    EXPECT_EQ(g.ProgName, "KARVINDOL 2001");
    EXPECT_EQ(g.ProgTitel, "K A R V I N D O L   2 0 0 1      ");
    // The blanks at the end belong to the title: 17 characters for the spaced name, 3 blanks, 7
    // for the spaced year and 6 closing blanks make 33.
    EXPECT_EQ(g.ProgTitel.size(), 33);
    EXPECT_EQ(g.VersionText, " Version  12.0.001");
    EXPECT_EQ(g.FormatStufe, 40);
    EXPECT_EQ(g.Sprache, "D");
    EXPECT_EQ(g.ProgPfad, "C:\\KVL2001\\");
    EXPECT_EQ(g.HilfePfad, "C:\\KVL2001\\");
}

// The root folder already ends in a backslash, so none may be added, and the sound folder must not
// get a double one either. The fixed folder "C:\KVL2001" covers the other case.
TEST_F(FreshStart, ProgramFolderGetsExactlyOneTrailingBackslash)
{
    auto env = fixedEnvironment();
    env.programFolder = QStringLiteral("D:\\");
    env.revision = 12;
    setStartEnvironment(env);
    initialize(0);
    EXPECT_EQ(G().ProgPfad, "D:\\");
    EXPECT_EQ(G().PfadWav, "D:\\Wav");
    // The revision follows a fixed "00" and is not padded to a width: 1 gives "001", 12 gives
    // "0012".
    EXPECT_EQ(G().VersionText, " Version  12.0.0012");
}

// Uses the real environment in place of the fixed one, so the expected value is asked from the
// library at run time and not written down as a number.
TEST_F(FreshStart, SystemVersionOfTheRunningSystemIsTheUtilityLibrarys)
{
    setStartEnvironment(systemEnvironment());
    initialize(0);
    EXPECT_EQ(G().Windows_Version, vb::WinVer());
}

// One row per value: name, actual, expected. The name is printed on failure because the checks
// share a single line in the loop. Changing a start limit usually means changing the table sizes
// tested further down as well.
TEST_F(StartFull, SetsStartValuesOfLimitsAndSettings)
{
    const Glob& g = G();
    const std::vector<std::tuple<const char*, long long, long long>> cases = {
        {"Max_KontNr", g.Max_KontNr, 64},          {"Max_KontNr_Grenze", g.Max_KontNr_Grenze, 1056},
        {"MaxRM", g.MaxRM, 31},                    {"MaxRM_real", g.MaxRM_real, 31},
        {"MinKont", g.MinKont, 1},                 {"MaxLok", g.MaxLok, 80},
        {"AnzLokLeiste", g.AnzLokLeiste, 25},      {"AnzLokAuftrag", g.AnzLokAuftrag, 4800},
        {"MaxMag", g.MaxMag, 256},                 {"MaxSym", g.MaxSym, 9999},
        {"AnzSymCode", g.AnzSymCode, 224},         {"MaxFst", g.MaxFst, 512},
        {"MaxFstEl", g.MaxFstEl, 99},              {"FStEl_Gesamt", g.FStEl_Gesamt, 50688},
        {"MaxKette", g.MaxKette, 20},              {"FktBild_Anzahl", g.FktBild_Anzahl, 40},
        {"MaxWav", g.MaxWav, 99},                  {"AnzMarker", g.AnzMarker, 99},
        {"AnzCV", g.AnzCV, 255},                   {"MaxFplBef", g.MaxFplBef, 3000},
        {"AnzFpl", g.AnzFpl, 3},                   {"AnzFpl_Alt", g.AnzFpl_Alt, 3},
        {"MaxFplAdr", g.MaxFplAdr, 300},           {"MaxFplAdr_Alt", g.MaxFplAdr_Alt, 300},
        {"Fpl_QueueAnzahl", g.Fpl_QueueAnzahl, 9}, {"Fpl_QueueLaenge", g.Fpl_QueueLaenge, 9},
        {"LokV_Max", g.LokV_Max, 9},               {"LokV_MaxBed", g.LokV_MaxBed, 6},
        {"Max_Prozent", g.Max_Prozent, 500},
        {"DigSysNr", g.DigSysNr, 1},               {"IB_Syntax", g.IB_Syntax, -1},
        {"ComPortNr", g.ComPortNr, 0},             {"Abl_Breite_Proz", g.Abl_Breite_Proz, 110},
        {"Abl_Hoehe_Proz", g.Abl_Hoehe_Proz, 110}, {"Std_KontArt", g.Std_KontArt, 0},
        {"RMAbfr", g.RMAbfr, 150},                 {"Fpl_Betrieb", g.Fpl_Betrieb, 0},
        {"Fpl_AlleBef", g.Fpl_AlleBef, 0},         {"Anz_KontNr", g.Anz_KontNr, -1},
        {"Anz_MagNr", g.Anz_MagNr, -1},            {"Trace_FplNr", g.Trace_FplNr, -1},
        {"TraceInOut", g.TraceInOut, 0},           {"TraceError", g.TraceError, 0},
        {"TraceInOut_Neu", g.TraceInOut_Neu, 0},   {"TraceError_Neu", g.TraceError_Neu, 0},
        {"KTest_Ein", g.KTest_Ein, 0},             {"Sende_Pause", g.Sende_Pause, 0},
        {"KontAutofr", g.KontAutofr, -1},          {"Magn_Pause", g.Magn_Pause, 1},
        {"Sym_Richtung", g.Sym_Richtung, 3},       {"FSt_Schritt", g.FSt_Schritt, -2},
        {"LokV_Modus", g.LokV_Modus, -2},          {"Sperrzeit_Std", g.Sperrzeit_Std, 5},
        {"Wendezeit_Std", g.Wendezeit_Std, 220},   {"Schaltzeit_Std", g.Schaltzeit_Std, 110},
        {"Schaltzeit_Max", g.Schaltzeit_Max, 5500}, {"Zeitraffer", g.Zeitraffer, 20},
        {"ToolTip_Ein", g.ToolTip_Ein, -1},        {"Antwort_Box", g.Antwort_Box, 7},
        {"Lenz_Zentrale", g.Lenz_Zentrale, -1},    {"LokNr_Gewaehlt", g.LokNr_Gewaehlt, -1},
        {"LokDef_Nr", g.LokDef_Nr, -1},            {"Kont_Sperrzeit", g.Kont_Sperrzeit, 5},
        {"FktTasten_Ein", g.FktTasten_Ein, -1},    {"LokAuftrag_Merker1", g.LokAuftrag_Merker1, -1},
        {"LokAuftrag_Merker2", g.LokAuftrag_Merker2, -1}, {"Lokleiste_Status", g.Lokleiste_Status, -1},
        {"Abl_KlickStatus", g.Abl_KlickStatus, -1}, {"LokV_Status", g.LokV_Status, -1},
        {"LokV_ZielPruefen", g.LokV_ZielPruefen, -1}, {"Lenz_LokAnfrage", g.Lenz_LokAnfrage, -1},
        {"Lenz_SchaltMag", g.Lenz_SchaltMag, -1},    {"RMa_Nachfuehren", g.RMa_Nachfuehren, -1},
        {"Windows_Version", g.Windows_Version, 501}, {"Pixel_FaktorX", g.Pixel_FaktorX, 15},
        {"Pixel_FaktorY", g.Pixel_FaktorY, 15},
        // Left at 0 by the reset (Aufbau_Art and Sym_Anzahl belong to the new
        // layout, which is not connected here).
        {"Nothalt_aktiv", g.Nothalt_aktiv, 0},     {"Fpl_Aktiv", g.Fpl_Aktiv, 0},
        {"AnlageVorhanden", g.AnlageVorhanden, 0}, {"Sym_Anzahl", g.Sym_Anzahl, 0},
        {"Aufbau_Art", g.Aufbau_Art, -1},          {"Lok0_Nr", g.Lok0_Nr, 0},
        {"Fpl_TraceZahl", g.Fpl_TraceZahl, 0},     {"Loks_Behalten", g.Loks_Behalten, 0},
    };
    for (const auto& [name, actual, expected] : cases)
        EXPECT_EQ(actual, expected) << name;

    // Floats stay out of the list above, whose integer columns would cut 0.8 to 0.
    EXPECT_EQ(g.Palette_Max, 154.0f);
    EXPECT_EQ(g.Baud_Wert, 2400.0f);
    EXPECT_EQ(g.Com_Timeout, 5000.0f);
    // The f suffix matters: 0.8 as a double is not equal to the nearest float.
    EXPECT_EQ(g.Lok_Abstand1, 0.8f);
    EXPECT_EQ(g.Lok_Abstand2, 1.3f);
    EXPECT_EQ(g.BaudZahl, "2400");
    EXPECT_EQ(g.ComParameter, ",8,2");
    EXPECT_EQ(g.Startmodus, "G");
    // A single blank, not an empty text.
    EXPECT_EQ(g.Befehl_Alt, " ");
    EXPECT_TRUE(g.Fpl_F11.isEmpty());
    EXPECT_TRUE(g.Fpl_F12.isEmpty());
    EXPECT_EQ(g.Zeilenwechsel, "\r\n");
}

// The user's layouts, pictures and schedules are looked for where the
// program was started; the program's own sounds and loco pictures beside it.
TEST_F(StartFull, DefaultFoldersAreTheWorkingFolderForTheUsersFilesAndTheProgramFolderForItsOwn)
{
    const Glob& g = G();
    EXPECT_EQ(g.PfadStart, "C:\\KVL2001\\");
    // currentPath uses forward slashes on every platform, so these folders end in "/" while the
    // program's own use backslashes.
    const QString working = QDir::currentPath() + QLatin1Char('/');
    // The four user folders share one value. Comparing as std::string gives readable text when a
    // check fails.
    for (const QString& folder : {g.PfadGB_Ein, g.PfadGB_Aus, g.PfadBmp, g.PfadFpl})
        EXPECT_EQ(folder.toStdString(), working.toStdString());
    EXPECT_EQ(g.PfadWav, "C:\\KVL2001\\Wav");
    EXPECT_EQ(g.PfadLoco, "C:\\KVL2001\\Loco");
}

// Rounding matters at exact halves: 22.5 must become 22, where rounding half up would give 23, and
// 37.5 must become 38, where cutting off would give 37. The other rows are not halves and round to
// the nearest number: 18.75 to 19 and 11.25 to 11.
TEST_F(FreshStart, PixelFactorsRoundHalfToEven)
{
    // 15 / (t / 15): 12 -> 18.75, 10 -> 22.5, 6 -> 37.5, 20 -> 11.25.
    const std::vector<std::tuple<int, int32_t>> cases = {{15, 15}, {12, 19}, {10, 22}, {6, 38}, {20, 11}};
    for (const auto& [twips, factor] : cases) {
        auto env = fixedEnvironment();
        env.twipsPerPixelX = twips;
        // Held at 15 while the width changes, so a mix-up of the two directions would show in the
        // second check.
        env.twipsPerPixelY = 15;
        setStartEnvironment(env);
        // Each round is a full start over the globals of the round before; the factor must follow
        // the new environment each time.
        initialize(0);
        EXPECT_EQ(G().Pixel_FaktorX, factor) << twips;
        EXPECT_EQ(G().Pixel_FaktorY, 15) << twips;
    }
}

// Checks upper bounds, not element counts: a table that ends at 80 and starts at 0 has 81
// elements. Tables of one, two and three dimensions are checked in turn.
TEST_F(StartFull, SizesEveryTableFromTheStartLimits)
{
    const Glob& g = G();
    // Not every bound equals its limit. SymCode ends at 228 with AnzSymCode at 224, FSt_Kopf at
    // 513 with MaxFst at 512, and Marker_Tab at 100 with AnzMarker at 99. Mag_Teil_Tab has twice
    // the bound of Mag_Tab, 512 against 256.
    const std::vector<std::tuple<const char*, int, int>> oneDim = {
        {"Sym_Tab", g.Sym_Tab.ubound(), 9999},
        {"SymCode", g.SymCode.ubound(), 228},
        {"SymCode_Basis", g.SymCode_Basis.ubound(), 154},
        {"Mag_Tab", g.Mag_Tab.ubound(), 256},
        {"Mag_Teil_Tab", g.Mag_Teil_Tab.ubound(), 512},
        {"VS_Tab", g.VS_Tab.ubound(), 256},
        {"Kont_Tab", g.Kont_Tab.ubound(), 496},
        {"Lok_Tab", g.Lok_Tab.ubound(), 80},
        {"Lok_Wert", g.Lok_Wert.ubound(), 80},
        {"FSt_Kopf", g.FSt_Kopf.ubound(), 513},
        {"Wav_Tab", g.Wav_Tab.ubound(), 99},
        {"Marker_Tab", g.Marker_Tab.ubound(), 100},
        {"LokV_Bed", g.LokV_Bed.ubound(), 6},
        {"UhrSt_Zeit", g.UhrSt_Zeit.ubound(), 5},
        {"UhrSt_Takt", g.UhrSt_Takt.ubound(), 5},
        {"Farbpalette", g.Farbpalette.ubound(), 16},
        {"FarbParam_Namen", g.FarbParam_Namen.ubound(), 22},
        {"CV_Werte", g.CV_Werte.ubound(), 255},
        {"Schaltauftrag_Tab", g.Schaltauftrag_Tab.ubound(), 512},
        {"Zeitauftrag_Tab", g.Zeitauftrag_Tab.ubound(), 128},
        {"Lok_Auftrag_Tab", g.Lok_Auftrag_Tab.ubound(), 4800},
        {"Kont_Zusatz", g.Kont_Zusatz.ubound(), 64},
        {"Schaltkette", g.Schaltkette.ubound(), 20},
        {"bTime", g.bTime.ubound(), 496},
        {"Fkt_Zeit", g.Fkt_Zeit.ubound(), 80},
        {"Lok_Zeit", g.Lok_Zeit.ubound(), 80},
        {"SymFarben", g.SymFarben.ubound(), 4},
        {"Tools_Top", g.Tools_Top.ubound(), 4},
        {"Dimax_Buf", g.Dimax_Buf.ubound(), 10},
        {"Dimax_InBuf", g.Dimax_InBuf.ubound(), 10},
        {"Dimax_Sicherung", g.Dimax_Sicherung.ubound(), 10},
        {"Lenz_Buf", g.Lenz_Buf.ubound(), 10},
        {"Lenz_Sicherung", g.Lenz_Sicherung.ubound(), 10},
        {"Lenz_InBuf", g.Lenz_InBuf.ubound(), 16},
        {"Lenz_Status", g.Lenz_Status.ubound(), 8},
        {"Fpl_Tab", g.Fpl_Tab.ubound(), 3},
        {"FplZeilen", g.FplZeilen.ubound(), 3000},
        {"Fpl_Namen", g.Fpl_Namen.ubound(), 3},
        {"Fpl_Dateien", g.Fpl_Dateien.ubound(), 9},
        {"Fpl_Dateien_Anlage", g.Fpl_Dateien_Anlage.ubound(), 9},
        {"Fpl_WdhZahl", g.Fpl_WdhZahl.ubound(), 3},
        {"Fpl_WdhStart", g.Fpl_WdhStart.ubound(), 3},
        {"Fpl_WdhLauf", g.Fpl_WdhLauf.ubound(), 3},
        {"Fpl_Ruecksprung", g.Fpl_Ruecksprung.ubound(), 3},
        {"Fpl_SetVar", g.Fpl_SetVar.ubound(), 3},
        {"Fpl_VerzStart", g.Fpl_VerzStart.ubound(), 3},
        {"Fpl_VerzZeit", g.Fpl_VerzZeit.ubound(), 3},
        {"Fpl_Wartet", g.Fpl_Wartet.ubound(), 3},
        {"Fpl_TraceZusatz", g.Fpl_TraceZusatz.ubound(), 3},
        {"Fpl_StartStop", g.Fpl_StartStop.ubound(), 3},
        {"Fpl_StartStop_Neu", g.Fpl_StartStop_Neu.ubound(), 3},
        {"FehlerTexte", g.FehlerTexte.ubound(), 30},
        {"FehlerTexte_Zentrale", g.FehlerTexte_Zentrale.ubound(), 64},
        {"Interface_Antworten", g.Interface_Antworten.ubound(), 20},
        {"DigSys_Namen", g.DigSys_Namen.ubound(), 11},
        {"COM_Namen", g.COM_Namen.ubound(), 99},
        {"Sym_Namen", g.Sym_Namen.ubound(), 42},
        {"Richtung_Namen", g.Richtung_Namen.ubound(), 9},
        {"Diagonal_Namen", g.Diagonal_Namen.ubound(), 9},
        {"MagStell_Texte", g.MagStell_Texte.ubound(), 40},
        {"Zustand_Texte", g.Zustand_Texte.ubound(), 18},
        {"Stell_Namen", g.Stell_Namen.ubound(), 30},
        {"KontArt_Namen", g.KontArt_Namen.ubound(), 3},
        {"Antrieb_Namen", g.Antrieb_Namen.ubound(), 4},
        {"FSt_Hinweise", g.FSt_Hinweise.ubound(), 7},
        {"LokV_Texte", g.LokV_Texte.ubound(), 20},
        {"FktBild_Namen", g.FktBild_Namen.ubound(), 40},
        {"SymLeiste_Tipps", g.SymLeiste_Tipps.ubound(), 33},
        {"Seiten_Titel", g.Seiten_Titel.ubound(), 11},
        {"Seiten_Namen", g.Seiten_Namen.ubound(), 11},
        {"DateiFehler_Texte", g.DateiFehler_Texte.ubound(), 10},
        {"KontZustand_Namen", g.KontZustand_Namen.ubound(), 10},
        {"LGB_Nummern", g.LGB_Nummern.ubound(), 200},
        {"Hersteller_Namen", g.Hersteller_Namen.ubound(), 210},
        {"Richt_DX", g.Richt_DX.ubound(), 15},
        {"Richt_DY", g.Richt_DY.ubound(), 15},
        {"HilfeSeiten", g.HilfeSeiten.ubound(), 2000},
    };
    for (const auto& [name, actual, expected] : oneDim)
        EXPECT_EQ(actual, expected) << name;

    // Columns are the two actual bounds, then the two expected ones. The order of the dimensions
    // counts: Lok_FktBild has the 40 pictures first and the 80 locos second. FSt_Elemente with 99
    // by 512 matches FStEl_Gesamt, as 99 * 512 = 50688.
    const std::vector<std::tuple<const char*, int, int, int, int>> twoDim = {
        {"Mag_SperrKont", g.Mag_SperrKont.ubound(1), g.Mag_SperrKont.ubound(2), 19, 256},
        {"Lok_FktBild", g.Lok_FktBild.ubound(1), g.Lok_FktBild.ubound(2), 40, 80},
        {"FSt_Elemente", g.FSt_Elemente.ubound(1), g.FSt_Elemente.ubound(2), 99, 512},
        {"Farb_Tab", g.Farb_Tab.ubound(1), g.Farb_Tab.ubound(2), 23, 11},
        {"RM_Arbeit", g.RM_Arbeit.ubound(1), g.RM_Arbeit.ubound(2), 32, 4},
        {"Stellwerk_Arbeit", g.Stellwerk_Arbeit.ubound(1), g.Stellwerk_Arbeit.ubound(2), 10, 2},
        {"Fpl_AdrName", g.Fpl_AdrName.ubound(1), g.Fpl_AdrName.ubound(2), 300, 3},
        {"Fpl_AdrZeile", g.Fpl_AdrZeile.ubound(1), g.Fpl_AdrZeile.ubound(2), 300, 3},
        {"Beschr_Versatz", g.Beschr_Versatz.ubound(1), g.Beschr_Versatz.ubound(2), 80, 3},
    };
    for (const auto& [name, u1, u2, e1, e2] : twoDim) {
        EXPECT_EQ(u1, e1) << name;
        EXPECT_EQ(u2, e2) << name;
    }

    // The first two bounds equal LokV_Max and LokV_MaxBed, the third is that of Kont_Tab.
    EXPECT_EQ(g.LokV_Tab.ubound(1), 9);
    EXPECT_EQ(g.LokV_Tab.ubound(2), 6);
    EXPECT_EQ(g.LokV_Tab.ubound(3), 496);
    // Fpl_QueueAnzahl and Fpl_QueueLaenge are both 9, so a swap of the first two dimensions would
    // not show here; the third is the number of schedules, 3.
    EXPECT_EQ(g.Fpl_Queue.ubound(1), 9);
    EXPECT_EQ(g.Fpl_Queue.ubound(2), 9);
    EXPECT_EQ(g.Fpl_Queue.ubound(3), 3);
}

// Looks at the contents after the start, element by element from index 0 up to and including the
// upper bound.
TEST_F(StartFull, WorkingTablesHoldTheirStartContents)
{
    const Glob& g = G();
    // 33 * 5 = 165 cells, all -1 and not 0. ASSERT ends the test at the first wrong cell instead
    // of printing each one.
    for (int i = 0; i <= 32; ++i)
        for (int j = 0; j <= 4; ++j)
            ASSERT_EQ(g.RM_Arbeit(i, j), -1) << i << "," << j;
    for (int i = 0; i <= 8; ++i)
        EXPECT_EQ(g.Lenz_Status(i), 0);
    // Slot 0 is included although the partition hands out lines from slot 1 on.
    for (int a = 0; a <= 300; ++a)
        for (int s = 0; s <= 3; ++s) {
            ASSERT_TRUE(g.Fpl_AdrName(a, s).isEmpty());
            ASSERT_EQ(g.Fpl_AdrZeile(a, s), 0);
        }
    for (int i = 0; i <= 30; ++i)
        EXPECT_TRUE(g.FehlerTexte(i).isEmpty());
}

TEST_F(StartFull, PartitionsScheduleMemoryAmongTheSlots)
{
    const Glob& g = G();
    // Slot 0 takes no part in the partition and stays a default record, without the status -10 of
    // the others.
    EXPECT_EQ(g.Fpl_Tab(0), Fpl_Satz{});
    const std::vector<std::tuple<int, int, int, int>> slotCases = {
        // slot, first line, last line, sixth word
        {1, 1, 1000, 1},
        {2, 1001, 2000, 0},
        {3, 2001, 3000, 0},
    };
    for (const auto& [i, first, last, reserve] : slotCases) {
        const Fpl_Satz& s = g.Fpl_Tab(i);
        EXPECT_EQ(s.Status, -10) << i;
        // One less than the 1000 lines of the slot: the value is the distance from the first line
        // to the last, so first + 999 is the last line.
        EXPECT_EQ(s.Kapazitaet, 999) << i;
        EXPECT_EQ(s.ErsteZeile, first) << i;
        EXPECT_EQ(s.ErsteZeile + s.Kapazitaet, last) << i;
        // Slot 1 alone carries 1 here, the others 0.
        EXPECT_EQ(s.Reserve1, reserve) << i;
        EXPECT_EQ(s.LaufZeile, 0) << i;
        EXPECT_TRUE(g.Fpl_Namen(i).isEmpty()) << i;
    }
}

TEST_F(FreshStart, PartitionLeavesTheRemainderLinesUnused)
{
    // The full start comes first because it sets the number of schedules back to 3; the nine slots
    // have to be set up after it.
    initialize(0);
    auto& g = G();
    // Settings of a layout: nine slots share 3000 lines.
    g.AnzFpl = 9;
    // Both tables must reach slot 9 before the partition writes to them; the test sizes them
    // itself here.
    g.Fpl_Tab.redim(9);
    g.Fpl_Namen.redim(9);
    Fpl_Aufteilen(true);
    // 333 lines make a distance of 332 from first to last.
    EXPECT_EQ(g.Fpl_Tab(9).Kapazitaet, 332);
    // Slot 2 starts at 1 + 333 = 334 and slot 9 at 1 + 333 * 8 = 2665.
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(g.Fpl_Tab(k).ErsteZeile, 1 + 333 * (k - 1)) << k;
    // 2665 + 332 = 2997.
    EXPECT_EQ(g.Fpl_Tab(9).ErsteZeile + g.Fpl_Tab(9).Kapazitaet, 2997);

    // Re-partitioning without emptying keeps status and names.
    g.Fpl_Tab(2).Status = 1;
    g.Fpl_Namen(2) = QStringLiteral("Pendel");
    // The argument decides whether the slots are emptied. With true they become free and nameless,
    // with false a loaded schedule keeps its status and name.
    Fpl_Aufteilen(false);
    EXPECT_EQ(g.Fpl_Tab(2).Status, 1);
    EXPECT_EQ(g.Fpl_Namen(2), "Pendel");
}

// The start fills the current images with zero bytes but leaves the two previous ones, BufRMa and
// BufTra, exactly as they were, even at lengths that do not match.
TEST_F(FreshStart, FeedbackImagesAreZeroBytesAndPreviousImagesUntouched)
{
    // Short, unusual contents set before the start, so that either a new length or new bytes would
    // be noticed.
    G().BufRMa = QByteArray("\x01\x02", 2);
    G().BufTra = QByteArray("\x03", 1);
    initialize(0);
    const Glob& g = G();
    // The count is part of the check: a buffer of zero bytes is not equal to an empty one, nor to
    // one of another length.
    EXPECT_EQ(g.BufRM, QByteArray(62, '\0'));
    EXPECT_EQ(g.BufTrn, QByteArray(62, '\0'));
    EXPECT_EQ(g.BufTr, QByteArray(62, '\0'));
    // One byte longer than the other three.
    EXPECT_EQ(g.BufAusw, QByteArray(63, '\0'));
    EXPECT_EQ(g.BufRMa, QByteArray("\x01\x02", 2));
    EXPECT_EQ(g.BufTra, QByteArray("\x03", 1));
}

// Mode 1 is the special case; the values tried here, including a negative one and the largest
// int16_t, all give the product texts, language and folder of mode 0.
TEST_F(FreshStart, ModesOtherThanOneRunTheFullStart)
{
    for (int16_t mode : {int16_t(0), int16_t(2), int16_t(-1), int16_t(32767)}) {
        // Empties what the round before left behind, so the texts checked below must come from
        // this run.
        resetGlobals();
        initialize(mode);
        EXPECT_EQ(G().ProgName, "KARVINDOL 2001") << mode;
        EXPECT_EQ(G().Sprache, "D") << mode;
        EXPECT_EQ(G().ProgPfad, "C:\\KVL2001\\") << mode;
    }
}

} // namespace
} // namespace kvl::test
