/*
 * Drives the error reporting with scripted message box answers and checks what the user sees and
 * what is shut down afterwards. By its code Fehler_Melden shows a box with an icon, a plain box
 * for the serial control's 8005, or a text in the status line without a box. After a box of the
 * first kind, Abort and Cancel run two closing hooks, which the ErrorHandler fixture replaces with
 * counters and ErrorHandlerClosing leaves as connected. Fehler_Box, the core's hooks, the process
 * exit and an error during Initialize have tests of their own.
 */
#include "services_fixture.h"

#include "kvl2001/services/program_end.h"

#include "kvl2001/core/jobs.h"
#include "kvl2001/services/error_handler.h"
#include "platform/vb_msgbox.h"
#include "sim/pty_pair.h"
#include "platform/serial_ports.h"

namespace kvl::testing {
namespace {

class ErrorHandler : public ServicesTest {
protected:
    void SetUp() override
    {
        // Has to come first: the base SetUp resets the service hooks and connects the real ones,
        // which would overwrite counters set earlier. The lambdas hold this, and the base TearDown
        // resets the hooks before the object goes.
        ServicesTest::SetUp();
        diensteHooks().Schnittstelle_Schliessen = [this] { ++portCloses; };
        diensteHooks().Fpl_Trace_Schliessen = [this] { ++traceCloses; };
    }
    int portCloses = 0;
    int traceCloses = 0;
};

struct BoxCase {
    const char* what;
    int16_t code;
    // For 26013 and 26011 the place gives a part number by its distance from 80: 83 gives ### 3
    // ### and 92 gives ### 12 ###, while 93 and 0 add no part line.
    int16_t place;
    int16_t buttons;
    QString text;
    // Serves twice: as the reply scripted for the box and as the value that must come back to the
    // caller.
    int answer;
    QString prompt;
    // Sum of buttons, icon, default button and modality. 4389 is 5 (Retry/Cancel) + 32 (question)
    // + 256 (second button preselected) + 4096 (system modal); 4370 is 2 (Abort/Retry/Ignore) + 16
    // (critical) + 256 + 4096.
    int style;
    QString title;
};

TEST_F(ErrorHandler, ShowsEachCodeRangeInItsOwnBox)
{
    const QString nl = QStringLiteral("\r\n");
    // The rows called with vbOKOnly expect 4370: their single button becomes Abort/Retry/Ignore,
    // while the other rows keep the caller's buttons. Numbers after Code= and in the numbered
    // titles keep a place for the sign, hence the blank in Code= 1 but none in Code=-1.
    const BoxCase cases[] = {
        {"26013, part 3 of a layout", 26013, 83, vb::vbRetryCancel, QStringLiteral("C:\\a.kvl"), vb::vbRetry,
         QStringLiteral("Fehlerhafte Eingabedaten") + nl + QStringLiteral("C:\\a.kvl") + nl + nl +
             QStringLiteral("### 3 ###"),
         vb::vbRetryCancel + vb::vbQuestion + vb::vbDefaultButton2 + vb::vbSystemModal,
         QStringLiteral("KARVINDOL 2001 Meldung  26013")},
        {"26013, place 93 has no part", 26013, 93, vb::vbRetryCancel, QStringLiteral("f"), vb::vbRetry,
         QStringLiteral("Fehlerhafte Eingabedaten") + nl + QStringLiteral("f") + nl + nl, 4389,
         QStringLiteral("KARVINDOL 2001 Meldung  26013")},
        {"26013, place 0", 26013, 0, vb::vbRetryCancel, QStringLiteral("f"), vb::vbCancel,
         QStringLiteral("Fehlerhafte Eingabedaten") + nl + QStringLiteral("f") + nl + nl, 4389,
         QStringLiteral("KARVINDOL 2001 Meldung  26013")},
        {"26011 keeps one line break, part 12", 26011, 92, vb::vbYesNo, QStringLiteral("t"), vb::vbNo,
         QStringLiteral("Vorhandenes Gleisbild verwerfen?") + nl + QStringLiteral("t") + nl +
             QStringLiteral("### 12 ###"),
         vb::vbYesNo + 32 + 256 + 4096, QStringLiteral("KARVINDOL 2001 Meldung  26011")},
        {"57 with a description", 57, 0, vb::vbAbortRetryIgnore, QStringLiteral("t"), vb::vbAbort,
         QStringLiteral("Fehler beim Lesen von/Schreiben auf Gerät (57)") + nl + QStringLiteral("t"), 4370,
         QStringLiteral("KARVINDOL 2001 allgemeiner Fehler")},
        {"1 has no description: Abort/Retry/Ignore forced", 1, 0, vb::vbOKOnly, QStringLiteral("t"), vb::vbIgnore,
         QStringLiteral("Undefinierter Fehler Code= 1"), 4370, QStringLiteral("KARVINDOL 2001 allgemeiner Fehler")},
        {"68", 68, 0, vb::vbRetryCancel, QStringLiteral("COM1"), vb::vbRetry,
         vb::errorDescription(68) + QStringLiteral(" ODER (68)") + nl + QStringLiteral("COM1"),
         vb::vbRetryCancel + 16 + 256 + 4096, QStringLiteral("Karvindol allgemeiner Fehler")},
        {"480 lack of memory", 480, 0, vb::vbOKOnly, QStringLiteral("t"), vb::vbRetry,
         QStringLiteral("26008 Arbeitsspeicher zu klein") + nl + QStringLiteral("t"), 4370,
         QStringLiteral("KARVINDOL 2001 Ablauf-Fehler  480")},
        {"26002 a table message as fault", 26002, 0, vb::vbOKCancel, QStringLiteral("t"), vb::vbCancel,
         QStringLiteral("Fehler bei CHECKPOINT-DATEN") + nl + QStringLiteral("t"), vb::vbOKCancel + 16 + 256 + 4096,
         QStringLiteral("KARVINDOL 2001 Ablauf-Fehler  26002")},
        {"code 0", 0, 0, vb::vbOKOnly, QStringLiteral("t"), vb::vbAbort, QStringLiteral("Undefinierter Fehler Code= 0"),
         4370, QStringLiteral("KARVINDOL 2001 allgemeiner Fehler")},
        {"code -1", -1, 0, vb::vbOKOnly, QStringLiteral("t"), vb::vbIgnore,
         QStringLiteral("Undefinierter Fehler Code=-1"), 4370, QStringLiteral("KARVINDOL 2001 allgemeiner Fehler")},
        {"code above 100 outside every range", 30000, 0, vb::vbOKOnly, QStringLiteral("t"), vb::vbRetry,
         QStringLiteral("Undefinierter Fehler Code= 30000"), 4370,
         QStringLiteral("KARVINDOL 2001 allgemeiner Fehler")},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.what);
        portCloses = traceCloses = 0;
        port.answerMsgBox(c.answer);
        int16_t answer = 0;
        Fehler_Melden(c.code, c.place, c.buttons, c.text, answer);
        ASSERT_EQ(port.asked().size(), 1u);
        EXPECT_EQ(port.last().prompt, c.prompt);
        EXPECT_EQ(port.last().style, c.style);
        EXPECT_EQ(port.last().title, c.title);
        EXPECT_EQ(answer, c.answer);
        // Retry, Ignore and No leave port and trace open; Abort and Cancel close both once,
        // whatever the code of the row.
        const int closes = c.answer == vb::vbAbort || c.answer == vb::vbCancel ? 1 : 0;
        EXPECT_EQ(portCloses, closes);
        EXPECT_EQ(traceCloses, closes);
        port.clearRecord();
    }
}

// Code 8005 takes a route of its own: the port number comes from ComPortNr, the style is 5 + 4096
// = 4101 with neither icon nor default button, and Cancel does not run the closing hooks, unlike
// Cancel in the boxes above.
TEST_F(ErrorHandler, SerialControlErrorNamesThePortAndClosesNothing)
{
    G().ComPortNr = 2;
    port.answerMsgBox(vb::vbCancel);
    int16_t answer = 0;
    Fehler_Melden(8005, 0, vb::vbRetryCancel, QStringLiteral("Port is already open"), answer);
    EXPECT_EQ(port.last().prompt, QStringLiteral("Fehler Übertragung!\r\nPort is already open (COM2)\r\nFehler-Nr. 8005"));
    EXPECT_EQ(port.last().title, QStringLiteral("KARVINDOL 2001 Meldung  *** FEHLER ***"));
    EXPECT_EQ(port.last().style, vb::vbRetryCancel + vb::vbSystemModal);
    EXPECT_EQ(answer, vb::vbCancel);
    EXPECT_EQ(portCloses, 0);
    EXPECT_EQ(traceCloses, 0);
}

// The caller's 21 already holds the critical icon: 16 + 5 (Retry/Cancel). Adding 16 a second time
// would give 37 = 32 + 5 and turn it into a question, so icon and buttons are checked separately
// through their masks.
TEST_F(ErrorHandler, CriticalIconOfTheCallerStaysCritical)
{
    port.answerMsgBox(vb::vbRetry);
    int16_t answer = 0;
    Fehler_Melden(53, 0, 21, QStringLiteral("t"), answer);
    EXPECT_EQ(port.last().style & vb::msgBoxIconMask, vb::vbCritical);
    EXPECT_EQ(port.last().style & vb::msgBoxButtonMask, vb::vbRetryCancel);
}

struct StatusCase {
    const char* what;
    int16_t code;
    int16_t place;
    QString text;
    int16_t cvReadMode;
    QString line;
    int16_t answerAfter; // the answer variable starts at 77
    int restarts;
};

// 26024 and 26021 answer vbIgnore, whereas 26027, 26028 and 26029 leave the caller's variable as
// it was. With CV_Lesemodus at -1, 26027 calls Interf_Start once and blanks the line instead of
// showing the short-circuit text.
TEST_F(ErrorHandler, InterfaceStatesGoToTheStatusLineWithoutABox)
{
    int restarts = 0;
    diensteHooks().Interf_Start = [&restarts] { ++restarts; };
    const StatusCase cases[] = {
        {"26024 with place 0", 26024, 0, QStringLiteral("5"), 0, QStringLiteral("Fehler 24(0): Lok (LGs,LNr,LLi)= 5"),
         vb::vbIgnore, 0},
        {"26021 with the link's place", 26021, 7, QStringLiteral("x"), 0, QStringLiteral("Fehler 21(7): Interface INIT x"),
         vb::vbIgnore, 0},
        {"26028 with place 3", 26028, 3, QStringLiteral("x"), 0, QStringLiteral(" 28: Interface <-> PC OK? ( 3)"), 77, 0},
        {"26027", 26027, 0, QStringLiteral("x"), 0, QStringLiteral("Fehler 27: Interface inaktiv - KURZSCHLUSS?"), 77, 0},
        {"26027 while a decoder read waits", 26027, 0, QStringLiteral("x"), -1, QString(), 77, 1},
        {"26029 is not used", 26029, 0, QStringLiteral("x"), 0, QString(), 77, 0},
    };
    vb::Control& line = frmKVL().slbAblaufMeldung;
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.what);
        restarts = 0;
        G().CV_Lesemodus = c.cvReadMode;
        // A text left from before gives the rows with an empty line their meaning: the caption has
        // to be blanked, not merely left alone.
        line.setCaption(QStringLiteral("old"));
        line.setForeColor(0);
        int16_t answer = 77;
        Fehler_Melden(c.code, c.place, vb::vbOKOnly, c.text, answer);
        EXPECT_EQ(line.caption(), c.line);
        EXPECT_EQ(line.foreColor(), G().Farb_Tab(0, 4));
        EXPECT_EQ(answer, c.answerAfter);
        EXPECT_EQ(restarts, c.restarts);
    }
    EXPECT_TRUE(port.asked().empty());
    EXPECT_EQ(portCloses + traceCloses, 0);
}

