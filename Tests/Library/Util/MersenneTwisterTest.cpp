/*
 * Checks that seeding MersenneTwister fills its state with the same words as std::mt19937 seeded
 * alike, reading those words back from that generator's printed state.
 */
#include "Library/Util/MersenneTwister.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

TEST(MersenneTwisterTest, SeedGivesTheStandardInitialState) {
    // The four seeds include zero and the all-ones value, both ends of the u32 range.
    for (const u32 seed : {19650218u, 5489u, 0u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(seed);
        MersenneTwister::Seed(seed);
        // The standard library's generator prints its state words after seeding.
        std::mt19937 reference(seed);
        std::stringstream words;
        words << reference;
        for (int i = 0; i < MersenneTwister::STATE_SIZE; ++i) {
            u32 expected = 0;
            words >> expected;
            ASSERT_EQ(MersenneTwister::GetStateWord(i), expected) << i;
        }
        EXPECT_EQ(MersenneTwister::GetIndex(), MersenneTwister::STATE_SIZE);
    }
    // One state word is also checked against a fixed number, independent of the library's output.
    MersenneTwister::Seed(5489u);
    EXPECT_EQ(MersenneTwister::GetStateWord(1), 1301868182u);
}

}  // namespace
