/*
 * Checks the table that leads from file numbers to open files, with faults raised as Visual Basic
 * error numbers, which errorOf() returns, 0 standing for none. The fixture gives each test a
 * temporary folder and a table of its own, and the tests compare the bytes in that folder at each
 * stage. An Output file is collected beside its target and replaces it only at close, so the
 * target is read before and after; Append files are written in place. Faults of the disk are
 * brought in through setSaveDevice(), which exchanges the device that saves are written to.
 */
#include "file_test_support.h"
#include "platform/file_table.h"
#include "support/full_disk.h"

#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>
#include <gtest/gtest.h>

using filetest::errorOf;
using filetest::readBytes;
using filetest::writeBytes;

namespace {

class FileTable : public ::testing::Test {
protected:
    // Declared before the table and so destroyed after it: saves still open at the end of a test
    // are discarded while their folder exists.
    QTemporaryDir dir;
    vb::FileTable table;
    QString at(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot); }
};

} // namespace

TEST_F(FileTable, OpenErrors)
{
    writeBytes(at("there.kvl"), "1\r\n");
    // Stays open on number 1 through the whole list, which the cases expecting error 55 depend on.
    table.open(at("there.kvl"), vb::OpenMode::Input, 1);
    struct Case {
        const char* name;
        std::function<void()> statement;
        int error;
    } cases[] = {
        {"missing file", [&] { table.open(at("missing.kvl"), vb::OpenMode::Input, 2); }, 53},
        {"missing folder for input", [&] { table.open(at("no/such.kvl"), vb::OpenMode::Input, 2); }, 76},
        {"missing folder for output", [&] { table.open(at("no/such.kvl"), vb::OpenMode::Output, 2); }, 76},
        {"missing folder for append", [&] { table.open(at("no/such.dat"), vb::OpenMode::Append, 2); }, 76},
        {"a folder", [&] { table.open(dir.path(), vb::OpenMode::Input, 2); }, 75},
        {"a folder for output", [&] { table.open(dir.path(), vb::OpenMode::Output, 2); }, 75},
        {"empty name", [&] { table.open("", vb::OpenMode::Output, 2); }, 52},
        {"number 0", [&] { table.open(at("x"), vb::OpenMode::Output, 0); }, 52},
        {"number 512", [&] { table.open(at("x"), vb::OpenMode::Output, 512); }, 52},
        {"number already open", [&] { table.open(at("x"), vb::OpenMode::Output, 1); }, 55},
        {"file open for reading, written", [&] { table.open(at("there.kvl"), vb::OpenMode::Output, 2); }, 55},
        {"same file by another spelling",
         [&] { table.open(dir.path() + "/./there.kvl", vb::OpenMode::Append, 2); }, 55},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf(c.statement), c.error) << c.name;
        // A refused open must leave number 2 free, since the following cases use it again.
        EXPECT_FALSE(table.isOpen(2)) << c.name;
    }
    // Reading one file on two numbers is allowed.
    EXPECT_EQ(errorOf([&] { table.open(at("there.kvl"), vb::OpenMode::Input, 2); }), 0);
    // The refused Output and Append opens must not have emptied or changed the file.
    EXPECT_EQ(readBytes(at("there.kvl")), "1\r\n");
}

TEST_F(FileTable, NumbersThatAreNotOpen)
{
    EXPECT_EQ(errorOf([&] { table.channel(3); }), 52);
    EXPECT_EQ(errorOf([&] { table.eof(3); }), 52);
    EXPECT_EQ(errorOf([&] { table.lof(3); }), 52);
    // 600 lies above the highest number, 511, and is answered like a number that is not open.
    EXPECT_EQ(errorOf([&] { table.channel(600); }), 52);
    EXPECT_EQ(errorOf([&] { table.close(3); }), 0); // closing a closed number does nothing
    EXPECT_EQ(errorOf([&] { table.abandon(3); }), 0);
    // 0 is no file number at all, so close refuses it, while it passes over the valid but closed
    // 3.
    EXPECT_EQ(errorOf([&] { table.close(0); }), 52);
}

