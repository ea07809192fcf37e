// MAGNETICS: capacity and re-sizing, timing and virtual range, the four
// blocks and the items older levels lack.

#include "files_fixture.h"

namespace kvl::testing {
namespace {

// Runs the reader and writer of this section on bodies held in memory and checks the tables
// reached through G(). read() must set FormatStufe before the body is taken, as the level decides
// which items a line has; it returns an error number, with 0 for success. write() gives back the
// body made from the current tables. Tests that go both ways call start() in between, so that the
// values checked come from the body.
class MagneticsSection : public LayoutTest {
protected:
    int read(const QByteArray& body, int level = 40)
    {
        G().FormatStufe = static_cast<int16_t>(level);
        return section(body, [](int16_t& nr) { Magn_Ein(nr); });
    }
    QByteArray write() { return written([](int16_t& nr) { Magn_Aus(nr); }); }
};

// One terminator for each block: accessories, parts, locks and VS_Tab. A line put in front of it
// belongs to the accessories.
constexpr const char* emptyBlocks = "9999\r\n9999\r\n9999\r\n9999\r\n";

// The body holds only a header and empty blocks, so whatever is found afterwards was in the tables
// before the re-sizing. Stored capacities are held to 1 to 1024: -5 gives 1 and 2000 gives 1024.
TEST_F(MagneticsSection, CapacityIsLimitedAndTheTablesFollowKeepingTheirContents)
{
    const struct {
        int stored;
        int maxMag;
    } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {100, 100}, {256, 256}, {1024, 1024}, {2000, 1024}};
    for (const auto& c : cases) {
        start();
        Glob& g = G();
        g.Mag_Tab(1).Art = 6;
        g.Mag_Tab(1).Bemerkung = QStringLiteral("bleibt");
        g.Mag_Teil_Tab(2).Code = QStringLiteral("T2 ");
        g.VS_Tab(1).Art = 13;
        g.Mag_SperrKont(19, 1) = 44;
        g.Mag_Tab(256).Art = 7;
        ASSERT_EQ(read(QByteArray::number(c.stored) + ",1,0,0\r\n" + emptyBlocks), 0) << c.stored;
        EXPECT_EQ(g.MaxMag, c.maxMag);
        EXPECT_EQ(g.Mag_Tab.ubound(), c.maxMag);
        EXPECT_EQ(g.VS_Tab.ubound(), c.maxMag);
        // Accessory n owns parts 2n - 1 and 2n, so a capacity of 100 needs 200 part entries.
        EXPECT_EQ(g.Mag_Teil_Tab.ubound(), 2 * c.maxMag);
        // Only the second index is the accessory; the first, the lock entry 0 to 19, keeps its
        // size.
        EXPECT_EQ(g.Mag_SperrKont.ubound(2), c.maxMag);
        EXPECT_EQ(g.Mag_SperrKont.ubound(1), 19);
        EXPECT_EQ(g.Mag_Tab(1).Bemerkung, QStringLiteral("bleibt"));
        EXPECT_EQ(g.VS_Tab(1).Art, 13);
        EXPECT_EQ(g.Mag_SperrKont(19, 1), 44);
        // With a capacity of 1 or 100 there is no entry 256 left to look at.
        if (c.maxMag >= 256) {
            EXPECT_EQ(g.Mag_Tab(256).Art, 7);
            EXPECT_EQ(g.Mag_Teil_Tab(2).Code, QStringLiteral("T2 "));
        }
        // After growing to 1024 the new last entry must equal a default record.
        if (c.maxMag > 256) {
            EXPECT_EQ(g.Mag_Tab(c.maxMag), Mag_Satz{});
        }
    }
}

// A pause of 0 to 18 is kept, while 19 and -1 become 1. A range of 900 to 1000 is cut to 256 at
// both ends when the capacity is 256.
TEST_F(MagneticsSection, PauseOutsideItsRangeIsOneAndVirtualRangeStaysWithinCapacity)
{
    const struct {
        const char* header;
        int level;
        int pause;
        int von;
        int bis;
    } cases[] = {
        {"256,19,0,0", 40, 1, 0, 0},      {"256,-1,0,0", 40, 1, 0, 0},  {"256,18,0,0", 40, 18, 0, 0},
        {"256,0,900,1000", 40, 0, 256, 256}, {"256,3,10,20", 40, 3, 10, 20},
        {"256,3", 31, 3, 77, 88},           // no virtual range below level 32
        {"256", 4, 1, 77, 88},              // only the capacity up to level 4
    };
    for (const auto& c : cases) {
        start();
        // Marks that tell untouched from read: 77 and 88 survive where the header has no range,
        // but no case expects the 9, as a missing pause is set to 1.
        G().VirtMag_Von = 77;
        G().VirtMag_Bis = 88;
        G().Magn_Pause = 9;
        ASSERT_EQ(read(QByteArray(c.header) + "\r\n" + emptyBlocks, c.level), 0) << c.header;
        EXPECT_EQ(G().Magn_Pause, c.pause) << c.header;
        EXPECT_EQ(G().VirtMag_Von, c.von) << c.header;
        EXPECT_EQ(G().VirtMag_Bis, c.bis) << c.header;
    }
}

// One item carries both position and reservation: 3 + 6 = 9 is written, and reading 9 gives
// position 3 with Reserviert -1.
TEST_F(MagneticsSection, ReservedPositionIsWrittenPlusSixAndReadBack)
{
    Glob& g = G();
    Mag_Satz& m = g.Mag_Tab(4);
    m.Art = 6;
    m.Stellung = 3;
    m.Reserviert = -1;
    const QByteArray body = write();
    EXPECT_TRUE(body.contains("\r\n4,0,0,0,6,0,0,9,0,#FALSE#,")) << body.constData();
    start();
    ASSERT_EQ(read(body), 0);
    EXPECT_EQ(G().Mag_Tab(4).Stellung, 3);
    EXPECT_EQ(G().Mag_Tab(4).Reserviert, -1);
}

TEST_F(MagneticsSection, WritesOnlyAccessoriesInUseAtNonNegativePositions)
{
    Glob& g = G();
    // Each entry gets its own number as Art, so the numbers written show which kinds count as in
    // use: 5, 14, 27 and 28 do, while 4, 15 and 29 just beyond them do not.
    for (int art : {4, 5, 14, 15, 27, 28, 29})
        g.Mag_Tab(art).Art = static_cast<int16_t>(art);
    g.Mag_Tab(30).Art = 6;
    g.Mag_Tab(30).X = -4;
    QList<int> numbers;
    // Skips the header and stops at the first terminator, because lines of later blocks begin with
    // an accessory number too.
    for (const QByteArray& line : write().split('\n').mid(1)) {
        if (line.startsWith("9999"))
            break;
        numbers << line.split(',').first().toInt();
    }
    EXPECT_EQ(numbers, (QList<int>{5, 14, 27, 28}));
}

TEST_F(MagneticsSection, PartLinesAreWrittenWhenEitherPartIsInUse)
{
    Glob& g = G();
    g.Mag_Tab(3).Art = 5;
    g.Mag_Teil_Tab(5).Art = 5; // part 2n - 1 only
    g.Mag_Teil_Tab(5).Code = QStringLiteral("P5 ");
    g.Mag_Teil_Tab(6).Code = QStringLiteral("P6 ");
    g.Mag_Tab(4).Art = 5;     // neither part in use: no lines
    g.Mag_Tab(7).Art = 6;     // not a two-part accessory
    g.Mag_Teil_Tab(13).Art = 5;
    const QByteArray body = write();
    const QList<QByteArray> blocks = body.split('\n');
    QByteArray parts;
    // Turns true at the first terminator, which ends the accessories; the second one ends the
    // parts and the loop.
    bool inParts = false;
    for (const QByteArray& l : blocks) {
        if (l.startsWith("9999")) {
            if (inParts)
                break;
            inParts = true;
            continue;
        }
        // Splitting at the line feed left the carriage return on the line, so adding the line feed
        // restores the exact bytes.
        if (inParts)
            parts += l + '\n';
    }
    // The second item names the part: 2 stands for entry 2n and 3 for entry 2n - 1. For accessory
    // 3 that is entry 6 first, then entry 5, although only entry 5 has an Art.
    EXPECT_EQ(parts, "3,2,0,0,0,0,0,0,0,0,#FALSE#,0,#FALSE#,\"P6 \",\"\"\r\n"
                     "3,3,0,0,0,5,0,0,0,0,#FALSE#,0,#FALSE#,\"P5 \",\"\"\r\n");
    start();
    ASSERT_EQ(read(body), 0);
    EXPECT_EQ(G().Mag_Teil_Tab(5).Code, QStringLiteral("P5 "));
    EXPECT_EQ(G().Mag_Teil_Tab(6).Code, QStringLiteral("P6 "));
}

TEST_F(MagneticsSection, LockLinesNeedEntryZeroOrTenAndAnAccessoryInUse)
{
    Glob& g = G();
    g.Mag_SperrKont(5, 1) = 9;  // entries 0 and 10 empty: not written
    g.Mag_SperrKont(10, 2) = 1;
    g.Mag_SperrKont(0, 3) = -1; // not above 0: not written
    const QByteArray body = write();
    // Entry 10 is the twelfth item, after the number and entries 0 to 9. The line is written
    // although accessory 2 has no Art: use is tested on reading, not on writing.
    EXPECT_TRUE(body.contains("\r\n9999\r\n2,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n9999\r\n")) << body.constData();
    start();
    G().Mag_Tab(2).Art = 0; // not in use when read: the line is dropped
    G().Mag_Tab(6).Art = 8;
    // The accessory block is empty, so the Art values set above decide. The line for 2 is still
    // consumed, which keeps the line for 6 in step: its values 1 to 20 land in entries 0 to 19.
    ASSERT_EQ(read("256,1,0,0\r\n9999\r\n9999\r\n2,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\r\n"
                   "6,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\r\n9999\r\n9999\r\n"),
              0);
    EXPECT_EQ(G().Mag_SperrKont(0, 2), 0);
    EXPECT_EQ(G().Mag_SperrKont(0, 6), 1);
    EXPECT_EQ(G().Mag_SperrKont(19, 6), 20);
}

// Going down the levels, a line first loses RichtungsLok and the four numbers after it, then
// KoppelGetauscht, then the four AuslKont items. A field without an item must keep the 44, 33 or
// 55 set before the read.
TEST_F(MagneticsSection, OlderLevelsLackItemsThatKeepTheirValues)
{
    // One accessory line as each level has it.
    const struct {
        int level;
        const char* line;
        int koppelGetauscht;
        int richtungsLok;
        int auslKont1;
    } cases[] = {
        {40, "1,1,1,0,6,0,2,2,0,#FALSE#,0,0,#TRUE#,#FALSE#,5,1,2,3,4,7,8,9,10,\"W  \",\"\"", -1, 5, 7},
        {30, "1,1,1,0,6,0,2,2,0,#FALSE#,0,0,#TRUE#,#FALSE#,7,8,9,10,\"W  \",\"\"", -1, 33, 7},
        {21, "1,1,1,0,6,0,2,2,0,#FALSE#,0,0,#FALSE#,7,8,9,10,\"W  \",\"\"", 44, 33, 7},
        {10, "1,1,1,0,6,0,2,2,0,#FALSE#,0,0,#FALSE#,\"W  \",\"\"", 44, 33, 55},
    };
    for (const auto& c : cases) {
        start();
        Mag_Satz& m = G().Mag_Tab(1);
        m.KoppelGetauscht = 44;
        m.RichtungsLok = 33;
        m.AuslKont(1) = 55;
        // The two items of the virtual range exist from level 32 on, so the header has to match
        // the level.
        const QByteArray header = c.level > 31 ? "256,1,0,0" : "256,1";
        ASSERT_EQ(read(header + "\r\n" + c.line + "\r\n" + emptyBlocks, c.level), 0) << c.level;
        EXPECT_EQ(m.Art, 6);
        EXPECT_EQ(m.X, 4);
        EXPECT_EQ(m.KoppelGetauscht, c.koppelGetauscht) << c.level;
        EXPECT_EQ(m.RichtungsLok, c.richtungsLok) << c.level;
        EXPECT_EQ(m.AuslKont(1), c.auslKont1) << c.level;
        EXPECT_EQ(m.Code, QStringLiteral("W  "));
    }
}

TEST_F(MagneticsSection, NumbersAndPositionsOutsideTheTablesAreReadErrors)
{
    // The terminators in front steer the bad line into the block meant. Error 9 is an index
    // outside the table, 6 an overflow (8192 * 4 = 32768 does not fit 16 bits) and 62 a body that
    // ends too early.
    const struct {
        const char* body;
        int error;
    } cases[] = {
        {"100,1,0,0\r\n101,1,1,0,6,0,2,2,0,#FALSE#,0,0,#FALSE#,#FALSE#,0,0,0,0,0,0,0,0,0,\"\",\"\"\r\n", 9},
        {"100,1,0,0\r\n0,1,1,0,6,0,2,2,0,#FALSE#,0,0,#FALSE#,#FALSE#,0,0,0,0,0,0,0,0,0,\"\",\"\"\r\n", 9},
        {"100,1,0,0\r\n9999\r\n101,3,0,0,0,5,0,0,0,0,#FALSE#,0,#FALSE#,\"\",\"\"\r\n", 9},
        {"100,1,0,0\r\n9999\r\n9999\r\n101,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\r\n", 9},
        {"100,1,0,0\r\n9999\r\n9999\r\n9999\r\n101,0,0,0,13,0,0,0,0,#FALSE#,#FALSE#,\"\",\"\"\r\n", 9},
        {"100,1,0,0\r\n1,8192,1,0,6,0,2,2,0,#FALSE#,0,0,#FALSE#,#FALSE#,0,0,0,0,0,0,0,0,0,\"\",\"\"\r\n", 6},
        {"100,1,0,0\r\n1,1,1,0,6,0,2,2,0,#FALSE#,0,0,#FALSE#,#FALSE#,0,0", 62},
    };
    for (const auto& c : cases) {
        start();
        EXPECT_EQ(read(c.body), c.error) << c.body;
    }
}

} // namespace
} // namespace kvl::testing