TEST_F(ErrorHandler, StatusLineInEnglish)
{
    Texte_Englisch();
    int16_t answer = 0;
    Fehler_Melden(26024, 0, vb::vbOKOnly, QStringLiteral("5"), answer);
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral("Error 24(0): Loco (LSp,LNo,LLi)= 5"));
}

// The short box puts error number, place text and position into the first line and the error's
// description into the second. Its line break is \n\r, the reverse of the \r\n in Fehler_Melden.
// Style 4162 is 2 (Abort/Retry/Ignore) + 64 (information) + 4096; without a default button flag
// the first button, Abort, is preselected.
TEST_F(ErrorHandler, FehlerBoxNamesNumberPlaceAndPosition)
{
    port.answerMsgBox(vb::vbRetry);
    int16_t answer = 0;
    Fehler_Box(QStringLiteral("Glo/R/s"), 25, vb::VbError(9), answer);
    EXPECT_EQ(port.last().prompt, QStringLiteral("No. 9 at Glo/R/s(25)\n\rIndex außerhalb des gültigen Bereichs"));
    EXPECT_EQ(port.last().title, QStringLiteral("E R R O R"));
    EXPECT_EQ(port.last().style, 4162);
    EXPECT_EQ(vb::msgBoxDefaultAnswer(port.last().style), vb::vbAbort);
    EXPECT_EQ(answer, vb::vbRetry);
    port.answerMsgBox(vb::vbAbort);
    Fehler_Box(QStringLiteral("Int/Co/I"), 7, vb::VbError(6), answer);
    EXPECT_EQ(answer, vb::vbAbort);
    EXPECT_EQ(portCloses + traceCloses, 0); // the short box closes nothing
}

