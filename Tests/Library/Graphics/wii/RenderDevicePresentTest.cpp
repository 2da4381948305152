#include "Console/gx/GXDevice.h"
#include "Tests/Library/Graphics/wii/DeviceTestFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>

namespace {

using RenderDevicePresentTest = GraphicsDeviceTest;

// The calling thread's CPU time and the wall time, in milliseconds.
double PresentingThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1.0e6;
}
double PresentingWallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// With vsync a frame goes to the screen on a retrace of its own, and the wait for it sleeps:
// the game's thread spends a small part of a core on frames that do little (a menu), where a
// wait that asked the counter over and over spent the whole of one.
TEST_F(RenderDevicePresentTest, WithVsyncEachFrameTakesARetraceOfItsOwnAndTheWaitSleeps) {
    constexpr u32 FRAMES = 30;
    Graphics()->SetVSync(true);
    Graphics()->Present();
    Graphics()->Sync();
    const u32 firstRetrace = VIGetRetraceCount();
    const double cpuStart = PresentingThreadCpuMs();
    const double wallStart = PresentingWallMs();
    for (u32 frame = 0; frame < FRAMES; ++frame) {
        Graphics()->Present();
    }
    const double cpuMs = PresentingThreadCpuMs() - cpuStart;
    const double wallMs = PresentingWallMs() - wallStart;
    Graphics()->Sync();
    // The first may share the retrace the count was read in.
    EXPECT_GE(VIGetRetraceCount() - firstRetrace, FRAMES - 1);
    EXPECT_LE(cpuMs, wallMs / 5.0) << "CPU " << cpuMs << " ms in " << wallMs << " ms";
}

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
