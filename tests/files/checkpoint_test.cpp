// The check point: what it holds, what a restart takes back from it, and how
// a damaged or unfinished file is met.

#include "files_fixture.h"
#include "layout_sample.h"

#include "kvl2001/files/checkpoint_file.h"
#include "kvl2001/files/checkpoint_menu_state.h"
#include "platform/error_trap.h"
#include "platform/vb_msgbox.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <utility>

namespace kvl::testing {
namespace {

// Stands in for the schedule engine's position: the check point asks for it through Fpl_Stand when
// writing and hands it back through Fpl_Stand_Setzen when reading.
struct Stand {
    int16_t zeile = 0;
    int16_t nr = 0;
};

// Writes a check point, starts the program state afresh and reads the file back. The usual order
// is fillRunState(), Checkpoint_Schreiben(), restart(), lesen(); what the file did to the schedule
// position and the process end is then seen in stand and ended.
class Checkpoint : public LayoutTest {
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        picture = path(QStringLiteral("Folie.bmp"));
        // The picture has to exist, because reading a check point whose picture is missing brings
        // up a message box.
        writeBytes(picture, "BM");
        hooks();
    }

    // The schedule engine's position and the process end, as the program
    // connects them.
    void hooks()
    {
        filesHooks().Fpl_Stand = [this](int16_t& z, int16_t& n) {
            z = stand.zeile;
            n = stand.nr;
        };
        filesHooks().Fpl_Stand_Setzen = [this](int16_t z, int16_t n) { stand = {z, n}; };
        // Only counts, so control comes back to the test where the program would end.
        diensteHooks().Prozess_Beenden = [this] { ++ended; };
    }

    // Begins again as after a program start. The hooks are connected anew after start(), and stand
    // is cleared so that a position seen later can only have come from the file.
    void restart()
    {
        ended = 0;
        start();
        hooks();
        stand = {};
    }

    // A layout in run: two schedules (slot 1 running inside a repeat loop,
    // waiting; slot 2 interrupted), queues, SET variables, moving locos,
    // feedback images, menus in run mode.
    void fillRunState()
    {
        fillSampleLayout(picture);
        Glob& g = G();
        stand = {12, 1};
        g.Fpl_Dateien(1) = QStringLiteral("C:\\Fahrpläne\\Süd.sfp");
        g.Fpl_Dateien(2) = QStringLiteral("Nord.sfp");
        g.FplVorhanden = int16_t{-1};
        Fpl_Satz& s1 = g.Fpl_Tab(1);
        s1.Status = FplStatus_Laeuft;
        s1.LaufZeile = 12;
        s1.LetzteZeile = s1.ErsteZeile + 20;
        s1.WarteZeile = 12;
        s1.Reserve2 = 7;
        s1.TraceAn = -1;
        Fpl_Satz& s2 = g.Fpl_Tab(2);
        s2.Status = FplStatus_Angehalten;
        s2.LaufZeile = s2.ErsteZeile + 3;
        s2.LetzteZeile = s2.ErsteZeile + 5;
        g.Fpl_WdhZahl(1) = 3;
        g.Fpl_WdhStart(1) = 10;
        g.Fpl_WdhLauf(1) = 2;
        g.Fpl_Ruecksprung(1) = 4;
        g.Fpl_SetVar(1) = 17;
        g.Fpl_SetVar(2) = -5;
        // The outer blanks are deliberate: they are gone after the restart, in slot names as in
        // address names.
        g.Fpl_Namen(1) = QStringLiteral("  Süd ");
        g.Fpl_Namen(2) = QStringLiteral("Nord");
        g.Fpl_AdrZeile(1, 1) = 10;
        g.Fpl_AdrName(1, 1) = QStringLiteral(" Schleife ");
        g.Fpl_AdrZeile(21, 2) = s2.ErsteZeile + 2;
        g.Fpl_AdrName(21, 2) = QStringLiteral("Ende");
        FplZeile_Satz& z = g.FplZeilen(12);
        z.Kenn = 1;
        z.Befehl = 'T';
        z.Modus = 2;
        z.Wert1 = 2.5f;
        z.Wert2 = -0.125f;
        z.Verkn = -1;
        z.Quelltext = QStringLiteral("T, 2.5");
        z.Anzeige = QStringLiteral("Warten 2,5 s");
        z.Bemerkung = QStringLiteral("Bahnhof Ä");
        // The first and the last element of the part that is kept, so that a shifted or shortened
        // queue block shows.
        g.Fpl_Queue(1, 0, 1) = 5;
        g.Fpl_Queue(9, 9, 3) = -2;
        g.Fpl_Queue(0, 1, 1) = 44; // queue 0 is not kept
        // The lengths are given explicitly because the data contains zero bytes. The four images
        // are 3, 1, 3 and 0 bytes long, which also covers an empty one.
        g.BufRM = QByteArray("\x00\xff\x10", 3);
        g.BufRMa = QByteArray("\x01", 1);
        g.BufTrn = QByteArray("\x80\x7f\x00", 3);
        g.BufTra = QByteArray();
        // Loco 1 runs reversed at 12; loco 5 runs forwards.
        g.Lok_Tab(5).Fahrstufe = 4;
        g.Lok_Tab(5).Fahrtrichtung = 1;
        g.Aufbau_Art = 14;
        FD().DDs_MagNr = 21;
        g.Sym_Richtung = 6;
        g.Uhr_Stunden = 13;
        g.Uhr_Minuten = 45;
        FrmKVL& f = frmKVL();
        f.picTools[1].setVisible(false);
        f.picTools[4].setVisible(true);
        f.AblMen[2].setEnabled(true);
        f.chkpMen[0].setEnabled(false);
        f.OptMen[3].setVisible(false);
        f.tbAllg.Buttons[19].setEnabled(false);
    }

