// A short run of the answer fuzzer: random and mutated answers to random
// outstanding commands; every run returns with the gate open and the stacks
// in step. The long run is the p50x fuzz target (fuzz/targets/p50x.cpp),
// which sends the commands through the pump and the bytes through the
// serial event.

#include "tests/link/p50x_fuzz.h"

#include <gtest/gtest.h>

namespace kvl::testing {
namespace {

TEST(P50XAnswerFuzz, RandomAnswersKeepTheQueuesInStep)
{
    for (uint32_t seed : {1u, 2u, 3u}) {
        fuzz::P50XAntwortFuzz f(seed);
        for (int i = 0; i < 300; ++i)
            ASSERT_TRUE(f.runde()) << "seed " << seed << " answer " << i << ": " << f.fehler().toStdString();
        EXPECT_GT(f.gelesen(), 600) << seed;
    }
    vb::files().abandonAll();
}

} // namespace
} // namespace kvl::testing
