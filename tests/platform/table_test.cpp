/*
 * Checks a table whose bounds are inclusive and start at 0, in one to three dimensions. Access
 * outside the bounds raises error 9, redimPreserve keeps the elements whose indices are valid both
 * before and after, and redim starts again with empty elements.
 */
#include "platform/vb_table.h"

#include <gtest/gtest.h>

using vb::Table;
using vb::VbError;

static int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

TEST(Table, BoundsAreInclusiveFromZero)
{
    Table<int> t(5);
    EXPECT_EQ(t.size(), 6u);
    t(0) = 1;
    t(5) = 2;
    EXPECT_EQ(t[5], 2);
    EXPECT_EQ(t.ubound(), 5);
    EXPECT_EQ(errorOf([&] { t(6) = 1; }), 9);
    EXPECT_EQ(errorOf([&] { t(-1) = 1; }), 9);
}

TEST(Table, UnsizedTableHasNoElement)
{
    Table<int, 2> t;
    // An upper bound of -1 means no element, so even index 0 is refused; asking for a third
    // dimension of two raises the same error.
    EXPECT_EQ(t.ubound(1), -1);
    EXPECT_EQ(errorOf([&] { (void)t(0, 0); }), 9);
    EXPECT_EQ(errorOf([&] { (void)t.ubound(3); }), 9);
}

TEST(Table, RedimPreserveKeepsOverlapInEveryDimension)
{
    Table<int, 2> t(300, 3);
    for (int i = 0; i <= 300; ++i)
        for (int j = 0; j <= 3; ++j)
            t(i, j) = i * 10 + j + 1;
    // One dimension shrinks while the other grows, so elements must be carried over by index pair,
    // not as one block of memory.
    t.redimPreserve(100, 5);
    EXPECT_EQ(t.ubound(1), 100);
    EXPECT_EQ(t.ubound(2), 5);
    for (int i = 0; i <= 100; ++i) {
        for (int j = 0; j <= 3; ++j)
            ASSERT_EQ(t(i, j), i * 10 + j + 1) << i << "," << j;
        EXPECT_EQ(t(i, 4), 0);
        EXPECT_EQ(t(i, 5), 0);
    }
    EXPECT_EQ(errorOf([&] { (void)t(101, 0); }), 9);
    EXPECT_EQ(errorOf([&] { (void)t(0, 6); }), 9);
}

TEST(Table, RedimPreserveThreeDimensionsAndRedimEmpties)
{
    Table<int16_t, 3> t(2, 3, 4);
    t(2, 3, 4) = 7;
    t(1, 1, 1) = 5;
    t.redimPreserve(2, 3, 9);
    EXPECT_EQ(t(2, 3, 4), 7);
    EXPECT_EQ(t(1, 1, 1), 5);
    EXPECT_EQ(t(2, 3, 9), 0);
    t.redimPreserve(1, 1, 1);
    EXPECT_EQ(t(1, 1, 1), 5);
    t.redim(1, 1, 1);
    EXPECT_EQ(t(1, 1, 1), 0);
}

TEST(Table, RedimOfStringsAndRecords)
{
    struct Rec {
        QString name;
        int16_t n = 0;
    };
    Table<Rec> t(2);
    t(2).name = "x";
    t.redimPreserve(4);
    EXPECT_EQ(t(2).name, "x");
    EXPECT_TRUE(t(4).name.isEmpty());
    // Shrinking to bound 1 must drop element 2, although it held a value.
    t.redimPreserve(1);
    EXPECT_EQ(errorOf([&] { (void)t(2); }), 9);
}
