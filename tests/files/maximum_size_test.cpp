// The largest layout reads and writes like any other.

#include "files_fixture.h"
#include "layout_sample.h"

namespace kvl::testing {
namespace {

// Fills the tables, saves them, reads the file back after a new start and saves again, expecting
// equal snapshots and equal bytes.
class LayoutMaximum : public LayoutTest {};

TEST_F(LayoutMaximum, ReadsAndWritesTheLargestLayout)
{
    fillMaximumLayout();
    writeLayout(path(QStringLiteral("max.kvl")));
    const LayoutSnapshot saved = takeSnapshot();
    ASSERT_EQ(saved.settings.Sym_Anzahl, 9999);

    start();
    ASSERT_EQ(readLayout(path(QStringLiteral("max.kvl"))), 0);
    EXPECT_EQ(G().MaxMag, 1024);
    EXPECT_EQ(G().Kont_Tab.ubound(), 1056);
    expectSameLayout(saved, takeSnapshot());

    writeLayout(path(QStringLiteral("max2.kvl")));
    const QByteArray first = readBytes(path(QStringLiteral("max.kvl")));
    const QByteArray second = readBytes(path(QStringLiteral("max2.kvl")));
    EXPECT_TRUE(first == second) << firstDifference(first, second);
    // One line for each of the 99 elements of 512 routes, plus the terminator: 50688 + 1 = 50689
    // line breaks.
    EXPECT_EQ(bodyOf(first, "### ROUTE-ELEMENTS ###").count("\r\n"), 512 * 99 + 1);
}

} // namespace
} // namespace kvl::testing
