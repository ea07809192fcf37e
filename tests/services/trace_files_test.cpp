/*
 * Takes the error trace and the in/out trace through start, writing and end, and compares the
 * files byte for byte. A trace has a switch, a count of starts and a file number in the shared
 * file table. Trace_Start opens the file of a trace that is on, writes two header lines and raises
 * the count; Trace_Beenden adds the end line, closes the file and makes the count negative.
 * Trace_InOut writes only while its switch is on and its file is open. The clock moves only when a
 * test advances it, so the times in the lines are exact.
 */
#include "services_fixture.h"

#include "kvl2001/services/trace_files.h"
#include "platform/vb_msgbox.h"
#include "platform/win1252.h"

#include <QDir>
#include <functional>
#include <optional>

namespace kvl::testing {
namespace {

class TraceFiles : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        auto& g = G();
        // The leading blank belongs to the value, which is why the expected headers show two
        // blanks before "Version".
        g.VersionText = QStringLiteral(" Version  12.0.001");
        g.DigSysNr = 5;
        g.IB_Syntax = -1;
        g.BaudZahl = QStringLiteral("19200");
        g.ComPortNr = 2;
        g.Windows_Version = 501;
    }
    // The trace files hold Windows-1252, where the "ä" of a station prefix is one byte, so
    // expected text is converted before the comparison.
    static QByteArray bytes(const QString& text) { return vb::toWin1252(text); }
};

