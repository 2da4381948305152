#include "HeadlessGXTest.h"
#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class GXDrawSyncTest : public HeadlessGXTest {
protected:
    // Polls as the game does; the bound only keeps a broken fence from hanging the run.
    static bool WaitFor(u16 token) {
        for (int i = 0; i < 200000; ++i) {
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

}  // namespace
