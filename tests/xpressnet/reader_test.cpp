// The XpressNet reader: bytes in, one frame per call, the error path and
// its resend, the common end and the trace lines.

#include "xpressnet_fixture.h"

#include "platform/vb_clock.h"

namespace kvl::testing {
namespace {

// Each row gives the input of one Lenz_Input call and the state it must leave. Rows with digSys 10
// exercise the two-byte prefix FF FE or FF FD; rows with 7 and 8 carry bare frames.
struct LeseFall {
    const char* name;
    int digSys;
    QByteArray bytes;
    int16_t antwortDanach;   // Antwort_Status after one call (it starts at 0)
    int restDanach;          // bytes still waiting after one call
    int16_t bereit;          // Lenz_Bereit: whether 61 01 was taken
    QString trace;           // first receiver line of the trace
};

class ReaderTable : public XpressNetTest, public ::testing::WithParamInterface<LeseFall> {};

TEST_P(ReaderTable, OneCallTakesOneFrameOrDropsWhatIsNoFrame)
{
    const LeseFall& f = GetParam();
    lenzStation(f.digSys);
    // The clock stands still except for the waits of the reader, so the time measured below is
    // pure waiting. It also fixes the trace: 13:05:07 is 13*3600 + 5*60 + 7 = 47107, the number in
    // the expected lines.
    vb::ScopedManualClock uhr(QDateTime(QDate(2004, 12, 25), QTime(13, 5, 7)));
    traceEin();
    // A resend would repeat this frame, so it has to be filled for the empty output at the end to
    // mean anything. Its last byte is the XOR of the others: 52 ^ 02 ^ 8B = DB.
    L().Befehl_Out = ByteText({0x52, 0x02, 0x8B, 0xDB});
    G().Lenz_InBuf(1) = 0;
    ankommen(f.bytes);
    const float vorher = vb::Timer();
    Lenz_Input();
    // Only a frame short of its bytes waits for them: five times 50 ms.
    const bool kurz = f.antwortDanach == 7;
    // Two truth values are compared, so a row also fails when a frame other than the short one
    // waits this long.
    EXPECT_EQ(vb::Timer() - vorher >= 0.25f, kurz);
    EXPECT_EQ(L().Antwort_Status, f.antwortDanach);
    EXPECT_EQ(com().inBufferCount(), f.restDanach);
    EXPECT_EQ(L().Lenz_Bereit, f.bereit);
    const QStringList zeilen = traceZeilen();
    ASSERT_FALSE(zeilen.isEmpty());
    // Only the first line is compared, because a call can add more lines after it, such as the
    // count of bytes still waiting.
    EXPECT_EQ(zeilen.first(), f.trace);
    // None of these frames asks for a resend.
    EXPECT_TRUE(gesendet().empty());
}

// The low four bits of a header count its data bytes, and a check byte follows. 42 therefore needs
// 42 plus two data bytes plus the check, and 42 0A is two bytes short. For 01 02 00 the XOR is 3
// but 0 arrived; the trace shows the computed value in slot 16. 60 announces no data, so only the
// header is taken and two bytes stay.
INSTANTIATE_TEST_SUITE_P(
    Frames, ReaderTable,
    ::testing::Values(
        LeseFall{"StrayBytesBeforeThePrefix", 10, hexBytes("17 FF FE 61 01 60"), 0, 0, -1, QStringLiteral("Le-In:23 FE")},
        LeseFall{"SecondPrefixKind", 10, hexBytes("FF FD 61 01 60"), 0, 0, -1, QStringLiteral("Le-In:FD")},
        LeseFall{"DoubledFFLosesTheFrame", 10, hexBytes("FF FF FE 61 01 60"), 0, 0, 0, QStringLiteral("Le-In:F#255 254 97 1 96 ")},
        LeseFall{"NoPrefixOnTypeTen", 10, hexBytes("61 01 60"), 0, 0, 0, QStringLiteral("Le-In:97 1 96 ")},
        LeseFall{"FalseLengthLeavesTheRest", 8, hexBytes("60 01 61"), 0, 2, 0, spalten({{1, "Le-In:"}, {8, " 47107 "}, {20, "Cmd:96"}})},
        LeseFall{"BadCheckByte", 8, hexBytes("01 02 00"), 2, 0, 0,
                 spalten({{1, "Le-In:"}, {8, " 47107 "}, {20, "Cmd:1"}, {30, "1:2"}, {38, "2:0"}, {70, "16:3"}})},
        LeseFall{"BadCheckWithZeroDataByte", 7, hexBytes("61 00 00"), 6, 0, 0,
                 spalten({{1, "Le-In:"}, {8, " 47107 "}, {20, "Cmd:97"}, {30, "1:0"}, {38, "2:0"}, {70, "16:97"}})},
        LeseFall{"ByteMissing", 8, hexBytes("42 0A"), 7, 0, 0, spalten({{1, "Le-In:"}, {8, " 47107 "}, {20, "Cmd:66"}})}),
    [](const ::testing::TestParamInfo<LeseFall>& i) { return std::string(i.param.name); });

// The first call consumes the 60 alone. The second must then find 61 01 60 intact, since 61 ^ 01 =
// 60 (96 in the trace), which shows that a false length costs one byte and not the frame behind
// it.
TEST_F(XpressNetTest, FalseLengthIsTracedOnALineOfItsOwn)
{
    lenzStation(8);
    vb::ScopedManualClock uhr(QDateTime(QDate(2004, 12, 25), QTime(13, 5, 7)));
    traceEin();
    ankommen(hexBytes("60 61 01 60"));
    Lenz_Input();
    Lenz_Input();
    EXPECT_EQ(traceZeilen().mid(0, 3),
              QStringList({spalten({{1, "Le-In:"}, {8, " 47107 "}, {20, "Cmd:96"}}), QStringLiteral(" false length"),
                           spalten({{1, "Le-In:"}, {8, " 47107 "}, {20, "Cmd:97"}, {30, "1:1"}, {38, "2:96"},
                                    {70, "16:96"}})}));
    EXPECT_EQ(L().Lenz_Bereit, -1);
}

// 4E is 78 and announces 14 data bytes. Seven times C0 XORs to C0, so the check byte is 4E ^ C0 =
// 8E = 142. It appears twice: as byte 15, the one received, and in slot 16, the one computed. The
// extra 61 behind the frame stays unread and gives the closing line with length 1.
TEST_F(XpressNetTest, LongFrameTraceSetsSixBytesToALine)
{
    lenzStation(8);
    vb::ScopedManualClock uhr(QDateTime(QDate(2004, 12, 25), QTime(13, 5, 7)));
    traceEin();
    G().MaxRM = 31;
    // Seven feedback pairs of group 0 with bit 7 set: nothing changes.
    ankommen(mitXor("4E 00 C0 00 C0 00 C0 00 C0 00 C0 00 C0 00 C0") + hexBytes("61"));
    Lenz_Input();
    const QStringList z = traceZeilen();
    ASSERT_EQ(z.size(), 4) << z.join(u'|').toStdString();
    EXPECT_EQ(z[0], spalten({{1, "Le-In:"}, {8, " 47107 "}, {20, "Cmd:78"}, {30, "1:0"}, {38, "2:192"},
                             {46, "3:0"}, {54, "4:192"}, {62, "5:0"}, {70, "6:192"}}));
    EXPECT_EQ(z[1], spalten({{30, "7:0"}, {38, "8:192"}, {46, "9:0"}, {54, "10:192"}, {62, "11:0"},
                             {70, "12:192"}}));
    EXPECT_EQ(z[2], spalten({{30, "13:0"}, {38, "14:192"}, {46, "15:142"}, {70, "16:142"}}));
    EXPECT_EQ(z[3], spalten({{10, "In-BUF-Lae=1"}}));
}

// 75 is 117 and announces five data bytes, so the frame is well formed and only its header is
// unknown.
TEST_F(XpressNetTest, UnknownHeaderIsShownInTheAlarmColour)
{
    lenzStation(8);
    // If both colours were equal, the colour checks below could not fail.
    ASSERT_NE(alarm(), normal());
    // A preset of -1 tells an untouched status from the 0 that an accepted answer stores.
    L().Antwort_Status = -1;
    empfangen("75 01 02 03 04 05");
    vb::Control& m = frmKVL().slbAblaufMeldung;
    EXPECT_EQ(m.caption(), QStringLiteral("Unbekannter Empfangssbefehl:  117"));
    EXPECT_EQ(m.foreColor(), alarm());
    EXPECT_EQ(L().Antwort_Status, -1);
    // The next well-formed frame clears an alarm text.
    empfangen("62 22 00");
    EXPECT_EQ(m.caption(), QString());
    EXPECT_EQ(m.foreColor(), normal());
}

// Each preset is the opposite of what the common end would leave: timer 1 off, the other timer on,
// and a threshold of 5 where the common end sets 2. The three bytes 61 01 60 must stay in the
// input.
TEST_F(XpressNetTest, WithoutAPortNothingIsReadAndNoTimerTouched)
{
    lenzStation(8);
    ankommen(mitXor("61 01"));
    G().ComPortNr = 0;
    frmKVL().trmTimer1.setEnabled(false);
    frmKVL().trmRMZeit.setEnabled(true);
    com().setRThreshold(5);
    Lenz_Input();
    EXPECT_EQ(com().inBufferCount(), 3);
    EXPECT_FALSE(frmKVL().trmTimer1.enabled());
    EXPECT_TRUE(frmKVL().trmRMZeit.enabled());
    EXPECT_EQ(com().rThreshold(), 5);
}

struct TimerFall {
    const char* name;
    int16_t lesemodus, fplAktiv, fplBetrieb;
    bool zyklus, rmZeit;  // enabled after the call (both start disabled)
};

class CommonEnd : public XpressNetTest, public ::testing::WithParamInterface<TimerFall> {};

// Both timers start disabled, so an enabled one was started by this call. 61 82 changes no station
// state, which leaves the three flags as the only cause. The receive threshold must be 2 in every
// row, service mode included.
TEST_P(CommonEnd, RestartsTheTimersUnlessServiceModeHolds)
{
    const TimerFall& f = GetParam();
    lenzStation(8);
    auto& g = G();
    g.CV_Lesemodus = f.lesemodus;
    g.Fpl_Aktiv = f.fplAktiv;
    g.Fpl_Betrieb = f.fplBetrieb;
    frmKVL().trmTimer1.setEnabled(false);
    frmKVL().trmRMZeit.setEnabled(false);
    empfangen("61 82");
    EXPECT_EQ(frmKVL().trmTimer1.enabled(), f.zyklus);
    EXPECT_EQ(frmKVL().trmRMZeit.enabled(), f.rmZeit);
    EXPECT_EQ(com().rThreshold(), 2);
}

// Fpl_Aktiv matters once Fpl_Betrieb is 1: with -1 trmRMZeit starts, with 0 it stays off while
// trmTimer1 still runs. CV_Lesemodus at -1 holds both back.
INSTANTIATE_TEST_SUITE_P(Timers, CommonEnd,
                         ::testing::Values(TimerFall{"ContactControl", 0, 0, 0, true, true},
                                           TimerFall{"ScheduleRunning", 0, -1, 1, true, true},
                                           TimerFall{"ScheduleControlIdle", 0, 0, 1, true, false},
                                           TimerFall{"ServiceMode", -1, 0, 0, false, false}),
                         [](const ::testing::TestParamInfo<TimerFall>& i) { return std::string(i.param.name); });

} // namespace
} // namespace kvl::testing
