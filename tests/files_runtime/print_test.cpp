/*
 * Compares the bytes that Print # leaves in a file, with the column count that Tab, Spc and
 * NextZone work from. Columns start at 1 and carry on over statements that leave the line open.
 * Most checks hand a group of statements to the fixture, which opens the file, runs them, closes
 * it and returns its content.
 */
#include "file_test_support.h"
#include "platform/file_table.h"

#include <gtest/gtest.h>

using filetest::readBytes;

namespace {

class PrintStatement : public ::testing::Test {
protected:
    QTemporaryDir dir;
    vb::FileTable table;

    // Sets a fixed decimal point so that the expected bytes don't depend on the system; a test
    // that needs another sets it before printing.
    PrintStatement() { table.setPrintDecimalPoint(u'.'); }

    // Closes the channel before reading, so that all output is in the file. Each call opens the
    // same path for Output again, so the result holds only its own statements.
    QByteArray printed(const std::function<void(vb::FileChannel&)>& statements)
    {
        const QString path = dir.filePath("trace.dat");
        table.open(path, vb::OpenMode::Output, 5);
        statements(table.channel(5));
        table.close(5);
        return readBytes(path);
    }
};

QByteArray blanks(int n) { return QByteArray(n, ' '); }

} // namespace

// A number takes a sign position in front and a blank behind, so -3 and 5 print as "-3  5 ". In
// the Tab case "Mä-Out:" fills seven columns, so Tab 8 adds nothing; the number with its blanks
// ends at column 17, and Tab 20 adds two more.
TEST_F(PrintStatement, ColumnRules)
{
    struct Case {
        const char* name;
        std::function<void(vb::FileChannel&)> statements;
        QByteArray bytes;
    } cases[] = {
        {"numbers with sign position and trailing blank",
         [](vb::FileChannel& f) { f.print(-3, int16_t(5), 0.5f, -0.25, 88888, 1000.25f, 1e7f); },
         "-3  5  .5 -.25  88888  1000.25  1E+07 \r\n"},
        {"texts joined as they are", [](vb::FileChannel& f) { f.print("Mä-Msg:", "", "x y "); },
         "M\xe4-Msg:x y \r\n"},
        {"flags as words", [](vb::FileChannel& f) { f.print(" P50X=", true, "/", false); }, " P50X=True/False\r\n"},
        {"empty statement", [](vb::FileChannel& f) { f.print(); }, "\r\n"},
        {"Tab moves to the column",
         [](vb::FileChannel& f) { f.print("Mä-Out:", vb::Tab{8}, 45296.53f, vb::Tab{20}, "Cmd: "); },
         "M\xe4-Out: 45296.53   Cmd: \r\n"},
        {"Tab at the column writes nothing", [](vb::FileChannel& f) { f.print("abc", vb::Tab{4}, "d"); }, "abcd\r\n"},
        {"Tab behind the column goes to the next line",
         [](vb::FileChannel& f) { f.print(QString(55, u'x'), vb::Tab{50}, "T"); },
         QByteArray(55, 'x') + "\r\n" + blanks(49) + "T\r\n"},
        {"Tab below 1 counts as 1", [](vb::FileChannel& f) { f.print(vb::Tab{0}, "a", vb::Tab{-4}, "b"); },
         "a\r\nb\r\n"},
        {"Spc writes blanks", [](vb::FileChannel& f) { f.print("a", vb::Spc{3}, "b"); }, "a   b\r\n"},
        {"comma goes to the next 14-column zone",
         [](vb::FileChannel& f) { f.print("a", vb::NextZone, "b", vb::NextZone, 7); },
         "a" + blanks(13) + "b" + blanks(13) + " 7 \r\n"},
        {"a full zone moves on to the zone after",
         [](vb::FileChannel& f) { f.print(QString(14, u'x'), vb::NextZone, "y"); },
         QByteArray(14, 'x') + blanks(14) + "y\r\n"},
        {"comma at the line start", [](vb::FileChannel& f) { f.print(vb::NextZone, "x"); }, blanks(14) + "x\r\n"},
        {"open line continues in the next statement",
         [](vb::FileChannel& f) {
             // Five characters leave column 6, so Tab 12 writes six blanks. "B, 5" then ends at
             // column 15, and Tab 72 in the next statement writes 56.
             f.printPart("[1:3]", vb::Tab{12});
             f.printPart("B, 5");
             f.print(vb::Tab{72}, 100.5f);
             f.print("next");
         },
         "[1:3]" + blanks(6) + "B, 5" + blanks(56) + " 100.5 \r\nnext\r\n"},
        {"trailing comma leaves the line at the next zone",
         [](vb::FileChannel& f) {
             f.printPart("a", vb::NextZone);
             f.print("b");
         },
         "a" + blanks(13) + "b\r\n"},
        {"a line ended inside a text resets the column",
         [](vb::FileChannel& f) { f.print("abc\r\nd", vb::Tab{3}, "e"); }, "abc\r\nd e\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printed(c.statements), c.bytes) << c.name;
}

TEST_F(PrintStatement, NumbersUseTheSystemDecimalPoint)
{
    table.setPrintDecimalPoint(u',');
    EXPECT_EQ(printed([](vb::FileChannel& f) {
                  f.print(1000.25f, -0.5);
                  f.write(1000.25f); // Write # keeps "." whatever the settings
              }),
              " 1000,25 -,5 \r\n1000.25\r\n");
    // A separator the code page cannot hold is written as "?".
    table.setPrintDecimalPoint(QChar(0x066B));
    EXPECT_EQ(printed([](vb::FileChannel& f) { f.print(2.5f, 3); }), " 2?5  3 \r\n");
}

TEST_F(PrintStatement, ColumnFollowsWriteAndPrint)
{
    const QString path = dir.filePath("mix.dat");
    table.open(path, vb::OpenMode::Output, 3);
    vb::FileChannel& f = table.channel(3);
    EXPECT_EQ(f.column(), 1);
    f.writePart(12, "ab");
    EXPECT_EQ(f.column(), 9); // 12,"ab",
    // The x stands in column 9 and leaves column 10, so two blanks lead to column 12.
    f.printPart("x", vb::Tab{12});
    EXPECT_EQ(f.column(), 12);
    // Prints no item but ends the open line, which sets the column back to 1.
    f.print();
    EXPECT_EQ(f.column(), 1);
    table.close(3);
    EXPECT_EQ(readBytes(path), "12,\"ab\",x  \r\n");
}
