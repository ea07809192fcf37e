// Names of files to read are found in any case, part by part, as the user's
// Windows files were; names written are taken as they are.
#include "file_test_support.h"
#include "platform/file_case.h"
#include "platform/file_table.h"
#include "platform/rare32.h"

#include <QDir>
#include <gtest/gtest.h>

using filetest::errorOf;
using filetest::readBytes;
using filetest::writeBytes;

namespace {

class FileCase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir d(dir.path());
        for (const char* folder : {"Anlagen", "Zwei", "Doppel", "DOPPEL"})
            ASSERT_TRUE(d.mkdir(QString::fromLatin1(folder)));
        writeBytes(at("Anlagen/KVLWIN.INI"), "ini\r\n");
        writeBytes(at("Anlagen/Lok1.bmp"), "bild\r\n");
        writeBytes(at("Zwei/a.txt"), "klein\r\n");
        writeBytes(at("Zwei/A.TXT"), "gross\r\n");
        writeBytes(at("Doppel/x.kvl"), "eins\r\n");
        writeBytes(at("DOPPEL/x.kvl"), "zwei\r\n");
    }
    QString at(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    vb::FileTable table;
};

} // namespace

TEST_F(FileCase, ReadingAndExistFindTheOneNameInAnyCase)
{
    struct Case {
        const char* name;
        const char* text;  // what reading gives; nullptr: not found
        int error;         // of opening for reading
        const char* found; // the name kept for it (foundName); nullptr: raises 53
    } cases[] = {
        {"Anlagen/KVLWIN.INI", "ini", 0, "Anlagen/KVLWIN.INI"},     // as written
        {"Anlagen/KVLWIN.ini", "ini", 0, "Anlagen/KVLWIN.INI"},     // the file in another case
        {"anlagen/kvlwin.ini", "ini", 0, "Anlagen/KVLWIN.INI"},     // the folder too
        {"ANLAGEN/LOK1.BMP", "bild", 0, "Anlagen/Lok1.bmp"},
        {"anlagen//./Lok1.BMP", "bild", 0, "Anlagen/./Lok1.bmp"},   // empty and "." parts as they stand
        {"Zwei/a.txt", "klein", 0, "Zwei/a.txt"},                   // as written wins over the other case
        {"Zwei/A.TXT", "gross", 0, "Zwei/A.TXT"},
        {"Zwei/a.Txt", nullptr, 53, nullptr},                        // two in other cases: not found
        {"Doppel/x.kvl", "eins", 0, "Doppel/x.kvl"},
        {"doppel/x.kvl", nullptr, 53, nullptr},                      // two folders in other cases: not found
        {"fehlt/x.kvl", nullptr, 76, "fehlt/x.kvl"},                // no such folder in any case
        {"Anlagen/fehlt.ini", nullptr, 53, "Anlagen/fehlt.ini"},    // missing: kept as written
        {"anlagen", nullptr, 75, "Anlagen"},                         // a folder is no file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = at(c.name);
        EXPECT_EQ(vb::Exist(name) != 0, c.text != nullptr);
        EXPECT_EQ(errorOf([&] { table.open(name, vb::OpenMode::Input, 1); }), c.error);
        if (c.text) {
            EXPECT_EQ(table.channel(1).lineInput(), QString::fromLatin1(c.text));
            table.close(1);
        } else {
            EXPECT_FALSE(table.isOpen(1));
        }
        if (c.error != 0 && c.error != 75) { // not found: the name comes back as written
            EXPECT_EQ(vb::inAnyCase(name), name);
        }
        if (c.found) {
            EXPECT_EQ(vb::foundName(name), at(c.found));
        } else {
            EXPECT_EQ(errorOf([&] { vb::foundName(name); }), 53);
        }
    }
    // Relative to the working folder, too.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_EQ(vb::inAnyCase(QStringLiteral("anlagen/kvlwin.ini")), QStringLiteral("Anlagen/KVLWIN.INI"));
    EXPECT_NE(vb::Exist(QStringLiteral("ANLAGEN/kvlwin.INI")), 0);
    QDir::setCurrent(before);
}

TEST_F(FileCase, NamesWrittenAreTakenAsWritten)
{
    table.open(at("anlagen/kvlwin.ini"), vb::OpenMode::Input, 1);
    // The file read in another case is the same file: it is not written while open.
    EXPECT_EQ(errorOf([&] { table.open(at("Anlagen/KVLWIN.INI"), vb::OpenMode::Output, 2); }), 55);
    table.close(1);

    table.open(at("Anlagen/kvlwin.ini"), vb::OpenMode::Output, 2);
    table.channel(2).print("neu");
    table.close(2);
    table.open(at("Anlagen/lok1.BMP"), vb::OpenMode::Append, 3);
    table.channel(3).print("dazu");
    table.close(3);
    EXPECT_EQ(readBytes(at("Anlagen/KVLWIN.INI")), "ini\r\n");
    EXPECT_EQ(readBytes(at("Anlagen/kvlwin.ini")), "neu\r\n");
    EXPECT_EQ(readBytes(at("Anlagen/Lok1.bmp")), "bild\r\n");
    EXPECT_EQ(readBytes(at("Anlagen/lok1.BMP")), "dazu\r\n");
}
