/*
 * Checks the render-state cache's bookkeeping (default values, dirty ranges, group flags, locks,
 * the restore stack, buffers, scoped states and collections) by instantiating the cache templates
 * with a setter that only appends what it is asked to apply to a shared list. Each test starts
 * from InitDefaults with an empty list and records the stack depth, and the fixture checks at
 * teardown that the depth came back to it. Assertions then compare the list, the cache's entry
 * table and its dirty range against numbers worked out from the state layout.
 */
#include "Library/Debug/Debug.h"
#include "Library/Graphics/RenderStateTemplate.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/RenderStatesCache.h"
#include "Library/Graphics/RenderStatesCollectionTemplate.h"
#include "Library/Graphics/RenderStatesStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The cache's bookkeeping, checked through a setter that only writes down what it is asked to
// apply: the cache has a table of its own for each setter, so these tests share nothing with
// the hardware's cache.
namespace {

using RS = RenderStates;

// One call the cache made on the setter: a single state, with its value bits and stage, or a
// grouped state, whose number is the group and whose other fields stay zero so that equality
// compares only the number.
struct Applied {
    bool group;
    int number;
    uint64_t bits;
    int stage;
    bool operator==(const Applied&) const = default;
};

// The setter's methods are static, so their record lives here; SetUp clears it before each test.
std::vector<Applied> applied;

class LoggingSetter;
using LogCache = RenderStatesCache<RenderStates, LoggingSetter>;
using LogBuffer = RenderStatesBufferTemplate<RenderStates, LogCache>;
using LogState = RenderStateTemplate<RenderStates, LogCache>;
using LogCollection = RenderStatesCollectionTemplate<RenderStates, LogCache>;

// Flags groups the way the hardware's setter does for the states used here.
class LoggingSetter {
public:
    // Records the call, then flags the group a real setter would need resent. The range tests rely
    // on the enumeration order: everything from SAMPLER_MINFILTER upward counts as a sampler state
    // of the given stage.
    static void ApplySingleState(int state, RsValue value, unsigned char stage) {
        applied.push_back({false, state, value.bits, stage});
        if (state >= RS::ZTEST && state <= RS::ZCOMPARE) {
            LogCache::FlagGroup(RS::GROUP_DEPTH);
        } else if (state >= RS::FOG && state <= RS::FOG_END) {
            LogCache::FlagGroup(RS::GROUP_FOG);
        } else if (state == RS::TEXTURE || state >= RS::SAMPLER_MINFILTER) {
            LogCache::FlagGroup(RS::StageGroup(stage, RS::GROUP_OFFSET_SAMPLER));
        } else if (state >= RS::COMBINER_COLOROP && state <= RS::COMBINER_COLORARG2) {
            LogCache::FlagGroup(RS::GROUP_LIGHTING);
            // A colour-combiner state flags both the lighting group and its own stage's combiner
            // group.
            LogCache::FlagGroup(RS::StageGroup(stage, RS::GROUP_OFFSET_COLOR_COMBINER));
        }
    }
    static void ApplyGroupedState(int group) { applied.push_back({true, group, 0, 0}); }
};

// Builds the expected record through RsValue::FromInt so its bits match what the cache stores for
// an int.
Applied Single(RS::State state, int value, int stage = 0) {
    return {false, state, RsValue::FromInt(value).bits, stage};
}
Applied Group(int group) {
    return {true, group, 0, 0};
}

// Spells out the list for failure messages, one "group" or "state" item each.
std::string Describe(const std::vector<Applied>& list) {
    std::string text;
    for (const Applied& a : list) {
        text += a.group ? "group " + std::to_string(a.number) + "; "
                        : "state " + std::to_string(a.number) + " stage " + std::to_string(a.stage) + " = " +
                              std::to_string(a.bits) + "; ";
    }
    return text;
}

class RenderStatesCacheTest : public testing::Test {
protected:
    void SetUp() override {
        // Resets values and hardware values to the defaults and empties the dirty ranges, so no
        // test depends on what an earlier one left.
        LogCache::InitDefaults();
        applied.clear();
        // Taken before the test so that teardown can show any pushes without a matching pop.
        stackDepth = RenderStatesStack::GetDepth();
    }
    void TearDown() override {
        EXPECT_EQ(RenderStatesStack::GetDepth(), stackDepth) << "a test left entries on the stack";
    }