TEST_F(FileTable, StatementsInTheWrongMode)
{
    writeBytes(at("in.kvl"), "1\r\n");
    table.open(at("in.kvl"), vb::OpenMode::Input, 1);
    table.open(at("out.kvl"), vb::OpenMode::Output, 2);
    table.open(at("trace.dat"), vb::OpenMode::Append, 3);
    // Writing to an Input file and reading from an Output or Append file give error 54.
    EXPECT_EQ(errorOf([&] { table.channel(1).write(1); }), 54);
    EXPECT_EQ(errorOf([&] { table.channel(1).print("x"); }), 54);
    EXPECT_EQ(errorOf([&] { table.channel(2).inputInt16(); }), 54);
    EXPECT_EQ(errorOf([&] { table.channel(3).lineInput(); }), 54);
    // The refused statements must not have moved the reading position, so the first number is
    // still there to read.
    EXPECT_EQ(table.channel(1).inputInt16(), 1); // the file stays usable
}

TEST_F(FileTable, FreeFileGivesTheLowestFreeNumber)
{
    EXPECT_EQ(table.freeFile(), 1);
    table.open(at("a"), vb::OpenMode::Output, 1);
    table.open(at("b"), vb::OpenMode::Output, 2);
    table.open(at("c"), vb::OpenMode::Output, 4);
    // Numbers 1, 2 and 4 are taken, so the gap at 3 comes before 5.
    EXPECT_EQ(table.freeFile(), 3);
    table.close(1);
    EXPECT_EQ(table.freeFile(), 1);
    table.abandonAll();
    for (int n = 1; n <= 255; ++n)
        table.open(at("f") + QString::number(n), vb::OpenMode::Output, n);
    // freeFile() searches 1 to 255 and raises 67 when these are taken, although open() accepts
    // higher numbers.
    EXPECT_EQ(errorOf([&] { table.freeFile(); }), 67);
    table.open(at("high"), vb::OpenMode::Output, 511); // explicit numbers reach 511
    table.abandonAll();
}

TEST_F(FileTable, EofAndLofFollowTheReading)
{
    writeBytes(at("in.kvl"), "12,\"a\"\r\n");
    writeBytes(at("empty.kvl"), "");
    table.open(at("in.kvl"), vb::OpenMode::Input, 1);
    table.open(at("empty.kvl"), vb::OpenMode::Input, 2);
    // Two digits, a comma, three characters for the quoted letter, and CR LF make 8 bytes.
    EXPECT_EQ(table.lof(1), 8);
    EXPECT_FALSE(table.eof(1));
    table.channel(1).inputInt16();
    EXPECT_FALSE(table.eof(1));
    table.channel(1).inputText();
    // Reading the last item takes the line end with it; otherwise the CR LF would still be waiting
    // and eof would be false.
    EXPECT_TRUE(table.eof(1));
    EXPECT_TRUE(table.eof(2));
    EXPECT_EQ(table.lof(2), 0);

    table.open(at("out.kvl"), vb::OpenMode::Output, 3);
    table.channel(3).write("Mä");
    // The length already counts what was written, though the save has not been closed yet.
    EXPECT_EQ(table.lof(3), 6); // "M<e4>" in quotes and CR LF: one byte per character
    EXPECT_TRUE(table.eof(3));
}

TEST_F(FileTable, SaveReplacesTheOldFileOnlyWhenClosed)
{
    writeBytes(at("layout.kvl"), "\"old\"\r\n");
    table.open(at("layout.kvl"), vb::OpenMode::Output, 1);
    // Goes to a temporary file, so a program that stops here would leave the old layout whole.
    table.channel(1).write("new");
    EXPECT_EQ(readBytes(at("layout.kvl")), "\"old\"\r\n"); // still the last good file
    table.close(1);
    EXPECT_EQ(readBytes(at("layout.kvl")), "\"new\"\r\n");
    EXPECT_EQ(entries(), QStringList{"layout.kvl"}); // no temporary file left
}

