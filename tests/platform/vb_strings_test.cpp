// The string functions keep the original's rules: positions from 1, blanks
// only for Trim, one character at a time for UCase, and Val reading past
// blanks anywhere.

#include "platform/vb_error.h"
#include "platform/vb_strings.h"

#include <gtest/gtest.h>

namespace {

// Gives the number of a raised VbError, or 0 when the call returns, so that one comparison checks
// both that it failed and how.
int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vb::VbError& e) {
        return e.number();
    }
    return 0;
}

TEST(VbStrings, ValReadsTheLeadingNumberPastBlanksAnywhere)
{
    // An exponent without digits is left out, so 1e+ gives 1, and a comma ends the number, so 12,5
    // gives 12. Hexadecimal of up to four digits is read as a signed 16-bit value: &HFFFF is -1,
    // while &H10000 no longer fits and gives 65536.
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"19200", 19200},   {" 24x", 24},      {"abc", 0},       {"", 0},          {"-1.5", -1.5},
        {"1 20", 120},      {" - 1 2", -12},   {"\t7\n8", 78},   {"+5", 5},        {".5", 0.5},
        {"1.2.3", 1.2},     {"12,5", 12},      {"300 * BR", 300}, {"1e3", 1000},   {"2D2", 200},
        {"1e", 1},          {"1e+", 1},        {"5G", 5},        {"&H10", 16},     {"&HFFFF", -1},
        {"&H10000", 65536}, {"&O17", 15},      {"&x", 0},        {"-", 0},         {"1E-400", 0},
        {"<7", 0},          {"1-2", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::Val(QString::fromUtf8(c.text)), c.value) << c.text;
    // Too large a number raises an error, while one too small, such as 1E-400 above, quietly
    // becomes 0.
    EXPECT_EQ(errorOf([] { vb::Val(QStringLiteral("1e999")); }), vb::errOverflow);
}

TEST(VbStrings, TrimCaseAndPiecesFollowTheLanguage)
{
    EXPECT_EQ(vb::Trim(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(vb::Trim(QStringLiteral("\ta\t")), QStringLiteral("\ta\t")); // blanks only
    EXPECT_EQ(vb::LTrim(QStringLiteral("  a ")), QStringLiteral("a "));
    EXPECT_EQ(vb::RTrim(QStringLiteral("  a ")), QStringLiteral("  a"));
    // The ß stays a single character; turning it into SS would lengthen the text and shift every
    // position after it.
    EXPECT_EQ(vb::UCase(QStringLiteral("straße güter")), QStringLiteral("STRAßE GÜTER"));
    EXPECT_EQ(vb::LCase(QStringLiteral("ÄB")), QStringLiteral("äb"));

    EXPECT_EQ(vb::Left(QStringLiteral("abc"), 5), QStringLiteral("abc"));
    EXPECT_EQ(vb::Right(QStringLiteral("abc"), 2), QStringLiteral("bc"));
    EXPECT_EQ(vb::Mid(QStringLiteral("abcdef"), 2, 3), QStringLiteral("bcd"));
    EXPECT_EQ(vb::Mid(QStringLiteral("abcdef"), 5), QStringLiteral("ef"));
    // A start far beyond the end gives an empty text, unlike a start of 0, which raises an error
    // below.
    EXPECT_EQ(vb::Mid(QStringLiteral("abc"), 9), QString());
    EXPECT_EQ(vb::Mid(QStringLiteral("abc"), 2, 10), QStringLiteral("bc"));
    EXPECT_EQ(vb::Left(QStringLiteral("abc"), 0), QString());
    EXPECT_EQ(vb::InStr(QStringLiteral("AB CDEF"), QStringLiteral(" CD")), 3);
    EXPECT_EQ(vb::InStr(QStringLiteral("a,b,c"), QStringLiteral(",")), 2);
    // The search start is itself a position from 1: from 3 the comma at 4 is found, from 5 none is
    // left and the result is 0.
    EXPECT_EQ(vb::InStr(3, QStringLiteral("a,b,c"), QStringLiteral(",")), 4);
    EXPECT_EQ(vb::InStr(5, QStringLiteral("a,b,c"), QStringLiteral(",")), 0);
    EXPECT_EQ(vb::InStr(2, QStringLiteral("abc"), QString()), 2);
    // The search runs from the end, but the position found is still counted from the front: the
    // second backslash is character 4.
    EXPECT_EQ(vb::InStrRev(QStringLiteral("a\\b\\c"), QStringLiteral("\\")), 4);

    // A length of 0 is valid and gives an empty text; only a negative one is an illegal call.
    EXPECT_EQ(errorOf([] { vb::Left(QStringLiteral("a"), -1); }), vb::errIllegalCall);
    EXPECT_EQ(errorOf([] { vb::Mid(QStringLiteral("a"), 0); }), vb::errIllegalCall);
    EXPECT_EQ(errorOf([] { vb::InStr(0, QStringLiteral("a"), QStringLiteral("a")); }), vb::errIllegalCall);
}

} // namespace
