// The layout tool reads a layout, prints the reader's result and writes the
// layout again.

#include "files_fixture.h"
#include "layout_sample.h"

#include <QCoreApplication>
#include <QImage>
#include <QProcess>

namespace kvl::testing {
namespace {

// Runs the separately built layout tool as a child process and judges it by its standard output,
// its exit code and the files it leaves. The tests fill the tables in this process, save them with
// writeLayout and hand the paths to run(), so tables and tool meet only through files. Both
// processes share dataHome, which is how a test can read or alter the check point between two
// runs. The last test starts the tool itself instead of using run(), because it has to kill it
// halfway.
class LayoutTool : public LayoutTest {
protected:
    // Must name the same file the tool derives from XDG_DATA_HOME, since the tests read and change
    // the check point directly.
    QString Checkpoint_Pfad() const { return dataHome.path() + QStringLiteral("/KVL2001/KVL2001.CHK"); }
    // The tool of this build, beside the tests in bin/.
    static QString tool()
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/../../bin/kvl_layout_tool");
    }
    // Runs the tool; its standard output and exit code.
    std::pair<QString, int> run(const QStringList& args)
    {
        // The inherited environment is kept and two entries are replaced: the data home keeps the
        // check point inside the test's own folder, and the offscreen platform lets the tool run
        // without a display.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(tool(), args);
        // A tool that hangs fails here after 60 seconds instead of blocking the test run. EXPECT
        // is used because the function returns a value, which an ASSERT macro does not permit.
        EXPECT_TRUE(p.waitForFinished(60000));
        return {QString::fromUtf8(p.readAllStandardOutput()), p.exitCode()};
    }
    void SetUp() override
    {
        LayoutTest::SetUp();
        if (!QFile::exists(tool()))
            GTEST_SKIP() << "kvl_layout_tool is not built";
    }
};

TEST_F(LayoutTool, ReadsPrintsTheResultAndWritesTheLayoutAgain)
{
    fillSampleLayout(path(QStringLiteral("gibt-es-nicht.bmp")));
    // Not read back: the picture that is missing, the model time and the
    // schedule names, which the main window would load.
    G().Grafik_Flag = 0;
    FD().Modellzeit = 0.0f;
    for (int i = 1; i <= 3; ++i)
        G().Fpl_Dateien(i).clear();
    writeLayout(path(QStringLiteral("in.kvl")));
    const auto [output, code] = run({path(QStringLiteral("in.kvl")), path(QStringLiteral("out.kvl"))});
    EXPECT_EQ(code, 0) << output.toStdString();
    // A complete read reports the marker of the last section as its line; the written path follows
    // only because a second file was given.
    EXPECT_EQ(output, QStringLiteral("result 0\nlevel 40\nline ### SCHEDULES ###\nwritten ")
                          + path(QStringLiteral("out.kvl")) + QStringLiteral("\n"));
    // Everything but the header is the same.
    QByteArray in = readBytes(path(QStringLiteral("in.kvl")));
    QByteArray out = readBytes(path(QStringLiteral("out.kvl")));
    // The cut stops before the first line end, so both texts begin with the CR LF that closed
    // their headers and everything after it is compared byte by byte.
    in.remove(0, in.indexOf("\r\n"));
    out.remove(0, out.indexOf("\r\n"));
    EXPECT_TRUE(in == out) << firstDifference(in, out);
}

TEST_F(LayoutTool, ReportsADamagedFile)
{
    writeLayout(path(QStringLiteral("in.kvl")));
    QByteArray bytes = readBytes(path(QStringLiteral("in.kvl")));
    // With the marker renamed, the reader reports the text it found in place of the expected
    // marker. Level 40 is still printed because the header was read before the fault.
    bytes.replace("\"### SOUNDS ###\"", "\"### SOUND ###\"");
    writeBytes(path(QStringLiteral("bad.kvl")), bytes);
    const auto [output, code] = run({path(QStringLiteral("bad.kvl"))});
    EXPECT_EQ(code, 1);
    EXPECT_EQ(output, QStringLiteral("result 8\nlevel 40\nline ### SOUND ###\n"));

    // The quoted marker and its line end take 19 of the 25 bytes, so the file stops six bytes into
    // the section. That is run-time error 62, input past the end of the file, and it is printed as
    // an error line instead of a result line; the exit code is 1 in both cases.
    writeBytes(path(QStringLiteral("short.kvl")), bytes.left(bytes.indexOf("\"### SYMBOLS ###\"") + 25));
    const auto [shortOutput, shortCode] = run({path(QStringLiteral("short.kvl"))});
    EXPECT_EQ(shortCode, 1);
    EXPECT_TRUE(shortOutput.startsWith(QStringLiteral("error 62 "))) << shortOutput.toStdString();
}

TEST_F(LayoutTool, RendersTheDiagramInBothViews)
{
    fillSampleLayout(path(QStringLiteral("gibt-es-nicht.bmp")));
    G().Grafik_Flag = 0;
    writeLayout(path(QStringLiteral("in.kvl")));
    for (const QString& view : {QStringLiteral("build"), QStringLiteral("run")}) {
        const QString png = path(view + QStringLiteral(".png"));
        const auto [output, code] = run({QStringLiteral("--render"), view, png, path(QStringLiteral("in.kvl"))});
        EXPECT_EQ(code, 0) << output.toStdString();
        EXPECT_TRUE(output.endsWith(QStringLiteral("rendered ") + png + QStringLiteral("\n"))) << output.toStdString();
        // Something was drawn on the background.
        const QImage bild(png);
        // A null image has no pixel to compare, so the test must stop here.
        ASSERT_FALSE(bild.isNull());
        // The top left pixel serves as the background colour, and the search ends at the first
        // pixel that differs from it.
        const QRgb grund = bild.pixel(0, 0);
        bool gezeichnet = false;
        for (int y = 0; y < bild.height() && !gezeichnet; ++y)
            for (int x = 0; x < bild.width() && !gezeichnet; ++x)
                gezeichnet = bild.pixel(x, y) != grund;
        EXPECT_TRUE(gezeichnet) << view.toStdString();
    }
    // Wrong arguments end with code 2, which keeps them apart from the 1 given for a layout that
    // cannot be read.
    EXPECT_EQ(run({QStringLiteral("--render"), QStringLiteral("sideways"), path(QStringLiteral("a.png")),
                   path(QStringLiteral("in.kvl"))})
                  .second,
              2);
    EXPECT_EQ(run({QStringLiteral("--bogus")}).second, 2);
}

TEST_F(LayoutTool, WritesACheckPointFromALayoutAndARunStateAndDumpsItBack)
{
    fillSampleLayout(path(QStringLiteral("gibt-es-nicht.bmp")));
    G().Grafik_Flag = 0;
    writeLayout(path(QStringLiteral("in.kvl")));
    auto [written, code] = run({QStringLiteral("--checkpoint-write"), path(QStringLiteral("in.kvl")),
                                QStringLiteral("loco:1,12,-1"), QStringLiteral("slot:1,1,3"),
                                QStringLiteral("image:00ff10")});
    EXPECT_EQ(code, 0) << written.toStdString();
    EXPECT_TRUE(written.endsWith(QStringLiteral("checkpoint ") + dataHome.path()
                                 + QStringLiteral("/KVL2001/KVL2001.CHK\n")))
        << written.toStdString();
    // A second process reads the check point, so whatever the dump shows has come through the
    // file.
    const auto [dump, read] = run({QStringLiteral("--checkpoint-read")});
    EXPECT_EQ(read, 0) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("\nloco 1 12 -1 -1\n"))) << dump.toStdString();
    // The running slot comes back interrupted.
    EXPECT_TRUE(dump.contains(QStringLiteral("\nslot 1 2 "))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("\nimages 00ff10 "))) << dump.toStdString();

    QByteArray b = readBytes(Checkpoint_Pfad());
    // One changed digit must be enough to have the whole file refused, with nothing of its
    // contents printed.
    b.replace("11013,6", "11013,5");
    writeBytes(Checkpoint_Pfad(), b);
    const auto [refused, failed] = run({QStringLiteral("--checkpoint-read")});
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(refused, QStringLiteral("refused\n"));
}