TEST_F(FileTable, AbandonedSaveKeepsTheOldFile)
{
    writeBytes(at("layout.kvl"), "\"old\"\r\n");
    table.open(at("layout.kvl"), vb::OpenMode::Output, 1);
    // An unfinished line, to show that abandoning also throws away text that has no line end yet.
    table.channel(1).writePart("half", 1);
    table.abandon(1);
    EXPECT_FALSE(table.isOpen(1));
    EXPECT_EQ(readBytes(at("layout.kvl")), "\"old\"\r\n");
    EXPECT_EQ(entries(), QStringList{"layout.kvl"});

    // A new save on the same number after the abandoned one works.
    table.open(at("layout.kvl"), vb::OpenMode::Output, 1);
    // The result must be this number alone, without the "half" of the abandoned save.
    table.channel(1).write(9999);
    table.closeAll();
    EXPECT_EQ(readBytes(at("layout.kvl")), "9999\r\n");
}

TEST_F(FileTable, UnclosedSaveIsDiscardedWithTheTable)
{
    writeBytes(at("KVL2001.CHK"), "11000\r\n");
    {
        // Leaves its scope without a close. The destructor must discard the save and not commit
        // it, since the text may be incomplete.
        vb::FileTable other;
        other.open(at("KVL2001.CHK"), vb::OpenMode::Output, 4);
        other.channel(4).write(1);
    }
    EXPECT_EQ(readBytes(at("KVL2001.CHK")), "11000\r\n");
    EXPECT_EQ(entries(), QStringList{"KVL2001.CHK"});
}

TEST_F(FileTable, FailedCommitRaises57AndFreesTheNumber)
{
    // The save goes into a subfolder, so that the test can delete it without losing the folder of
    // the fixture.
    QDir(dir.path()).mkdir("sub");
    const QString target = dir.filePath("sub/layout.kvl");
    table.open(target, vb::OpenMode::Output, 1);
    table.channel(1).write("x");
    QDir(dir.filePath("sub")).removeRecursively(); // the folder vanishes under the save
    // The write had gone through, so only the replacing of the target at close can meet the
    // missing folder. The number is released even so, or it would stay blocked after a failed
    // save.
    EXPECT_EQ(errorOf([&] { table.close(1); }), 57);
    EXPECT_FALSE(table.isOpen(1));
    EXPECT_EQ(table.freeFile(), 1);
}

TEST_F(FileTable, FullDiskIs61AndKeepsTheOldFile)
{
    // The program's own save over a disk whose system calls fail: the fault
    // comes from the system call, as errno, never from the test.
    using testing_support::FailAt;
    // ENOSPC and EDQUOT both count as a full disk, 61, and EIO as a device error, 57, whether the
    // fault comes at a write or when the data is synced.
    struct Case {
        const char* name;
        FailAt at;
        int systemError;
        qint64 room; // bytes the disk takes before a write fails
        int items;   // Write # statements of the save
        int error;
    } cases[] = {
        {"disk fills during a large write", FailAt::Write, ENOSPC, 8, 100, 61},
        {"disk already full for a small save", FailAt::Write, ENOSPC, 0, 1, 61},
        {"quota used up during a write", FailAt::Write, EDQUOT, 8, 100, 61},
        {"quota used up for a small save", FailAt::Write, EDQUOT, 0, 1, 61},
        {"I/O error at a write", FailAt::Write, EIO, 8, 100, 57},
        // Written into the cache, failing when it goes to the disk.
        {"disk full at write-back", FailAt::DataSync, ENOSPC, 0, 100, 61},
        {"quota full at write-back", FailAt::DataSync, EDQUOT, 0, 1, 61},
        {"I/O error at write-back", FailAt::DataSync, EIO, 0, 1, 57},
    };
    const QString target = at("Anlage.kvl");
    for (const Case& c : cases) {
        writeBytes(target, "the last good layout");
        table.setSaveDevice(testing_support::fillingDisk(c.at, c.systemError, c.room));
        table.open(target, vb::OpenMode::Output, 1);
        // The fault is reported once: by the statement that met it or by Close.
        const int atWrite = errorOf([&] {
            for (int i = 0; i < c.items; ++i)
                table.channel(1).write("Symbol", i, 1000.25f);
        });
        const int atClose = errorOf([&] { table.close(1); });
        // Takes the fault from whichever statement met it.
        EXPECT_EQ(atWrite ? atWrite : atClose, c.error) << c.name;
        // A fault already raised by a write must not be raised again by close.
        EXPECT_FALSE(atWrite && atClose) << c.name;
        EXPECT_FALSE(table.isOpen(1)) << c.name;
        EXPECT_EQ(readBytes(target), "the last good layout") << c.name;
        EXPECT_EQ(entries(), QStringList{"Anlage.kvl"}) << c.name; // no temporary file left
    }
    // Without the failing disk the same save goes through.
    table.setSaveDevice({});
    table.open(target, vb::OpenMode::Output, 1);
    table.channel(1).write("new");
    table.close(1);
    EXPECT_EQ(readBytes(target), "\"new\"\r\n");
}