TEST_F(ErrorHandler, ConnectedAsTheCoresHandlers)
{
    EXPECT_TRUE(coreHooks().Fehler_Melden);
    EXPECT_TRUE(coreHooks().Anlage_Neu);
    EXPECT_TRUE(coreHooks().Programm_Beenden);
    ASSERT_TRUE(jobsFehlerBox());
    port.answerMsgBox(vb::vbIgnore);
    int16_t answer = 0;
    jobsFehlerBox()(QStringLiteral("Int/Ma/I"), 5, vb::VbError(9), answer);
    EXPECT_EQ(port.last().prompt, QStringLiteral("No. 9 at Int/Ma/I(5)\n\rIndex außerhalb des gültigen Bereichs"));
}

// A plain TEST, because ServicesTest replaces Prozess_Beenden by a counter and the process would
// go on. EXPECT_EXIT runs the call in a child process, so that exit status 1 can be observed
// without ending the test run.
TEST(ProgramEndDeathTest, FatalEndExitsWithAFailureStatus)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    resetDiensteHooks();
    EXPECT_EXIT(Programm_Beenden(), ::testing::ExitedWithCode(1), "");
}

// The full start reports its errors through Fehler_Melden: Ignore goes on,
// Abort ends the program.
TEST_F(ErrorHandler, FullStartTrapReportsAndEndsOnAbort)
{
    // Must be set before Initialize uses it. TearDown's resetAll puts the fixed environment back
    // for the next test.
    StartEnvironment broken = fixedEnvironment();
    broken.twipsPerPixelX = 0; // division by zero in the pixel factor
    setStartEnvironment(broken);

    port.answerMsgBox(vb::vbIgnore);
    int16_t mode = 0;
    Initialize(mode);
    EXPECT_EQ(port.last().prompt, QStringLiteral("Division durch Null (11)\r\nInitialization\r\nInitialize"));
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(G().Kont_Tab.isSized()); // the start went on

    port.answerMsgBox(vb::vbAbort);
    Initialize(mode);
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(portCloses, 1);
    EXPECT_EQ(traceCloses, 1);
}