TEST_F(LayoutTool, AKilledCheckPointWriteLeavesTheOldOrTheNewFileWhole)
{
    fillSampleLayout(path(QStringLiteral("gibt-es-nicht.bmp")));
    G().Grafik_Flag = 0;
    writeLayout(path(QStringLiteral("in.kvl")));
    // The two commands differ only in the run state of loco 1, so the resulting files can be told
    // apart by their bytes.
    const QStringList alt{QStringLiteral("--checkpoint-write"), path(QStringLiteral("in.kvl")),
                          QStringLiteral("loco:1,3,1")};
    const QStringList neu{QStringLiteral("--checkpoint-write"), path(QStringLiteral("in.kvl")),
                          QStringLiteral("loco:1,12,-1")};
    // The new state is written first and the old one second, which leaves the old file in place
    // when the loop starts.
    ASSERT_EQ(run(neu).second, 0);
    const QByteArray neueDatei = readBytes(Checkpoint_Pfad());
    ASSERT_EQ(run(alt).second, 0);
    const QByteArray alteDatei = readBytes(Checkpoint_Pfad());
    // With equal files the check after each kill could not tell old from new.
    ASSERT_NE(alteDatei, neueDatei);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A fixed seed gives the same series of delays in every run. The first step yields 2307240148;
    // shifted right by 8 that is 9012656, and modulo 700 it gives a delay of 156 ms.
    quint32 zufall = 777;
    int neuGesehen = 0;
    for (int i = 0; i < 100; ++i) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(tool(), neu);
        ASSERT_TRUE(p.waitForStarted());
        zufall = zufall * 1664525u + 1013904223u;
        // Anywhere from start-up to the end of the write.
        p.waitForFinished(static_cast<int>((zufall >> 8) % 700));
        p.kill();
        // The process must be gone before the file is read, or a write could still be under way.
        p.waitForFinished();
        const QByteArray jetzt = readBytes(Checkpoint_Pfad());
        ASSERT_TRUE(jetzt == alteDatei || jetzt == neueDatei) << "after kill " << i;
        if (jetzt == neueDatei) {
            ++neuGesehen;
            // Puts the old file back so that the next kill again falls between two different
            // contents.
            writeBytes(Checkpoint_Pfad(), alteDatei);
        }
    }
    // How many writes get through depends on the speed of the machine, so the number is recorded
    // and not checked.
    RecordProperty("new_files", neuGesehen);
}

} // namespace
} // namespace kvl::testing
