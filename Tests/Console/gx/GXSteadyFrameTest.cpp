#include "HeadlessGXTest.h"
#include "ThreadMallocCount.h"
#include "Console/gx/GX.h"
#include "Console/gx/GXCopyTex.h"
#include "Console/gx/GXDraw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Triangles in the pass-through vertex format (position f32 xyz, colour RGBA8), more vertices
// than any one draw's storage kept from frame to frame before.
std::vector<u8> TriangleList(u16 vertices) {
    std::vector<u8> list = {u8(u32(GX_TRIANGLES) | u32(GX_VTXFMT1)), u8(vertices >> 8), u8(vertices)};
    for (u16 i = 0; i < vertices; ++i) {
        const f32 position[3] = {-1.0f + 0.002f * f32(i % 3 + i / 3), f32(i % 3 == 1) * 0.1f, -0.5f};
        for (const f32 value : position) {
            u32 bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            for (int shift = 24; shift >= 0; shift -= 8) {
                list.push_back(u8(bits >> shift));
            }
        }
        for (const u8 channel : {u8(200), u8(100), u8(50), u8(255)}) {
            list.push_back(channel);
        }
    }
    return list;
}

// The allocations the render thread's own code has made so far, read on it after every
// command enqueued before.
std::uint64_t RenderThreadOwnAllocations() {
    std::uint64_t count = 0;
    GXDevice::Get().Thread().Enqueue([&count] { count = ThreadMallocCount::OwnNow(); });
    GXDevice::Get().Thread().Sync();
    return count;
}

class GXSteadyFrameTest : public PassThroughGXTest {
protected:
    // A frame of what a game frame sends: a clear, many small draws each under a state of its
    // own, a large display list, a texture copy, a draw sync and the display copy, waited for.
    void Frame() {
        ClearEfb({0, 0, 0, 0});
        SetUpPassThrough();
        for (u8 i = 0; i < 60; ++i) {
            GXSetTevColor(GX_TEVREG0, {i, 2, 3, 255});
            ScreenQuad({i, 20, 30, 255});
        }
        GXCallDisplayList(list.data(), u32(list.size()));
        GXSetTexCopySrc(0, 0, 64, 64);
        GXSetTexCopyDst(64, 64, GX_TF_RGBA8, GX_FALSE);
        GXCopyTex(copy.data(), GX_FALSE);
        GXSetDrawSync(7);
        GXCopyDisp(scratch, GX_TRUE);
        GXDrawDone();
    }

    const std::vector<u8> list = TriangleList(3 * 400);
    std::vector<u8> copy = std::vector<u8>(64 * 64 * 4);
};

// Once the first frames have set everything up, a frame allocates nothing on the game's side:
// commands, state snapshots, vertices and the hand-over to the render thread all reuse what
// earlier frames made.
TEST_F(GXSteadyFrameTest, ASteadyFrameAllocatesNothingOnTheCallingThread) {
    if (!ThreadMallocCount::Available()) {
        GTEST_SKIP() << "the sanitizer's runtime owns malloc here";
    }
    for (int warm = 0; warm < 8; ++warm) {
        Frame();
    }
    const std::uint64_t before = ThreadMallocCount::Now();
    for (int frame = 0; frame < 4; ++frame) {
        Frame();
    }
    EXPECT_EQ(ThreadMallocCount::Now() - before, 0u);
    EXPECT_EQ(GXReadDrawSync(), 7u);
}

// The render thread's side of the same frames allocates nothing of its own either: draws,
// fences, copies and the chunks' return all reuse what earlier frames made. What the GL
// driver allocates inside its calls (its binning, each draw's transformed vertices, a blit's
// views) is its own and is not counted.
TEST_F(GXSteadyFrameTest, ASteadyFrameAllocatesNothingOfItsOwnOnTheRenderThread) {
    if (!ThreadMallocCount::Available()) {
        GTEST_SKIP() << "the sanitizer's runtime owns malloc here";
    }
    for (int warm = 0; warm < 8; ++warm) {
        Frame();
    }
    const std::uint64_t before = RenderThreadOwnAllocations();
    for (int frame = 0; frame < 4; ++frame) {
        Frame();
    }
    EXPECT_EQ(RenderThreadOwnAllocations() - before, 0u);
    // The count does see the render thread's own allocations.
    std::unique_ptr<std::vector<u8>> made;
    const std::uint64_t beforeMade = RenderThreadOwnAllocations();
    GXDevice::Get().Thread().Enqueue([&made] { made = std::make_unique<std::vector<u8>>(4096); });
    EXPECT_GE(RenderThreadOwnAllocations() - beforeMade, 2u);
}

}  // namespace
