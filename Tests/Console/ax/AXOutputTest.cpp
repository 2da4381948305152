/*
 * Checks the mixer's output kinds. Each test sets a request with AXSetOutputRequest before AXInit
 * and puts back the two-channel device request at its end, so tests that follow start from the
 * device output.
 */
#include "Console/ax/AX.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The mixer's outputs: the loopback renders on request, the null output only by the clock.
TEST(AXOutput, OnlyTheLoopbackOutputRendersOnRequest) {
    struct Case {
        AXOutputKind kind;
        u32 channels;
        BOOL renders;
    };
    for (const Case c : {Case{AX_OUTPUT_LOOPBACK, 1, TRUE}, Case{AX_OUTPUT_LOOPBACK, 2, TRUE},
                         Case{AX_OUTPUT_NULL, 2, FALSE}}) {
        // The request is made before AXInit, which is where the output is chosen.
        AXSetOutputRequest(c.kind, c.channels);
        AXInit();
        ASSERT_TRUE(AXIsInit());
        EXPECT_EQ(AXGetOutputKind(), c.kind);
        EXPECT_EQ(AXGetOutputChannels(), c.channels);
        // Filled with 1.0 so that a render has to overwrite each of the 64 frames of every
        // channel.
        std::vector<f32> out(64 * c.channels, 1.0f);
        EXPECT_EQ(AXRenderLoopback(out.data(), 64), c.renders);
        // A voice can be made on every output.
        ALuint source = 0;
        alGenSources(1, &source);
        EXPECT_NE(source, 0u);
        alDeleteSources(1, &source);
        AXUpdateOutput();
        AXQuit();
        EXPECT_FALSE(AXIsInit());
    }
    AXSetOutputRequest(AX_OUTPUT_DEVICE, 2);
}

TEST(AXOutput, AnEmptyMixIsSilent) {
    AXSetOutputRequest(AX_OUTPUT_LOOPBACK, 2);
    AXInit();
    // 256 floats hold 128 stereo frames, and every one must come back as 0.
    std::vector<f32> out(256, 1.0f);
    ASSERT_TRUE(AXRenderLoopback(out.data(), 128));
    for (const f32 value : out)
        EXPECT_EQ(value, 0.0f);
    AXQuit();
    AXSetOutputRequest(AX_OUTPUT_DEVICE, 2);
}

}  // namespace
