#include "Console/gx/GXDrawCommandPool.h"

#include <gtest/gtest.h>

#include <memory>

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

}  // namespace
