#include "Console/gx/RenderThread.h"

#include <gtest/gtest.h>

#include <thread>

#include <time.h>

namespace {

u64 CallingThreadCpuNs() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return u64(time.tv_sec) * 1000000000u + u64(time.tv_nsec);
}

// The clock is the render thread's own: work done there shows, the caller's waiting does not.
// The caller is a fresh thread, so its own clock stays far below what the command burns.
TEST(RenderThread, CpuTimeIsTheRenderThreadsOwn) {
    RenderThread thread;
    EXPECT_EQ(thread.CpuTimeNs(), 0u);
    u64 burnt = 0;
    u64 seen = 0;
    u64 caller = 0;
    std::thread([&] {
        thread.Start([] { return false; }, [] {});
        thread.Enqueue([&burnt] {
            while ((burnt = CallingThreadCpuNs()) < 5000000u) {
            }
        });
        thread.Sync();
        seen = thread.CpuTimeNs();
        caller = CallingThreadCpuNs();
        thread.Stop();
    }).join();
    EXPECT_GE(seen, burnt);
    EXPECT_LT(caller, burnt);
    EXPECT_EQ(thread.CpuTimeNs(), 0u);
}

}  // namespace
