/*
 * Checks the number reader and the cutting and searching functions for text on small literals.
 * Positions count from 1, a length beyond the end is cut to what is there, and a start of 0 raises
 * VbError.
 */
#include "platform/vb_error.h"
#include "platform/vb_strings.h"

#include <gtest/gtest.h>

using namespace vb;

TEST(VbStrings, ValReadsTheLeadingNumberAndSkipsBlanksAnywhere)
{
    struct Case {
        const char* text;
        double value;
    };
    // Blanks, tabs and line feeds are skipped even between digits, so a tab, 9, line feed and 1
    // read as 91. Reading stops at the first character that cannot continue the number: 1.2.3
    // gives 1.2, and 3E without exponent digits gives 3.
    const Case cases[] = {
        {"", 0},        {"abc", 0},      {"19200", 19200}, {" 24x", 24},   {"-1.5", -1.5},
        {"1 2 3", 123}, {" - 7", -7},    {"12.5kg", 12.5}, {"1.2.3", 1.2}, {"+5", 5},
        {"1e3", 1000},  {"2D2", 200},    {"3E", 3},        {"&H1F", 31},   {"&O17", 15},
        {".5", 0.5},    {"<7", 0},       {"\t9\n1", 91},   {"-", 0},       {"1-2", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(VbStrings, TrimAndCaseKeepEverythingButBlanksAndWorkPerCharacter)
{
    // The tab is no blank: trimming from the right stops at it and keeps it.
    EXPECT_EQ(Trim(QStringLiteral("  a b \t ")), QStringLiteral("a b \t"));
    EXPECT_EQ(LTrim(QStringLiteral("  a  ")), QStringLiteral("a  "));
    EXPECT_EQ(RTrim(QStringLiteral("  a  ")), QStringLiteral("  a"));
    EXPECT_EQ(Trim(QStringLiteral("   ")), QString());
    EXPECT_EQ(UCase(QStringLiteral("straße ä")), QStringLiteral("STRAßE Ä"));
    EXPECT_EQ(LCase(QStringLiteral("ÄB")), QStringLiteral("äb"));
}

TEST(VbStrings, PositionsCountFromOne)
{
    EXPECT_EQ(Left(QStringLiteral("abc"), 5), QStringLiteral("abc"));
    EXPECT_EQ(Left(QStringLiteral("abc"), 0), QString());
    EXPECT_EQ(Right(QStringLiteral("abc"), 2), QStringLiteral("bc"));
    EXPECT_EQ(Mid(QStringLiteral("abcdef"), 3), QStringLiteral("cdef"));
    EXPECT_EQ(Mid(QStringLiteral("abcdef"), 3, 2), QStringLiteral("cd"));
    // A start one past the last character is still allowed and gives an empty text.
    EXPECT_EQ(Mid(QStringLiteral("abc"), 4), QString());
    EXPECT_EQ(Mid(QStringLiteral("abc"), 2, 10), QStringLiteral("bc"));
    EXPECT_EQ(InStr(QStringLiteral("AB CDEF"), QStringLiteral(" CD")), 3);
    // The result counts from the start of the text, not from the search start: the b at 5 is
    // found, the one at 2 skipped.
    EXPECT_EQ(InStr(4, QStringLiteral("abcabc"), QStringLiteral("b")), 5);
    EXPECT_EQ(InStr(QStringLiteral("abc"), QStringLiteral("x")), 0);
    EXPECT_EQ(InStr(2, QStringLiteral("abc"), QString()), 2);
    EXPECT_THROW(Mid(QStringLiteral("abc"), 0), VbError);
    EXPECT_THROW(InStr(0, QStringLiteral("abc"), QStringLiteral("a")), VbError);
}
