/*
 * Checks asynchronous reads: whole files, ranges running past a file's end, progress under a
 * simulated stall, the order queued reads are served in, refusal of bad requests, cancelling by
 * close, a record destroyed while its read waits, and a copied record reading on its own command
 * block. DVDSimulateStallAfter holds a read busy once it has moved that many bytes, and -1 lets it
 * run on; the fixture lifts the stall after each test. Completion callbacks write into shared
 * atomics, which each test resets before waiting on them.
 */
#include "Tests/Console/dvd/DvdTestDisc.h"

#include <array>
#include <atomic>
#include <vector>

namespace {

using DvdRead = DvdDisc;

// Callbacks run on the reader thread; they note which record ended, in order.
std::array<std::atomic<std::uintptr_t>, 8> endedTags;
// The value before the increment picks the slot, so slots fill in order and wrap after 8.
std::atomic<int> endedCount{0};
// Result passed to the latest callback; for a completed read it is the byte count.
std::atomic<s32> lastResult{0};

// Keeps the record's userData tag, which ServesHigherPriorityFirstThenInOrder sets to each
// record's index.
void NoteEnded(s32 result, DVDFileInfo* file) {
    lastResult = result;
    endedTags[endedCount++ % endedTags.size()] =
        reinterpret_cast<std::uintptr_t>(file->cb.userData);
}

TEST_F(DvdRead, ReadsAWholeFileInBlocksAndCallsBack) {
    DVDInit();
    DVDFileInfo file;
    ASSERT_TRUE(DVDOpen("data/big.bin", &file));
    // Rounds up to a multiple of 32, as reads require; 100,000 is already 3,125 × 32, so length
    // equals kBigLength and the untouched check below covers an empty range.
    const s32 length = (kBigLength + 31) / 32 * 32;
    DiscBuffer buffer = MakeBuffer(static_cast<std::size_t>(length));
    endedCount = 0;

    ASSERT_TRUE(DVDReadAsyncPrio(&file, buffer.get(), length, 0, NoteEnded, 2));
    ASSERT_TRUE(WaitUntil([] { return endedCount == 1; }));
    EXPECT_EQ(DVDGetCommandBlockStatus(&file.cb), DVD_STATE_END);
    EXPECT_EQ(lastResult, static_cast<s32>(kBigLength));
    EXPECT_EQ(file.cb.transferredSize, kBigLength);
    ExpectPattern(buffer.get(), 0, kBigLength);
    ExpectUntouched(buffer.get(), kBigLength, static_cast<std::size_t>(length));
}

// A read of the 100-byte VAZ.dat and the byte count it must transfer.
struct RangeCase {
    s32 offset;
    s32 length;
    u32 transferred;
};

TEST_F(DvdRead, TransfersOnlyWhatExistsOfTheRange) {
    // E.g. offset 96, length 32 leaves bytes 96..99, so 4 transfer; at offset 100 or beyond none
    // transfer, yet the read still ends.
    const std::vector<RangeCase> cases = {
        {0, 96, 96}, {4, 64, 64}, {0, 128, 100}, {96, 32, 4}, {100, 32, 0}, {1024, 32, 0},
    };
    DVDFileInfo file;
    ASSERT_TRUE(DVDOpen("Data/VAZ.dat", &file));
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " length " << c.length);
        DiscBuffer buffer = MakeBuffer(static_cast<std::size_t>(c.length));
        ASSERT_TRUE(DVDReadAsyncPrio(&file, buffer.get(), c.length, c.offset, nullptr, 2));
        ASSERT_TRUE(WaitForStatus(file, DVD_STATE_END));
        EXPECT_EQ(file.cb.transferredSize, c.transferred);
        // The transferred bytes must follow the pattern from the offset, and the rest of the
        // buffer keep the fill value.
        ExpectPattern(buffer.get(), static_cast<std::size_t>(c.offset), c.transferred);
        ExpectUntouched(buffer.get(), c.transferred, static_cast<std::size_t>(c.length));
    }
}

