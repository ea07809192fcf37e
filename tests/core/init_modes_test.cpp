// The re-initialisation before a layout is read, the hooks Initialize calls
// and the error trap of the full start.

#include "init_fixture.h"

#include "platform/vb_error.h"

#include <QStringList>
#include <tuple>
#include <vector>

namespace kvl::test {
namespace {

using Reinitialise = AfterStart;

// The fixture has already run mode 0, so each value set here differs from the start value. After
// mode 1 the first group must still hold the changed value and the settings must be back at the
// start value.
TEST_F(Reinitialise, KeepsProductLanguageAndFolderButResetsSettings)
{
    auto& g = G();
    g.Sprache = QStringLiteral("E");
    g.ProgName = QStringLiteral("kept name");
    // The full start sets 40, so 33 after the run shows that mode 1 leaves the value alone.
    g.FormatStufe = 33;
    g.DigSysNr = 7;
    g.BaudZahl = QStringLiteral("19200");
    g.ComParameter = QStringLiteral(",n,8,1");
    g.RMAbfr = 0;
    g.MaxLok = 120;
    g.AnzLokAuftrag = 6000;
    g.Max_KontNr = 1056;
    g.MaxRM = 66;
    g.AnzFpl = 5;
    g.PfadWav = QStringLiteral("X:\\elsewhere");
    // The machine now reports another folder and revision: mode 1 reads neither.
    auto env = fixedEnvironment();
    env.programFolder = QStringLiteral("E:\\Other");
    env.revision = 9;
    setStartEnvironment(env);

    initialize(1);

    EXPECT_EQ(g.Sprache, "E");
    EXPECT_EQ(g.ProgName, "kept name");
    EXPECT_EQ(g.FormatStufe, 33);
    // Still revision 1 from the first start, although the environment now says 9.
    EXPECT_EQ(g.VersionText, " Version  12.0.001");
    EXPECT_EQ(g.ProgTitel, "K A R V I N D O L   2 0 0 1      ");
    EXPECT_EQ(g.ProgPfad, "C:\\KVL2001\\");
    EXPECT_EQ(g.HilfePfad, "C:\\KVL2001\\");
    // The sound folder is built again from the kept program folder: "C:\KVL2001\" plus "Wav",
    // neither the changed "X:\elsewhere" nor the new "E:\Other".
    EXPECT_EQ(g.PfadWav, "C:\\KVL2001\\Wav");
    EXPECT_EQ(g.DigSysNr, 1);
    EXPECT_EQ(g.BaudZahl, "2400");
    EXPECT_EQ(g.ComParameter, ",8,2");
    EXPECT_EQ(g.RMAbfr, 150);
    EXPECT_EQ(g.MaxLok, 80);
    EXPECT_EQ(g.AnzLokAuftrag, 4800);
    EXPECT_EQ(g.Max_KontNr, 64);
    EXPECT_EQ(g.MaxRM, 31);
    EXPECT_EQ(g.AnzFpl, 3);
}

// Sets run state, values outside the reset and table contents to something other than their start
// values, runs mode 1 once and then checks the three groups.
TEST_F(Reinitialise, ResetsRunStateAndKeepsWhatTheResetDoesNotCover)
{
    auto& g = G();
    // Run state the reset covers.
    g.Nothalt_aktiv = -1;
    g.Fpl_Aktiv = -1;
    g.CV_Lesemodus = -1;
    g.CV_Direktmodus = -1;
    g.Grafik_Flag = -1;
    g.FplVorhanden = -1;
    g.LNV = -1;
    g.AnlageVorhanden = -1;
    g.Sym_Anzahl = 12;
    g.AktGeschw = 7;
    g.AktLokNr = 3;
    g.Lok0_Nr = 80;
    g.Palette_Index = 4;
    g.Sym_Laenge = 2;
    g.Sym_Art = 9;
    g.Sym_X = 100;
    g.Sym_Y = 200;
    g.FSt_SchZ = 12.5f;
    g.K_Moment = 8;
    g.Uhr_Stunden = 11;
    g.Uhr_Minuten = 59;
    g.Fpl_TraceZahl = 2;
    // The two trace counts get opposite signs on purpose. The reset keeps the size of a count and
    // leaves it negative: -3 stays -3 and 4 becomes -4.
    g.TraceError_Zahl = -3;
    g.TraceInOut_Zahl = 4;
    g.Loks_Behalten = 1;
    g.LokDef_Nr = 12;
    g.Sym_Richtung = 9;
    g.Befehl_Alt = QStringLiteral("xyz");
    g.Antwort_Box = 6;
    // Not covered by the reset.
    g.VirtMag_Von = 200;
    g.VirtMag_Bis = 250;
    g.HilfeID = 92;
    g.BufRMa = QByteArray(62, '\x7f');
    g.BufTra = QByteArray(8, '\x01');
    // Tables with contents.
    g.FehlerTexte(1) = QStringLiteral("a message");
    // Larger than the start size, so the check for 496 below proves that the table is sized again
    // and not merely emptied.
    g.Kont_Tab.redim(1056);
    g.Fpl_Tab(2).Status = 1;
    g.Fpl_Namen(2) = QStringLiteral("Pendel");
    g.FplZeilen(1001).Befehl = 'L';
    g.Farb_Tab(0, 0) = 12345;

    initialize(1);

    // The table also lists values that must survive, with the changed value as the expected one.
    // Everything is widened to long long so that fields of different integer types fit one list.
    const std::vector<std::tuple<const char*, long long, long long>> reset = {
        {"Nothalt_aktiv", g.Nothalt_aktiv, 0}, {"Fpl_Aktiv", g.Fpl_Aktiv, 0},
        {"CV_Lesemodus", g.CV_Lesemodus, 0},   {"CV_Direktmodus", g.CV_Direktmodus, 0},
        {"Grafik_Flag", g.Grafik_Flag, 0},     {"FplVorhanden", g.FplVorhanden, 0},
        {"LNV", g.LNV, 0},                     {"AnlageVorhanden", g.AnlageVorhanden, 0},
        {"Sym_Anzahl", g.Sym_Anzahl, 0},       {"AktGeschw", g.AktGeschw, 0},
        {"AktLokNr", g.AktLokNr, 0},           {"Lok0_Nr", g.Lok0_Nr, 0},
        {"Palette_Index", g.Palette_Index, 0}, {"Sym_Laenge", g.Sym_Laenge, 0},
        {"Sym_Art", g.Sym_Art, 0},             {"Sym_X", g.Sym_X, 0},
        {"Sym_Y", g.Sym_Y, 0},                 {"K_Moment", g.K_Moment, 0},
        {"Uhr_Stunden", g.Uhr_Stunden, 0},     {"Uhr_Minuten", g.Uhr_Minuten, 0},
        {"Fpl_TraceZahl", g.Fpl_TraceZahl, 0},
        // The error and in/out traces append at their next opening.
        {"TraceError_Zahl", g.TraceError_Zahl, -3}, {"TraceInOut_Zahl", g.TraceInOut_Zahl, -4},
        {"Loks_Behalten", g.Loks_Behalten, 0},
        {"LokDef_Nr", g.LokDef_Nr, -1},        {"Sym_Richtung", g.Sym_Richtung, 3},
        {"Antwort_Box", g.Antwort_Box, 7},
        {"VirtMag_Von", g.VirtMag_Von, 200},   {"VirtMag_Bis", g.VirtMag_Bis, 250},
        {"HilfeID", g.HilfeID, 92},
    };
    for (const auto& [name, actual, expected] : reset)
        EXPECT_EQ(actual, expected) << name;
    // Float, text and byte buffers do not fit the integer list and are checked one by one.
    EXPECT_EQ(g.FSt_SchZ, 0.0f);
    EXPECT_EQ(g.Befehl_Alt, " ");
    EXPECT_EQ(g.BufRMa, QByteArray(62, '\x7f'));
    EXPECT_EQ(g.BufTra, QByteArray(8, '\x01'));

    // Tables afresh: text lists empty, schedules gone, factory colours back.
    EXPECT_EQ(g.FehlerTexte.ubound(), 30);
    EXPECT_TRUE(g.FehlerTexte(1).isEmpty());
    EXPECT_EQ(g.Kont_Tab.ubound(), 496);
    EXPECT_EQ(g.Fpl_Tab(2).Status, -10);
    EXPECT_TRUE(g.Fpl_Namen(2).isEmpty());
    EXPECT_EQ(g.FplZeilen(1001), FplZeile_Satz{});
    EXPECT_EQ(g.Farb_Tab(0, 0), vb::RGB(192, 192, 192));
    EXPECT_EQ(g.SymCode(141), "RT ");
    EXPECT_EQ(g.HilfeSeiten(137), 137);
}

// Compares the whole global state instead of chosen fields. A field that mode 1 neither resets nor
// is expected to keep shows up here once the test changes it.
TEST_F(Reinitialise, ReturnsEverythingElseToTheStateOfTheFullStart)
{
    // A copy taken before any change, while g refers to the live globals that Initialize works on.
    const Glob started = G();
    auto& g = G();
    // Kept: language, product, program folder and what no reset touches.
    g.Sprache = QStringLiteral("E");
    g.VersionText = QStringLiteral(" Version  12.0.007");
    g.HilfePfad = QStringLiteral("H:\\");
    g.VirtMag_Von = 17;
    g.HilfeID = 5;
    // Returned to the start: settings, run state and every table.
    g.DigSysNr = 11;
    g.TraceError = -1;
    g.Zeitraffer = 60;
    g.Startmodus = QStringLiteral("A");
    g.PfadBmp = QStringLiteral("B:\\");
    g.Windows_Version = 7;
    g.Pixel_FaktorX = 3;
    g.Sym_Tab(7).Art = 31;
    // Many of the indexes from here on are the upper bounds of their tables, such as 496, 4800 and
    // (9, 6, 496), so a reset that stops one element short is noticed.
    g.Kont_Tab(496).Stat = 3;
    g.Lok_Auftrag_Tab(4800).Zeit = 12.0f;
    g.LokV_Tab(9, 6, 496) = 4;
    g.Fpl_Queue(9, 9, 3) = 1;
    g.Fpl_AdrName(300, 3) = QStringLiteral("END");
    // The start content is -1, so 0 counts as a change here.
    g.RM_Arbeit(32, 4) = 0;
    g.Farbpalette(3).Farbe = 1;
    g.FarbParam_Namen(21).Index = 15;
    g.SymCode(0) = QStringLiteral("XXX");
    g.Beschr_Versatz(12, 1) = 0;
    g.HilfeSeiten(9) = 9;
    g.Hersteller_Namen(0) = QStringLiteral("none");
    g.BufRM = QByteArray(62, '\xff');
    g.FehlerTexte(30) = QStringLiteral("text");

    initialize(1);

    // The expected state is the snapshot with just the five kept values carried over. A further
    // value that mode 1 is meant to keep must be set in both places.
    Glob expected = started;
    expected.Sprache = QStringLiteral("E");
    expected.VersionText = QStringLiteral(" Version  12.0.007");
    expected.HilfePfad = QStringLiteral("H:\\");
    expected.VirtMag_Von = 17;
    expected.HilfeID = 5;
    // Glob is compared as a whole, so a failure says that the states differ but not in which
    // field.
    EXPECT_TRUE(G() == expected);
}

// Pins the place of the new layout within Initialize: the tables have their sizes, and the
// schedule slots have no lines yet.
TEST_F(FreshStart, CallsAnlageNeuAfterSizingAndBeforeThePartition)
{
    int calls = 0;
    int16_t modeSeen = -99;
    bool tablesSized = false;
    // Starts as the opposite of the expected value, so the check cannot pass unless the hook ran.
    bool partitionDone = true;
    coreHooks().Anlage_Neu = [&](int16_t& modus, int16_t& antwort) {
        ++calls;
        modeSeen = modus;
        // The hook receives the global answer itself, not a copy, which is why the 6 assigned
        // below can be read from G() afterwards.
        EXPECT_EQ(&antwort, &G().Antwort);
        tablesSized = G().Kont_Tab.ubound() == 496 && G().Sym_Tab.ubound() == 9999;
        partitionDone = G().Fpl_Tab(1).ErsteZeile != 0;
        // What the new layout does when nothing is there to lose.
        antwort = 6;
        G().Sym_Anzahl = -1;
        G().Aufbau_Art = -1;
    };

    initialize(0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(modeSeen, 0);
    EXPECT_TRUE(tablesSized);
    EXPECT_FALSE(partitionDone);
    EXPECT_EQ(G().Antwort, 6);
    EXPECT_EQ(G().Sym_Anzahl, -1);
    EXPECT_EQ(G().Aufbau_Art, -1);

    initialize(1);
    EXPECT_EQ(calls, 2);
    // The hook is handed mode 0 here too, so it does not see the mode Initialize was called with.
    EXPECT_EQ(modeSeen, 0);
}

// The hook is a list that other subsystems append to. Each entry runs once per Initialize, in mode
// 0 and in mode 1, hence two calls.
TEST_F(FreshStart, RunsTheRunStateResetsOfOtherSubsystems)
{
    int resets = 0;
    int16_t sawNothalt = -1;
    coreHooks().Laufzustand_Ruecksetzen.push_back([&] {
        ++resets;
        sawNothalt = G().Nothalt_aktiv;
    });
    G().Nothalt_aktiv = -1;
    initialize(0);
    initialize(1);
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(sawNothalt, 0);
}

// A scripted error handler: records every report and answers from a queue.
struct ScriptedHandler {
    struct Report {
        int16_t code;
        int16_t ort;
        int16_t knoepfe;
        QString text;
    };
    std::vector<Report> reports;
    std::vector<int16_t> answers;
    int ended = 0;

    // The hooks keep a pointer to this object, so it must stay alive and in place for as long as
    // Initialize may run with them connected.
    void connect()
    {
        coreHooks().Fehler_Melden = [this](int16_t code, int16_t ort, int16_t knoepfe, const QString& text,
                                           int16_t& antwort) {
            reports.push_back({code, ort, knoepfe, text});
            // The report is stored first, so its index picks the answer. More reports than
            // scripted answers make at() throw, which stops an endless retry.
            antwort = answers.at(reports.size() - 1);
        };
        coreHooks().Programm_Beenden = [this] { ++ended; };
    }
};

// The new layout fails with error 9 the first `failures` times it is called.
void failingAnlageNeu(int failures, int* calls)
{
    // The counter is held by pointer and must outlive the hook. With failures = 1 the first call
    // compares 0 < 1 and raises, the second compares 1 < 1 and returns.
    coreHooks().Anlage_Neu = [failures, calls](int16_t&, int16_t&) {
        if ((*calls)++ < failures)
            vb::raise(vb::errSubscript);
    };
}

// Answer 4 repeats the failing step: one report, two calls of the hook, and the start then runs to
// its end, as the partition and the help pages show.
TEST_F(FreshStart, FullStartReportsAnErrorAndRetriesTheFailingStep)
{
    ScriptedHandler handler;
    handler.answers = {4};
    handler.connect();
    int calls = 0;
    failingAnlageNeu(1, &calls);

    initialize(0);

    ASSERT_EQ(handler.reports.size(), 1u);
    EXPECT_EQ(handler.reports[0].code, 9);
    EXPECT_EQ(handler.reports[0].ort, 0);
    EXPECT_EQ(handler.reports[0].knoepfe, 2);
    EXPECT_EQ(handler.reports[0].text, "Initialization\r\nInitialize");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(handler.ended, 0);
    EXPECT_EQ(G().Fpl_Tab(3).ErsteZeile, 2001);
    EXPECT_EQ(G().HilfeSeiten(137), 137);
}

// Answer 5 skips the step. The hook would fail five times, yet it is called once, and the steps
// after it still run.
TEST_F(FreshStart, FullStartIgnoreGoesOnWithTheNextStep)
{
    ScriptedHandler handler;
    handler.answers = {5};
    handler.connect();
    int calls = 0;
    failingAnlageNeu(5, &calls);

    initialize(0);

    EXPECT_EQ(handler.reports.size(), 1u);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(G().Fpl_Tab(3).ErsteZeile, 2001);
    EXPECT_EQ(G().SymCode(0), "GL0");
}

TEST_F(FreshStart, FullStartEndsTheProgramOnAnyOtherAnswer)
{
    for (int16_t answer : {int16_t(3), int16_t(2), int16_t(1)}) {
        // Each round needs empty globals; otherwise nothing would tell whether this round or an
        // earlier one filled the tables checked below.
        resetGlobals();
        ScriptedHandler handler;
        handler.answers = {answer};
        handler.connect();
        int calls = 0;
        failingAnlageNeu(5, &calls);

        initialize(0);

        EXPECT_EQ(handler.ended, 1) << answer;
        // Nothing after the failing step ran.
        EXPECT_EQ(G().Fpl_Tab(1).ErsteZeile, 0) << answer;
        EXPECT_FALSE(G().SymCode(0) == "GL0") << answer;
    }
}

// A height of 0 twips leads to a division by zero, reported as error 11. The horizontal factor is
// already set by then, the vertical one stays 0, and after answer 5 the tables are still sized.
TEST_F(FreshStart, FullStartReportsAScreenWithoutTwips)
{
    auto env = fixedEnvironment();
    env.twipsPerPixelY = 0;
    setStartEnvironment(env);
    ScriptedHandler handler;
    handler.answers = {5};
    handler.connect();

    initialize(0);

    ASSERT_EQ(handler.reports.size(), 1u);
    EXPECT_EQ(handler.reports[0].code, 11);
    EXPECT_EQ(G().Pixel_FaktorX, 15);
    EXPECT_EQ(G().Pixel_FaktorY, 0);
    EXPECT_EQ(G().Kont_Tab.ubound(), 496);
}

// Mode 1 has no error trap: the error passes through Initialize to the caller even though a
// handler is connected and has an answer ready.
TEST_F(AfterStart, ReinitialisationTrapsNothing)
{
    ScriptedHandler handler;
    handler.answers = {5};
    handler.connect();
    int calls = 0;
    // Connected after the fixture's full start, so the one failure falls into the mode 1 run.
    failingAnlageNeu(1, &calls);

    try {
        initialize(1);
        // Reached only when nothing was thrown; FAIL leaves the test at once.
        FAIL() << "the error must reach the caller";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), 9);
    }
    EXPECT_TRUE(handler.reports.empty());
}

// The trap of the full start needs a connected handler. Without one, mode 0 behaves like mode 1
// and throws.
TEST_F(FreshStart, AnErrorWithNoHandlerConnectedReachesTheCaller)
{
    int calls = 0;
    failingAnlageNeu(1, &calls);
    EXPECT_THROW(initialize(0), vb::VbError);
}

} // namespace
} // namespace kvl::test
