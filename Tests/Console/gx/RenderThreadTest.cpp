#include "Console/gx/RenderThread.h"
#include "ThreadMallocCount.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <time.h>

namespace {

// Yields until the flag is set, for at most a bounded number of turns: a command that never
// reaches the render thread leaves it unset.
bool Eventually(const std::function<bool()>& done) {
    for (int turn = 0; turn < 1000000; ++turn) {
        if (done()) {
            return true;
        }
        std::this_thread::yield();
    }
    return done();
}

u64 CallingThreadCpuNs() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return u64(time.tv_sec) * 1000000000u + u64(time.tv_nsec);
}

// The clock is the render thread's own: work done there shows, the caller's waiting does not.
// The caller blocks while the command burns, so what it spends meanwhile stays far below.
TEST(RenderThread, CpuTimeIsTheRenderThreadsOwn) {
    RenderThread thread;
    EXPECT_EQ(thread.CpuTimeNs(), 0u);
    u64 burnt = 0;
    u64 seen = 0;
    u64 caller = 0;
    std::thread([&] {
        thread.Start([] { return false; }, [] {});
        // What the caller spends while the render thread works (starting a thread costs the
        // caller some time of its own, more under the sanitizers).
        const u64 before = CallingThreadCpuNs();
        thread.Enqueue([&burnt] {
            while ((burnt = CallingThreadCpuNs()) < 5000000u) {
            }
        });
        thread.Sync();
        seen = thread.CpuTimeNs();
        caller = CallingThreadCpuNs() - before;
        thread.Stop();
    }).join();
    EXPECT_GE(seen, burnt);
    EXPECT_LT(caller, burnt);
    EXPECT_EQ(thread.CpuTimeNs(), 0u);
}

}  // namespace

namespace {

// A render thread without GL: commands run, and tokens pass as their command runs.
class RenderThreadChunks : public ::testing::Test {
protected:
    void SetUp() override { thread.Start([] { return false; }, [] {}); }
    void TearDown() override { thread.Stop(); }

    RenderThread thread;
};

// Commands spread over several chunks, the last one partly filled, run once each in order.
TEST_F(RenderThreadChunks, CommandsRunInOrderAcrossChunks) {
    const size_t count = RenderThread::kChunkCommands * 3 + 5;
    std::vector<size_t> ran;
    for (size_t i = 0; i < count; ++i) {
        thread.Enqueue([&ran, i] { ran.push_back(i); });
    }
    thread.Sync();
    ASSERT_EQ(ran.size(), count);
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(ran[i], i);
    }
}

// A token in a chunk that is not full yet still arrives for whoever polls for it, as the
// render device does when it waits for a fence: reading the draw sync hands the chunk over.
TEST_F(RenderThreadChunks, ATokenInAPartChunkArrivesForItsReader) {
    thread.Sync();
    thread.SetDrawSync(7);
    EXPECT_TRUE(Eventually([&] { return thread.ReadDrawSync() == 7; }));
}

// A token has passed when the next command other than a draw (a copy, a finish) runs, with
// draws after it and the chunk still open.
TEST_F(RenderThreadChunks, ATokenPassesBeforeTheWorkThatFollowsIt) {
    thread.Sync();
    u16 seenByCopy = 0;
    thread.SetDrawSync(11);
    thread.EnqueueDraw([] {});
    thread.SetDrawSync(12);
    thread.EnqueueDraw([] {});
    thread.Enqueue([&] { seenByCopy = thread.ReadDrawSync(); });
    thread.Sync();
    EXPECT_EQ(seenByCopy, 12);
    EXPECT_EQ(thread.ReadDrawSync(), 12);
}

// A waiter for a token sleeps until the render thread passes it instead of polling: what it
// spends while a command ahead of the token burns stays far below what the command burns.
TEST_F(RenderThreadChunks, AWaiterForATokenSleepsUntilItPasses) {
    thread.Sync();
    const u16 before = thread.ReadDrawSync();
    const u16 token = u16(before + 9);
    u64 burnt = 0;
    const u64 start = CallingThreadCpuNs();
    thread.Enqueue([&burnt] {
        const u64 from = CallingThreadCpuNs();
        while ((burnt = CallingThreadCpuNs() - from) < 20000000u) {
        }
    });
    thread.SetDrawSync(token);
    for (u16 seen = before; seen != token;) {
        seen = thread.WaitDrawSyncChange(seen);
    }
    const u64 caller = CallingThreadCpuNs() - start;
    EXPECT_LT(caller, burnt / 2);
}

