#include "Console/gx/GXDevice.h"
#include "Tests/Library/Graphics/wii/DeviceTestFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

using RenderDevicePresentTest = GraphicsDeviceTest;

// The present hands its frame to the render thread and lets the game go on with the next one
// while it is drawn: it waits for the frame before, not for its own. The render thread is held
// by a command ahead of the frame until the present has come back; a present that waited for
// its own frame would keep it held until the command gives up.
TEST_F(RenderDevicePresentTest, ThePresentReturnsWhileItsFrameIsStillBeingDrawn) {
    Graphics()->Present();
    Graphics()->Sync();
    std::mutex mutex;
    std::condition_variable released;
    bool presentReturned = false;
    bool gaveUp = false;
    GXDevice::Get().Thread().Enqueue([&] {
        std::unique_lock lock(mutex);
        gaveUp = !released.wait_for(lock, std::chrono::seconds(10), [&] { return presentReturned; });
    });
    Graphics()->Present();
    {
        const std::lock_guard lock(mutex);
        presentReturned = true;
    }
    released.notify_all();
    Graphics()->Sync();
    EXPECT_FALSE(gaveUp);
}

}  // namespace
