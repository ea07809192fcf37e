// The program in its batch form converts the fixture files into exactly the
// layout files written by hand, copies the picture byte for byte, and the
// main program's reader takes the results whole at format level 0.

#include "conv_fixture.h"

#include <QProcess>

namespace kvlconv::testing {
namespace {

// Runs the built programs as separate processes and judges them by exit code, standard output and
// the files they leave in the scratch folder.
class ConvBatch : public ::testing::Test {
protected:
    // Starts from the folder of the test executable, not the working directory, so the programs
    // must lie in bin at this place relative to it.
    static QString bin(const QString& name)
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/../../bin/") + name;
    }
    struct Result {
        QString out;
        int code = -1;
    };
    // The offscreen platform lets the programs run without a display, and the data folder is moved
    // into the scratch folder so that a run doesn't touch the user's own. Only standard output is
    // returned.
    Result run(const QString& program, const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.path());
        p.setProcessEnvironment(env);
        p.start(bin(program), args);
        // A fatal ASSERT can't be used in a function that returns a value, so a timeout is
        // recorded as a failure and the function goes on.
        EXPECT_TRUE(p.waitForFinished(60000));
        return {QString::fromUtf8(p.readAllStandardOutput()), p.exitCode()};
    }
    // Names all six inputs. The numbers in the status lines follow another order: the picture
    // comes third here but is reported as number 1, the track layout as number 2.
    QStringList allFiles(const QString& out) const
    {
        return {QStringLiteral("--batch"),  QStringLiteral("--ini"), fixture(QStringLiteral("KVLWIN.ini")),
                QStringLiteral("--sgb"),    fixture(QStringLiteral("anlage.sgb")), QStringLiteral("--bmp"),
                fixture(QStringLiteral("anlage.bmp")), QStringLiteral("--sst"), fixture(QStringLiteral("anlage.sst")),
                QStringLiteral("--slk"),    fixture(QStringLiteral("anlage.slk")), QStringLiteral("--snv"),
                fixture(QStringLiteral("anlage.snv")), QStringLiteral("--out"), out};
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(ConvBatch, AllFilesGiveTheHandWrittenLayoutAndThePictureCopy)
{
    const QString out = path(QStringLiteral("neu.kvl"));
    const Result r = run(QStringLiteral("Kvl_Conv"), allFiles(out));
    // The faults reported in the boxes don't count as failure: the run still ends with 0.
    EXPECT_EQ(r.code, 0) << r.out.toStdString();

    QByteArray expected = readBytes(fixture(QStringLiteral("erwartet_alle.kvl")));
    // The layout holds the output path without its extension, which changes with the scratch
    // folder, so the fixture has a mark in its place.
    expected.replace("@OUT@", path(QStringLiteral("neu")).toUtf8());
    const QByteArray written = readBytes(out);
    // Compared inside EXPECT_TRUE so that a failure shows the first difference, not two whole
    // files.
    EXPECT_TRUE(expected == written) << firstDifference(expected, written);
    // The copy takes its base name from the output layout, hence neu.bmp beside neu.kvl.
    EXPECT_TRUE(readBytes(fixture(QStringLiteral("anlage.bmp"))) == readBytes(path(QStringLiteral("neu.bmp"))));

    // Boxes in order, then each file's status and the status line.
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    // Compared as a whole, so number and order of the lines count too. The program prints line
    // breaks inside a box text as backslash sequences, which keeps each box on one line with tabs
    // between its fields.
    const QStringList expectedLines = {
        QStringLiteral("box\tKARVINDOL Meldung  26013\tFehlerhafte Eingabedaten\\n\\rKontaktnummer zu groß 70 > "
                       "MaxRM:\\r\\nKL0,8,8,70*Zu weit\\n\\r\t289\t1"),
        QStringLiteral("box\tKARVINDOL Meldung  26013\tFehlerhafte Eingabedaten\\n\\rGleissymbolfehler:\\r\\ngl3,1,1,1*"
                       "x\\n\\r\t289\t1"),
        QStringLiteral("box\tKARVINDOL Meldung  26013\tFehlerhafte Eingabedaten\\n\\rMagnetartikelnummer zu groß 30 > "
                       "MaxMagnet:\\r\\nWL3,40,80,30,1*Zu gross\\n\\r\t289\t1"),
        QStringLiteral("box\tKARVINDOL Meldung  26013\tFehlerhafte Eingabedaten\\n\\rLok 120\\n\\r\t289\t1"),
        QStringLiteral("box\tKARVINDOL Ablauf-Fehler  26009\tZu viele Wegbeschreibungen\\n\\rSatz Nr. 12  \\n\\r15, "
                       "1\t273\t1"),
        QStringLiteral("status\t0\tumgesetzt"),
        QStringLiteral("status\t1\tkopiert"),
        QStringLiteral("status\t2\tumgesetzt"),
        QStringLiteral("status\t3\tEinschränkungen"),
        QStringLiteral("status\t4\tumgesetzt"),
        QStringLiteral("status\t5\tEinschränkungen"),
        QStringLiteral("result\tUMSETZUNG ERFOLGREICH !"),
    };
    EXPECT_EQ(lines, expectedLines);
}

TEST_F(ConvBatch, InitialisationAndTrackLayoutAloneGiveTheirOwnLayout)
{
    const QString out = path(QStringLiteral("zwei.kvl"));
    const Result r = run(QStringLiteral("Kvl_Conv"),
                         {QStringLiteral("--batch"), QStringLiteral("--ini"), fixture(QStringLiteral("KVLWIN.ini")),
                          QStringLiteral("--sgb"), fixture(QStringLiteral("anlage.sgb")), QStringLiteral("--out"), out});
    EXPECT_EQ(r.code, 0) << r.out.toStdString();
    const QByteArray expected = readBytes(fixture(QStringLiteral("erwartet_ini_sgb.kvl")));
    const QByteArray written = readBytes(out);
    EXPECT_TRUE(expected == written) << firstDifference(expected, written);
    // With no picture given, none is written, and its status, number 1, says it was left out.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("zwei.bmp"))));
    EXPECT_TRUE(r.out.contains(QStringLiteral("status\t1\tunberücksichtigt\n")));
}

TEST_F(ConvBatch, InputNamesInAnotherCaseFindTheFiles)
{
    // The copies are named KVLWIN.INI and Anlage.SGB, but the arguments below say kvlwin.ini and
    // ANLAGE.sgb. On a case-sensitive file system the exact names don't exist, so the program has
    // to search for them.
    QFile::copy(fixture(QStringLiteral("KVLWIN.ini")), path(QStringLiteral("KVLWIN.INI")));
    QFile::copy(fixture(QStringLiteral("anlage.sgb")), path(QStringLiteral("Anlage.SGB")));
    const QString out = path(QStringLiteral("zwei.kvl"));
    const Result r = run(QStringLiteral("Kvl_Conv"),
                         {QStringLiteral("--batch"), QStringLiteral("--ini"), path(QStringLiteral("kvlwin.ini")),
                          QStringLiteral("--sgb"), path(QStringLiteral("ANLAGE.sgb")), QStringLiteral("--out"), out});
    EXPECT_EQ(r.code, 0) << r.out.toStdString();
    // The same expected file as for the exact names: the spelling of the input names leaves no
    // trace in the layout.
    const QByteArray expected = readBytes(fixture(QStringLiteral("erwartet_ini_sgb.kvl")));
    const QByteArray written = readBytes(out);
    EXPECT_TRUE(expected == written) << firstDifference(expected, written);
}

TEST_F(ConvBatch, ExpectedLayoutsLoadWholeInTheMainProgramAtLevelZero)
{
    // The picture named in the full layout lies beside it.
    QFile::copy(fixture(QStringLiteral("anlage.bmp")), path(QStringLiteral("neu.bmp")));
    QByteArray full = readBytes(fixture(QStringLiteral("erwartet_alle.kvl")));
    // Puts in the path under which the picture was just copied, so the reader finds it.
    full.replace("@OUT@", path(QStringLiteral("neu")).toUtf8());
    QFile f(path(QStringLiteral("neu.kvl")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(full);
    // Closed before the tool starts, so that the other process sees the complete file.
    f.close();

    // Both layouts go through the tool in turn, and the second run writes over the first one's
    // zurueck.kvl.
    for (const QString& in : {path(QStringLiteral("neu.kvl")), fixture(QStringLiteral("erwartet_ini_sgb.kvl"))}) {
        const QString back = path(QStringLiteral("zurueck.kvl"));
        const Result r = run(QStringLiteral("kvl_layout_tool"), {in, back});
        EXPECT_EQ(r.code, 0) << r.out.toStdString();
        // The output must begin with both lines, so a result other than 0 or another format level
        // fails here.
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("result 0\nlevel 0\n"))) << r.out.toStdString();

        // Written back by the main program: the special sign keeps Z(kind - 30),
        // the turntable is kind 26.
        const QString text = vb::fromWin1252(readBytes(back));
        // Kind 34 gives Z04, as 34 - 30 is 4.
        EXPECT_TRUE(text.contains(QStringLiteral(",34,1,12,\"Z04\",\"Text\"\r\n"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral(",26,0,0,\"DDS\",\"Drehscheibe\"\r\n"))) << text.toStdString();
    }
}

// Three outcomes can be told apart by exit code: 0 for a finished conversion, 1 for one aborted on
// the way, 2 for arguments that can't be used, such as an initialisation file alone or an unknown
// answer.
TEST_F(ConvBatch, WrongUseAndAbortHaveTheirExitCodes)
{
    EXPECT_EQ(run(QStringLiteral("Kvl_Conv"), {QStringLiteral("--batch"), QStringLiteral("--ini"),
                                               fixture(QStringLiteral("KVLWIN.ini"))})
                  .code,
              2);
    EXPECT_EQ(run(QStringLiteral("Kvl_Conv"), {QStringLiteral("--batch"), QStringLiteral("--answer"),
                                               QStringLiteral("vielleicht")})
                  .code,
              2);
    // Cancel in the first fault box stops the track layout; the missing old
    // file then aborts the run before the new file is begun.
    QStringList args = {QStringLiteral("--batch"),
                        QStringLiteral("--ini"),
                        fixture(QStringLiteral("KVLWIN.ini")),
                        QStringLiteral("--sgb"),
                        fixture(QStringLiteral("anlage.sgb")),
                        QStringLiteral("--slk"),
                        path(QStringLiteral("gibt-es-nicht.slk")),
                        QStringLiteral("--out"),
                        path(QStringLiteral("x.kvl")),
                        QStringLiteral("--answer"),
                        QStringLiteral("cancel")};
    const Result r = run(QStringLiteral("Kvl_Conv"), args);
    EXPECT_EQ(r.code, 1) << r.out.toStdString();
    // Number 2 is the track layout: cancelling its box marks it as restricted but doesn't end the
    // run, which goes on to the missing file.
    EXPECT_TRUE(r.out.contains(QStringLiteral("status\t2\tEinschränkungen\n"))) << r.out.toStdString();
    // 53 is the run-time error number for a file not found, shown in the box text.
    EXPECT_TRUE(r.out.contains(QStringLiteral("\tDatei nicht gefunden (53)\\n\\r"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("result\tUMSETZUNG ABGEBROCHEN !\n"))) << r.out.toStdString();
    // An aborted run must not leave a partial layout behind.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("x.kvl"))));
}

} // namespace
} // namespace kvlconv::testing
