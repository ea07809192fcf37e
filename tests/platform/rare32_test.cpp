/*
 * Checks helpers for file lookup, single bits in byte strings, binary text and sorting by several
 * keys. The bit tests share one numbering, in which bit 0 is the top bit of the first byte, and
 * the sort tests share one row type, whose tag keeps an entry's old index so that the new order
 * can be read back as a list of numbers. Calls expected to fail run through a helper that turns
 * the thrown error into its number. The sort tests rely on entry 0 lying outside the sorted range.
 */
#include "platform/rare32.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

#include <gtest/gtest.h>

namespace {

// Turns a raised VbError into a number that can be compared; 0 stands for a call that came back
// normally. An exception of another type is not caught here and leaves the test.
int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vb::VbError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST(Rare32, ExistFindsFilesOnly)
{
    // The file is opened for writing only to create it, so it has no bytes: an empty file must
    // still count as existing. Its directory exists too, yet must give 0.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("Anlage.kvl");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_NE(vb::Exist(file), 0);
    EXPECT_EQ(vb::Exist(dir.filePath("Fehlt.kvl")), 0);
    EXPECT_EQ(vb::Exist(dir.path()), 0);
    EXPECT_EQ(vb::Exist(""), 0);
}

TEST(Rare32, WinVerLetsHelpAct)
{
    // Only a lower bound is held, so a different result of 498 or more does not break the test.
    EXPECT_GE(vb::WinVer(), 498);
}

TEST(Rare32, GetBitCountsFromTheTopBitOfTheFirstByte)
{
    // Bit n lies in byte n / 8 under the mask 0x80 >> (n % 8). Bit 15 is the lowest bit of 01 and
    // gives 1; bit 18 is the third bit from the top of A5 and gives 1.
    const QByteArray image = QByteArray::fromHex("8001A5");
    struct Case {
        int bit;
        int value;
    } cases[] = {
        {0, 1}, {1, 0}, {7, 0}, {8, 0}, {15, 1}, // 80 01
        {16, 1}, {17, 0}, {18, 1}, {21, 1}, {22, 0}, {23, 1}, // A5 = 1010 0101
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::GetBit(image, c.bit), c.value) << c.bit;
}

// Contacts count from 1 and bits from 0. Contact 10 is bit 9, the second bit from the top of byte
// 1, so the image becomes 00 40 00.
TEST(Rare32, SetBitOfContactSetsBitContactMinusOne)
{
    struct Case {
        int contact;
        QByteArray after; // image of three zero bytes after setting the contact
    } cases[] = {
        {1, QByteArray::fromHex("800000")},
        {8, QByteArray::fromHex("010000")},
        {9, QByteArray::fromHex("008000")},
        {10, QByteArray::fromHex("004000")},
        {24, QByteArray::fromHex("000001")},
    };
    for (const Case& c : cases) {
        // A fresh image for each case means that the comparison also catches a bit set in the
        // wrong byte.
        QByteArray image(3, '\0');
        vb::SetBit(image, c.contact - 1, 1);
        EXPECT_EQ(image.toHex(), c.after.toHex()) << c.contact;
        EXPECT_EQ(vb::GetBit(image, c.contact - 1), 1);
        vb::SetBit(image, c.contact - 1, 0);
        EXPECT_EQ(image, QByteArray(3, '\0')) << c.contact;
    }
    // A flag value (-1) sets the bit; clearing leaves the neighbours alone.
    QByteArray image = QByteArray::fromHex("FF");
    // Bit 3 has the mask 0x10, so FF becomes EF.
    vb::SetBit(image, 3, 0);
    EXPECT_EQ(image.toHex(), "ef");
    vb::SetBit(image, 3, -1);
    EXPECT_EQ(image.toHex(), "ff");
}

TEST(Rare32, BitOutsideTheStringRaisesError9)
{
    // Two bytes hold bits 0 to 15, so 16 is the first bit past the end and -1 the last one before
    // the start.
    QByteArray image(2, '\0');
    EXPECT_EQ(errorOf([&] { vb::GetBit(image, 16); }), 9);
    EXPECT_EQ(errorOf([&] { vb::GetBit(image, -1); }), 9);
    EXPECT_EQ(errorOf([&] { vb::SetBit(image, 16, 1); }), 9);
    EXPECT_EQ(errorOf([&] { vb::GetBit(QByteArray(), 0); }), 9);
    // Compared before the next line sets bit 15, the last valid one; it shows that the refused
    // SetBit neither wrote nor lengthened the image.
    EXPECT_EQ(image, QByteArray(2, '\0'));
    EXPECT_EQ(errorOf([&] { vb::SetBit(image, 15, 1); }), 0);
}

// Only the low 16 bits count: 65536 + 5 gives the digits of 5, and -32768 gives the same digits as
// 0x8000.
TEST(Rare32, Num2BinGivesSixteenDigitsMostSignificantFirst)
{
    struct Case {
        long long value;
        const char* bits;
    } cases[] = {
        {0, "0000000000000000"},     {1, "0000000000000001"},      {0xA5, "0000000010100101"},
        {255, "0000000011111111"},   {0x8000, "1000000000000000"}, {32767, "0111111111111111"},
        {-1, "1111111111111111"},    {-32768, "1000000000000000"}, {65536 + 5, "0000000000000101"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::Num2Bin(c.value), c.bits) << c.value;
    // The trace lines take the last eight characters of a byte.
    EXPECT_EQ(vb::Num2Bin(0x3C).right(8), "00111100");
}

namespace {

// The entries below are filled by position, so the order of these fields must stay as it is or the
// test data shifts.
struct Sym {
    int32_t X = 0;
    int32_t Y = 0;
    int16_t CodeNr = 0;
    int16_t Laenge = 0;
    int16_t Richtung = 0;
    int tag = 0; // where the entry stood before the sort
};

std::vector<vb::SortKey<Sym>> symbolKeys()
{
    // The order of the list is the rank of the keys: a later key decides only where all earlier
    // ones are equal.
    return {vb::sortKey(&Sym::CodeNr, vb::Ascending), vb::sortKey(&Sym::X, vb::Ascending),
            vb::sortKey(&Sym::Y, vb::Ascending), vb::sortKey(&Sym::Richtung, vb::Ascending),
            vb::sortKey(&Sym::Laenge, vb::Descending)};
}

std::vector<int> tags(const vb::Table<Sym>& t)
{
    std::vector<int> out;
    // Starts at entry 0 and runs to the upper bound inclusive, so a test also sees entries that
    // the sort had to leave alone.
    for (int i = 0; i <= t.ubound(); ++i)
        out.push_back(t[i].tag);
    return out;
}

} // namespace

TEST(Rare32, KeySortOrdersEntriesOneToCountByTheKeysInTurn)
{
    vb::Table<Sym> t(9);
    const Sym entries[] = {
        {0, 0, 99, 0, 0, 0},     // entry 0 never moves
        {40, 8, 5, 1, 0, 1},     //
        {40, 8, 5, 2, 0, 2},     // same but longer: Laenge descending puts it first
        {-4, 100, 5, 1, 0, 3},   // negative X sorts before
        {40, 4, 5, 1, 9, 4},     // lower Y
        {40, 4, 5, 1, 3, 5},     // same X, Y, lower Richtung
        {0, 0, -1, 1, 0, 6},     // lowest code number
        {40, 8, 5, 1, 0, 7},     // all keys equal to entry 1: stays behind it
        {0, 0, 0, 0, 0, 8},      // beyond count: untouched
        {0, 0, -5, 0, 0, 9},
    };
    for (int i = 0; i <= 9; ++i)
        t[i] = entries[i];
    // Count 7 sorts entries 1 to 7 of a table that reaches to 9. Code -1 comes first (tag 6), then
    // within code 5 X = -4 (3), X = 4 by Richtung (5, 4), and X = 40 by Laenge (2, 1, 7).
    vb::KeySort(vb::fnAV(t), 7, symbolKeys());
    EXPECT_EQ(tags(t), (std::vector<int>{0, 6, 3, 5, 4, 2, 1, 7, 8, 9}));
}

TEST(Rare32, KeySortIsStableForEqualKeys)
{
    vb::Table<Sym> t(50);
    // Two codes and three X values make six groups of eight or nine equal entries, so rising tags
    // inside a group show that ties keep their order.
    for (int i = 1; i <= 50; ++i)
        t[i] = Sym{i % 3, 0, static_cast<int16_t>(i % 2), 0, 0, i};
    vb::KeySort(vb::fnAV(t), 50, {vb::sortKey(&Sym::CodeNr), vb::sortKey(&Sym::X, vb::Descending)});
    for (int i = 2; i <= 50; ++i) {
        const Sym& a = t[i - 1];
        const Sym& b = t[i];
        const bool ordered = a.CodeNr < b.CodeNr || (a.CodeNr == b.CodeNr && a.X > b.X) ||
                             (a.CodeNr == b.CodeNr && a.X == b.X && a.tag < b.tag);
        EXPECT_TRUE(ordered) << i;
    }
}

TEST(Rare32, KeySortCountsOutsideTheTable)
{
    vb::Table<Sym> t(3);
    // The codes fall from 10 to 7, so a sort of two or more entries would visibly change the
    // order.
    for (int i = 0; i <= 3; ++i)
        t[i] = Sym{0, 0, static_cast<int16_t>(10 - i), 0, 0, i};
    for (long long count : {-1LL, 0LL, 1LL}) {
        vb::KeySort(vb::fnAV(t), count, symbolKeys());
        EXPECT_EQ(tags(t), (std::vector<int>{0, 1, 2, 3})) << count;
    }
    // The upper bound is 3, so count 4 raises error 9, and it must do so before an entry has
    // moved.
    EXPECT_EQ(errorOf([&] { vb::KeySort(vb::fnAV(t), 4, symbolKeys()); }), 9);
    EXPECT_EQ(tags(t), (std::vector<int>{0, 1, 2, 3}));
    vb::KeySort(vb::fnAV(t), 3, symbolKeys());
    EXPECT_EQ(tags(t), (std::vector<int>{0, 3, 2, 1}));
}

namespace {
struct Punkt {
    float X = 0;
    int tag = 0;
};
} // namespace

TEST(Rare32, KeySortOrdersFloatingPointKeysByValue)
{
    vb::Table<Punkt> t(6);
    // Cutting the keys to whole numbers would tie 40.5 with 40 and 0.25 with 0, leaving tag 1
    // before 4 and 3 before 6.
    const float werte[] = {0, 40.5f, -1.5f, 0.25f, 40, -200, 0};
    for (int i = 1; i <= 6; ++i)
        t[i] = Punkt{werte[i], i};
    vb::KeySort(vb::fnAV(t), 6, {vb::sortKey(&Punkt::X)});
    std::vector<int> order;
    for (int i = 1; i <= 6; ++i)
        order.push_back(t[i].tag);
    EXPECT_EQ(order, (std::vector<int>{5, 2, 6, 3, 4, 1}));
}

TEST(Rare32, KeySortDescendingHoldsAtTheEndsOfTheRange)
{
    vb::Table<Sym> ganz(5);
    // INT32_MIN has no positive counterpart in 32 bits, so a descending order made by negating the
    // key would fail here; it must come last.
    const int32_t xs[] = {0, INT32_MIN, 7, INT32_MAX, -1, 0};
    for (int i = 1; i <= 5; ++i)
        ganz[i] = Sym{xs[i], 0, 0, 0, 0, i};
    vb::KeySort(vb::fnAV(ganz), 5, {vb::sortKey(&Sym::X, vb::Descending)});
    EXPECT_EQ(tags(ganz), (std::vector<int>{0, 3, 2, 5, 4, 1}));

    vb::Table<Punkt> reell(5);
    const float werte[] = {0, -3.4e38f, 0.25f, 3.4e38f, -0.0f, -1};
    for (int i = 1; i <= 5; ++i)
        reell[i] = Punkt{werte[i], i};
    vb::KeySort(vb::fnAV(reell), 5, {vb::sortKey(&Punkt::X, vb::Descending)});
    std::vector<int> order;
    for (int i = 1; i <= 5; ++i)
        order.push_back(reell[i].tag);
    EXPECT_EQ(order, (std::vector<int>{3, 2, 4, 5, 1}));
}