TEST_F(FileTable, SaveIsOnTheDiskBeforeItReplacesTheOldFileAndTheFolderAfter)
{
    const QString target = at("Anlage.kvl");
    writeBytes(target, "old");
    QStringList steps;
    vb::SaveCalls calls = vb::systemSaveCalls();
    // A copy taken before the calls are exchanged, so that the replacements below reach the system
    // and do not call themselves.
    const vb::SaveCalls real = calls;
    calls.dataSync = [&](int fd) {
        struct stat st {};
        ::fstat(fd, &st);
        // The size shows that the whole text is in the file before the sync: "new" with quotes and
        // CR LF is 7 bytes. The target must still read "old" at this moment.
        steps << QStringLiteral("data %1 bytes, target %2").arg(st.st_size).arg(QString::fromLatin1(readBytes(target)));
        return real.dataSync(fd);
    };
    calls.folderSync = [&](int fd) {
        struct stat st {};
        ::fstat(fd, &st);
        // By now the target must hold the new text: syncing the folder is what makes the
        // replacement itself last, so it has to come after it.
        steps << QStringLiteral("folder %1, target %2")
                     .arg(S_ISDIR(st.st_mode) ? "yes" : "no", QString::fromLatin1(readBytes(target)));
        return real.folderSync(fd);
    };
    // Holds references to the local calls and steps, while the table lives longer than this test
    // body. The device must therefore be replaced before the test ends, as happens below.
    table.setSaveDevice([&](const QString& path) { return vb::openSafeSave(path, calls); });
    table.open(target, vb::OpenMode::Output, 1);
    table.channel(1).write("new");
    table.close(1);
    EXPECT_EQ(steps, (QStringList{"data 7 bytes, target old", "folder yes, target \"new\"\r\n"}));

    // A folder that cannot be synced leaves the save uncertain: reported, so
    // that the user saves again, though the new text is in place.
    table.setSaveDevice(testing_support::fillingDisk(testing_support::FailAt::FolderSync, EIO));
    table.open(target, vb::OpenMode::Output, 1);
    table.channel(1).write("newer");
    EXPECT_EQ(errorOf([&] { table.close(1); }), 57);
    EXPECT_EQ(readBytes(target), "\"newer\"\r\n");
    EXPECT_EQ(entries(), QStringList{"Anlage.kvl"});
    table.setSaveDevice({});
}

TEST_F(FileTable, OutputCreatesANewFile)
{
    table.open(at("new.sfp"), vb::OpenMode::Output, 1);
    // print writes the text without the quotes that write would put around it.
    table.channel(1).print("L, 5, 10");
    table.channel(1).print("Ende des Fahrplanes");
    table.close(1);
    EXPECT_EQ(readBytes(at("new.sfp")), "L, 5, 10\r\nEnde des Fahrplanes\r\n");
}

TEST_F(FileTable, AppendWritesInPlaceLineByLine)
{
    writeBytes(at("KVLERROR.DAT"), "first\r\n");
    table.open(at("KVLERROR.DAT"), vb::OpenMode::Append, 5);
    // The length of an Append file includes what was there before: "first" and CR LF are 7 bytes.
    EXPECT_EQ(table.lof(5), 7);
    table.channel(5).print("second");
    // Each finished line is on disk at once, before the file is closed.
    EXPECT_EQ(readBytes(at("KVLERROR.DAT")), "first\r\nsecond\r\n");
    // A part has no line end, and close does not add one.
    table.channel(5).printPart("third");
    table.close(5);
    EXPECT_EQ(readBytes(at("KVLERROR.DAT")), "first\r\nsecond\r\nthird");

    // Appending to a file that is not there creates it.
    table.open(at("KVLINOUT.DAT"), vb::OpenMode::Append, 6);
    table.channel(6).print("x");
    table.abandon(6); // append files have nothing to throw away
    EXPECT_EQ(readBytes(at("KVLINOUT.DAT")), "x\r\n");
}

