#include "Console/gx/GXDrawCommandPool.h"
#include "ThreadMallocCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Commands are filled in place, field by field: one coming back must hold nothing of its last
// draw (a stale texture mask would bind the last draw's textures), and what it shared with
// other commands is let go as soon as it is drawn.
TEST(GXDrawCommandPool, ARecycledCommandHoldsNothingOfItsLastDraw) {
    GXDrawCommandPool pool;
    GXDrawCommand* command = pool.Take();
    const auto state =
        std::make_shared<const GXVersionedBlock<GXDrawState::Tev>>(1, GXDrawState::Tev());
    const auto palette = std::make_shared<const GXTexMapState::Palette>();
    command->blocks.tev = state;
    const u8 vertices[3 * 16] = {};
    command->vertices = vertices;
    command->layout = GXVertexLayout(GXVertexLayout::kColor0);
    command->vertexEnd = 3;
    command->textureMask = 0x5;
    command->textures[2].palette = palette;
    pool.Give(command);

    GXDrawCommand* again = pool.Take();
    EXPECT_EQ(again, command);
    EXPECT_EQ(again->blocks.tev, nullptr);
    EXPECT_TRUE(again->vertices.empty());
    EXPECT_EQ(again->layout.Stride(), GXVertexLayout().Stride());
    EXPECT_EQ(again->vertexEnd, 0u);
    EXPECT_EQ(again->textureMask, 0u);
    EXPECT_EQ(again->textures[2].palette, nullptr);
    EXPECT_EQ(state.use_count(), 1);
    EXPECT_EQ(palette.use_count(), 1);
    EXPECT_EQ(pool.MadeCount(), 1u);
    pool.Give(again);
}

// Every new high of draws in flight takes commands the pool has never made: they come in blocks
// of half as many again, so that a thousand draws in flight cost the taking thread a handful of
// allocations rather than one each, and once given back they are taken again with none.
TEST(GXDrawCommandPool, NewCommandsComeInBlocksAndGivenBackOnesCostNothing) {
    if (!ThreadMallocCount::Available()) {
        GTEST_SKIP() << "the sanitizer's runtime owns malloc";
    }
    GXDrawCommandPool pool;
    std::vector<GXDrawCommand*> inFlight;
    inFlight.reserve(1000);
    const std::uint64_t before = ThreadMallocCount::Now();
    for (int i = 0; i < 1000; ++i) {
        inFlight.push_back(pool.Take());
    }
    const std::uint64_t firstHigh = ThreadMallocCount::Now() - before;
    EXPECT_GT(firstHigh, 0u);
    EXPECT_LE(firstHigh, 30u);
    EXPECT_EQ(pool.MadeCount(), 1000u);
    for (GXDrawCommand* command : inFlight) {
        pool.Give(command);
    }
    inFlight.clear();
    const std::uint64_t again = ThreadMallocCount::Now();
    for (int i = 0; i < 1000; ++i) {
        inFlight.push_back(pool.Take());
    }
    EXPECT_EQ(ThreadMallocCount::Now() - again, 0u);
    EXPECT_EQ(pool.MadeCount(), 1000u);
    for (GXDrawCommand* command : inFlight) {
        pool.Give(command);
    }
}

// The drawing thread gives its drawn commands back once per chunk, not once per draw: one given
// with GiveDrawn lets go of its draw's state at once, but is taken again only after
// GiveBackDrawn, and then every one of them is.
TEST(GXDrawCommandPool, DrawnCommandsComeBackTogetherOnceGivenBack) {
    GXDrawCommandPool pool;
    const auto state = std::make_shared<const GXVersionedBlock<GXDrawState::Tev>>(1, GXDrawState::Tev());
    std::vector<GXDrawCommand*> drawn;
    for (int i = 0; i < 3; ++i) {
        drawn.push_back(pool.Take());
        drawn.back()->blocks.tev = state;
    }
    for (GXDrawCommand* command : drawn) {
        pool.GiveDrawn(command);
    }
    EXPECT_EQ(state.use_count(), 1);
    GXDrawCommand* meanwhile = pool.Take();
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), meanwhile), drawn.end());
    EXPECT_EQ(pool.MadeCount(), 4u);

    pool.GiveBackDrawn();
    std::vector<GXDrawCommand*> again;
    for (int i = 0; i < 3; ++i) {
        again.push_back(pool.Take());
    }
    std::sort(drawn.begin(), drawn.end());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, drawn);
    EXPECT_EQ(pool.MadeCount(), 4u);
    for (GXDrawCommand* command : again) {
        pool.Give(command);
    }
    pool.Give(meanwhile);
}

}  // namespace
