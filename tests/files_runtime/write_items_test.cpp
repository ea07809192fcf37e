/*
 * Compares the text Write # gives each type, then reads such a file back with the Input # methods.
 * Items are parted by commas and write ends the line, while writePart leaves it open behind a
 * comma for the next statement.
 */
#include "file_test_support.h"
#include "platform/file_table.h"
#include "platform/vb_convert.h"

#include <gtest/gtest.h>

using filetest::readBytes;

namespace {

class WriteItems : public ::testing::Test {
protected:
    QTemporaryDir dir;
    vb::FileTable table;
    QString path() const { return dir.filePath("out.kvl"); }

    // Leaves the file in the folder after closing it, so a test can open it again for reading.
    QByteArray written(const std::function<void(vb::FileChannel&)>& statements)
    {
        table.open(path(), vb::OpenMode::Output, 1);
        statements(table.channel(1));
        table.close(1);
        return readBytes(path());
    }
};

} // namespace

// The colour is written as an unsigned decimal number: 0xC0C0C0 is 12632256. 1e15 - 1 has fifteen
// digits and so stays in plain form.
TEST_F(WriteItems, EachTypeInItsTextForm)
{
    struct Case {
        const char* name;
        std::function<void(vb::FileChannel&)> statements;
        QByteArray bytes;
    } cases[] = {
        {"texts quoted, umlauts in 1252",
         [](vb::FileChannel& f) { f.write("Mä-Out:", QString::fromUtf8("Grüße €")); },
         "\"M\xe4-Out:\",\"Gr\xfc\xdf" "e \x80\"\r\n"},
        {"numbers", [](vb::FileChannel& f) { f.write(1000.25f, int16_t(-3), 88888, 2400.0f, 0.5f, 40.5, 5000.0); },
         "1000.25,-3,88888,2400,0.5,40.5,5000\r\n"},
        {"flags", [](vb::FileChannel& f) { f.write(true, false); }, "#TRUE#,#FALSE#\r\n"},
        {"empty text and comma inside", [](vb::FileChannel& f) { f.write("", "a,b", "ME "); },
         "\"\",\"a,b\",\"ME \"\r\n"},
        {"colour value", [](vb::FileChannel& f) { f.write(uint32_t(0xC0C0C0)); }, "12632256\r\n"},
        {"empty statement is an empty line", [](vb::FileChannel& f) { f.write(); }, "\r\n"},
        {"a line written in several statements",
         [](vb::FileChannel& f) {
             // Writes "1,2," with the comma at the end, so the next statement adds its items
             // directly.
             f.writePart(1, 2);
             f.writePart("x");
             f.write(3);
             f.write(9999);
         },
         "1,2,\"x\",3\r\n9999\r\n"},
        {"a character outside the code page", [](vb::FileChannel& f) { f.write(QString::fromUtf8("a中b")); },
         "\"a?b\"\r\n"},
        {"exponent forms and the widest integers",
         [](vb::FileChannel& f) { f.write(1e7f, 1.5e-12f, 1e100, -9223372036854775807LL - 1, 1e15 - 1, 0.0001f); },
         "1E+07,1.5E-12,1E+100,-9223372036854775808,999999999999999,0.0001\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(written(c.statements), c.bytes) << c.name;
}

TEST_F(WriteItems, WrittenItemsReadBack)
{
    // Called only for the file it leaves behind; the bytes returned are not used.
    written([](vb::FileChannel& f) {
        f.write("###  Version  12.0.00", QString::fromUtf8("Weiche Süd, links"), int16_t(-32768), 2147483647);
        // These two numbers share a line with the flags and the empty text of the next statement.
        f.writePart(45296.53f, 1.0 / 3.0);
        f.write(true, false, "");
    });
    table.open(path(), vb::OpenMode::Input, 2);
    vb::FileChannel& f = table.channel(2);
    EXPECT_EQ(f.inputText(), "###  Version  12.0.00");
    EXPECT_EQ(f.inputText(), QString::fromUtf8("Weiche Süd, links"));
    EXPECT_EQ(f.inputInt16(), -32768);
    EXPECT_EQ(f.inputInt32(), 2147483647);
    // Seven digits are enough for this single to come back as the same value.
    EXPECT_EQ(f.inputSingle(), 45296.53f);
    // Not equal to 1.0 / 3.0: the digits beyond the fifteenth were lost in writing.
    EXPECT_EQ(f.inputDouble(), 0.333333333333333); // a double keeps 15 digits
    EXPECT_EQ(f.inputFlag(), vb::True);
    EXPECT_EQ(f.inputFlag(), vb::False);
    EXPECT_EQ(f.inputText(), "");
    EXPECT_TRUE(f.eof());
}