    // The restart as the check-point menu runs it: the error number that
    // reached the menu's trap (0 none), answered with Cancel.
    int lesen()
    {
        int fehler = 0;
        // An error that Checkpoint_Lesen handles itself, such as a wrong section, does not come
        // here, so the result is then 0.
        vb::runSteps(vb::Trap{[&](const vb::VbError& e, int) {
                         fehler = e.number();
                         return vb::vbCancel;
                     }},
                     {[] { Checkpoint_Lesen(); }});
        // A read that broke off can leave file number 4 open; it is released here so that the next
        // access can use the number.
        vb::files().abandon(4);
        return fehler;
    }

    QByteArray datei() const { return readBytes(Checkpoint_Datei()); }

    QString picture;
    Stand stand;
    int ended = 0;
};

// The enabled and visible flags of all menu controls, flattened in the order of
// Checkpoint_Menuezeilen. The first four entries are picTools 0 to 3, which the restore test
// relies on.
std::vector<std::pair<bool, bool>> menuFlags()
{
    std::vector<std::pair<bool, bool>> v;
    for (const auto& z : Checkpoint_Menuezeilen())
        for (vb::Control* c : z)
            v.emplace_back(c->enabled(), c->visible());
    return v;
}

// A copy of the run state that the layout snapshot is compared without. The tables are held by
// value, so a restart does not change a copy taken before it.
struct RunValues {
    std::vector<std::pair<bool, bool>> menus;
    Table<Fpl_Satz> slotTab;
    Table<FplZeile_Satz> lines;
    Table<QString> names, files;
    Table<int16_t> wdhZahl, wdhStart, wdhLauf, ruecksprung, setVar;
    Table<int16_t, 2> adrZeile;
    Table<QString, 2> adrName;
    Table<int16_t, 3> queue;
    QByteArray rm, rma, trn, tra;
    int16_t aufbau = 0, dds = 0, richtung = 0, std = 0, min = 0, lnv = 0, fplVorhanden = 0;
    QString anlagePfad;

