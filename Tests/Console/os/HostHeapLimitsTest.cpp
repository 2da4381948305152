#include "Console/os/HostHeapLimits.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Keeps the compiler from leaving out an allocation whose block nothing reads.
void* KeptHeapBlock(void* block) {
    asm volatile("" : : "r"(block) : "memory");
    return block;
}

// The arenas the allocator has made so far: one "<heap nr=" entry each in its report.
int HeapArenaCount() {
    char* text = nullptr;
    std::size_t size = 0;
    FILE* const report = open_memstream(&text, &size);
    if (report == nullptr) {
        return -1;
    }
    malloc_info(0, report);
    std::fclose(report);
    int count = 0;
    for (const char* at = text; (at = std::strstr(at, "<heap nr=")) != nullptr; at += 9) {
        ++count;
    }
    std::free(text);
    return count;
}

// Eight threads that each allocate while all the others hold an allocation too: without a
// limit each gets an arena of its own.
int HeapArenasAfterEightThreads() {
    constexpr int kThreads = 8;
    std::atomic<int> holding{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&holding] {
            void* const block = KeptHeapBlock(std::malloc(1000));
            ++holding;
            while (holding.load() < kThreads) {
                std::this_thread::yield();
            }
            std::free(block);
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    return HeapArenaCount();
}

// The pages this thread has touched for the first time so far.
long ThreadPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// A frame of the software rasteriser's scene data: blocks of 64 KiB and a header, all taken,
// written, and freed together once the frame is drawn. Answers the pages the blocks touched
// for the first time.
long TouchAFrameOfSceneBlocks(std::size_t bytes) {
    constexpr std::size_t kBlock = (std::size_t(64) << 10) + 16;
    std::vector<void*> blocks(bytes / kBlock);
    const long before = ThreadPageFaults();
    for (void*& block : blocks) {
        block = KeptHeapBlock(std::malloc(kBlock));
        std::memset(block, 1, kBlock);
    }
    const long touched = ThreadPageFaults() - before;
    for (void* block : blocks) {
        std::free(block);
    }
    return touched;
}

// A frame's blocks as the render thread takes them: each taken, written and kept until all are,
// then all freed. Answers the pages they touched for the first time.
long TouchAFrameOfBlocks(const std::vector<std::size_t>& sizes) {
    std::vector<void*> blocks(sizes.size());
    const long before = ThreadPageFaults();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        blocks[i] = KeptHeapBlock(std::malloc(sizes[i]));
        std::memset(blocks[i], 1, sizes[i]);
        KeptHeapBlock(blocks[i]);
    }
    const long touched = ThreadPageFaults() - before;
    for (void* block : blocks) {
        std::free(block);
    }
    return touched;
}

// What ran before the frames left the arena so: its free top given back (a level's blocks freed
// together), and a small block still in use at the new top.
void LeaveTheTopTrimmed(std::vector<void*>& held) {
    constexpr std::size_t kBlock = std::size_t(64) << 10;
    std::vector<void*> level(std::size_t(48) << 20 >> 16);
    for (void*& block : level) {
        block = KeptHeapBlock(std::malloc(kBlock));
        std::memset(block, 1, kBlock);
    }
    for (void* block : level) {
        std::free(block);
    }
    held.push_back(KeptHeapBlock(std::malloc(64)));
}

// What ran before the frames left the arena so: blocks in use up to the end of the 64 MiB region
// where its first block lies (where a thread's own heap would end), and a little free room
// before the end.
void LeaveBlocksUpToTheEndOfARegion(std::vector<void*>& held) {
    constexpr std::uintptr_t kRegion = std::uintptr_t(64) << 20;
    constexpr std::size_t kBlock = std::size_t(32) << 10;
    constexpr std::size_t kMostBlocks = (std::size_t(72) << 20) / kBlock;
    held.reserve(kMostBlocks + 1);
    const std::uintptr_t region = reinterpret_cast<std::uintptr_t>(held.data()) & ~(kRegion - 1);
    while (held.size() < kMostBlocks) {
        void* const block = KeptHeapBlock(std::malloc(kBlock));
        std::memset(block, 1, kBlock);
        held.push_back(block);
        if ((reinterpret_cast<std::uintptr_t>(block) & ~(kRegion - 1)) != region) {
            break;
        }
    }
    // Nothing in use past the end, and room for some of a frame's blocks before it: the rest go
    // past it.
    for (int i = 0; i < 9 && !held.empty(); ++i) {
        std::free(held.back());
        held.pop_back();
    }
}

