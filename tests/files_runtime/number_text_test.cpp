/*
 * Pins down the exact text of numbers: seven significant digits for a single, fifteen for a
 * double, and E notation for large or very small values. File items carry a zero before the
 * decimal point and no blank for plus, while Str does the opposite.
 */
#include "platform/file_number_text.h"

#include <gtest/gtest.h>

// 1234567 fits seven digits and stays plain; 12345678 is rounded to 1.234568E+07. Negative zero
// loses its sign.
TEST(NumberText, SinglesAsFileItems)
{
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {1000.25f, "1000.25"},
        {2400.0f, "2400"},
        {88888.0f, "88888"},
        {-3.0f, "-3"},
        {0.5f, "0.5"},
        {-0.25f, "-0.25"},
        {0.1f, "0.1"},                // the float's tail beyond 7 digits is not shown
        {45296.53f, "45296.53"},      // seconds since midnight
        {1.0f / 3.0f, "0.3333333"},
        {1234567.0f, "1234567"},
        {1e7f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {-2.5e9f, "-2.5E+09"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.5e-12f, "1.5E-12"},
        {0.0f, "0"},
        {-0.0f, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::itemText(c.value), QString::fromLatin1(c.text)) << c.text;
}

// The sum 0.1 + 0.2 is slightly above 0.3, but the excess lies beyond the fifteenth digit.
TEST(NumberText, DoublesKeepFifteenDigits)
{
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {1.0 / 3.0, "0.333333333333333"},
        {0.1 + 0.2, "0.3"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {40.5, "40.5"},
        {5000.0, "5000"},
        {1e100, "1E+100"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::itemText(c.value), QString::fromLatin1(c.text)) << c.text;
}

// The notation depends on the rounded value: 9999999.6 becomes 10000000, eight digits, hence
// 1E+07, while 999999.96 becomes 1000000 and stays plain.
TEST(NumberText, RoundingCarriesIntoTheExponent)
{
    EXPECT_EQ(vb::numberText(9999999.6, 7), "1E+07");
    EXPECT_EQ(vb::numberText(999999.96, 7), "1000000");
    EXPECT_EQ(vb::numberText(0.099999999, 7), "0.1");
    EXPECT_EQ(vb::numberText(1000.25, 7, u',', true), "1000,25");
    EXPECT_EQ(vb::numberText(0.5, 7, u'.', false), ".5");
}

TEST(NumberText, StrPutsABlankForThePlusSignAndNoLeadingZero)
{
    EXPECT_EQ(vb::Str(0.5f), " .5");
    EXPECT_EQ(vb::Str(-0.5f), "-.5");
    EXPECT_EQ(vb::Str(1000.25f), " 1000.25");
    EXPECT_EQ(vb::Str(1e7f), " 1E+07");
    EXPECT_EQ(vb::Str(2.0 / 3.0), " .666666666666667");
    EXPECT_EQ(vb::Str(88888), " 88888");
    EXPECT_EQ(vb::Str(int16_t(-3)), "-3");
    EXPECT_EQ(vb::Str(int16_t(0)), " 0");
}
