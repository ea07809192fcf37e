/*
 * Writes raw bytes to a scratch file, opens it as channel 1 and reads it back through the Input #
 * and Line Input # methods. Reads run in sequence on one channel, so an expectation also depends
 * on where the read before it stopped. Good cases hold a list of typed expectations, and the type
 * held in the variant picks the reading method. Error cases first step over some items as text,
 * then compare the error number raised by one read of a chosen target type. The remaining tests
 * follow lines, mixed reads and the end of the file.
 */
#include "file_test_support.h"
#include "platform/file_table.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

using filetest::errorOf;
using filetest::writeBytes;

namespace {

// What one Input # statement reads, by target type.
struct I16 {
    int16_t v;
};
struct I32 {
    int32_t v;
};
struct Sng {
    float v;
};
struct Dbl {
    double v;
};
struct Txt {
    QString v;
};
// Holds the same int16_t as I16 but must stay a type of its own: the type decides between
// inputFlag and inputInt16, and get_if by type needs each alternative to occur once. True is
// expected as -1, false as 0.
struct Flg {
    int16_t v;
};
using Expect = std::variant<I16, I32, Sng, Dbl, Txt, Flg>;

// Which target an erroneous read uses.
enum class Target { Int16, Int32, Single, Double, Text, Flag, Line };

// The table is declared after the folder, so it is destroyed first, before the folder is removed.
class InputItems : public ::testing::Test {
protected:
    QTemporaryDir dir;
    vb::FileTable table;

    // Returns a reference into the table, good for the reads of one case; the next call drops that
    // channel and opens the same path under the same number again.
    vb::FileChannel& openWith(const QByteArray& bytes)
    {
        const QString path = dir.filePath("in.kvl");
        // The loops leave the channel of the case before open, so it is given up here before the
        // file is rewritten and number 1 is taken again.
        table.abandonAll();
        writeBytes(path, bytes);
        table.open(path, vb::OpenMode::Input, 1);
        return table.channel(1);
    }

    // Drops the value read, since the callers look only at the error raised.
    static void read(vb::FileChannel& f, Target t)
    {
        switch (t) {
        case Target::Int16: f.inputInt16(); break;
        case Target::Int32: f.inputInt32(); break;
        case Target::Single: f.inputSingle(); break;
        case Target::Double: f.inputDouble(); break;
        case Target::Text: f.inputText(); break;
        case Target::Flag: f.inputFlag(); break;
        case Target::Line: f.lineInput(); break;
        }
    }
};

} // namespace

