/*
 * Pins the sequence of the global Random generator after a seed, and the Perlin tables built from
 * it. Every test reseeds the shared generator before it relies on a draw, because all tests draw
 * from the same state. DrawsAfterSeed1 records the raw sequence from seed 1, so the Perlin checks
 * can recompute each table entry from the draw it consumed.
 */
#include "Library/Math/Perlin.h"
#include "Library/Math/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Reseeds to 1 and returns the first count raw draws, leaving the generator just past them.
std::vector<int> DrawsAfterSeed1(int count) {
    Random::Seed(1);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(Random::Int());
    }
    return draws;
}

TEST(RandomTest, FirstDrawsAfterSeed1) {
    Random::Seed(1);
    EXPECT_EQ(Random::Int(), 16838);
    EXPECT_EQ(Random::Int(), 5758);
    EXPECT_EQ(Random::Int(), 10113);
}

TEST(RandomTest, RangesAndDrawsSkippedForEmptyRanges) {
    Random::Seed(1);
    // An empty span returns its lower end without drawing. The modulo checks below prove this by
    // still seeing the first two draws.
    EXPECT_EQ(Random::Int(0), 0);
    EXPECT_EQ(Random::Int(5, 5), 5);
    EXPECT_EQ(Random::Int(3), 16838 % 3);  // the first draw: nothing was drawn above
    // Int(lo, hi) adds the draw modulo hi − lo: 100 + 5758 % 10 = 108.
    EXPECT_EQ(Random::Int(100, 110), 100 + 5758 % 10);

    Random::Seed(12345);
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is excluded, so values run from −4 to 3.
        const int value = Random::Int(-4, 4);
        ASSERT_GE(value, -4);
        ASSERT_LT(value, 4);
        const float unit = static_cast<float>(Random::Int()) * Random::INV_RAND_MAX_FLOAT;
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    // A draw of 32767 scales to exactly 1, the top of the unit range checked above.
    EXPECT_FLOAT_EQ(32767.0f * Random::INV_RAND_MAX_FLOAT, 1.0f);
}

TEST(RandomTest, SeedRestartsTheSequence) {
    Random::Seed(987654);
    const int first = Random::Int();
    Random::Int();
    Random::Seed(987654);
    EXPECT_EQ(Random::Int(), first);
}

TEST(PerlinTest, SharedNoiseWasBuiltFromTheFirstDraws) {
    // 7167 draws build the tables: six per index for the gradients, then 1023 for the shuffle.
    const std::vector<int> draws = DrawsAfterSeed1(7168);
    const Perlin& noise = Perlin::noise;
    for (int i = 0; i < Perlin::B; ++i) {
        // Entry i uses draw 6i: the draw mod 2048, minus 1024, divided by 1024, which lies in [−1,
        // 1).
        const float expected = static_cast<float>(draws[6 * i] % 2048 - 1024) / 1024.0f;
        ASSERT_EQ(noise.GetGradient1(i), expected) << i;
    }
    EXPECT_EQ(noise.GetGradient1(0), -570.0f / 1024.0f);  // 16838 mod 2048 = 454
    // (638, 897) / 1024 normalised: from the draws 5758 and 10113.
    const float length = std::sqrt(638.0f * 638.0f + 897.0f * 897.0f);
    // The two components come from draws 1 and 2: 5758 mod 2048 − 1024 = 638 and 10113 mod 2048 −
    // 1024 = 897.
    EXPECT_NEAR(noise.GetGradient2(0)[0], 638.0f / length, 1e-6f);
    EXPECT_NEAR(noise.GetGradient2(0)[1], 897.0f / length, 1e-6f);

    // A fresh instance made from state 1 equals the shared one and leaves the generator
    // right after the 7167th draw.
    Random::Seed(1);
    const Perlin fresh;
    // draws[7167] is the 7168th value, so constructing fresh consumed exactly the 7167 draws
    // before it.
    EXPECT_EQ(Random::Int(), draws[7167]);
    for (int i = 0; i < Perlin::TABLE_SIZE; ++i) {
        ASSERT_EQ(fresh.GetPermutation(i), noise.GetPermutation(i)) << i;
        ASSERT_EQ(fresh.GetGradient1(i), noise.GetGradient1(i)) << i;
    }
}

TEST(PerlinTest, TablesAreAPermutationAndUnitGradientsRepeatedOnce) {
    const Perlin& noise = Perlin::noise;
    std::vector<bool> seen(Perlin::B, false);
    for (int i = 0; i < Perlin::B; ++i) {
        const int value = noise.GetPermutation(i);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, Perlin::B);
        // The first B entries are distinct and lie in [0, B), so together they form a permutation.
        ASSERT_FALSE(seen[value]) << value;
        seen[value] = true;
    }
    for (int i = 0; i < Perlin::TABLE_SIZE; ++i) {
        // Each entry from B onward must equal the entry B places earlier.
        const int source = i < Perlin::B ? i : i - Perlin::B;
        ASSERT_EQ(noise.GetPermutation(i), noise.GetPermutation(source));
        ASSERT_GE(noise.GetGradient1(i), -1.0f);
        ASSERT_LT(noise.GetGradient1(i), 1.0f);
        const float* g2 = noise.GetGradient2(i);
        const float* g3 = noise.GetGradient3(i);
        ASSERT_NEAR(g2[0] * g2[0] + g2[1] * g2[1], 1.0f, 1e-5f) << i;
        ASSERT_NEAR(g3[0] * g3[0] + g3[1] * g3[1] + g3[2] * g3[2], 1.0f, 1e-5f) << i;
    }
    EXPECT_EQ(noise.GetOctaves(), 4);
    EXPECT_EQ(noise.GetFrequency(), 4.0f);
    EXPECT_EQ(noise.GetAmplitude(), 1.0f);
    EXPECT_EQ(noise.GetSeed(), -1);
}

TEST(PerlinTest, NoiseVanishesAtIntegersAndRepeatsEvery1024) {
    const Perlin& noise = Perlin::noise;
    // Whole numbers give exactly zero, including negatives and 3.0e9, which lies beyond the int
    // range.
    for (const float x : {-3000.0f, -1.0f, 0.0f, 1.0f, 17.0f, 1023.0f, 5000.0f, 3.0e9f}) {
        EXPECT_EQ(noise.Noise1(x), 0.0f) << x;
    }
    EXPECT_EQ(noise.PerlinNoise1D(0.0f), 0.0f);
    bool anyNonZero = false;
    for (const float x : {0.375f, 2.5f, 100.125f}) {
        // The noise repeats with a period of 1024.
        EXPECT_EQ(noise.Noise1(x), noise.Noise1(x + 1024.0f)) << x;
        EXPECT_LE(std::fabs(noise.Noise1(x)), 1.0f);
        anyNonZero = anyNonZero || noise.Noise1(x) != 0.0f;
    }
    // Keeps the checks above from passing on a function that is zero everywhere.
    EXPECT_TRUE(anyNonZero);
}

}  // namespace