    static RunValues take()
    {
        const Glob& g = G();
        // The values have to stand in the order the members are declared. Neighbours often share a
        // type, so two that change places would still compile.
        return RunValues{menuFlags(), g.Fpl_Tab, g.FplZeilen, g.Fpl_Namen, g.Fpl_Dateien, g.Fpl_WdhZahl,
                         g.Fpl_WdhStart, g.Fpl_WdhLauf, g.Fpl_Ruecksprung, g.Fpl_SetVar, g.Fpl_AdrZeile,
                         g.Fpl_AdrName, g.Fpl_Queue, g.BufRM, g.BufRMa, g.BufTrn, g.BufTra,
                         g.Aufbau_Art, FD().DDs_MagNr, g.Sym_Richtung, g.Uhr_Stunden, g.Uhr_Minuten,
                         g.LNV, g.FplVorhanden, FD().AnlagePfad};
    }
};

// Compares twice: first the state after the restart with the state before, adjusted for what the
// file leaves out or changes on purpose, then the bytes of a second check point with those of the
// first.
TEST_F(Checkpoint, RestoresTheRunAndWritesTheSameBytesAgain)
{
    fillRunState();
    FD().AnlagePfad = path(QStringLiteral("Anlage.kvl"));
    Checkpoint_Schreiben();
    LayoutSnapshot saved = takeSnapshot();
    RunValues before = RunValues::take();
    // Copied because restart() clears stand.
    const Stand position = stand;
    const QByteArray first = datei();

    restart();
    ASSERT_EQ(lesen(), 0);
    EXPECT_EQ(ended, 0);
    // Not in the check point: markers, clock tables and model time keep the
    // values of the program start.
    saved.settings.Marker_Tab = G().Marker_Tab;
    saved.settings.UhrSt_Zeit = G().UhrSt_Zeit;
    saved.settings.UhrSt_Takt = G().UhrSt_Takt;
    saved.UhrSt_Wiederh = FD().UhrSt_Wiederh;
    saved.clockText = frmKVL().txbUhr.caption();
    saved.settings.Zeitraffer = G().Zeitraffer;
    // Contacts not in use are not in the file: they come back cleared.
    for (int k = 0; k <= saved.settings.Kont_Tab.ubound(); ++k)
        if (saved.settings.Kont_Tab(k).Art == 0)
            saved.settings.Kont_Tab(k) = G().Kont_Tab(k);
    // An empty alternative is a start contact of 0 or below, either way.
    for (auto* t : {&saved.settings.LokV_Tab, &G().LokV_Tab})
        for (int a = 0; a <= t->ubound(1); ++a)
            for (int k = 0; k <= t->ubound(3); ++k)
                if ((*t)(a, 0, k) < 0)
                    (*t)(a, 0, k) = 0;
    expectSameLayout(saved, takeSnapshot());

    // A running slot comes back interrupted, without its trace mark; names
    // lose their outer blanks.
    before.slotTab(1).Status = FplStatus_Angehalten;
    before.slotTab(1).TraceAn = 0;
    before.names(1) = QStringLiteral("Süd");
    before.adrName(1, 1) = QStringLiteral("Schleife");
    // Queue 0 held 44 before, but it is not written and so comes back as 0.
    before.queue(0, 1, 1) = 0;
    // picTools 0..3: a bar that is visible is enabled.
    const RunValues after = RunValues::take();
    EXPECT_TRUE(before.slotTab == after.slotTab);
    EXPECT_TRUE(before.lines == after.lines);
    EXPECT_TRUE(before.names == after.names);
    EXPECT_TRUE(before.files == after.files);
    EXPECT_TRUE(before.wdhZahl == after.wdhZahl && before.wdhStart == after.wdhStart
                && before.wdhLauf == after.wdhLauf && before.ruecksprung == after.ruecksprung
                && before.setVar == after.setVar);
    EXPECT_TRUE(before.adrZeile == after.adrZeile);
    EXPECT_TRUE(before.adrName == after.adrName);
    EXPECT_TRUE(before.queue == after.queue);
    EXPECT_EQ(before.rm, after.rm);
    EXPECT_EQ(before.rma, after.rma);
    EXPECT_EQ(before.trn, after.trn);
    EXPECT_EQ(before.tra, after.tra);
    EXPECT_EQ(before.aufbau, after.aufbau);
    EXPECT_EQ(before.dds, after.dds);
    EXPECT_EQ(before.richtung, after.richtung);
    EXPECT_EQ(before.std, after.std);
    EXPECT_EQ(before.min, after.min);
    EXPECT_EQ(before.lnv, after.lnv);
    EXPECT_EQ(before.fplVorhanden, after.fplVorhanden);
    EXPECT_EQ(before.anlagePfad, after.anlagePfad);
    auto menus = before.menus;
    // A visible bar is enabled after the restart even if it was written disabled, so the
    // expectation is raised accordingly.
    for (int i = 0; i <= 3; ++i)
        if (menus[i].second)
            menus[i].first = true;
    EXPECT_EQ(menus, after.menus);
    EXPECT_EQ(position.zeile, stand.zeile);
    EXPECT_EQ(position.nr, stand.nr);
    EXPECT_EQ(G().Lok_Tab(1).Fahrtrichtung, -1);
    EXPECT_EQ(G().Lok_Tab(5).Fahrstufe, 4);

    // Undoes what reading changed on purpose, the bars' enabled flags and the status of slot 1, so
    // that the second file is written from the same state as the first.
    for (int i = 0; i <= 3; ++i)
        frmKVL().picTools[i].setEnabled(before.menus[i].first);
    G().Fpl_Tab(1).Status = FplStatus_Laeuft;
    Checkpoint_Schreiben();
    const QByteArray second = datei();
    EXPECT_TRUE(first == second) << firstDifference(first, second);
}

// The lines of a file, without their ends.
QList<QByteArray> zeilen(const QByteArray& b)
{
    // Splitting "a\r\nb\r\n" at the line feeds gives "a\r", "b\r" and an empty rest; the carriage
    // returns are cut off and the rest is dropped, leaving two lines.
    QList<QByteArray> z = b.split('\n');
    for (QByteArray& l : z)
        if (l.endsWith('\r'))
            l.chop(1);
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

// Index of the first line that is anfang itself or has it as its whole first field; the comma
// keeps 11001 from matching 110012. The result is -1 when there is none, so it has to be checked
// before use as an index where the line may be absent.
qsizetype zeileMit(const QList<QByteArray>& z, const QByteArray& anfang)
{
    for (qsizetype i = 0; i < z.size(); ++i)
        if (z[i] == anfang || z[i].startsWith(anfang + ','))
            return i;
    return -1;
}

TEST_F(Checkpoint, HoldsEachBlockWithItsFirstLineAndTheMenuLines)
{
    fillRunState();
    Checkpoint_Schreiben();
    const QList<QByteArray> z = zeilen(datei());
    const Glob& g = G();
    const QByteArray v = ansi(g.VersionText);
    EXPECT_EQ(z[0], "11000,\"" + v + "\"");
    EXPECT_EQ(z[1].left(z[1].indexOf(',')), "\"" + ansi(g.ProgName) + "\"");
    // Seven commas separate eight values.
    EXPECT_EQ(z[1].count(','), 7);
    // Most first lines carry the bounds of their tables, against which a reader can compare its
    // own. 11006 gives the lengths of the four feedback images, and 11010 the schedule position
    // set in fillRunState().
    const struct {
        const char* block;
        QByteArray first;
    } erste[] = {
        {"11002", "11002,#TRUE#," + QByteArray::number(g.Sym_Anzahl)},
        {"11003", "11003," + QByteArray::number(g.MaxMag)},
        {"11004", "11004," + QByteArray::number(g.Max_KontNr)},
        {"11005", "11005," + QByteArray::number(g.MaxWav)},
        {"11006", "11006,3,1,3,0"},
        {"11007", "11007," + QByteArray::number(g.MaxFst) + "," + QByteArray::number(g.FStEl_Gesamt)},
        {"11008", "11008," + QByteArray::number(g.MaxLok)},
        {"11009", "11009," + QByteArray::number(g.Max_KontNr) + "," + QByteArray::number(g.LokV_Max) + ","
                      + QByteArray::number(g.LokV_MaxBed)},
        {"11010", "11010,12,1"},
        {"11011", "11011," + QByteArray::number(g.MaxFplAdr) + "," + QByteArray::number(g.MaxFplBef)},
        {"11012", "11012,9,9"},
        {"11013", "11013,6"},
    };
    for (const auto& e : erste) {
        const qsizetype i = zeileMit(z, e.block);
        // Stops the test on a missing block, since an index of -1 would reach outside the list.
        ASSERT_GE(i, 0) << e.block;
        EXPECT_EQ(z[i], e.first) << e.block;
    }
    EXPECT_EQ(z.last(), "10099");

    const qsizetype menu = zeileMit(z, "11001");
    const int flags[] = {10, 18, 2, 16, 4, 2, 10, 6, 6, 20, 4, 38};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(z[menu + 1 + i].count(',') + 1, flags[i]) << "menu line " << i + 1;
    EXPECT_EQ(z[menu + 13], "11002,#TRUE#," + QByteArray::number(g.Sym_Anzahl));

    const qsizetype buf = zeileMit(z, "11006");
    EXPECT_EQ(z[buf + 1], "0,255,16");
    EXPECT_EQ(z[buf + 2], "1");
    EXPECT_EQ(z[buf + 3], "128,127,0");
    // The fourth image is empty and takes no line at all, so the next block follows after three.
    EXPECT_TRUE(z[buf + 4].startsWith("11007,"));

    const qsizetype slotZeile = zeileMit(z, "11010");
    EXPECT_TRUE(z[slotZeile + 1].startsWith("2,")) << "a running slot is written held";
    EXPECT_TRUE(z[slotZeile + 1].endsWith(",3,10,4,2,17,\"" + ansi(QStringLiteral("Süd")) + "\""));
    EXPECT_TRUE(z[slotZeile + 2].startsWith("2,"));
    // Address pairs: 20 to a line, each slot on new lines (300 addresses: 15 lines).
    const qsizetype names = zeileMit(z, "11011");
    EXPECT_TRUE(z[names + 1].startsWith("10,\"Schleife\",0,\"\","));
    // Twenty pairs of line number and name make 40 values.
    EXPECT_EQ(z[names + 1].count(',') + 1, 40);
    EXPECT_TRUE(z[names + 16].startsWith("0,\"\",")) << "slot 2 begins a new line";
    EXPECT_EQ(z[names + 47], "0,0,0,0,0,0,\"\",\"\",\"\"");
    const qsizetype line12 = names + 45 + 12;
    // The command is written as its character code, 84 for T, and numbers use a decimal point
    // whatever the texts contain.
    EXPECT_EQ(z[line12], "1,84,2,2.5,-0.125,-1,\"T, 2.5\",\"Warten 2,5 s\",\"" + ansi(QStringLiteral("Bahnhof Ä")) + "\"");
    const qsizetype queue = zeileMit(z, "11012");
    // Queues 1 to 9 with ten places of three values each give 270 values, all on one line.
    EXPECT_EQ(z[queue + 1].count(',') + 1, 9 * 10 * 3);
    EXPECT_TRUE(z[queue + 1].startsWith("5,0,0,"));
    EXPECT_TRUE(z[queue + 1].endsWith(",-2"));
    EXPECT_EQ(z[zeileMit(z, "11013") + 1], "14,21,6,13,45,#TRUE#");
}

// With no slots, the blocks 11010 and 11012 shrink to their first lines. Block 11011 loses its
// address lines but still writes one line for each of the MaxFplBef compiled lines, used or not.
TEST_F(Checkpoint, WithoutSlotsWritesNoScheduleLinesButEveryCompiledLine)
{
    G().AnzFpl = 0;
    G().BufRM.clear();
    Checkpoint_Schreiben();
    const QList<QByteArray> z = zeilen(datei());
    const Glob& g = G();
    EXPECT_TRUE(z[zeileMit(z, "11002") - 0].startsWith("11002,#FALSE#,"));
    EXPECT_EQ(z[zeileMit(z, "11006")].left(8), "11006,0,");
    EXPECT_EQ(zeileMit(z, "11010") + 1, zeileMit(z, "11011"));
    EXPECT_EQ(zeileMit(z, "11012") - zeileMit(z, "11011") - 1, g.MaxFplBef);
    EXPECT_EQ(zeileMit(z, "11012") + 1, zeileMit(z, "11013"));
    // The layout's own schedule-file lines are absent too: the flag line
    // after the layout line is the menu block's number.
    const qsizetype menu = zeileMit(z, "11001");
    EXPECT_TRUE(z[menu - 1].startsWith("#FALSE#,\""));
}

// Replaces the first line that begins with from (a whole line) by to.
QByteArray ersetzt(QByteArray file, const QByteArray& from, const QByteArray& to)
{
    // Matches only at the start of a line, so the same digits inside a line are passed over. If
    // nothing matches, the result is empty, and the caller has to test for that.
    const qsizetype i = file.startsWith(from) ? 0 : file.indexOf("\n" + from);
    if (i < 0)
        return {};
    const qsizetype s = i == 0 ? 0 : i + 1;
    // Replacement stops before the carriage return, so the line keeps its end.
    const qsizetype e = file.indexOf('\r', s);
    return file.replace(s, e - s, to);
}

// Each row damages one place of a good file. A wrong section, count or version is reported in a
// box and ends the program, and nothing reaches the trap. A value that cannot be read or stored
// raises a run-time error instead, which reaches the trap without ending the program.
TEST_F(Checkpoint, DamagedFilesEndTheProgramWithTheReasonOrReachTheMenuTrap)
{
    fillRunState();
    Checkpoint_Schreiben();
    const QByteArray good = datei();
    const QList<QByteArray> z = zeilen(good);
    const QByteArray v = ansi(G().VersionText);
    const auto zeile = [&](const char* b) { return z[zeileMit(z, b)]; };
    // Swaps the five digits of a block number and keeps the rest of its first line, so the number
    // is the only thing wrong.
    const auto block = [&](const char* alt, const char* neu) {
        QByteArray l = zeile(alt);
        return ersetzt(good, l, neu + l.mid(5));
    };
    const QString sym = QString::number(G().Sym_Anzahl);
    struct Fall {
        const char* name;
        QByteArray file;
        QString detail; // 26002: the lines after the first; empty: a run-time error
        int error = 0;
    };
    // The first number in a message is the section that was due, the second the value found. In
    // the symbol count row it is instead the program's own count, followed by the 2 from the file.
    const Fall faelle[] = {
        {"version", ersetzt(good, zeile("11000"), "11000,\"9.9\""), "11000  \r\n1= 11000\r\n2= Version # 9.9"},
        {"first block", ersetzt(good, zeile("11000"), "11100,\"" + v + "\""), "11000  \r\n1= 11100\r\n2= Section # 11000"},
        {"program", ersetzt(good, z[1], "\"KVL\"" + z[1].mid(z[1].indexOf(','))), "11000  \r\n1= 11000\r\n2= Progname"},
        {"menu", ersetzt(good, "11001", "11011"), "11001  \r\n1= 11011\r\n2= Menu"},
        {"symbols", block("11002", "11003"), "11002  \r\n1= 11003\r\n2= Symbols"},
        {"magnetics", block("11003", "11033"), "11003  \r\n1= 11033\r\n2= Magnetics"},
        {"contacts", block("11004", "11044"), "11004  \r\n1= 11044\r\n2= Contacts"},
        {"sound", block("11005", "11055"), "11005  \r\n1= 11055\r\n2= Sound"},
        {"buf", block("11006", "11066"), "11006  \r\n1= 11066\r\n2=  BUF"},
        {"route", block("11007", "11077"), "11007  \r\n1= 11077\r\n2= Route"},
        {"loco", block("11008", "11088"), "11008  \r\n1= 11088\r\n2= Loco"},
        {"tracking", block("11009", "11099"), "11009  \r\n1= 11099\r\n2= Tracking"},
        {"schedule", block("11010", "11000"), "11010  \r\n1= 11000\r\n2= Schedule"},
        {"names", block("11011", "11111"), "11011  \r\n1= 11111\r\n2= Sch-Names"},
        {"queue", block("11012", "11122"), "11012  \r\n1= 11122\r\n2= Queue"},
        {"mixed count", ersetzt(good, "11013,6", "11013,7"), "11013  \r\n1= 11013\r\n2= Mixed"},
        {"mixed block", ersetzt(good, "11013,6", "11014,6"), "11013  \r\n1= 11014\r\n2= Mixed"},
        {"symbol count", ersetzt(good, zeile("11002"), "11002,#TRUE#,2"), "11002  \r\n1= " + sym + "\r\n2= 2"},
        {"end", ersetzt(good, "10099", "10098"), "10099  \r\n1= 10098\r\n2= End"},
        {"no end line", good.left(good.lastIndexOf("10099")), {}, vb::errInputPastEnd},
        {"cut short", good.left(good.size() / 2), {}, -1},
        {"text for a number", ersetzt(good, zeile("11013"), "11013,\"x\""), {}, vb::errTypeMismatch},
        {"queue bound", ersetzt(good, "11012,9,9", "11012,9,99"), {}, vb::errSubscript},
        {"too many locos", block("11008", "11008").replace("11008," + QByteArray::number(G().MaxLok), "11008,9999"), {}, vb::errSubscript},
        {"image code", ersetzt(good, "0,255,16", "0,256,16"), {}, vb::errOverflow},
        {"image length", ersetzt(good, "11006,3,1,3,0", "11006,30000,1,3,0"), {}, vb::errSubscript},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // An empty file means that ersetzt() did not find its line, so the row would test nothing.
        ASSERT_FALSE(f.file.isEmpty());
        restart();
        writeBytes(Checkpoint_Datei(), f.file);
        // The answer has to be queued before reading, as the box comes up inside lesen().
        if (!f.detail.isEmpty())
            port.answerMsgBox(vb::vbOK);
        const int fehler = lesen();
        if (!f.detail.isEmpty()) {
            EXPECT_EQ(fehler, 0);
            EXPECT_EQ(ended, 1);
            EXPECT_EQ(port.last().prompt, G().FehlerTexte(2) + QStringLiteral("\r\nEinlesen: Section ") + f.detail
                                              + QStringLiteral("\r\nNur Programm-Neustart -ohne Checkpoint- möglich!"));
            // The lowest three bits of a message box style select its buttons; the mask removes
            // the icon and default button.
            EXPECT_EQ(port.last().style & 7, vb::vbOKOnly);
        } else {
            EXPECT_EQ(ended, 0);
            // A row with -1 accepts any error, since where a file cut in half breaks off depends
            // on its contents.
            if (f.error > 0)
                EXPECT_EQ(fehler, f.error);
            else
                EXPECT_NE(fehler, 0);
        }
        port.clearRecord();
    }
}

// Reads randomly damaged copies of a good check point. Any result is accepted as long as the
// process survives and the program end is requested at most once.
TEST_F(Checkpoint, MutatedFilesAreReadOrRefusedButNeverCrash)
{
    fillRunState();
    Checkpoint_Schreiben();
    const QByteArray good = datei();
    // The long run (10^6) is started by hand with KVL_CHECKPOINT_MUTATIONS,
    // split into shards by KVL_CHECKPOINT_SEED; KVL_CHECKPOINT_FROM repeats
    // a shard from a given round (the rounds before are only drawn).
    const auto zahl = [](const char* name, qint64 vorgabe) {
        return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name).toLongLong() : vorgabe;
    };
    const quint32 saat = static_cast<quint32>(zahl("KVL_CHECKPOINT_SEED", 12345));
    const qint64 runden = zahl("KVL_CHECKPOINT_MUTATIONS", 150);
    const qint64 ab = zahl("KVL_CHECKPOINT_FROM", 0);
    quint32 zufall = saat;
    // A linear congruential generator of its own, so that a seed gives the same rounds on any
    // machine. The lowest 8 bits are dropped because they repeat after short periods. The result
    // lies in 0 to n - 1, and n must not be 0.
    const auto naechste = [&zufall](quint32 n) {
        zufall = zufall * 1664525u + 1013904223u;
        return (zufall >> 8) % n;
    };
    const char zeichen[] = {',', '"', '\r', '\n', '-', '9', '0', '#', 'x', ' '};
    for (qint64 runde = 0; runde < runden; ++runde) {
        QByteArray b = good;
        // One to four changes, each applied to the result of the one before: a byte overwritten, 1
        // to 40 bytes removed, or a byte inserted.
        const int aenderungen = 1 + static_cast<int>(naechste(4));
        for (int a = 0; a < aenderungen; ++a) {
            const qsizetype at = naechste(static_cast<quint32>(b.size()));
            switch (naechste(3)) {
            case 0: b[at] = zeichen[naechste(sizeof zeichen)]; break;
            case 1: b.remove(at, 1 + naechste(40)); break;
            default: b.insert(at, zeichen[naechste(sizeof zeichen)]); break;
            }
        }
        // Skipped only after all its numbers have been drawn, so round 500 has the same damage
        // whether the run began at 0 or at 500.
        if (runde < ab)
            continue;
        if (runde % 10000 == 0 && runden > 150)
            std::fprintf(stderr, "seed %u round %lld\n", saat, static_cast<long long>(runde));
        // Seed and round are all that is needed to repeat a failure by hand.
        SCOPED_TRACE(::testing::Message() << "seed " << saat << " round " << runde);
        restart();
        writeBytes(Checkpoint_Datei(), b);
        // Any box that comes (26002, a section's own message) is answered OK.
        for (int i = 0; i < 4; ++i)
            port.answerMsgBox(vb::vbOK);
        lesen();
        EXPECT_LE(ended, 1);
        while (port.pending() > 0) {
            // Unused answers are dropped for the next round.
            port.msgBox(QString(), 0, QString());
        }
        // Comes after the loop because the boxes shown there to use up answers would otherwise
        // stay on record.
        port.clearRecord();
    }
}

TEST_F(Checkpoint, IgnoresTheProgramFolderOfTheFile)
{
    Checkpoint_Schreiben();
    QByteArray b = datei();
    const QByteArray ordner = "\"" + ansi(G().ProgPfad) + "\"";
    const qsizetype i = b.indexOf(ordner);
    // Without this check a folder that is not found would make the replacement below meaningless.
    ASSERT_GT(i, 0);
    b.replace(i, ordner.size(), "\"D:\\Anderswo\\\"");
    writeBytes(Checkpoint_Datei(), b);
    const QString folder = G().ProgPfad;
    restart();
    ASSERT_EQ(lesen(), 0);
    EXPECT_EQ(G().ProgPfad, folder);
    EXPECT_TRUE(Checkpoint_Datei().startsWith(dataHome.path()));
}

TEST_F(Checkpoint, NamesOfFilesInAnotherCaseComeBackAsTheFilesAreNamed)
{
    // A check point of a layout opened by another spelling: a save after
    // the restart goes back to the file that is there, not beside it.
    fillRunState();
    writeBytes(path(QStringLiteral("anlage.kvl")), "layout");
    writeBytes(path(QStringLiteral("nord.sfp")), "L, 1");
    // The layout and the second schedule are recorded in a spelling that differs from the files on
    // disk only in case.
    FD().AnlagePfad = path(QStringLiteral("ANLAGE.KVL"));
    G().Fpl_Dateien(2) = path(QStringLiteral("Nord.SFP"));
    Checkpoint_Schreiben();
    restart();
    ASSERT_EQ(lesen(), 0);
    EXPECT_EQ(FD().AnlagePfad, path(QStringLiteral("anlage.kvl")));
    EXPECT_EQ(G().Fpl_Dateien(2), path(QStringLiteral("nord.sfp")));
    // A name no file has is kept as it was written.
    EXPECT_EQ(G().Fpl_Dateien(1), QStringLiteral("C:\\Fahrpläne\\Süd.sfp"));

    // Two files matching in other cases: the layout's name is forgotten,
    // after the box, so that no save can pick either of them.
    writeBytes(path(QStringLiteral("Anlage.kvl")), "layout");
    // No new check point has been written, so the file still holds ANLAGE.KVL, which now matches
    // both anlage.kvl and Anlage.kvl.
    restart();
    port.answerMsgBox(vb::vbOK);
    ASSERT_EQ(lesen(), 0);
    EXPECT_EQ(port.last().prompt, QStringLiteral("Datei nicht gefunden (53)\r\n") + path(QStringLiteral("ANLAGE.KVL")));
    EXPECT_EQ(FD().AnlagePfad, QString());
}

TEST_F(Checkpoint, AMissingPictureIsWarnedAndForgotten)
{
    fillRunState();
    Checkpoint_Schreiben();
    // Removed after writing, so the check point names a picture that was there when it was saved.
    QFile::remove(picture);
    restart();
    port.answerMsgBox(vb::vbOK);
    // The missing picture costs a message box but not the restart: no error reaches the trap.
    ASSERT_EQ(lesen(), 0);
    EXPECT_TRUE(port.last().prompt.endsWith(picture));
    EXPECT_EQ(G().Grafik_Flag, 0);
    EXPECT_EQ(FD().GrafikPfad, QString());
}

TEST_F(Checkpoint, AFailedWriteAnsweredCancelKeepsTheLastCompleteFile)
{
    fillRunState();
    Checkpoint_Schreiben();
    const QByteArray old = datei();
    // The disk fills up while the schedule block is written, twice.
    G().Uhr_Minuten = 46;
    int versuche = 0;
    filesHooks().Fpl_Stand = [&](int16_t&, int16_t&) {
        ++versuche;
        // The schedule position is asked for in block 11010, which is why the message names that
        // section. By then the earlier blocks have been written.
        vb::raise(vb::errDiskFull);
    };
    port.answerMsgBox(vb::vbRetry);
    // Retry starts the writing over, which calls the hook a second time; Cancel then gives up
    // without raising an error to the caller.
    port.answerMsgBox(vb::vbCancel);
    Checkpoint_Schreiben();
    EXPECT_EQ(versuche, 2);
    ASSERT_EQ(port.asked().size(), 2u);
    EXPECT_TRUE(port.last().prompt.endsWith(G().FehlerTexte(1) + QStringLiteral("\r\nDatei Ausgabe Section: 11010\r\n")
                                            + Checkpoint_Datei()))
        << port.last().prompt.toStdString();
    EXPECT_EQ(port.last().style & 7, vb::vbRetryCancel);
    EXPECT_TRUE(datei() == old);
    EXPECT_FALSE(vb::files().isOpen(4));
    EXPECT_EQ(frmKVL().mousePointer(), vbDefault);
    // No unfinished file is left beside it.
    EXPECT_EQ(QDir(QFileInfo(Checkpoint_Datei()).absolutePath()).entryList(QDir::Files),
              QStringList{QStringLiteral("KVL2001.CHK")});

    // Retry after the disk has room again writes the new file whole.
    filesHooks().Fpl_Stand = [&](int16_t&, int16_t&) {
        // The counter goes on from 2, so the third attempt fails and the fourth, after Retry,
        // succeeds.
        if (++versuche == 3)
            vb::raise(vb::errDiskFull);
    };
    port.answerMsgBox(vb::vbRetry);
    Checkpoint_Schreiben();
    EXPECT_TRUE(datei().contains("\r\n14,21,6,13,46,#TRUE#\r\n10099\r\n"));
}

// A missing file is an ordinary run-time error for the caller's trap, unlike a damaged section,
// which ends the program.
TEST_F(Checkpoint, AMissingFileReachesTheMenuTrap)
{
    QFile::remove(Checkpoint_Datei());
    EXPECT_EQ(lesen(), vb::errFileNotFound);
    EXPECT_EQ(ended, 0);
}

} // namespace
} // namespace kvl::testing