// In "1,,3\r\n\r\n\"x\"" the gap between the commas reads as 0 and the empty line is one more
// item, so the result is 1, 0, 3, 0, x. Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4
// and -2.5 gives -2.
TEST_F(InputItems, ReadsItemsWhateverTheLineBreaks)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        // Has to cover the bytes to their end, because the end of the file is expected after the
        // last item.
        std::vector<Expect> items;
    } cases[] = {
        {"every type",
         "\"M\xe4-Out:\",1000.25,-3,88888,#TRUE#,#FALSE#,\"\"\r\n",
         {Txt{QString::fromUtf8("Mä-Out:")}, Sng{1000.25f}, I16{-3}, I32{88888}, Flg{-1}, Flg{0}, Txt{""}}},
        {"empty items and an empty line", "1,,3\r\n\r\n\"x\"", {I16{1}, I16{0}, I16{3}, I32{0}, Txt{"x"}}},
        {"empty text item", "\"\",,7", {Txt{""}, Txt{""}, I16{7}}},
        {"CR, LF and CR LF", "1\r2\n3\r\n4", {I16{1}, I16{2}, I16{3}, I16{4}}},
        {"a line left open after a comma", "1,2,\"x\",3\r\n9999\r\n", {I16{1}, I16{2}, Txt{"x"}, I16{3}, I16{9999}}},
        {"rest after a closing quote skipped", "\"abc\"junk,5\r\n\"d\" \r\n6", {Txt{"abc"}, I16{5}, Txt{"d"}, I16{6}}},
        {"quoted comma and line break", "\"a,b\",7,\"c\r\nd\",8", {Txt{"a,b"}, I16{7}, Txt{"c\r\nd"}, I16{8}}},
        {"blanks before items skipped", "  12 ,\t\"  x\", 5 \r\n", {I16{12}, Txt{"  x"}, I16{5}}},
        {"unquoted text keeps its blanks inside", "ME X,9999", {Txt{"ME X"}, Txt{"9999"}}},
        {"flags into numbers", "#TRUE#,#FALSE#,#true#", {I16{-1}, Sng{0}, I32{-1}}},
        {"quoted numerals into numbers", "\"21\",\" -3.5\",\"\",\"#TRUE#\"", {I16{21}, Sng{-3.5f}, I32{0}, Flg{-1}}},
        {"numbers into flags", "5,0,-0.5,,#TRUE#", {Flg{-1}, Flg{0}, Flg{-1}, Flg{0}, Flg{-1}}},
        {"integers round half to even", "2.5,3.5,-2.5,32767.4", {I16{2}, I16{4}, I16{-2}, I16{32767}}},
        {"number forms", ".5,0.5,-.25,1E+07,1D2,+3,2.,1E-400",
         {Sng{0.5f}, Sng{0.5f}, Dbl{-0.25}, Sng{1e7f}, Dbl{100}, I16{3}, I16{2}, Dbl{0}}},
        {"16-bit limits", "-32768,32767", {I16{-32768}, I16{32767}}},
        {"32-bit value", "-2147483648,100000", {I32{INT32_MIN}, I32{100000}}},
        {"code page bytes", "\"\x80\x81\x9f\xff\"", {Txt{QString::fromUtf8("€\u0081Ÿÿ")}}},
        {"white space of the code page around numbers", "\"\xA0 12\t\",\x0B 5\x0C\r\n\xA0-7",
         {I16{12}, I16{5}, I16{-7}}},
        {"exponents and long numbers", "1d-2,1D-400,-0," + QByteArray(70, '0') + "5D1,1234567890123456789",
         {Dbl{0.01}, Dbl{0}, Dbl{0}, I16{50}, Dbl{1234567890123456789.0}}},
        {"no closing quote takes the rest", "\"abc,\r\ndef", {Txt{"abc,\r\ndef"}}},
    };
    for (const Case& c : cases) {
        // The comparisons below don't name their case, so the trace adds it to a failure message.
        SCOPED_TRACE(c.name);
        vb::FileChannel& f = openWith(c.bytes);
        for (const Expect& e : c.items) {
            if (auto* x = std::get_if<I16>(&e)) {
                EXPECT_EQ(f.inputInt16(), x->v);
            } else if (auto* x = std::get_if<I32>(&e)) {
                EXPECT_EQ(f.inputInt32(), x->v);
            } else if (auto* x = std::get_if<Sng>(&e)) {
                // Compared exactly, while doubles may differ by a few units in the last place.
                EXPECT_EQ(f.inputSingle(), x->v);
            } else if (auto* x = std::get_if<Dbl>(&e)) {
                EXPECT_DOUBLE_EQ(f.inputDouble(), x->v);
            } else if (auto* x = std::get_if<Txt>(&e)) {
                EXPECT_EQ(f.inputText(), x->v);
            } else if (auto* x = std::get_if<Flg>(&e)) {
                // Tests for nonzero without rounding first: -0.5 gives -1, though as an integer it
                // would round to 0.
                EXPECT_EQ(f.inputFlag(), x->v);
            }
        }
        EXPECT_TRUE(f.eof());
    }
}

