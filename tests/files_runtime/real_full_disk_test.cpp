// Saves onto a disk that really fills up: a small tmpfs mounted in a private
// mount namespace. The test runs itself again under unshare(1), which gives
// the copy a namespace of its own where it may mount; where the kernel or
// the container allows no such namespace the test says so and is skipped.

#include "file_test_support.h"
#include "platform/file_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

using filetest::errorOf;
using filetest::readBytes;
using filetest::writeBytes;

namespace {

constexpr char ChildVariable[] = "KVL_FULL_TMPFS_CHILD";
constexpr char MountedMark[] = "full tmpfs mounted";

// Fills the disk up to its last byte with a file of its own.
void fill(const QString& path)
{
    QFile ballast(path);
    ASSERT_TRUE(ballast.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(512, 'b');
    while (ballast.write(block) == block.size()) {
    }
    const QByteArray byte(1, 'b');
    while (ballast.write(byte) == 1) {
    }
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The saves themselves, in the copy that may mount.
void saveOntoAFullTmpfs()
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path());
    if (::mount("tmpfs", folder.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs mounted: " << std::strerror(errno);
    std::printf("%s\n", MountedMark);
    std::fflush(stdout);

    const QString target = dir.filePath("Anlage.kvl");
    const QByteArray old = "\"the last good layout\"\r\n";
    writeBytes(target, old);
    fill(dir.filePath("ballast"));

    vb::FileTable table;
    struct Case {
        const char* name;
        int items; // Write # statements
    } cases[] = {
        {"a large save, larger than the whole disk", 8000},
        {"a small save", 1},
    };
    for (const Case& c : cases) {
        table.open(target, vb::OpenMode::Output, 1);
        for (int i = 0; i < c.items; ++i)
            table.channel(1).write("Symbol", i, 1000.25f);
        EXPECT_EQ(errorOf([&] { table.close(1); }), 61) << c.name;
        EXPECT_EQ(readBytes(target), old) << c.name;
        EXPECT_EQ(entries(dir.path()), (QStringList{"Anlage.kvl", "ballast"})) << c.name;
    }

    // With room again the same save goes through.
    QFile::remove(dir.filePath("ballast"));
    table.open(target, vb::OpenMode::Output, 1);
    table.channel(1).write("new");
    EXPECT_EQ(errorOf([&] { table.close(1); }), 0);
    EXPECT_EQ(readBytes(target), "\"new\"\r\n");

    ::umount(folder.constData());
}

} // namespace

TEST(RealFullDisk, SaveOntoAFullTmpfsIs61AndKeepsTheOldFile)
{
    if (qEnvironmentVariableIsSet(ChildVariable)) {
        saveOntoAFullTmpfs();
        return;
    }
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        GTEST_SKIP() << "unshare(1) is not installed: no private mount namespace for a small tmpfs";
    // As root a mount namespace is enough; anyone else needs a user
    // namespace of their own too.
    const QStringList flags = ::geteuid() == 0 ? QStringList{"-m"} : QStringList{"-r", "-m"};
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(ChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(unshare, flags + QStringList{QCoreApplication::applicationFilePath(),
                                             QStringLiteral("--gtest_filter=RealFullDisk.*")});
    ASSERT_TRUE(child.waitForFinished(120000)) << "the copy under unshare did not end";
    const QString output = QString::fromLocal8Bit(child.readAll());
    if (!output.contains(QString::fromLatin1(MountedMark)))
        GTEST_SKIP() << "no private mount namespace with a tmpfs here (unshare " << flags.join(' ').toStdString()
                     << "): " << output.trimmed().toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
}
