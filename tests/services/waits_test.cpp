// The waits and the power-off report, on a manual clock: the clock moves
// only when a wait sleeps, so every time is exact.

#include "services_fixture.h"

#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/trace_files.h"
#include "kvl2001/services/waits.h"

#include <QCoreApplication>
#include <QTimer>

namespace kvl::testing {
namespace {

class WaitsTest : public ServicesTest {
protected:
    void bei(double sekunden) { clock->setTimer(sekunden); }
    float jetzt() const { return vb::Timer(); }
};

struct TimeCase {
    double now;
    float reference;
    float elapsed;  // Zeit_Vergangen(reference)
    bool reached;   // Zeit_Erreicht(reference)
};

TEST_F(WaitsTest, TimeHelpersCountRoundMidnight)
{
    const TimeCase cases[] = {
        {100.0, 90.0f, 10.0f, true},
        {90.0, 100.0f, 86390.0f, false},       // still ahead
        {10.0, 86390.0f, 20.0f, true},          // passed across midnight
        {0.05, 86400.1f, 86399.95f, false},     // a spacing beyond 86400 still holds
        {0.2, 86400.1f, 0.1f, true},
        {50000.0, 0.0f, 50000.0f, false},       // more than half a day: counts as ahead
    };
    for (const TimeCase& c : cases) {
        bei(c.now);
        EXPECT_NEAR(Zeit_Vergangen(c.reference), c.elapsed, 0.02f) << c.now << " " << c.reference;
        EXPECT_EQ(Zeit_Erreicht(c.reference), c.reached) << c.now << " " << c.reference;
    }
}

TEST_F(WaitsTest, WartenRunsNoEventAndLastsItsTimeAcrossMidnight)
{
    bei(86399.8);
    bool gelaufen = false;
    QTimer::singleShot(0, [&] { gelaufen = true; });
    Warten(0.5f);
    EXPECT_FALSE(gelaufen);
    EXPECT_NEAR(jetzt(), 0.3f, 0.01f);
    QCoreApplication::processEvents();
    EXPECT_TRUE(gelaufen);
}

TEST_F(WaitsTest, WartenEreignisseRunsEventsAndLastsItsTimeAcrossMidnight)
{
    bei(86398.0);
    bool gelaufen = false;
    QTimer::singleShot(0, [&] { gelaufen = true; });
    Warten_Ereignisse(5.0f);
    EXPECT_TRUE(gelaufen);
    EXPECT_NEAR(jetzt(), 3.0f, 0.01f);
}

TEST_F(WaitsTest, WartenEreignisseReturnsAtOnceWhilePowerIsOff)
{
    bei(1000.0);
    G().Betriebs_Flags[1] = -1;
    bool gelaufen = false;
    QTimer::singleShot(0, [&] { gelaufen = true; });
    Warten_Ereignisse(2.0f);
    EXPECT_FALSE(gelaufen);
    EXPECT_FLOAT_EQ(jetzt(), 1000.0f);
}

TEST_F(WaitsTest, NestedWaitKeepsTheOuterWaitsOwnStart)
{
    bei(2000.0);
    QTimer::singleShot(0, [] { Warten_Ereignisse(0.5f); });
    Warten_Ereignisse(1.0f);
    EXPECT_NEAR(jetzt(), 2001.0f, 0.01f);
}

// On a clock that runs in real time the waits block in the event loop, one
// wake-up timer serving every pass: a wait nested in another's event leaves
// the outer one waiting out its own time, and a later wait ends on time too.
TEST_F(WaitsTest, WaitsOnARunningClockEndOnTimeAlsoWhenNested)
{
    vb::ScopedScaledClock schnell(50.0, QDateTime(QDate(2001, 1, 1), QTime(23, 59, 59)));
    float innen = -1;
    QTimer::singleShot(0, [&] {
        const float start = vb::Timer();
        Warten_Ereignisse(0.5f);
        innen = Zeit_Vergangen(start);
    });
    float start = vb::Timer();
    Warten_Ereignisse(1.0f);
    EXPECT_GE(Zeit_Vergangen(start), 1.0f);
    EXPECT_GE(innen, 0.5f);
    start = vb::Timer();
    Warten_Ereignisse(0.5f);
    EXPECT_GE(Zeit_Vergangen(start), 0.5f);
}

TEST_F(WaitsTest, WartenBisTakesAFarDueTimeAsStale)
{
    bei(47000.0);
    Warten_Bis(0.0f, 6.1f);  // never set: not 11 hours
    EXPECT_FLOAT_EQ(jetzt(), 47000.0f);
    Warten_Bis(47000.1f, 6.1f);
    EXPECT_NEAR(jetzt(), 47000.1f, 0.01f);
}

TEST_F(WaitsTest, PowerOffReportsCountAndDisableTheRunButtonsUntilPowerIsBack)
{
    FrmKVL& f = frmKVL();
    Kurzschluss_Melden(-1);
    Kurzschluss_Melden(-1);
    EXPECT_EQ(G().Kurzschluss_Zahl, 2);
    EXPECT_EQ(G().Betriebs_Flags[1], -1);
    for (vb::Control* c : {&f.picLicht, &f.picStop, &f.picUmschalt, &f.picGRST, &f.picAuslKette,
                           &f.picAuftragLoe, &f.picKette})
        EXPECT_FALSE(c->enabled()) << c->name().toStdString();
    Kurzschluss_Melden(0);
    EXPECT_EQ(G().Kurzschluss_Zahl, 0);
    EXPECT_EQ(G().Betriebs_Flags[1], 0);
    for (vb::Control* c : {&f.picLicht, &f.picStop, &f.picUmschalt, &f.picGRST, &f.picAuslKette,
                           &f.picAuftragLoe, &f.picKette})
        EXPECT_TRUE(c->enabled()) << c->name().toStdString();
}

TEST_F(WaitsTest, PowerOffGoesToTheErrorTraceWhileTheLinkIsStarted)
{
    G().TraceError = -1;
    TraceError_Einschalten();
    G().Betriebs_Flags[0] = -1;
    Kurzschluss_Melden(-1);
    TraceError_Ausschalten();
    const QByteArray inhalt = dataFile(QStringLiteral("KVLERROR.DAT"));
    EXPECT_TRUE(inhalt.contains(" 47107.5 KURZSCHLUSS=JA\r\n")) << inhalt.toStdString();
}

} // namespace
} // namespace kvl::testing