TEST_F(DvdRead, ReportsProgressWhileRunning) {
    DVDFileInfo file;
    ASSERT_TRUE(DVDOpen("Data/Big.bin", &file));
    DiscBuffer buffer = MakeBuffer(256);
    // 256 bytes from offset 32 stop after 64, so the buffer holds Pattern(32..95) while the block
    // reads BUSY.
    DVDSimulateStallAfter(64);

    ASSERT_TRUE(DVDReadAsyncPrio(&file, buffer.get(), 256, 32, nullptr, 2));
    ASSERT_TRUE(WaitUntil([&] { return file.cb.transferredSize == 64; }));
    EXPECT_EQ(DVDGetCommandBlockStatus(&file.cb), DVD_STATE_BUSY);
    ExpectPattern(buffer.get(), 32, 64);
    ExpectUntouched(buffer.get(), 64, 256);

    // Lifting the stall lets the same read finish all 256 bytes.
    DVDSimulateStallAfter(-1);
    ASSERT_TRUE(WaitForStatus(file, DVD_STATE_END));
    EXPECT_EQ(file.cb.transferredSize, 256u);
    ExpectPattern(buffer.get(), 32, 256);
}

TEST_F(DvdRead, ServesHigherPriorityFirstThenInOrder) {
    std::array<DVDFileInfo, 3> files;
    std::array<DiscBuffer, 3> buffers;
    for (std::size_t i = 0; i < files.size(); ++i) {
        ASSERT_TRUE(DVDOpen("Data/VAZ.dat", &files[i]));
        files[i].cb.userData = reinterpret_cast<void*>(i);
        buffers[i] = MakeBuffer(32);
    }
    endedCount = 0;
    // A stall at 0 keeps the first read busy before any byte moves, so the next two must queue as
    // WAITING.
    DVDSimulateStallAfter(0);

    ASSERT_TRUE(DVDReadAsyncPrio(&files[0], buffers[0].get(), 32, 0, NoteEnded, 2));
    ASSERT_TRUE(WaitForStatus(files[0], DVD_STATE_BUSY));
    ASSERT_TRUE(DVDReadAsyncPrio(&files[1], buffers[1].get(), 32, 0, NoteEnded, 2));
    // This read asks for priority 1, the one before for 2; the order checked below shows 1 is
    // served first.
    ASSERT_TRUE(DVDReadAsyncPrio(&files[2], buffers[2].get(), 32, 0, NoteEnded, 1));
    EXPECT_EQ(DVDGetCommandBlockStatus(&files[1].cb), DVD_STATE_WAITING);
    EXPECT_EQ(DVDGetCommandBlockStatus(&files[2].cb), DVD_STATE_WAITING);

    DVDSimulateStallAfter(-1);
    ASSERT_TRUE(WaitUntil([] { return endedCount == 3; }));
    // Record 0 ends first as it was already busy, then 2 for its priority, then 1.
    EXPECT_EQ(endedTags[0], 0u);
    EXPECT_EQ(endedTags[1], 2u);
    EXPECT_EQ(endedTags[2], 1u);
}

