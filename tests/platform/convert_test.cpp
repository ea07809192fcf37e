/*
 * Checks the conversions to 16 and 32 bit whole numbers: halves go to the even neighbour, and a
 * result out of range raises error 6.
 */
#include "platform/vb_convert.h"

#include <gtest/gtest.h>

// Turns a raised VbError into its number; 0 means nothing was raised.
static int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vb::VbError& e) {
        return e.number();
    }
    return 0;
}

TEST(Convert, RoundsHalfToEven)
{
    struct Case {
        double in;
        int16_t out;
    } cases[] = {{4.5, 4}, {5.5, 6}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {-0.6, -1}};
    for (auto c : cases)
        EXPECT_EQ(vb::CInt(c.in), c.out) << c.in;
}

TEST(Convert, OverflowRaisesError6)
{
    EXPECT_EQ(errorOf([] { vb::CInt(32767.5); }), 6); // rounds to 32768
    EXPECT_EQ(errorOf([] { vb::CInt(32768); }), 6);
    EXPECT_EQ(errorOf([] { vb::CInt(-32769); }), 6);
    // The range applies to the rounded value: -32768.4 becomes -32768, the lowest that fits.
    EXPECT_EQ(vb::CInt(-32768.4), -32768);
    EXPECT_EQ(vb::CInt(32767.4), 32767);
    EXPECT_EQ(errorOf([] { vb::toInt16(40000); }), 6);
    EXPECT_EQ(errorOf([] { vb::mul16(32, 1024); }), 6); // 32 * MaxRM for MaxRM 1024
    EXPECT_EQ(vb::mul16(32, 66), 2112);
    EXPECT_EQ(errorOf([] { vb::CLng(3e9); }), 6);
    EXPECT_EQ(vb::CLng(2.5), 2);
}