// Three numbers occur: 62 for a read past the end, 6 for a value outside the target's range, 13
// for text that doesn't convert. The range counts after rounding: 32767.5 becomes 32768 and raises
// 6, while 32767.4 still fits. A comma at the very end opens no further item, so "1," holds one
// item and the second read raises 62.
TEST_F(InputItems, ReadErrorsCarryTheLanguagesNumbers)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        int itemsBefore; // read as text first
        Target target;
        int error;
    } cases[] = {
        {"empty file", "", 0, Target::Int16, 62},
        {"after the last item", "9999\r\n", 1, Target::Int16, 62},
        {"after a trailing comma at the end", "1,", 1, Target::Text, 62},
        {"only blanks left", "1\r\n   ", 1, Target::Int32, 62},
        {"blanks after the last separator, into a number", "5,\t ", 1, Target::Int16, 62},
        {"blanks after the last separator, into a text", "5,\t ", 1, Target::Text, 62},
        {"line input at the end", "a\r\n", 1, Target::Line, 62},
        {"above 16 bits", "32768", 0, Target::Int16, 6},
        {"below 16 bits", "-32769", 0, Target::Int16, 6},
        {"rounds beyond 16 bits", "32767.5", 0, Target::Int16, 6},
        {"above 32 bits", "3000000000", 0, Target::Int32, 6},
        {"beyond a single", "1E39", 0, Target::Single, 6},
        {"beyond a double", "1E400", 0, Target::Double, 6},
        {"quoted letters into a number", "\"12a\"", 0, Target::Int16, 13},
        {"letters into a number", "abc", 0, Target::Int32, 13},
        {"two numbers in one item", "1 2", 0, Target::Single, 13},
        {"damaged flag", "#TRUE", 0, Target::Int16, 13},
        {"text into a flag", "\"x\"", 0, Target::Flag, 13},
        {"exponent without digits", "1E", 0, Target::Double, 13},
        {"garbage bytes", "\x01\xfe\x80", 0, Target::Int16, 13},
        {"an ellipsis is no white space", "\x85" "5", 0, Target::Int16, 13},
        {"a long number beyond a double", QByteArray(400, '9') + "D1", 0, Target::Double, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vb::FileChannel& f = openWith(c.bytes);
        // Skipped as text because numerals and letters alike can be read that way, so no
        // conversion error comes before the read under test.
        for (int i = 0; i < c.itemsBefore; ++i)
            f.inputText();
        // A read that succeeds yields 0 and so fails the comparison too.
        EXPECT_EQ(errorOf([&] { read(f, c.target); }), c.error);
        // A read past the end has read the blanks before the end as well.
        if (c.error == 62) {
            EXPECT_TRUE(f.eof());
        }
    }
}

// Quotes and commas are plain characters here, and CR, LF and CR LF each end one line. After "d"
// come two CR LF pairs: the first ends that line, the second gives the empty one. The last line
// counts without a line end.
TEST_F(InputItems, LineInputTakesLinesWithoutTheirEnds)
{
    vb::FileChannel& f = openWith("a,\"b\"\rc\nd\r\n\r\nM\xe4 *x\r\nlast");
    const QString expected[] = {"a,\"b\"", "c", "d", "", QString::fromUtf8("Mä *x"), "last"};
    for (const QString& line : expected) {
        EXPECT_FALSE(f.eof());
        EXPECT_EQ(f.lineInput(), line);
    }
    EXPECT_TRUE(f.eof());
    EXPECT_EQ(errorOf([&] { f.lineInput(); }), 62);
}

TEST_F(InputItems, ItemsAndLinesShareOnePosition)
{
    vb::FileChannel& f = openWith("\"### SCHEDULES ###\"\r\n1,\"a.sfp\"\r\nE, N\r\n");
    EXPECT_EQ(f.inputText(), "### SCHEDULES ###");
    EXPECT_EQ(f.inputInt16(), 1);
    EXPECT_EQ(f.inputText(), "a.sfp");
    // Reading "a.sfp" has also taken the line break behind it; otherwise this would return the
    // empty rest of that line.
    EXPECT_EQ(f.lineInput(), "E, N");
    EXPECT_TRUE(f.eof());
}

TEST_F(InputItems, EndOfFileAfterAnEmptyLastLine)
{
    vb::FileChannel& f = openWith("1\r\n\r\n");
    // Takes the first CR LF along with the 1, which leaves one CR LF in the file.
    EXPECT_EQ(f.inputInt16(), 1);
    EXPECT_FALSE(f.eof()); // the empty line is one more (empty) item
    EXPECT_EQ(f.inputInt16(), 0);
    EXPECT_TRUE(f.eof());
}
