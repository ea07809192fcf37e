/*
 * Checks how Magn_Rueckmeldung turns a reported number, p and code into the stored position of an
 * accessory. Each test places accessories with magnet, sends reports through melden and reads
 * Stellung back from Mag_Tab. All of them work on the shared state behind G(), so the settings
 * made in SetUp must be in place before the first report. A table covers kinds, symbols and codes;
 * the other tests cover the syntax switch, second numbers and numbers outside the table.
 */
#include "engine_fixture.h"

#include "kvl2001/engine/accessory_reports.h"

namespace kvl::engine_test {
namespace {

class AccessoryReports : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        G().DigSysNr = 7;
        // The code 0 row of the table expects no movement, which holds only while this is 0; the
        // next test sets it to -1 and gets a movement.
        G().IB_Syntax = 0;
    }
    static void melden(int16_t n, int16_t p, int16_t code)
    {
        Magn_Rueckmeldung(n, p, code);
    }
};

TEST_F(AccessoryReports, ReportsGiveTheNewPositionByKindAndDriveType)
{
    // steht is the position before the report and neu the one after it. The old position can
    // decide the result: for a three-way turnout p 2 with code 8 turns 2 into 4, but leaves 3 at
    // 3.
    struct Fall {
        int16_t art;
        int16_t symbol;
        int16_t p;
        int16_t code;
        int16_t steht;
        int16_t neu;
    };
    const Fall faelle[] = {
        // Simple accessories: left turnout, crossing, track-block signal.
        {6, 40, 3, 2, 2, 3}, {6, 40, 2, 1, 2, 2}, {6, 40, 2, 1, 3, 2}, {6, 40, 2, 1, 4, 4},
        {9, 52, 3, 2, 2, 3}, {12, 100, 2, 1, 3, 2}, {10, 120, 3, 2, 2, 3},
        // Three-way turnout.
        {8, 48, 2, 1, 3, 2}, {8, 48, 2, 1, 4, 4}, {8, 48, 3, 2, 2, 3}, {8, 48, 3, 6, 4, 3},
        {8, 48, 3, 10, 2, 3}, {8, 48, 2, 4, 4, 2}, {8, 48, 2, 4, 3, 3}, {8, 48, 2, 5, 3, 2},
        {8, 48, 2, 8, 2, 4}, {8, 48, 2, 8, 3, 3}, {8, 48, 2, 9, 2, 4}, {8, 48, 2, 3, 2, 2},
        {8, 48, 3, 0, 2, 2}, {8, 48, 2, 12, 3, 3},
        // Signals by drive type 2 (60), 3 (64), 4 (68).
        {10, 60, 2, 1, 3, 2}, {10, 64, 2, 1, 3, 2}, {10, 68, 2, 1, 3, 3},
        {10, 60, 3, 2, 2, 3}, {10, 68, 3, 2, 2, 3},
        {10, 64, 2, 5, 4, 4}, {10, 60, 2, 5, 3, 2}, {10, 64, 2, 5, 3, 3}, {10, 68, 2, 5, 3, 3},
        {10, 60, 3, 6, 2, 4}, {10, 64, 3, 6, 2, 3}, {10, 68, 3, 6, 4, 3}, {10, 64, 3, 6, 3, 4},
        {10, 60, 3, 6, 3, 3},
        {10, 68, 2, 9, 3, 2}, {10, 68, 2, 9, 2, 2}, {10, 68, 2, 9, 4, 4}, {10, 60, 2, 9, 4, 2},
        {10, 64, 3, 10, 2, 3}, {10, 68, 3, 10, 2, 3}, {10, 60, 3, 10, 2, 2},
        {10, 60, 3, 7, 2, 2},
        // Single magnet with two inputs and home signals: nothing.
        {5, 32, 3, 2, 2, 2}, {10, 90, 3, 2, 2, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "symbol " << f.symbol << " p " << f.p << " code " << f.code << " at "
                                        << f.steht);
        magnet(9, f.art, f.symbol, f.steht);
        melden(9, f.p, f.code);
        EXPECT_EQ(G().Mag_Tab(9).Stellung, f.neu);
    }
}

TEST_F(AccessoryReports, CodeZeroOfAThreeWayTurnoutCountsOnlyInP50XSyntax)
{
    magnet(9, 8, 48, 2);
    melden(9, 3, 0);
    EXPECT_EQ(G().Mag_Tab(9).Stellung, 2);
    G().IB_Syntax = -1;
    melden(9, 3, 0);
    EXPECT_EQ(G().Mag_Tab(9).Stellung, 3);
}

TEST_F(AccessoryReports, AReportForASecondNumberAppliesToItsAccessory)
{
    magnet(9, 8, 48, 2).Adresse2 = 10;
    // The same p and code turn 2 into 4 in the table above, so a result of 4 shows that the report
    // for 10 was applied to accessory 9.
    melden(10, 2, 9);
    EXPECT_EQ(G().Mag_Tab(9).Stellung, 4);
    EXPECT_EQ(G().Mag_Tab(10).Stellung, 0);
    // A second number of a simple accessory is no report for it.
    magnet(11, 6, 40, 2).Adresse2 = 12;
    melden(12, 3, 2);
    EXPECT_EQ(G().Mag_Tab(11).Stellung, 2);
}

TEST_F(AccessoryReports, NumbersOutsideTheTableAreTracedAndDropped)
{
    traceOeffnen(5);
    // Accessory 4 has no second number: a report for 0 must not reach it.
    magnet(4, 8, 48, 2);
    G().Mag_Tab(0) = Mag_Satz{};
    melden(0, 2, 9);
    melden(static_cast<int16_t>(G().MaxMag + 1), 2, 9);
    EXPECT_EQ(G().Mag_Tab(4).Stellung, 2);
    const QStringList zeilen = traceZeilen(5);
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_TRUE(zeilen[0].endsWith(QStringLiteral("Magn.-Nr. 0"))) << zeilen[0].toStdString();
}

} // namespace
} // namespace kvl::engine_test
