// The older compressor's model, step by step against counts worked out by hand: the escape's
// retirement, and rescales that halve, drop and exchange slots by the bucket layout.

#include "Library/Gr2Reader/Oodle0Model.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Learns values 101, 102 ... (slot k holds 100 + k) the way a decoder does: the escape coded,
// then a new slot.
void Learn(Oodle0Model& model, u32 count) {
    for (u32 i = 0; i < count; ++i) {
        model.Coded(Oodle0Model::ESCAPE);
        u32 slot = 0;
        ASSERT_TRUE(model.AddSlot(slot));
        model.SetValue(slot, 100 + slot);
    }
}

void CodeTimes(Oodle0Model& model, u32 slot, u32 times) {
    for (u32 i = 0; i < times; ++i) {
        model.Coded(slot);
    }
}

std::vector<u32> Counts(const Oodle0Model& model) {
    std::vector<u32> counts;
    for (u32 slot = 0; slot <= model.Seen(); ++slot) {
        counts.push_back(model.CountOf(slot));
    }
    return counts;
}

std::vector<u32> Values(const Oodle0Model& model) {
    std::vector<u32> values;
    for (u32 slot = 1; slot <= model.Seen(); ++slot) {
        values.push_back(model.ValueOf(slot));
    }
    return values;
}

TEST(Oodle0ModelTest, TheEscapeRetiresWhenTheAlphabetIsLearned) {
    Oodle0Model model;
    model.Open(2);
    EXPECT_EQ(model.Total(), 3u);
    Learn(model, 1);
    EXPECT_EQ(Counts(model), (std::vector<u32>{4, 2}));
    EXPECT_EQ(model.Total(), 6u);
    Learn(model, 1);
    EXPECT_EQ(Counts(model), (std::vector<u32>{0, 2, 2}));
    EXPECT_EQ(model.Total(), 4u);
    u32 slot = 0;
    EXPECT_FALSE(model.AddSlot(slot));
    // Cumulative counts: the retired escape takes no room.
    u32 cumulative = 9;
    EXPECT_EQ(model.SlotAt(0, cumulative), 1u);
    EXPECT_EQ(cumulative, 0u);
    EXPECT_EQ(model.SlotAt(3, cumulative), 2u);
    EXPECT_EQ(cumulative, 2u);
    EXPECT_EQ(model.CumulativeOf(2), 2u);
}

TEST(Oodle0ModelTest, RescalesHalveDropAndExchangeSlots) {
    Oodle0Model model;
    model.Open(10);
    Learn(model, 6);
    CodeTimes(model, 3, 10);
    CodeTimes(model, 5, 4);
    EXPECT_EQ(Counts(model), (std::vector<u32>{9, 2, 2, 12, 2, 6, 2}));
    EXPECT_FALSE(model.RescaleDue());

    // Seven slots are bucketed one apiece (shift 0): the strongest moves to slot 6.
    model.Rescale();
    EXPECT_EQ(Counts(model), (std::vector<u32>{4, 1, 1, 1, 1, 3, 6}));
    EXPECT_EQ(Values(model), (std::vector<u32>{101, 102, 106, 104, 105, 103}));
    EXPECT_EQ(model.Total(), 17u);

    // Slots of 1 give way to the last slot, which is checked again in their place; the last
    // slot of 1 goes and ends the walk. The strongest of the two left moves to slot 2.
    model.Rescale();
    EXPECT_EQ(Counts(model), (std::vector<u32>{2, 1, 3}));
    EXPECT_EQ(Values(model), (std::vector<u32>{105, 103}));
    EXPECT_EQ(model.Total(), 6u);
}

TEST(Oodle0ModelTest, TheStrongestSlotMovesToTheBucketBoundary) {
    const struct {
        u32 seen;
        u32 strongest;
        u32 front;
    } cases[] = {
        // 41 slots: buckets of 4 (shift 2), the boundary at or below 40 is 40.
        {40, 7, 40},
        // 17 slots: buckets of 1, limit 15; 16 learned is past the limit.
        {16, 2, 15},
        // Under six slots: every slot in the last bucket, the boundary 0 becomes slot 1.
        {4, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seen);
        Oodle0Model model;
        model.Open(300);
        Learn(model, c.seen);
        CodeTimes(model, c.strongest, 5);
        model.Rescale();
        EXPECT_EQ(model.ValueOf(c.front), 100 + c.strongest);
        EXPECT_EQ(model.CountOf(c.front), 3u);
        EXPECT_EQ(model.ValueOf(c.strongest), 100 + c.front);
    }
}

TEST(Oodle0ModelTest, ARescaleThatDropsSlotsBringsTheEscapeBack) {
    Oodle0Model model;
    model.Open(2);
    Learn(model, 2);
    EXPECT_EQ(model.CountOf(Oodle0Model::ESCAPE), 0u);
    model.Rescale();  // 2, 2 halve to 1, 1
    CodeTimes(model, 2, 4);
    model.Rescale();  // slot 1 (of 1) gives way to slot 2
    EXPECT_EQ(Counts(model), (std::vector<u32>{2, 2}));
    EXPECT_EQ(Values(model), (std::vector<u32>{102}));
    u32 slot = 0;
    EXPECT_TRUE(model.AddSlot(slot));
    EXPECT_EQ(slot, 2u);
}

TEST(Oodle0ModelTest, RescaleIsDueAtATotalOf16384) {
    Oodle0Model model;
    model.Open(1);
    Learn(model, 1);
    CodeTimes(model, 1, 16384 - 2 - 1);
    EXPECT_FALSE(model.RescaleDue());
    model.Coded(1);
    EXPECT_TRUE(model.RescaleDue());
}

}  // namespace