// The process's resident memory in MiB, 0 where it cannot be read.
long ResidentMiB() {
    FILE* const statm = std::fopen("/proc/self/statm", "r");
    long pages = 0;
    long resident = 0;
    if (statm == nullptr) {
        return 0;
    }
    const bool read = std::fscanf(statm, "%ld %ld", &pages, &resident) == 2;
    std::fclose(statm);
    return read ? resident * (sysconf(_SC_PAGESIZE) >> 10) >> 10 : 0;
}

class HostHeapLimitsTest : public testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The sanitizers' allocators take none of these settings.
        if (!HostHeapLimits::Apply()) {
            GTEST_SKIP() << "this allocator takes no limits";
        }
    }
};

// The check runs in a fresh process, where no test's threads have made arenas yet.
TEST_F(HostHeapLimitsTest, ThreadsShareTheBoundedArenas) {
    EXPECT_EXIT(
        {
            HostHeapLimits::Apply();
            const int arenas = HeapArenasAfterEightThreads();
            std::fprintf(stderr, "arenas %d\n", arenas);
            std::exit(arenas >= 1 && arenas <= HostHeapLimits::ARENAS ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// The blocks a frame of the rasteriser frees stay in the arena for the next frame, which
// touches none of their pages anew: returned to the system, every frame paid for them all
// again. In a fresh process, the blocks from a thread's arena as the render thread takes them.
TEST_F(HostHeapLimitsTest, AFrameOfSceneBlocksIsKeptForTheNext) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' allocators keep their own heaps";
#endif
    EXPECT_EXIT(
        {
            HostHeapLimits::Apply();
            constexpr std::size_t kFrame = std::size_t(16) << 20;
            long first = 0;
            long again = 0;
            std::thread([&] {
                first = TouchAFrameOfSceneBlocks(kFrame);
                again = TouchAFrameOfSceneBlocks(kFrame);
            }).join();
            std::fprintf(stderr, "pages touched %ld, again %ld\n", first, again);
            std::exit(first > 0 && again * 10 < first ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A steady frame takes the memory the frame before it freed, whatever the blocks earlier work
// left in use and where: a frame the arena gave back to the system between two frames touched
// every page again, a few hundred a frame in the race after six others, none when it ran alone.
// Each layout in a fresh process, the frames on a thread of its own as the render thread's.
struct SteadyFrameLayout {
    const char* name;
    void (*leave)(std::vector<void*>& held);
    std::vector<std::size_t> frame;
};

void PrintTo(const SteadyFrameLayout& layout, std::ostream* out) {
    *out << layout.name;
}

class HostHeapLimitsSteadyFrameTest : public HostHeapLimitsTest,
                                      public testing::WithParamInterface<SteadyFrameLayout> {};

TEST_P(HostHeapLimitsSteadyFrameTest, ASteadyFrameTouchesNoNewPage) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' allocators keep their own heaps";
#endif
    const SteadyFrameLayout& layout = GetParam();
    EXPECT_EXIT(
        {
            HostHeapLimits::Apply();
            long first = 0;
            long steady = 0;
            std::thread([&] {
                std::vector<void*> held;
                layout.leave(held);
                first = TouchAFrameOfBlocks(layout.frame);
                TouchAFrameOfBlocks(layout.frame);
                for (int frame = 0; frame < 4; ++frame) {
                    steady += TouchAFrameOfBlocks(layout.frame);
                }
                for (void* block : held) {
                    std::free(block);
                }
            }).join();
            std::fprintf(stderr, "first frame %ld pages, four steady frames %ld\n", first, steady);
            std::exit(first > 0 && steady == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, HostHeapLimitsSteadyFrameTest,
    testing::Values(
        // The software renderer's vertices of one draw, after a level's blocks went back.
        SteadyFrameLayout{"OneDrawsVerticesAfterTheTopWentBack", LeaveTheTopTrimmed, {std::size_t(212) << 10}},
        SteadyFrameLayout{"DrawsOfManySizesAfterTheTopWentBack",
                          LeaveTheTopTrimmed,
                          {std::size_t(144) << 10, std::size_t(320) << 10, std::size_t(160) << 10}},
        // The buffer the renderer streams through, replaced by one of its size when full.
        SteadyFrameLayout{"AnUploadBufferReplacedAfterTheTopWentBack", LeaveTheTopTrimmed, {std::size_t(1032) << 10}},
        // Scene blocks running past the end of the blocks in use.
        SteadyFrameLayout{"SceneBlocksPastTheEndOfTheBlocksInUse",
                          LeaveBlocksUpToTheEndOfARegion,
                          std::vector<std::size_t>(8, std::size_t(60) << 10)}),
    [](const testing::TestParamInfo<SteadyFrameLayout>& info) { return std::string(info.param.name); });

// A level's blocks freed among blocks still in use (the top of the arena held) stay resident,
// which no trim threshold changes; asked to, the allocator gives their pages back. In a fresh
// process, the blocks from a thread's arena as the render thread takes them.
TEST_F(HostHeapLimitsTest, FreedBlocksAmongBlocksInUseGoBackWhenAsked) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' allocators keep their own heaps";
#endif
    EXPECT_EXIT(
        {
            HostHeapLimits::Apply();
            constexpr std::size_t kBlock = std::size_t(32) << 10;
            constexpr std::size_t kBlocks = (std::size_t(48) << 20) / kBlock;
            long held = 0;
            long returned = 0;
            std::thread([&] {
                std::vector<void*> blocks(kBlocks);
                for (void*& block : blocks) {
                    block = KeptHeapBlock(std::malloc(kBlock));
                    std::memset(block, 1, kBlock);
                }
                // The last block stays in use: the arena's top is not free.
                for (std::size_t i = 0; i + 1 < kBlocks; ++i) {
                    std::free(blocks[i]);
                }
                held = ResidentMiB();
                HostHeapLimits::ReturnFreeMemory();
                returned = ResidentMiB();
                std::free(blocks.back());
            }).join();
            std::fprintf(stderr, "resident %ld MiB, after the return %ld MiB\n", held, returned);
            std::exit(held - returned >= 40 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A large block freed before the limits (a disc written first) raises the allocator's mapping
// size to it; after the limits a block of a few MiB is mapped on its own all the same, and so
// returned to the system when freed, instead of staying in an arena. Run in a fresh process
// that has applied no limits before (the fixture's would have fixed the size first).
TEST(HostHeapLimitsMappingTest, LargeBlocksAreMappedAfterALargerBlockWasFreed) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The sanitizers' allocators map nothing for the host's and report no mappings: the
    // ThreadSanitizer's takes the settings without using them, so Apply cannot tell.
    GTEST_SKIP() << "the sanitizers' allocators keep their own mappings";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::free(KeptHeapBlock(std::malloc(std::size_t(16) << 20)));
            // The sanitizers' allocators take no limits: nothing to check there.
            if (!HostHeapLimits::Apply()) {
                std::exit(0);
            }
            // Twice the mapping size, half the block freed before.
            constexpr std::size_t kLarge = std::size_t(2) * HostHeapLimits::MAP_ABOVE;
            const std::size_t before = mallinfo2().hblkhd;
            void* const block = KeptHeapBlock(std::malloc(kLarge));
            const std::size_t mapped = mallinfo2().hblkhd - before;
            std::free(block);
            std::fprintf(stderr, "mapped %zu\n", mapped);
            std::exit(mapped >= kLarge ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