TEST_F(TraceFiles, TwoRunStartsAndTheEndGiveTwoHeaderPairsAndOneEndLine)
{
    auto& g = G();
    g.TraceError = -1;
    g.TraceInOut = -1;
    // A file left from an earlier run of the program is emptied by the first start.
    QDir().mkpath(dataHome.path() + QStringLiteral("/KVL2001"));
    {
        // The inner block closes this file before Trace_Start opens the same path.
        QFile old(dataHome.path() + QStringLiteral("/KVL2001/KVLERROR.DAT"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("from the last run\r\n");
    }

    Trace_Start();
    EXPECT_EQ(g.TraceError_Zahl, 1);
    EXPECT_EQ(g.TraceInOut_Zahl, 1);
    // 13:05:07 is 13*3600 + 5*60 + 7 = 47107 seconds after midnight, and the clock stands half a
    // second later. One minute on, the second header must show 13:06:07 and 47167.5.
    clock->advance(60.0);
    Trace_Start();
    EXPECT_EQ(g.TraceError_Zahl, 2);
    Trace_Beenden();
    // The end keeps the number of starts and only turns its sign.
    EXPECT_EQ(g.TraceError_Zahl, -2);
    EXPECT_EQ(g.TraceInOut_Zahl, -2);
    EXPECT_FALSE(vb::files().isOpen(TraceErrorDateiNr));
    EXPECT_FALSE(vb::files().isOpen(TraceInOutDateiNr));

    const QString first = QStringLiteral("25.12.2004 13:05:07 Now=47107.5 *****\r\n");
    const QString second = QStringLiteral("25.12.2004 13:06:07 Now=47167.5 *****\r\n");
    const QString errorSystem = QStringLiteral("***** System=5 Baud=19200 RS232=2  Windows-Version=501 *****\r\n");
    // The second start finds a count of 1 and appends, so both header pairs stay in the file. The
    // end line carries the second time because the clock has not moved since.
    EXPECT_EQ(dataFile(QStringLiteral("KVLERROR.DAT")),
              bytes(QStringLiteral("***** Start TRACE Errors  Version  12.0.001 ") + first + errorSystem +
                    QStringLiteral("***** Start TRACE Errors  Version  12.0.001 ") + second + errorSystem +
                    QString(9, u' ') + QStringLiteral("***** End  TRACE Errors ") + second));
    const QString inOutSystem =
        QStringLiteral("***** System=5 P50X=True Baud=19200 RS232=2  Windows-Version=501 *****\r\n");
    EXPECT_EQ(dataFile(QStringLiteral("KVLINOUT.DAT")),
              bytes(QStringLiteral("***** Start TRACE InOut  Version  12.0.001 ") + first + inOutSystem +
                    QStringLiteral("***** Start TRACE InOut  Version  12.0.001 ") + second + inOutSystem +
                    QString(9, u' ') + QStringLiteral("***** End  TRACE InOut ") + second));

    // A new run of the program (counts back at 0) starts the file afresh.
    g.TraceError_Zahl = 0;
    // With its switch off the in/out trace takes no part in this run; only the error file is
    // compared.
    g.TraceInOut = 0;
    Trace_Start();
    Trace_Beenden();
    EXPECT_EQ(dataFile(QStringLiteral("KVLERROR.DAT")),
              bytes(QStringLiteral("***** Start TRACE Errors  Version  12.0.001 ") + second + errorSystem +
                    QString(9, u' ') + QStringLiteral("***** End  TRACE Errors ") + second));
}

TEST_F(TraceFiles, SystemLineOfTheInOutTraceByStation)
{
    auto& g = G();
    g.TraceInOut = -1;
    g.DigSysNr = 9;
    // The blanks must not reach the system line, which shows "Baud=9600". Station 9 also has no
    // P50X entry there, although IB_Syntax is -1.
    g.BaudZahl = QStringLiteral(" 9600 ");
    Trace_Start();
    // Closed directly so that the text is on disk; Trace_Beenden would add an end line, and the
    // comparison with the file's end would fail.
    vb::files().close(TraceInOutDateiNr);
    const QByteArray text = dataFile(QStringLiteral("KVLINOUT.DAT"));
    EXPECT_TRUE(text.endsWith("***** System=9 Baud=9600 RS232=2  Windows-Version=501 *****\r\n")) << text.constData();
    EXPECT_FALSE(vb::files().isOpen(TraceErrorDateiNr)); // the error trace is off
}

TEST_F(TraceFiles, EndLineOnlyForTracesThatAreOnAndOpen)
{
    auto& g = G();
    g.TraceError = -1;
    Trace_Beenden(); // never opened
    EXPECT_EQ(g.TraceError_Zahl, 0);
    EXPECT_TRUE(dataFile(QStringLiteral("KVLERROR.DAT")).isEmpty());
}

TEST_F(TraceFiles, FailedOpeningIsReportedAndEndsTheProgramOnAbort)
{
    auto& g = G();
    g.TraceError = -1;
    // A folder in the file's place cannot be opened as a file.
    const QString path = dataHome.path() + QStringLiteral("/KVL2001/KVLERROR.DAT");
    ASSERT_TRUE(QDir().mkpath(path));

    port.answerMsgBox(vb::vbAbort);
    Trace_Start();
    // 75 is Visual Basic's "Path/File access error". The box gives the error, then which file was
    // meant, then its path.
    EXPECT_EQ(port.last().prompt, vb::errorDescription(75) + QStringLiteral(" (75)\r\nTRACE Error Datei\r\n") + path);
    // The style also carries other bits, such as the icon, so only the button part is compared.
    EXPECT_EQ(port.last().style & vb::msgBoxButtonMask, vb::vbAbortRetryIgnore);
    // The fixture counts requests to end the program, so the test itself goes on.
    EXPECT_EQ(programEnds, 1);

}

// A UI port whose message box runs a step of the test before it answers.
class ActingUiPort final : public vb::UiPort {
public:
    // Must be set before the first message box, as calling an empty std::function throws.
    std::function<int()> onMsgBox;
    QString lastPrompt;
    int msgBox(const QString& prompt, int, const QString&) override
    {
        lastPrompt = prompt;
        return onMsgBox();
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    // An empty optional stands for a dialog closed without a choice.
    std::optional<QString> fileOpen(const vb::FileDialogRequest&) override { return {}; }
    std::optional<QString> fileSave(const vb::FileDialogRequest&) override { return {}; }
    std::optional<vb::FontChoice> chooseFont(const QString&, const vb::FontChoice&) override { return {}; }
    std::optional<uint32_t> chooseColor(const QString&, uint32_t) override { return {}; }
    void beep() override {}
    void showModal(const QString&) override {}
};

TEST_F(TraceFiles, RetryAfterAFailedOpeningOpensTheFile)
{
    auto& g = G();
    g.TraceError = -1;
    const QString path = dataHome.path() + QStringLiteral("/KVL2001/KVLERROR.DAT");
    ASSERT_TRUE(QDir().mkpath(path));
    // Declared before the scope object that puts it in use, and so destroyed after it.
    ActingUiPort acting;
    vb::ScopedUi use(acting);
    int reports = 0;
    acting.onMsgBox = [&] {
        ++reports;
        // Removes only the folder that blocks the name; its parent stays, so the retry can create
        // the file there.
        QDir(path).removeRecursively(); // the user makes room, then retries
        return vb::vbRetry;
    };
    Trace_Start();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(programEnds, 0);
    // A start that succeeds on the retry counts once, like any other.
    EXPECT_EQ(g.TraceError_Zahl, 1);
    vb::files().close(TraceErrorDateiNr);
    EXPECT_TRUE(dataFile(QStringLiteral("KVLERROR.DAT")).startsWith("***** Start TRACE Errors "));
}

struct InOutCase {
    const char* what;
    int16_t digSys;
    int16_t ibSyntax;
    QString direction;
    QString data;
    int16_t asCodes;
    QString line; // without CR LF; "" = nothing written
};

TEST_F(TraceFiles, InOutLinesFollowTheColumnRules)
{
    // Fixed buffer counts, which the P50X row shows as C:3 L:4 S:5.
    diensteHooks().P50X_Stapel = [] { return P50X_Stapelzahlen{3, 4, 5}; };
    // The seconds item " 47107.5 " fills columns 8 to 16; Tab(20) adds three blanks.
    const QString head = QStringLiteral(" 47107.5    ");
    // Data starts at column 20, the text after codes at column 50 and the last field at 60. Two
    // codes with "Cmd: " end at column 31, so 18 blanks lead to 50. Ten codes fill columns 20 to
    // 50; column 50 is then passed, so the line breaks and 49 blanks follow. The ten letters and a
    // blank end at 60, which breaks the line once more, with 59 blanks.
    const InOutCase cases[] = {
        {"bytes out as codes", 1, -1, QStringLiteral("o"), QStringLiteral("AB"), -1,
         QStringLiteral("Mä-Out:") + head + QStringLiteral("Cmd: 65 66  ") + QString(18, u' ') +
             QStringLiteral("AB ") + QString(7, u' ') + QStringLiteral(" ")},
        {"codes reaching column 50 wrap the line", 3, 0, QStringLiteral("I"), QStringLiteral("ABCDEFGHIJ"), -1,
         QStringLiteral("Le-In :") + head + QStringLiteral("65 66 67 68 69 70 71 72 73 74  \r\n") +
             QString(49, u' ') + QStringLiteral("ABCDEFGHIJ \r\n") + QString(59, u' ') + QStringLiteral(" ")},
        {"a message is text even with codes asked", 11, 0, QStringLiteral("M"), QStringLiteral(" hello "), -1,
         QStringLiteral("Di-Msg:") + head + QStringLiteral("hello ") + QString(34, u' ') + QStringLiteral(" ")},
        {"bytes as text", 7, 0, QStringLiteral("i"), QStringLiteral("xy"), 0,
         QStringLiteral("Le-In :") + head + QStringLiteral("xy ") + QString(37, u' ') + QStringLiteral(" ")},
        {"P50X with the buffer counts", 5, -1, QStringLiteral("I"), QStringLiteral("x"), 0,
         QStringLiteral("IB-In :") + head + QStringLiteral("x ") + QString(38, u' ') + QStringLiteral("S:0 C:3 L:4 S:5")},
        {"P50X station without P50X syntax", 4, 0, QStringLiteral("Z"), QStringLiteral("x"), 0,
         QStringLiteral("Mä-Msg:") + head + QStringLiteral("x ") + QString(38, u' ') + QStringLiteral(" ")},
        {"station 0 writes nothing", 0, 0, QStringLiteral("I"), QStringLiteral("x"), 0, QString()},
        {"station 12 writes nothing", 12, 0, QStringLiteral("I"), QStringLiteral("x"), 0, QString()},
        {"empty data writes nothing", 1, 0, QStringLiteral("I"), QString(), 0, QString()},
    };
    auto& g = G();
    g.TraceInOut = -1;
    // Marks the trace as started without calling Trace_Start, whose header lines would otherwise
    // stand before the line under test.
    g.TraceInOut_Zahl = 1;
    const QString path = TraceInOut_Pfad();
    for (const InOutCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is opened for appending, so without this a row would also see the lines of the
        // rows before it.
        QFile::remove(path);
        vb::files().open(path, vb::OpenMode::Append, TraceInOutDateiNr);
        g.DigSysNr = c.digSys;
        g.IB_Syntax = c.ibSyntax;
        Trace_InOut(c.direction, c.data, c.asCodes);
        vb::files().close(TraceInOutDateiNr);
        EXPECT_EQ(dataFile(QStringLiteral("KVLINOUT.DAT")),
                  c.line.isEmpty() ? QByteArray() : bytes(c.line + QStringLiteral("\r\n")));
    }
}

TEST_F(TraceFiles, InOutWritesNothingWhileOffOrNotOpen)
{
    auto& g = G();
    g.DigSysNr = 1;
    g.TraceInOut = 0;
    // Opened by hand so that the switch alone can be what stops the writing.
    vb::files().open(TraceInOut_Pfad(), vb::OpenMode::Append, TraceInOutDateiNr);
    Trace_InOut(QStringLiteral("O"), QStringLiteral("AB"), -1);
    vb::files().close(TraceInOutDateiNr);
    EXPECT_TRUE(dataFile(QStringLiteral("KVLINOUT.DAT")).isEmpty());

    g.TraceInOut = -1; // on in the settings, opened only at the next run start
    Trace_InOut(QStringLiteral("O"), QStringLiteral("AB"), -1);
    EXPECT_FALSE(vb::files().isOpen(TraceInOutDateiNr));
    EXPECT_TRUE(dataFile(QStringLiteral("KVLINOUT.DAT")).isEmpty());
}

} // namespace
} // namespace kvl::testing
