// The newer compressor's model, step by step against tables worked out by hand: rebuilds at
// growing intervals, and rescales once the rebuilds reach the model's limit.

#include "Library/Gr2Reader/Oodle1Model.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Learns values 10, 20 ... (slot k holds 10 k) the way a decoder does: the escape coded, then
// a new slot.
void Learn(Oodle1Model& model, u32 count) {
    for (u32 i = 0; i < count; ++i) {
        model.Coded(Oodle1Model::ESCAPE);
        u32 slot = 0;
        ASSERT_TRUE(model.AddSlot(slot));
        model.SetValue(slot, 10 * slot);
    }
}

void CodeTimes(Oodle1Model& model, u32 slot, u32 times) {
    for (u32 i = 0; i < times; ++i) {
        model.Coded(slot);
    }
}

// Each table slot's share of 16384.
std::vector<u32> Shares(const Oodle1Model& model) {
    std::vector<u32> shares;
    for (u32 slot = 0; slot <= model.TableSeen(); ++slot) {
        shares.push_back(model.TableSize(slot));
    }
    return shares;
}

std::vector<u32> Values(const Oodle1Model& model) {
    std::vector<u32> values;
    for (u32 slot = 1; slot <= model.Seen(); ++slot) {
        values.push_back(model.ValueOf(slot));
    }
    return values;
}

TEST(Oodle1ModelTest, TheEscapeOwnsTheTableUntilTheFirstRebuild) {
    Oodle1Model model;
    model.Open(64, 65);
    EXPECT_EQ(Shares(model), (std::vector<u32>{16384}));
    EXPECT_EQ(model.SlotAt(16383), 0u);
    Learn(model, 1);
    EXPECT_FALSE(model.RebuildDue());  // total 7 of 8
    Learn(model, 1);
    EXPECT_TRUE(model.RebuildDue());
    EXPECT_EQ(model.TableSeen(), 0u);

    // Counts 6, 2, 2 of 10: 131072 / 10 = 13107 a count, in eighths; the last slot the rest.
    model.Rebuild();
    EXPECT_EQ(model.TableSeen(), 2u);
    EXPECT_EQ(Shares(model), (std::vector<u32>{9830, 3276, 3278}));
    EXPECT_EQ(model.TableStart(2), 13106u);
    EXPECT_EQ(model.SlotAt(9829), 0u);
    EXPECT_EQ(model.SlotAt(9830), 1u);
    EXPECT_EQ(model.SlotAt(13106), 2u);
    EXPECT_EQ(model.SlotAt(16383), 2u);

    // The interval doubled to 8: the next rebuild is at a total of 18.
    CodeTimes(model, 1, 7);
    EXPECT_FALSE(model.RebuildDue());
    model.Coded(1);
    EXPECT_TRUE(model.RebuildDue());
}

TEST(Oodle1ModelTest, RescalesHalveDropExchangeAndReviveTheEscape) {
    // Largest value 3: rescale limit 256, intervals up to 128.
    Oodle1Model model;
    model.Open(3, 4);
    Learn(model, 3);
    CodeTimes(model, 1, 287);  // escape 7; 289, 2, 2; total 300
    model.Rebuild();           // next rebuild 300 + 8, past the limit
    CodeTimes(model, 3, 3);    // 289, 2, 5

    // Halved: escape 3; 144, 1, 2 (total 150); the strongest changes places with the last.
    model.Rebuild();
    EXPECT_EQ(Values(model), (std::vector<u32>{30, 20, 10}));
    EXPECT_EQ(Shares(model), (std::vector<u32>{327, 218, 109, 15730}));

    CodeTimes(model, 3, 150);  // escape 3; 2, 1, 294; total 300
    model.Rebuild();           // no rescale below the limit; next rebuild 300 + 32
    // Escape 1; slot 2 (of 1) gives way to the last, halved to 147; slot 1 halves to 1.
    model.Rebuild();
    EXPECT_EQ(Values(model), (std::vector<u32>{30, 10}));
    EXPECT_EQ(model.Seen(), 2u);

    CodeTimes(model, 2, 100);  // escape 1; 1, 247; total 249
    model.Rebuild();           // next rebuild 249 + 128
    // The escape halves to nothing and comes back at 1: slot 1 gives way, 123 left of 247.
    model.Rebuild();
    EXPECT_EQ(Values(model), (std::vector<u32>{10}));
    EXPECT_EQ(Shares(model), (std::vector<u32>{132, 16252}));
}

TEST(Oodle1ModelTest, RecentValuesAndTheEscapesRetirement) {
    Oodle1Model model;
    model.Open(1, 2);
    Learn(model, 2);  // escape 6 retires: total 4
    u32 slot = 0;
    EXPECT_FALSE(model.AddSlot(slot));
    model.RecentTaken(2);  // 0, 2, 4 of 6
    CodeTimes(model, 1, 2);
    EXPECT_TRUE(model.RebuildDue());
    model.Rebuild();
    EXPECT_EQ(Shares(model), (std::vector<u32>{0, 8192, 8192}));
    EXPECT_EQ(model.SlotAt(0), 1u);
}

}  // namespace
