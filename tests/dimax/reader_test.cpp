// The DIMAX reader: bytes in, one frame per call, the check, the error path
// with its resend, the first call's system-data request, the common end and
// the trace lines.

#include "dimax_fixture.h"

#include "kvl2001/link/senders.h"
#include "platform/vb_clock.h"

namespace kvl::testing {
namespace {

// One row of the reader table: the bytes that arrive, and the state expected after a single call
// of Dimax_Input(). A good frame leaves Antwort_Status at 0. On the error path it holds the
// header, or 1 when the header is 0, and the last command goes out again.
struct LeseFall {
    const char* name;
    QByteArray bytes;
    int16_t antwortDanach;    // Antwort_Status after one call (it starts at 5)
    int restDanach;           // bytes still waiting after one call
    std::vector<QString> gesendet;
    QString trace;            // the first receiver line begins so
    bool box = false;         // the "Parity-Error" box is shown
};

// A complete command with a right check byte (0x4A ^ 0x02 ^ 0x0B = 0x43), stored as the last one
// sent so that the error path has something to repeat.
const char* const letzterBefehl = "4A 43 02 0B";

class ReaderTable : public DimaxTest, public ::testing::WithParamInterface<LeseFall> {};

TEST_P(ReaderTable, OneCallTakesOneFrameOrTakesTheErrorPath)
{
    const LeseFall& f = GetParam();
    dimaxStation();
    // The clock is fixed because the trace line carries the seconds since midnight: 13 * 3600 + 5
    // * 60 + 7 = 47107.
    vb::ScopedManualClock uhr(QDateTime(QDate(2004, 12, 25), QTime(13, 5, 7)));
    traceEin();
    L().Befehl_Out = Text_Von(dxBytes(letzterBefehl));
    // 5 is none of the values expected afterwards, so every row shows that the reader wrote the
    // status.
    L().Antwort_Status = 5;
    // The answer has to be queued before the call, since the box opens inside Dimax_Input().
    if (f.box)
        port.answerMsgBox(vb::vbCancel);
    ankommen(f.bytes);
    Dimax_Input();
    EXPECT_EQ(L().Antwort_Status, f.antwortDanach);
    EXPECT_EQ(com().inBufferCount(), f.restDanach);
    EXPECT_EQ(gesendet(int(f.gesendet.size())), f.gesendet);
    const QStringList zeilen = traceZeilen();
    ASSERT_FALSE(zeilen.isEmpty());
    EXPECT_TRUE(zeilen.first().startsWith(f.trace)) << zeilen.first().toStdString();
    if (f.box) {
        EXPECT_EQ(port.last().prompt, QStringLiteral("Parity-Error"));
        EXPECT_EQ(port.last().title, QStringLiteral("Dimax-INPUT"));
        EXPECT_EQ(port.last().style, vb::vbRetryCancel | vb::vbCritical | vb::vbSystemModal);
    }
}

// For rows where just the start of the line matters; the table compares with startsWith().
QString kopfTrace(const char* cmd) { return spalten({{1, "Di-In:"}, {8, " 47107 "}, {20, cmd}}); }

// Rows without data have a check byte equal to the header. For header 0x20 a third byte of 1 is
// read as a length, while 0x82 is read as data. In the rows on the error path no bytes are left
// waiting, even those behind the point where the frame was refused; after a good frame the next
// one stays, as SecondFrameWaits shows with its 2 bytes.
INSTANTIATE_TEST_SUITE_P(
    Frames, ReaderTable,
    ::testing::Values(
        LeseFall{"GoWithoutData", dxBytes("10 10"), 0, 0, {},
                 spalten({{1, "Di-In:"}, {8, " 47107 "}, {20, "Cmd:16"}, {70, "XOR:16"}})},
        LeseFall{"AccessoryReport", dxBytes("4A 45 02 0D"), 0, 0, {},
                 spalten({{1, "Di-In:"}, {8, " 47107 "}, {20, "Cmd:74"}, {30, "D1:2  D2:13  "}, {70, "XOR:69"}})},
        LeseFall{"ThirdByteIsData", dxBytes("20 A2 82"), 0, 0, {},
                 spalten({{1, "Di-In:"}, {8, " 47107 "}, {20, "Cmd:32"}, {30, "D1:130  "}, {70, "XOR:162"}})},
        LeseFall{"ThirdByteOneIsALength", dxBytes("20 24 01 05"), 0, 0, hexList({"10 10"}),
                 spalten({{1, "Di-In:"}, {8, " 47107 "}, {20, "Cmd:32"}, {30, "PL:1  D1:5  "}, {70, "XOR:36"}})},
        LeseFall{"RegistrationAnswer", dxBytes("40 A7 04 82 00 05 64"), 0, 0, {},
                 spalten({{1, "Di-In:"}, {8, " 47107 "}, {20, "Cmd:64"}, {30, "PL:4  D1:130  D2:0  D3:5  D4:100  "},
                          {70, "XOR:167"}})},
        LeseFall{"LengthNotAllowed", dxBytes("40 44 05 01 02 03 04 05"), 64, 0, hexList({letzterBefehl}),
                 spalten({{1, "Di-In:"}, {8, " 47107 "}, {20, "Cmd:64"}, {30, "PL:5  "}})},
        LeseFall{"HeaderA0", dxBytes("A0 00 01 02"), 160, 0, hexList({letzterBefehl}), kopfTrace("Cmd:160")},
        LeseFall{"HeaderC0", dxBytes("C0 C0"), 192, 0, hexList({letzterBefehl}), kopfTrace("Cmd:192")},
        LeseFall{"HeaderE0", dxBytes("E0 E0 00"), 224, 0, hexList({letzterBefehl}), kopfTrace("Cmd:224")},
        LeseFall{"WrongCheckByte", dxBytes("10 11"), 16, 0, hexList({letzterBefehl}),
                 spalten({{1, "Di-In:"}, {8, " 47107 "}, {20, "Cmd:16"}, {70, "XOR:17"}}), true},
        LeseFall{"CentralFrameOfTwelveBytes", dxBytes("00 0C 0C 01 02 03 04 05 06 07 08 09 0A 0B 0C"), 1, 0,
                 hexList({letzterBefehl}), spalten({{1, "Di-In:"}, {8, " 47107 "}, {20, "Cmd:0"}, {30, "PL:12  "}})},
        LeseFall{"StateByteWithoutItsBits", dxBytes("00 41 01 40"), 1, 0, hexList({letzterBefehl}),
                 spalten({{1, "Di-In:"}, {8, " 47107 "}, {20, "Cmd:0"}, {30, "PL:1  D1:64  "}})},
        LeseFall{"DataBytesMissing", dxBytes("89 A1 05 01"), 137, 0, hexList({letzterBefehl}), kopfTrace("Cmd:137")},
        LeseFall{"SecondFrameWaits", dxBytes("10 10 11 11"), 0, 2, {}, kopfTrace("Cmd:16")}),
    [](const ::testing::TestParamInfo<LeseFall>& i) { return std::string(i.param.name); });

TEST_F(DimaxTest, ResendStopsAfterFiveFailuresUntilACommandSendsAgain)
{
    dimaxStation();
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    G().Dimax_Buf(0) = 0x10;
    Dimax_Out();
    ASSERT_TRUE(framesArrive(1));
    sim->clear();
    // Six bad frames bring five repeats of the last command; the sixth is met with silence.
    for (int i = 0; i < 6; ++i)
        empfangen("C0 00");
    EXPECT_EQ(gesendet(5), hexList({"10 10", "10 10", "10 10", "10 10", "10 10"}));
    sim->clear();
    // A new command starts the count again: 11 11 appears once from Dimax_Out() and once as a
    // repeat.
    G().Dimax_Buf(0) = 0x11;
    Dimax_Out();
    empfangen("C0 00");
    EXPECT_EQ(gesendet(2), hexList({"11 11", "11 11"}));
}

TEST_F(DimaxTest, FirstCallAsksForTheSystemDataOnceThenReadsItsFrame)
{
    dimaxStation();
    // With both flags at 0 the first call sends the system-data request, sets Dimax_Anmeldung to
    // -1 and still reads one frame. Two Go frames are waiting, so 2 of the 4 bytes remain for the
    // second call, which must not ask again.
    L().Dimax_Erstantwort = 0;
    L().Dimax_Anmeldung = 0;
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    int go = 0;
    // A Go frame from the central clicks picFrei, so the clicks count the frames that were
    // handled.
    frmKVL().picFrei.onClick([&] { ++go; });
    ankommen(dxBytes("10 10 10 10"));
    Dimax_Input();
    EXPECT_EQ(gesendet(1), hexList({"B8 CC 01 00 00 12 67"}));
    EXPECT_EQ(L().Dimax_Anmeldung, -1);
    EXPECT_EQ(go, 1);
    EXPECT_EQ(com().inBufferCount(), 2);
    Dimax_Input();
    EXPECT_EQ(go, 2);
    EXPECT_EQ(gesendet(1), hexList({"B8 CC 01 00 00 12 67"}));
}

TEST_F(DimaxTest, SystemDataMarkTheFirstAnswerEvenBeforeTheirCheck)
{
    dimaxStation();
    L().Dimax_Erstantwort = 0;
    L().Dimax_Anmeldung = -1;
    port.answerMsgBox(vb::vbRetry);
    // The XOR of the six bytes after the check byte is 0x2A, not the 0 sent, so the parity box
    // opens. Dimax_Erstantwort is already -1 by then, but the data are not used and Dimax_Typ
    // stays empty.
    empfangen("00 00 05 04 0F 02 21 07");
    EXPECT_EQ(L().Dimax_Erstantwort, -1);
    EXPECT_EQ(DX().Dimax_Typ, QString());
}

TEST_F(DimaxTest, LoneByteEndsAfterOneEventPass)
{
    dimaxStation();
    frmKVL().trmTimer1.setEnabled(false);
    ankommen(dxBytes("10"));
    Dimax_Input();
    // One byte is too short for a frame. It stays in the buffer for a later call, and the timer
    // and the receive threshold are still set as at a normal end.
    EXPECT_EQ(com().inBufferCount(), 1);
    EXPECT_TRUE(frmKVL().trmTimer1.enabled());
    EXPECT_EQ(com().rThreshold(), 2);
}

TEST_F(DimaxTest, UnknownCodeIsTracedWithTheBitsOfItsSecondByte)
{
    dimaxStation();
    traceEin();
    empfangen("23 26 05");
    empfangen("43 40 01 02");
    const QStringList z = traceZeilen();
    ASSERT_EQ(z.size(), 4) << z.join(u'|').toStdString();
    // Both lines say 32 although the headers are 0x23 = 35 and 0x43 = 67. The bits come from the
    // second data byte: the first frame has just one, which gives 0, and the second has 0x02,
    // which gives 0000 0010.
    EXPECT_EQ(z[1], QStringLiteral("Befehl: 32 0 0000 0000 (Unknown command)= noch keine Input-Routine!"));
    EXPECT_EQ(z[3], QStringLiteral("Befehl: 32 2 0000 0010 (Unknown command)= noch keine Input-Routine!"));
}

TEST_F(DimaxTest, TraceOnlyCodesWriteTheirLine)
{
    dimaxStation();
    traceEin();
    // The data are zeros, apart from the 2 in the 0x45 frame, so the check byte mostly equals the
    // header. The plain lines name the header in decimal, such as 0x16 = 22.
    const std::pair<const char*, const char*> faelle[] = {
        {"16 16", "Befehl: 22 = noch keine Input-Routine!"},
        {"1D 1D", "Befehl: 29 = noch keine Input-Routine!"},
        {"45 47 02 00", "Befehl: 69 = noch keine Input-Routine!"},
        {"54 54 00 00", "Befehl: 'Programming Register' über Navigator!"},
        {"56 56 00 00", "Befehl: 'Read back CV value' über Navigator!"},
        {"75 75 00 00 00", "Befehl: 'Programming CV value' über Navigator!"},
        {"78 78 00 00 00", "Befehl: 120 = noch keine Input-Routine!"},
        {"B5 B5 00 00 00 00 00", "Befehl: 'Programming POM' über Navigator!"},
        {"B8 B8 00 00 00 00 00", "Befehl: 184 = noch keine Input-Routine!"},
        {"D3 D3 00 00 00 00 00 00", "Befehl: 211 = noch keine Input-Routine!"},
    };
    for (const auto& [rahmen, zeile] : faelle) {
        SCOPED_TRACE(rahmen);
        empfangen(rahmen);
        EXPECT_EQ(traceZeilen().last(), QString::fromUtf8(zeile));
    }
    // Ignored: nothing but the frame's line.
    const int vorher = int(traceZeilen().size());
    empfangen("12 12");
    empfangen("60 63 03 00 00 00");
    EXPECT_EQ(traceZeilen().size(), vorher + 2);
}

TEST_F(DimaxTest, WithoutAPortNothingIsReadAndNoTimerTouched)
{
    dimaxStation();
    ankommen(dxBytes("10 10"));
    G().ComPortNr = 0;
    // The timers and the threshold get values that the normal end would change, so an early return
    // is visible in all three.
    frmKVL().trmTimer1.setEnabled(false);
    frmKVL().trmRMZeit.setEnabled(true);
    com().setRThreshold(5);
    Dimax_Input();
    EXPECT_EQ(com().inBufferCount(), 2);
    EXPECT_FALSE(frmKVL().trmTimer1.enabled());
    EXPECT_TRUE(frmKVL().trmRMZeit.enabled());
    EXPECT_EQ(com().rThreshold(), 5);
}

TEST_F(DimaxTest, NothingWaitingLeavesTheTimersAlone)
{
    dimaxStation();
    frmKVL().trmTimer1.setEnabled(false);
    com().setRThreshold(5);
    Dimax_Input();
    EXPECT_FALSE(frmKVL().trmTimer1.enabled());
    EXPECT_EQ(com().rThreshold(), 5);
}

// Both timers start enabled, so a false in a row means that the reader switched that timer off.
struct TimerFall {
    const char* name;
    int16_t lesemodus, fplAktiv, fplBetrieb;
    const char* rahmen;
    bool zyklus, rmZeit;  // enabled after the call (both start enabled)
};

class CommonEnd : public DimaxTest, public ::testing::WithParamInterface<TimerFall> {};

TEST_P(CommonEnd, RestartsTheTimersUnlessACvAnswerIsAwaited)
{
    const TimerFall& f = GetParam();
    dimaxStation();
    auto& g = G();
    g.CV_Lesemodus = f.lesemodus;
    g.Fpl_Aktiv = f.fplAktiv;
    g.Fpl_Betrieb = f.fplBetrieb;
    frmKVL().trmTimer1.setEnabled(true);
    frmKVL().trmRMZeit.setEnabled(true);
    ankommen(dxBytes(f.rahmen));
    Dimax_Input();
    EXPECT_EQ(frmKVL().trmTimer1.enabled(), f.zyklus);
    EXPECT_EQ(frmKVL().trmRMZeit.enabled(), f.rmZeit);
    EXPECT_EQ(com().rThreshold(), 2);
}

// trmTimer1 stops just while a CV answer is awaited, and a lone byte makes no difference to that.
// trmRMZeit also stops when Fpl_Betrieb is 1 but Fpl_Aktiv is 0. The error path ends with the same
// timer states as a good frame.
INSTANTIATE_TEST_SUITE_P(Timers, CommonEnd,
                         ::testing::Values(TimerFall{"ContactControl", 0, 0, 0, "12 12", true, true},
                                           TimerFall{"ScheduleRunning", 0, -1, 1, "12 12", true, true},
                                           TimerFall{"ScheduleControlIdle", 0, 0, 1, "12 12", true, false},
                                           TimerFall{"CvAwaited", -1, 0, 0, "12 12", false, false},
                                           TimerFall{"CvAwaitedLoneByte", -1, 0, 0, "12", false, false},
                                           TimerFall{"ErrorPath", 0, 0, 0, "C0 00", true, true}),
                         [](const ::testing::TestParamInfo<TimerFall>& i) { return std::string(i.param.name); });

} // namespace
} // namespace kvl::testing
