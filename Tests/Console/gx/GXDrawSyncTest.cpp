#include "HeadlessGXTest.h"
#include "Console/gx/GX.h"
#include "Console/gx/DCache.h"
#include "Console/gx/GXCopyTex.h"
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXRecorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

class GXDrawSyncTest : public HeadlessGXTest {
protected:
    // Polls as the game does. The bound only keeps a broken fence from hanging the run: it is
    // far beyond any real wait, even under a thread checker on a busy machine.
    static bool WaitFor(u16 token) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < giveUp) {
            if (GXReadDrawSync() == token) {
                return true;
            }
            std::this_thread::yield();
        }
        return false;
    }

    alignas(32) u8 xfb[32] = {};
};

TEST_F(GXDrawSyncTest, TokenAfterWorkIsReportedOnceItIsDone) {
    GXSetCopyClear({1, 2, 3, 4}, GX_MAX_Z24);
    for (int i = 0; i < 8; ++i) {
        GXCopyDisp(xfb, GX_TRUE);
    }
    GXSetDrawSync(0x1234);
    ASSERT_TRUE(WaitFor(0x1234));
    // The copies before the token have landed.
    GXHostImage image;
    ASSERT_TRUE(GXDevice::Get().ReadFrame(xfb, image));
    EXPECT_EQ(image.rgba[0], 1);
}

TEST_F(GXDrawSyncTest, ReachedTokenReadsAtOnceAndStays) {
    GXSetDrawSync(77);
    ASSERT_TRUE(WaitFor(77));
    EXPECT_EQ(GXReadDrawSync(), 77);
    EXPECT_EQ(GXReadDrawSync(), 77);
}

// The newest token passed, not the largest: tokens wrap at 16 bits.
TEST_F(GXDrawSyncTest, TokensWrapAtSixteenBits) {
    GXSetDrawSync(0xFFFF);
    ASSERT_TRUE(WaitFor(0xFFFF));
    GXSetDrawSync(0x0000);
    ASSERT_TRUE(WaitFor(0x0000));
    GXSetDrawSync(0x0001);
    ASSERT_TRUE(WaitFor(0x0001));
}

// The render thread is held busy before a copy and a token: GXDrawDone returns only once
// both are done, the copy made (its bytes there for the CPU's invalidation) and the token
// passed, without any polling.
TEST_F(GXDrawSyncTest, DrawDoneWaitsForEverythingIssuedBefore) {
    GXSetDrawSync(0x0100);
    ASSERT_TRUE(WaitFor(0x0100));
    GXSetCopyClear({0x6B, 0, 0, 255}, GX_MAX_Z24);
    GXSetColorUpdate(GX_TRUE);
    GXCopyDisp(xfb, GX_TRUE);
    GXDevice::Get().Thread().Enqueue([] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); });
    alignas(32) u8 texture[32] = {};
    GXSetTexCopyWait(GX_FALSE);
    GXSetTexCopySrc(0, 0, 8, 4);
    GXSetTexCopyDst(8, 4, GX_CTF_R8, GX_FALSE);
    GXCopyTex(texture, GX_FALSE);
    GXSetDrawSync(0x0101);
    GXRecorder::Clear();
    GXRecorder::SetOn(true);
    GXDrawDone();
    GXRecorder::SetOn(false);
    GXSetTexCopyWait(GX_TRUE);
    EXPECT_EQ(GXReadDrawSync(), 0x0101);
    DCInvalidateRange(texture, sizeof(texture));
    for (u8 texel : texture) {
        ASSERT_EQ(texel, 0x6B);
    }
    ASSERT_EQ(GXRecorder::Count(), 1u);
    EXPECT_TRUE(GXRecorder::Matches(0, GXCall::DrawDone, {}));
    GXRecorder::Clear();
}

// Tokens handed over together share one fence, made for the newest: it is the one a poller
// waits for, and it arrives; the ones before it read as passed with it.
TEST_F(GXDrawSyncTest, TokensHandedOverTogetherShareOneFence) {
    GXSetDrawSync(0x0200);
    ASSERT_TRUE(WaitFor(0x0200));
    RenderThread& thread = GXDevice::Get().Thread();
    const u32 fencesBefore = thread.FenceCount();
    for (u16 token = 0x0201; token <= 0x0208; ++token) {
        GXSetDrawSync(token);
    }
    ASSERT_TRUE(WaitFor(0x0208));
    EXPECT_EQ(thread.FenceCount() - fencesBefore, 1u);
}

}  // namespace