TEST_F(DvdRead, RefusesBadRequests) {
    DVDFileInfo file;
    ASSERT_TRUE(DVDOpen("Data/Big.bin", &file));
    DVDFileInfo notOpen;
    DiscBuffer buffer = MakeBuffer(128);
    unsigned char* aligned = buffer.get();
    struct Case {
        const char* what;
        DVDFileInfo* file;
        void* addr;
        s32 length;
        s32 offset;
        s32 prio;
    };
    // Each case breaks one rule: open record, non-null buffer aligned to DVD_BUFFER_ALIGNMENT,
    // length a non-negative multiple of 32, offset a non-negative multiple of 4, priority in
    // range.
    const std::vector<Case> cases = {
        {"null buffer", &file, nullptr, 32, 0, 2},
        {"null record", nullptr, aligned, 32, 0, 2},
        {"record not open", &notOpen, aligned, 32, 0, 2},
        {"misaligned buffer", &file, aligned + 16, 32, 0, 2},
        {"length not a multiple of 32", &file, aligned, 48, 0, 2},
        {"offset not a multiple of 4", &file, aligned, 32, 2, 2},
        {"negative length", &file, aligned, -32, 0, 2},
        {"negative offset", &file, aligned, 32, -4, 2},
        {"priority out of range", &file, aligned, 32, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(DVDReadAsyncPrio(c.file, c.addr, c.length, c.offset, nullptr, c.prio));
    }
    // Refused requests leave the record's block at END and write nothing.
    EXPECT_EQ(DVDGetCommandBlockStatus(&file.cb), DVD_STATE_END);
    ExpectUntouched(aligned, 0, 128);

    DVDSimulateStallAfter(0);
    ASSERT_TRUE(DVDReadAsyncPrio(&file, aligned, 32, 0, nullptr, 2));
    // While the first read is held, a second read on the same record is refused.
    EXPECT_FALSE(DVDReadAsyncPrio(&file, aligned + 32, 32, 0, nullptr, 2));
}

TEST_F(DvdRead, CloseCancelsThePendingRead) {
    DVDFileInfo file;
    ASSERT_TRUE(DVDOpen("Data/Big.bin", &file));
    DiscBuffer buffer = MakeBuffer(256);
    DVDSimulateStallAfter(32);
    ASSERT_TRUE(DVDReadAsyncPrio(&file, buffer.get(), 256, 0, nullptr, 2));
    ASSERT_TRUE(WaitUntil([&] { return file.cb.transferredSize == 32; }));

    // Closing while the read is stalled after 32 bytes cancels it, and the closed record refuses
    // further reads.
    EXPECT_TRUE(DVDClose(&file));
    EXPECT_EQ(DVDGetCommandBlockStatus(&file.cb), DVD_STATE_CANCELED);
    DVDSimulateStallAfter(-1);
    EXPECT_FALSE(DVDReadAsyncPrio(&file, buffer.get(), 32, 0, nullptr, 2));

    // The drive goes on with other reads; the cancelled one wrote nothing more.
    DVDFileInfo other;
    DiscBuffer otherBuffer = MakeBuffer(32);
    ASSERT_TRUE(DVDOpen("Data/VAZ.dat", &other));
    ASSERT_TRUE(DVDReadAsyncPrio(&other, otherBuffer.get(), 32, 0, nullptr, 2));
    // Waiting for a later read to end shows the drive has moved past the cancelled one before its
    // buffer is checked.
    ASSERT_TRUE(WaitForStatus(other, DVD_STATE_END));
    ExpectUntouched(buffer.get(), 32, 256);
}

TEST_F(DvdRead, ARecordGoneWhileItsReadWaitsIsForgotten) {
    DiscBuffer buffer = MakeBuffer(64);
    DVDSimulateStallAfter(0);
    {
        DVDFileInfo file;
        ASSERT_TRUE(DVDOpen("Data/VAZ.dat", &file));
        ASSERT_TRUE(DVDReadAsyncPrio(&file, buffer.get(), 64, 0, NoteEnded, 2));
    }
    // Reset once the scoped record is gone, so only the later read's callback is counted.
    endedCount = 0;
    DVDSimulateStallAfter(-1);
    DVDFileInfo next;
    ASSERT_TRUE(DVDOpen("Data/VAZ.dat", &next));
    ASSERT_TRUE(DVDReadAsyncPrio(&next, buffer.get(), 32, 32, NoteEnded, 2));
    ASSERT_TRUE(WaitForStatus(next, DVD_STATE_END));
    ASSERT_TRUE(WaitUntil([] { return endedCount == 1; }));
    // The later read puts Pattern(32..63) at the buffer's start; the queued read of 64 bytes would
    // have filled bytes 32..63 too, which must stay untouched.
    ExpectPattern(buffer.get(), 32, 32);
    ExpectUntouched(buffer.get(), 32, 64);
}

TEST_F(DvdRead, ACopyReadsTheSameFileOnItsOwnBlock) {
    DVDFileInfo file;
    ASSERT_TRUE(DVDOpen("Data/VAZ.dat", &file));
    DiscBuffer first = MakeBuffer(32);
    DVDSimulateStallAfter(0);
    ASSERT_TRUE(DVDReadAsyncPrio(&file, first.get(), 32, 0, nullptr, 2));

    // The copy's block reads END while the original's read is stalled, and it takes a read of its
    // own.
    DVDFileInfo copy = file;
    EXPECT_EQ(copy.length, kVazLength);
    EXPECT_EQ(DVDGetCommandBlockStatus(&copy.cb), DVD_STATE_END);
    DiscBuffer second = MakeBuffer(32);
    ASSERT_TRUE(DVDReadAsyncPrio(&copy, second.get(), 32, 64, nullptr, 2));
    DVDSimulateStallAfter(-1);
    ASSERT_TRUE(WaitForStatus(copy, DVD_STATE_END));
    ASSERT_TRUE(WaitForStatus(file, DVD_STATE_END));
    ExpectPattern(first.get(), 0, 32);
    ExpectPattern(second.get(), 64, 32);

    EXPECT_TRUE(DVDClose(&file));
    // Closing the original makes the copy refuse reads as well.
    EXPECT_FALSE(DVDReadAsyncPrio(&copy, second.get(), 32, 0, nullptr, 2));
}

}  // namespace