    static int ErrorCount() { return Debug::Instance()->GetErrorCount(); }

    int stackDepth = 0;
};

TEST_F(RenderStatesCacheTest, DefaultsAreInPlaceAndMatchTheHardwareAfterInit) {
    EXPECT_EQ(LogCache::GetInt(RS::CULLING, 0), 2);
    EXPECT_EQ(LogCache::GetInt(RS::ZCOMPARE, 0), RS::COMPARE_LESSEQUAL);
    EXPECT_EQ(LogCache::GetInt(RS::ALPHA_REFERENCE, 0), 128);
    EXPECT_EQ(LogCache::Get(RS::FOG_START, 0).asFloat, 10.0f);
    EXPECT_EQ(LogCache::Get(RS::FOG_COLOR, 0).asDWORD, 0xFFFFFFFFu);
    EXPECT_EQ(LogCache::Get(RS::AMBIENT, 0).asDWORD, 0x00000000u);
    EXPECT_EQ(LogCache::GetInt(RS::COMBINER_COLOROP, 0), RS::COMBINEROP_SELECTARG1);
    EXPECT_EQ(LogCache::GetInt(RS::COMBINER_COLORARG1, 0), RS::COMBINERARG_COLOR);
    for (unsigned char stage = 1; stage < RS::STAGE_COUNT; ++stage) {
        EXPECT_EQ(LogCache::GetInt(RS::COMBINER_COLOROP, stage), RS::COMBINEROP_DISABLE);
        EXPECT_EQ(LogCache::GetInt(RS::COMBINER_TEXCOORDSOURCE, stage), stage);
        EXPECT_EQ(LogCache::GetTexture(RS::TEXTURE, stage), nullptr);
    }
    for (const auto& entry : LogCache::states) {
        EXPECT_EQ(entry.hardwareValue, entry.value);
        EXPECT_FALSE(entry.isDirty);
    }
    // Entry numbering: the complex states of stage s start at 22 + 16 s.
    EXPECT_EQ(LogCache::states[70].state, RS::TEXTURE);
    EXPECT_EQ(LogCache::states[70].index, 3);
    // An empty dirty range is marked by EMPTY_MIN in its minimum.
    EXPECT_EQ(LogCache::minDirtyIndex, LogCache::EMPTY_MIN);
    EXPECT_EQ(LogCache::minDirtyGroupIndex, LogCache::EMPTY_MIN);
}

TEST_F(RenderStatesCacheTest, FlushAppliesOnlyValuesThatDifferFromTheHardware) {
    // ZWRITE's default is already 1, so the value matches the hardware and the flush has nothing
    // to send.
    LogCache::Set(RS::ZWRITE, 1, 0);
    LogCache::Flush();
    EXPECT_TRUE(applied.empty()) << Describe(applied);

    LogCache::Set(RS::ZWRITE, 0, 0);
    LogCache::Flush();
    // The setter flags the depth group for ZWRITE, so the group follows the single state within
    // the same flush.
    EXPECT_EQ(applied, (std::vector<Applied>{Single(RS::ZWRITE, 0), Group(RS::GROUP_DEPTH)})) << Describe(applied);

    // Changed and changed back before the flush: nothing to send.
    applied.clear();
    LogCache::Set(RS::CULLING, 0, 0);
    LogCache::Set(RS::CULLING, 2, 0);
    LogCache::Flush();
    EXPECT_TRUE(applied.empty()) << Describe(applied);
    // Puts ZWRITE back to its default and flushes so the hardware value agrees with it again.
    LogCache::Set(RS::ZWRITE, 1, 0);
    LogCache::Flush();
}

TEST_F(RenderStatesCacheTest, AGroupIsAppliedOnceHoweverManyOfItsStatesChanged) {
    LogCache::Set(RS::FOG_START, 20.0f, 0);
    LogCache::Set(RS::FOG_END, 50.0f, 0);
    LogCache::Set(RS::FOG, 1, 0);
    LogCache::Flush();
    // The singles come out in table order (FOG, FOG_START, FOG_END), not in the order they were
    // set, and the fog group, flagged three times, goes once after them.
    ASSERT_EQ(applied.size(), 4u) << Describe(applied);
    EXPECT_EQ(applied[0].number, RS::FOG);
    EXPECT_EQ(applied[1].number, RS::FOG_START);
    EXPECT_EQ(applied[2].number, RS::FOG_END);
    EXPECT_EQ(applied[3], Group(RS::GROUP_FOG));
    EXPECT_EQ(LogCache::minDirtyIndex, LogCache::EMPTY_MIN);
    // After a flush the range is empty again: minimum EMPTY_MIN and maximum 0.
    EXPECT_EQ(LogCache::maxDirtyIndex, 0u);
    LogCache::InitDefaults();
}

TEST_F(RenderStatesCacheTest, SetWritesTheStageEntryAndWidensTheDirtyRange) {
    Texture* texture = reinterpret_cast<Texture*>(uintptr_t(0x1234567890ull));
    // The pointer is only stored and compared by this test.
    LogCache::Set(RS::TEXTURE, texture, 3);
    EXPECT_TRUE(LogCache::states[70].isDirty);
    EXPECT_EQ(LogCache::states[70].value.asTexture, texture);
    EXPECT_EQ(LogCache::minDirtyIndex, 70u);
    EXPECT_EQ(LogCache::maxDirtyIndex, 70u);
    LogCache::Set(RS::CULLING, 0, 0);
    // CULLING's entry is 0, so the range widens downward to 0..70.
    EXPECT_EQ(LogCache::minDirtyIndex, 0u);
    LogCache::Flush();
    // The texture flags stage 3's sampler group, group 20, and that is the last call because
    // groups follow all singles.
    EXPECT_EQ(applied.back(), Group(RS::StageGroup(3, RS::GROUP_OFFSET_SAMPLER)));
    EXPECT_EQ(RS::StageGroup(3, RS::GROUP_OFFSET_SAMPLER), 20);
    LogCache::InitDefaults();
}

TEST_F(RenderStatesCacheTest, ColoursArePackedAsArgbWithTruncatedAndClampedChannels) {
    // Channels are scaled by 255 and truncated: 0.5 gives 127.5, which becomes 0x7F, and alpha
    // goes in the top byte.
    EXPECT_EQ(LogCache::PackColor(Color(1.0f, 0.5f, 0.0f, 1.0f)), 0xFFFF7F00u);
    // 0.2, 0.4, 0.6 and 0.8 times 255 give 51, 102, 153 and 204, that is 0x33, 0x66, 0x99 and
    // 0xCC, packed as alpha, red, green, blue.
    EXPECT_EQ(LogCache::PackColor(Color(0.2f, 0.4f, 0.6f, 0.8f)), 0xCC336699u);
    // Red 2.0 clamps to 0xFF and green -1.0 clamps to 0.
    EXPECT_EQ(LogCache::PackColor(Color(2.0f, -1.0f, 0.0f, 0.0f)), 0x00FF0000u);
}

TEST_F(RenderStatesCacheTest, LockedStatesIgnoreSetsAndLocksNest) {
    LogCache::Lock(RS::ALPHA_TEST, 0);
    LogCache::Lock(RS::ALPHA_TEST, 0);
    LogBuffer buffer;
    // The set is refused because of the lock, yet the buffer still pushes an entry, so the depth
    // rises by one and Reset pops it.
    buffer.Set(RS::ALPHA_TEST, 1, 0);
    EXPECT_EQ(LogCache::GetInt(RS::ALPHA_TEST, 0), 0);
    EXPECT_EQ(RenderStatesStack::GetDepth(), stackDepth + 1);
    buffer.Reset();
    EXPECT_EQ(RenderStatesStack::GetDepth(), stackDepth);
    // Two locks need two unlocks: after the first one the state still ignores sets.
    LogCache::Unlock(RS::ALPHA_TEST, 0);
    LogCache::Set(RS::ALPHA_TEST, 1, 0);
    EXPECT_EQ(LogCache::GetInt(RS::ALPHA_TEST, 0), 0);
    LogCache::Unlock(RS::ALPHA_TEST, 0);
    LogCache::Set(RS::ALPHA_TEST, 1, 0);
    EXPECT_EQ(LogCache::GetInt(RS::ALPHA_TEST, 0), 1);

    // An unlock too many does not wrap the count round into a lock.
    const int errors = ErrorCount();
    LogCache::Unlock(RS::ALPHA_TEST, 0);
    EXPECT_EQ(ErrorCount(), errors + 1);
    LogCache::Set(RS::ALPHA_TEST, 0, 0);
    EXPECT_EQ(LogCache::GetInt(RS::ALPHA_TEST, 0), 0);
}

TEST_F(RenderStatesCacheTest, CallsNamingNoEntryAreReportedAndChangeNothing) {
    // A state number and a stage to pass, together, to each of the three entry points.
    struct BadCall {
        int state;
        int stage;
    };
    // A ninth stage (as a material with more than eight textures would ask for), a simple state
    // on a stage (which would alias another state), and numbers outside the enumeration.
    const BadCall calls[] = {{RS::TEXTURE, 8}, {RS::SAMPLER_ADDRESSV, 255}, {RS::CULLING, 1},
                             {RS::AMBIENT, 3}, {RS::STATE_COUNT, 0},       {-1, 0}};
    for (const BadCall& call : calls) {
        const int errors = ErrorCount();
        LogCache::Set(RS::State(call.state), 7, static_cast<unsigned char>(call.stage));
        LogBuffer buffer;
        buffer.Set(RS::State(call.state), 7, static_cast<unsigned char>(call.stage));
        LogCollection collection;
        collection.Add(RS::State(call.state), 7, static_cast<unsigned char>(call.stage));
        // Each entry point reports one error for the bad call and stores nothing, so the buffer
        // and the collection stay empty.
        EXPECT_EQ(ErrorCount(), errors + 3) << call.state << " on stage " << call.stage;
        EXPECT_EQ(buffer.GetCount(), 0);
        EXPECT_EQ(collection.GetCount(), 0u);
    }
    // None of the refused calls widened the dirty range, so the flush below sends nothing.
    EXPECT_EQ(LogCache::minDirtyIndex, LogCache::EMPTY_MIN);
    LogCache::Flush();
    EXPECT_TRUE(applied.empty()) << Describe(applied);
}

TEST_F(RenderStatesCacheTest, ForceFlushAppliesEverythingOnce) {
    LogCache::ForceFlush();
    // Every table entry is sent once, in table order, followed by every group once, in group
    // order.
    ASSERT_EQ(applied.size(), size_t(RS::ENTRY_COUNT + RS::GROUP_COUNT));
    for (int i = 0; i < RS::ENTRY_COUNT; ++i) {
        EXPECT_FALSE(applied[size_t(i)].group);
        EXPECT_EQ(applied[size_t(i)].number, LogCache::states[size_t(i)].state);
    }
    for (int g = 0; g < RS::GROUP_COUNT; ++g) {
        EXPECT_EQ(applied[size_t(RS::ENTRY_COUNT + g)], Group(g));
    }
    applied.clear();
    // A forced flush leaves the hardware values equal to the values, so an ordinary flush finds
    // nothing.
    LogCache::Flush();
    EXPECT_TRUE(applied.empty()) << Describe(applied);
}

TEST_F(RenderStatesCacheTest, ForcingTextureStagesResendsCombinerAndCoordinateStatesOnly) {
    LogCache::Set(RS::CULLING, 0, 0);
    LogCache::ForceFlushTextureStages(2);
    // Stages 0 and 1: colour op to transform (9 states each); then groups 0 up to the highest
    // flagged one (stage 1's colour combiner, 9).
    ASSERT_EQ(applied.size(), size_t(2 * 9 + 10)) << Describe(applied);
    // Stage 0's nine states come first, then stage 1's nine, as i / 9 gives the stage.
    for (size_t i = 0; i < 18; ++i) {
        EXPECT_FALSE(applied[i].group);
        EXPECT_GE(applied[i].number, RS::COMBINER_COLOROP);
        EXPECT_LE(applied[i].number, RS::COMBINER_TRANSFORM);
        EXPECT_EQ(applied[i].stage, int(i / 9));
    }
    for (int g = 0; g < 10; ++g) {
        EXPECT_EQ(applied[size_t(18 + g)], Group(g));
    }
    // The culling change outside the stages stays flagged and goes with a later flush that
    // covers it.
    EXPECT_TRUE(LogCache::states[RS::CULLING].isDirty);
    applied.clear();
    // Setting the same value again leaves the entry dirty. CULLING flags no group in this setter,
    // so only the single state goes.
    LogCache::Set(RS::CULLING, 0, 0);
    LogCache::Flush();
    EXPECT_EQ(applied, (std::vector<Applied>{Single(RS::CULLING, 0)})) << Describe(applied);

    // More stages than there are is all eight.
    applied.clear();
    LogCache::ForceFlushTextureStages(200);
    // The count is clamped to eight stages: 72 singles, plus groups 0 through stage 7's
    // colour-combiner group.
    EXPECT_EQ(applied.size(), size_t(8 * 9 + RS::StageGroup(7, RS::GROUP_OFFSET_COLOR_COMBINER) + 1));
    // Returns the hardware values to the defaults after the forced resends.
    LogCache::InitDefaults();
}

TEST_F(RenderStatesCacheTest, ABufferRestoresItsStatesNewestFirst) {
    LogBuffer buffer;
    // The first set saves the default 1 and the second saves the 0. Popping newest first restores
    // 0 and then 1, so ZTEST ends at its default.
    buffer.Set(RS::ZTEST, 0, 0);
    buffer.Set(RS::ZTEST, 1, 0);
    buffer.Set(RS::FOG_START, 3.5f, 0);
    buffer.Set(RS::FOG_COLOR, Color(1.0f, 0.0f, 0.0f, 1.0f), 0);
    EXPECT_EQ(buffer.GetCount(), 4);
    EXPECT_EQ(RenderStatesStack::GetDepth(), stackDepth + 4);
    // Opaque red packs to 0xFFFF0000.
    EXPECT_EQ(LogCache::Get(RS::FOG_COLOR, 0).asDWORD, 0xFFFF0000u);
    buffer.Reset();
    EXPECT_EQ(buffer.GetCount(), 0);
    EXPECT_EQ(LogCache::GetInt(RS::ZTEST, 0), 1);
    EXPECT_EQ(LogCache::Get(RS::FOG_START, 0).asFloat, 10.0f);
    EXPECT_EQ(LogCache::Get(RS::FOG_COLOR, 0).asDWORD, 0xFFFFFFFFu);
    // Everything is back where the hardware is: the flush sends nothing.
    LogCache::Flush();
    EXPECT_TRUE(applied.empty()) << Describe(applied);
}

TEST_F(RenderStatesCacheTest, ATextureComesBackAsTheSamePointer) {
    Texture* first = reinterpret_cast<Texture*>(uintptr_t(0x7F0000001000ull));
    Texture* second = reinterpret_cast<Texture*>(uintptr_t(0x7F0000002000ull));
    LogCache::Set(RS::TEXTURE, first, 2);
    LogCollection material;
    // The collection holds its own value, which reaches the cache only when it is replayed into
    // the buffer below.
    material.Set(RS::TEXTURE, second, 2);
    LogBuffer buffer;
    material.SetBuffer(buffer);
    EXPECT_EQ(LogCache::GetTexture(RS::TEXTURE, 2), second);
    buffer.Reset();
    // The saved value brought back by the pop is the first pointer, bit for bit.
    EXPECT_EQ(LogCache::GetTexture(RS::TEXTURE, 2), first);
    LogCache::InitDefaults();
}

TEST_F(RenderStatesCacheTest, ScopedStatesAndBuffersUnwindInReverseOrder) {
    LogBuffer outer;
    outer.Set(RS::CULLING, 0, 0);
    {
        // A scoped state sets its value on construction and, as the checks after the block show,
        // restores the previous one when it goes out of scope.
        LogState depth(RS::ZTEST, 0);
        LogState blend(RS::ALPHA_BLENDING, 0);
        EXPECT_EQ(LogCache::GetInt(RS::ZTEST, 0), 0);
        EXPECT_EQ(LogCache::GetInt(RS::ALPHA_BLENDING, 0), 0);
        {
            LogBuffer inner;
            inner.Set(RS::ZTEST, 1, 0);
            inner.Set(RS::CULLING, 3, 0);
            EXPECT_EQ(LogCache::GetInt(RS::CULLING, 0), 3);
            // Unwinds the inner buffer: CULLING returns to the outer buffer's 0 and ZTEST to the
            // scoped 0.
            inner.Reset();
        }
        EXPECT_EQ(LogCache::GetInt(RS::ZTEST, 0), 0);
        EXPECT_EQ(LogCache::GetInt(RS::CULLING, 0), 0);
        // The stage argument puts this change on stage 1's colour op.
        LogState stageState(RS::COMBINER_COLOROP, RS::COMBINEROP_MODULATE, 1);
        EXPECT_EQ(LogCache::GetInt(RS::COMBINER_COLOROP, 1), RS::COMBINEROP_MODULATE);
    }
    // Leaving the block restored stage 1's op, ZTEST and ALPHA_BLENDING to their defaults, while
    // CULLING keeps the outer buffer's 0.
    EXPECT_EQ(LogCache::GetInt(RS::COMBINER_COLOROP, 1), RS::COMBINEROP_DISABLE);
    EXPECT_EQ(LogCache::GetInt(RS::ZTEST, 0), 1);
    EXPECT_EQ(LogCache::GetInt(RS::ALPHA_BLENDING, 0), 1);
    EXPECT_EQ(LogCache::GetInt(RS::CULLING, 0), 0);
    outer.Reset();
    EXPECT_EQ(LogCache::GetInt(RS::CULLING, 0), 2);
}

TEST_F(RenderStatesCacheTest, AFullStackRefusesTheChangeInsteadOfOverrunning) {
    // The number of pushes that fills the stack from wherever the earlier tests left it.
    const int room = RenderStatesStack::CAPACITY - stackDepth;
    LogBuffer buffer;
    for (int i = 0; i < room; ++i) {
        // Masking with 0xFF keeps each value within 0..255.
        buffer.Set(RS::ALPHA_REFERENCE, i & 0xFF, 0);
    }
    EXPECT_EQ(RenderStatesStack::GetDepth(), RenderStatesStack::CAPACITY);
    const int lastValue = LogCache::GetInt(RS::ALPHA_REFERENCE, 0);

    const int errors = ErrorCount();
    // With the stack full, the buffer's set and the scoped state are each refused with one error,
    // and neither value changes.
    buffer.Set(RS::ALPHA_REFERENCE, 300, 0);
    {
        LogState scoped(RS::CULLING, 0);
        EXPECT_EQ(LogCache::GetInt(RS::CULLING, 0), 2);
    }
    EXPECT_EQ(ErrorCount(), errors + 2);
    EXPECT_EQ(LogCache::GetInt(RS::ALPHA_REFERENCE, 0), lastValue);
    EXPECT_EQ(buffer.GetCount(), room);

    buffer.Reset();
    EXPECT_EQ(RenderStatesStack::GetDepth(), stackDepth);
    // All pops succeed, so ALPHA_REFERENCE returns to its default of 128.
    EXPECT_EQ(LogCache::GetInt(RS::ALPHA_REFERENCE, 0), 128);
}

TEST_F(RenderStatesCacheTest, CollectionsReplaceByStateAndStageAndReplayInOrder) {
    LogCollection collection;
    collection.Set(RS::SOURCE_BLEND, int(RS::BLEND_ONE), 0);
    collection.Set(RS::SAMPLER_ADDRESSU, int(RS::ADDRESS_CLAMP), 1);
    collection.Set(RS::SAMPLER_ADDRESSU, int(RS::ADDRESS_MIRROR), 2);
    // Same state and stage as an earlier Set, so it replaces that entry's value. The stage 2 entry
    // is a separate item.
    collection.Set(RS::SAMPLER_ADDRESSU, int(RS::ADDRESS_WRAP), 1);
    collection.Set(RS::COMBINER_CONSTANT, Color(0.0f, 0.0f, 1.0f, 1.0f), 0);
    // Add appends even when the state and stage already have an entry, which makes five in all.
    collection.Add(RS::SOURCE_BLEND, int(RS::BLEND_ZERO), 0);
    ASSERT_EQ(collection.GetCount(), 5u);
    // Entries keep their order of insertion: stage 2's ADDRESSU is at position 2, and a missing
    // pair gives -1.
    EXPECT_EQ(collection.FindInternal(RS::SAMPLER_ADDRESSU, 2), 2);
    EXPECT_EQ(collection.FindInternal(RS::SAMPLER_ADDRESSU, 3), -1);
    ASSERT_NE(collection.Find(RS::SAMPLER_ADDRESSU, 1), nullptr);
    EXPECT_EQ(collection.Find(RS::SAMPLER_ADDRESSU, 1)->asInt, RS::ADDRESS_WRAP);
    // Opaque blue, in alpha, red, green, blue order.
    EXPECT_EQ(collection.Find(RS::COMBINER_CONSTANT, 0)->asDWORD, 0xFF0000FFu);
    // Find answers the first entry; the appended duplicate wins when replayed.
    EXPECT_EQ(collection.Find(RS::SOURCE_BLEND, 0)->asInt, RS::BLEND_ONE);

    LogBuffer buffer;
    collection.SetBuffer(buffer);
    // Replaying pushes one entry for each of the five items, the duplicate included, and they are
    // applied in order, so BLEND_ZERO comes last and wins.
    EXPECT_EQ(buffer.GetCount(), 5);
    EXPECT_EQ(LogCache::GetInt(RS::SOURCE_BLEND, 0), RS::BLEND_ZERO);
    EXPECT_EQ(LogCache::GetInt(RS::SAMPLER_ADDRESSU, 2), RS::ADDRESS_MIRROR);
    EXPECT_EQ(LogCache::Get(RS::COMBINER_CONSTANT, 0).asDWORD, 0xFF0000FFu);
    buffer.Reset();
    // The pops run newest first, so the duplicate's saved BLEND_ONE is overwritten by the first
    // entry's saved default, SOURCEALPHA.
    EXPECT_EQ(LogCache::GetInt(RS::SOURCE_BLEND, 0), RS::BLEND_SOURCEALPHA);
    EXPECT_EQ(LogCache::GetInt(RS::SAMPLER_ADDRESSU, 2), RS::ADDRESS_WRAP);
}

}  // namespace