TEST_F(FileTable, CloseAllClosesEveryNumber)
{
    writeBytes(at("in.kvl"), "1");
    // One file in each mode, because closeAll() has to commit the save, finish the append and
    // release the reading together.
    table.open(at("in.kvl"), vb::OpenMode::Input, 2);
    table.open(at("a.kvl"), vb::OpenMode::Output, 1);
    table.open(at("b.dat"), vb::OpenMode::Append, 7);
    table.channel(1).write(1);
    table.channel(7).print(2);
    table.closeAll();
    for (int n : {1, 2, 7})
        EXPECT_FALSE(table.isOpen(n));
    EXPECT_EQ(readBytes(at("a.kvl")), "1\r\n");
    // print puts a blank for the sign before a positive number and another blank after it.
    EXPECT_EQ(readBytes(at("b.dat")), " 2 \r\n");
}

TEST_F(FileTable, ProgramTableReachesChannelsByNumber)
{
    // vb::files() is one table for the whole program, unlike the fixture's own, and vb::file(9)
    // reaches its channel by number.
    vb::files().open(at("g.kvl"), vb::OpenMode::Output, 9);
    vb::file(9).write("g");
    vb::files().close(9);
    EXPECT_EQ(readBytes(at("g.kvl")), "\"g\"\r\n");
    // This table outlives the test, so nothing may stay open in it for the tests that follow.
    vb::files().abandonAll();
}

TEST_F(FileTable, WriteFaultOfAnAppendFileIsReported)
{
    if (!QFileInfo::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    table.open("/dev/full", vb::OpenMode::Append, 6); // a device that is always full
    // An Append file goes to the disk with each finished line, so the fault appears at the
    // statement itself.
    EXPECT_EQ(errorOf([&] { table.channel(6).print("line"); }), 61);
    // The fault has been reported once; closing afterwards must succeed.
    EXPECT_EQ(errorOf([&] { table.close(6); }), 0);
}

TEST_F(FileTable, MemoryFileReadsLikeAFileOnDisk)
{
    // Mixes three line endings: CR LF, a CR alone, and a last line with none. The byte FC is "ü"
    // in the one-byte character set of the files.
    const QByteArray text = "\"### KOPF ###\"\r\n12,-3,\"gr\xFCn\"\rletzte";
    writeBytes(at("disk.kvl"), text);
    table.open(at("disk.kvl"), vb::OpenMode::Input, 1);
    table.openBytes(QStringLiteral("memory.kvl"), text, 2);
    EXPECT_EQ(table.lof(2), table.lof(1));
    for (int n : {1, 2}) {
        vb::FileChannel& f = table.channel(n);
        EXPECT_EQ(f.lineInput(), QStringLiteral("\"### KOPF ###\"")) << n;
        EXPECT_EQ(f.inputInt16(), 12) << n;
        EXPECT_EQ(f.inputInt16(), -3) << n;
        EXPECT_EQ(f.inputText(), QStringLiteral("grün")) << n;
        // The CR alone has ended the line before, and text without a line end still counts as a
        // line. Reading once more then raises 62.
        EXPECT_EQ(f.lineInput(), QStringLiteral("letzte")) << n;
        EXPECT_TRUE(table.eof(n)) << n;
        EXPECT_EQ(errorOf([&] { f.lineInput(); }), 62) << n;
    }
    // The number rules are those of open(); nothing is written to disk.
    EXPECT_EQ(errorOf([&] { table.openBytes(QStringLiteral("other"), "", 2); }), 55);
    EXPECT_EQ(errorOf([&] { table.openBytes(QStringLiteral("other"), "", 0); }), 52);
    table.closeAll();
    EXPECT_EQ(entries(), QStringList{QStringLiteral("disk.kvl")});
}
