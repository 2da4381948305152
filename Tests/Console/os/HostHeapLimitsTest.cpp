#include "Console/os/HostHeapLimits.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
            const std::size_t before = mallinfo2().hblkhd;
            void* const block = KeptHeapBlock(std::malloc(std::size_t(4) << 20));
            const std::size_t mapped = mallinfo2().hblkhd - before;
            std::free(block);
            std::fprintf(stderr, "mapped %zu\n", mapped);
            std::exit(mapped >= (std::size_t(4) << 20) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
