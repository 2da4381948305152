#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Threads/Thread.h"

#include <gtest/gtest.h>

namespace {

// Draw-sync tokens as the hardware reports them: these tests set the hardware's value
// directly and read it through a device that was never started, so its own count is fresh.
class RenderDeviceFenceTest : public testing::Test {
protected:
    void SetUp() override {
        GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
        if (!GXDevice::Get().Start() || !GXDevice::Get().HasGL()) {
            GTEST_SKIP() << "no GL context can be made here";
        }
    }

    // Sets the hardware's token and waits until the render thread has passed it.
    static void HardwareReaches(u16 token) {
        GXSetDrawSync(token);
        while (GXReadDrawSync() != token) {
            Thread::Sleep(0.0f);
        }
    }
};

TEST_F(RenderDeviceFenceTest, WrapOfTheSixteenBitValueExtendsTheToken) {
    HardwareReaches(65535);
    RenderDevice device;
    EXPECT_EQ(device.GetToken(), 65535u);
    HardwareReaches(3);
    EXPECT_EQ(device.GetToken(), 65539u);
    HardwareReaches(7);
    EXPECT_EQ(device.GetToken(), 65543u);
}

TEST_F(RenderDeviceFenceTest, TokensFarAheadOfTheHardwareCountAsReached) {
    HardwareReaches(50000);
    RenderDevice device;
    ASSERT_EQ(device.GetToken(), 50000u);
    EXPECT_TRUE(device.TokenReached(50000));
    EXPECT_TRUE(device.TokenReached(49000));
    EXPECT_TRUE(device.TokenReached(0));
    EXPECT_FALSE(device.TokenReached(50001));
    EXPECT_FALSE(device.TokenReached(50000 + RenderDevice::TOKEN_WINDOW));
    EXPECT_TRUE(device.TokenReached(50000 + RenderDevice::TOKEN_WINDOW + 1));
}

TEST_F(RenderDeviceFenceTest, SetTokenNumbersEachTokenOnceAndWaitingReturnsWhenPassed) {
    HardwareReaches(0);
    RenderDevice device;
    const u32 first = device.SetToken();
    const u32 second = device.AddToken();
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(second, 1u);
    EXPECT_EQ(device.GetNextToken(), 2u);
    device.WaitForToken(second, "Sync");
    EXPECT_TRUE(device.TokenReached(second));
    EXPECT_EQ(GXReadDrawSync(), 1);
}

}  // namespace