// The closing step's own actions: the port (with the loco refresh timer) and
// the schedule trace.
class ErrorHandlerClosing : public ServicesTest {};

// Runs the connected hooks against a real open port and file. The steps build on each other:
// Retry, then Cancel on 8005, must leave things open so that the later Abort has something to
// close.
TEST_F(ErrorHandlerClosing, AbortClosesTheOpenPortAndTheScheduleTrace)
{
    sim::PtyPair pty;
    ASSERT_TRUE(pty.isOpen()) << pty.error().toStdString();
    vb::mapSerialPort(1, pty.slavePath());
    FrmKVL& f = frmKVL();
    f.trfCom.setCommPort(1);
    f.trfCom.setPortOpen(true);
    f.trmPrLok.setEnabled(true);
    const QString trace = dataHome.path() + QStringLiteral("/KVLTRACE.DAT");
    vb::files().open(trace, vb::OpenMode::Append, FplTraceDateiNr);
    // The positive count becomes -2 when the trace is closed. The second closing must keep -2; a
    // plain change of sign would bring back 2.
    G().Fpl_TraceZahl = 2;

    // Retry leaves everything open.
    port.answerMsgBox(vb::vbRetry);
    int16_t answer = 0;
    Fehler_Melden(57, 0, vb::vbAbortRetryIgnore, QStringLiteral("t"), answer);
    EXPECT_TRUE(f.trfCom.portOpen());
    EXPECT_TRUE(vb::files().isOpen(FplTraceDateiNr));

    // A serial-control error answered Cancel leaves the port to the link.
    port.answerMsgBox(vb::vbCancel);
    Fehler_Melden(8005, 0, vb::vbRetryCancel, QStringLiteral("t"), answer);
    EXPECT_TRUE(f.trfCom.portOpen());

    port.answerMsgBox(vb::vbAbort);
    Fehler_Melden(57, 0, vb::vbAbortRetryIgnore, QStringLiteral("t"), answer);
    EXPECT_FALSE(f.trfCom.portOpen());
    EXPECT_FALSE(f.trmPrLok.enabled());
    EXPECT_FALSE(vb::files().isOpen(FplTraceDateiNr));
    EXPECT_EQ(G().Fpl_TraceZahl, -2);

    // Again with everything closed: nothing fails, the count stays negative.
    f.trmPrLok.setEnabled(true);
    port.answerMsgBox(vb::vbCancel);
    Fehler_Melden(26013, 83, vb::vbRetryCancel, QStringLiteral("t"), answer);
    EXPECT_TRUE(f.trmPrLok.enabled()); // no open port: the timer is left alone
    EXPECT_EQ(G().Fpl_TraceZahl, -2);
    vb::clearSerialPortMap();
}

} // namespace
} // namespace kvl::testing