// While the render thread is held up, a race's two frames of commands (draws each with its
// token, copies between them) go over in many chunks: none costs the caller an allocation, the
// chunks being ready from the start with room for the token recorded past a full one.
TEST_F(RenderThreadChunks, ChunksOfFramesInFlightCostTheCallerNoAllocation) {
    if (!ThreadMallocCount::Available()) {
        GTEST_SKIP() << "the sanitizer's runtime owns malloc here";
    }
    thread.Sync();
    std::atomic<bool> release{false};
    thread.Enqueue([&release] {
        while (!release.load()) {
            std::this_thread::yield();
        }
    });
    thread.Flush();
    std::atomic<u32> ran{0};
    const std::uint64_t before = ThreadMallocCount::Now();
    for (u16 draw = 0; draw < 16 * RenderThread::kChunkCommands / 3; ++draw) {
        thread.SetDrawSync(draw);
        thread.EnqueueDraw([&ran] { ran.fetch_add(1); });
        if (draw % 7 == 0) {
            thread.Enqueue([&ran] { ran.fetch_add(1); });
        }
    }
    thread.Flush();
    const std::uint64_t made = ThreadMallocCount::Now() - before;
    release.store(true);
    thread.Sync();
    EXPECT_EQ(made, 0u);
    EXPECT_GT(ran.load(), 16 * RenderThread::kChunkCommands / 3);
}

// Flush hands the open chunk over without waiting for it; Stop runs what is still open.
TEST_F(RenderThreadChunks, FlushAndStopHandTheOpenChunkOver) {
    thread.Sync();
    std::atomic<bool> flushed{false};
    thread.Enqueue([&flushed] { flushed.store(true); });
    thread.Flush();
    EXPECT_TRUE(Eventually([&] { return flushed.load(); }));

    bool stopped = false;
    thread.Enqueue([&stopped] { stopped = true; });
    thread.Stop();
    EXPECT_TRUE(stopped);
}

}  // namespace

namespace {

// The draws leave GL as the next draw wants it; the other commands get it back first, once
// per run of them after draws: 'd' a draw's command, 'o' another, 'r' the release.
TEST(RenderThread, ReleaseRunsBeforeOtherWorkThatFollowsDraws) {
    std::string ran;
    RenderThread thread;
    thread.Start([] { return false; }, [] {}, [&ran] { ran += 'r'; });
    for (char kind : std::string("oddoodod")) {
        if (kind == 'd') {
            thread.EnqueueDraw([&ran] { ran += 'd'; });
        } else {
            thread.Enqueue([&ran] { ran += 'o'; });
        }
    }
    thread.Sync();
    thread.Stop();
    EXPECT_EQ(ran, "oddroodrod");
}

}  // namespace

namespace {

// Holds the render thread in a command until released, so that the caller can fill the open
// chunk meanwhile.
class RenderThreadHeld : public ::testing::Test {
protected:
    void SetUp() override {
        thread.Start([] { return false; }, [] {});
        thread.Sync();
        thread.Enqueue([this] {
            while (!release.load()) {
                std::this_thread::yield();
            }
        });
        thread.Flush();
    }
    void TearDown() override {
        release.store(true);
        thread.Stop();
    }

    std::atomic<bool> release{false};
    RenderThread thread;
};

// A caller waiting in Sync for many chunks is woken once, when its last command has run, not
// at every chunk the render thread finishes meanwhile.
TEST_F(RenderThreadHeld, ASyncOverManyChunksIsWokenOnce) {
    std::atomic<size_t> ran{0};
    const size_t count = RenderThread::kChunkCommands * 6;
    for (size_t i = 0; i < count; ++i) {
        thread.Enqueue([&ran] { ran.fetch_add(1); });
    }
    const u64 before = thread.SyncWakes();
    std::thread releaser([this] { release.store(true); });
    thread.Sync();
    releaser.join();
    EXPECT_EQ(ran.load(), count);
    EXPECT_LE(thread.SyncWakes() - before, 1u);
}

// The render thread, done with its chunks, takes an open chunk holding enough commands itself:
// they run though the caller neither fills the chunk nor hands it over.
TEST_F(RenderThreadHeld, TheRenderThreadTakesAnOpenChunkOfEnoughCommands) {
    std::atomic<size_t> ran{0};
    for (size_t i = 0; i < RenderThread::kTakenChunkCommands; ++i) {
        thread.Enqueue([&ran] { ran.fetch_add(1); });
    }
    release.store(true);
    EXPECT_TRUE(Eventually([&] { return ran.load() == RenderThread::kTakenChunkCommands; }));
}

}  // namespace

namespace {

// What the commands keep aside goes back once per chunk: the chunk-done step runs after every
// chunk's commands and before Sync returns, far fewer times than there are commands.
TEST(RenderThread, ChunkDoneRunsAfterEachChunkBeforeSyncReturns) {
    RenderThread thread;
    size_t ran = 0;
    size_t chunks = 0;
    size_t ranAtLastChunk = 0;
    thread.Start([] { return false; }, [] {}, nullptr, [&] {
        ++chunks;
        ranAtLastChunk = ran;
    });
    thread.Sync();
    const size_t before = chunks;
    const size_t count = RenderThread::kChunkCommands * 3 + 5;
    for (size_t i = 0; i < count; ++i) {
        thread.EnqueueDraw([&ran] { ++ran; });
    }
    thread.Sync();
    EXPECT_EQ(ranAtLastChunk, count);
    EXPECT_GE(chunks - before, 1u);
    EXPECT_LE(chunks - before, count / RenderThread::kTakenChunkCommands + 1);
    thread.Stop();
}

}  // namespace
