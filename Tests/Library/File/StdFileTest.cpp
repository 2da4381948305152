/*
 * Exercises the disc-backed StdFile on a 20000-byte patterned file that is created fresh for each
 * test. Reads that meet the disc's alignment rules go straight to the drive; other reads pass
 * through a 16 KiB cache and raise one warning each, which the tests count through Debug.
 * Asynchronous reads begun with BeginRead run until IsFinished or EndRead reports them done.
 * EndRead is what moves the file position, and synchronous calls wait for a running read first.
 * SetUp opens the file, so each test starts at position 0.
 */
#include "FileTestDisc.h"

#include "Library/Debug/Debug.h"
#include "Library/File/StdFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A buffer whose first byte is 32-byte aligned, as disc reads want it.
struct AlignedBuffer {
    // 32768 bytes holds every read made here; the largest is 19999 bytes.
    alignas(32) unsigned char bytes[32768];

    // Returns length bytes starting at start, for comparison with the matching slice of content.
    std::string Text(unsigned int length, unsigned int start = 0) const {
        return std::string(reinterpret_cast<const char*>(bytes) + start, length);
    }
};

class StdFileTest : public testing::Test {
protected:
    void SetUp() override {
        content = FileTestDisc::Pattern(20000);
        disc.Write("data/big.bin", content);
        ASSERT_TRUE(file.Open("data/big.bin", "rb"));
    }

    int Warnings() const { return Debug::Instance()->GetWarningCount(); }

    FileTestDisc disc;
    std::string content;
    StdFile file;
    AlignedBuffer buffer;
};

}  // namespace

TEST_F(StdFileTest, OpenNeedsANameAndReading) {
    StdFile other;
    // Only reading modes are accepted: "wb" fails even on a file that exists.
    EXPECT_FALSE(other.Open("data/big.bin", "wb"));
    EXPECT_FALSE(other.Open("", "rb"));
    EXPECT_FALSE(other.Open("data/missing.bin", "rb"));
    EXPECT_FALSE(other.IsValid());
    // Names match without regard to case and with backslashes as separators, and "r" is accepted
    // like "rb".
    EXPECT_TRUE(other.Open("DATA\\Big.bin", "r"));
    EXPECT_EQ(other.Length(), 20000u);
    EXPECT_EQ(other.GetAlignment(), 32u);
    EXPECT_EQ(other.Write("x", 1), 0u);
    EXPECT_TRUE(other.Close());
    EXPECT_FALSE(other.IsValid());
    // Closing a file that is already closed returns false.
    EXPECT_FALSE(other.Close());

    EXPECT_TRUE(StdFile::Exists("data/big.bin"));
    EXPECT_FALSE(StdFile::Exists("data/missing.bin"));
    EXPECT_FALSE(StdFile::Exists(nullptr));
}

TEST_F(StdFileTest, AlignedReadsGoStraightToTheDisc) {
    const int warnings = Warnings();
    // Position 4 is a multiple of 4, 128 is a multiple of 32 and the buffer is 32-byte aligned, so
    // no warning is raised.
    file.Seek(4, File::SEEK_ORIGIN_START);
    EXPECT_EQ(file.Read(buffer.bytes, 128), 128u);
    EXPECT_EQ(buffer.Text(128), content.substr(4, 128));
    EXPECT_EQ(file.Tell(), 132u);
    EXPECT_EQ(Warnings(), warnings);
}

TEST_F(StdFileTest, OtherReadsGoThroughTheCacheWithAWarning) {
    const struct {
        unsigned int position;
        unsigned int length;
        unsigned int offset;  // of the buffer from an aligned address
    } cases[] = {
        {0, 100, 0},         // the length is not a multiple of 32
        {2, 128, 0},         // the position is not a multiple of 4
        {0, 128, 1},         // the buffer is not aligned
        {1, 19999, 0},       // across the cache's 16 KiB
        {16300, 200, 0},     // across a refill
        {16400, 3600, 0},    // the last fill, short of 16 KiB
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " " << c.length << " " << c.offset);
        const int warnings = Warnings();
        file.Seek(c.position, File::SEEK_ORIGIN_START);
        // Each case breaks one alignment rule or spans cache fills. For 16300 + 200 the read ends
        // at 16500, past the first 16384 bytes, so the cache is refilled midway.
        EXPECT_EQ(file.Read(buffer.bytes + c.offset, c.length), c.length);
        EXPECT_TRUE(buffer.Text(c.length, c.offset) == content.substr(c.position, c.length));
        EXPECT_EQ(file.Tell(), c.position + c.length);
        EXPECT_EQ(Warnings(), warnings + 1);
    }
}

TEST_F(StdFileTest, ReadsAtTheEndDeliverWhatIsLeft) {
    const struct {
        unsigned int position;
        unsigned int length;
        unsigned int delivered;
    } cases[] = {
        {16400, 5000, 3600},  // slow path: the cache's last fill
        {19968, 64, 32},      // fast path: the drive stops at the end
        {20000, 64, 0},
        {20000, 50, 0},
        {20032, 64, 0},
        {20100, 50, 0},
        {0x80000000u, 64, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " " << c.length);
        file.Seek(c.position, File::SEEK_ORIGIN_START);
        // 16400 + 5000 delivers 20000 - 16400 = 3600 bytes, and 19968 + 64 delivers 32. Positions
        // at or past 20000, even 0x80000000, deliver nothing, and every case leaves Eof set.
        EXPECT_EQ(file.Read(buffer.bytes, c.length), c.delivered);
        if (c.delivered > 0) {
            EXPECT_TRUE(buffer.Text(c.delivered) == content.substr(c.position, c.delivered));
        }
        EXPECT_TRUE(file.Eof());
    }
}

TEST_F(StdFileTest, AsynchronousReadEndsAtTheRequestedLength) {
    file.Seek(64, File::SEEK_ORIGIN_START);
    // Position 64 and length 8192 meet the alignment rules, so the read is accepted; the empty
    // loop polls until it completes.
    ASSERT_TRUE(file.BeginRead(buffer.bytes, 8192));
    while (!file.IsFinished()) {
    }
    EXPECT_EQ(file.GetBytesRead(), 8192u);
    EXPECT_EQ(file.EndRead(), 8192u);
    EXPECT_EQ(file.Tell(), 64u + 8192u);
    EXPECT_TRUE(buffer.Text(8192) == content.substr(64, 8192));
    EXPECT_EQ(file.EndRead(), 0u);  // no read runs: nothing more
    EXPECT_EQ(file.Tell(), 64u + 8192u);
}

TEST_F(StdFileTest, SyncOperationsWaitForTheRunningRead) {
    ASSERT_TRUE(file.BeginRead(buffer.bytes, 4096));
    // A seek by 0 from the current position has its effect only through ending the read. Tell then
    // reports 4096, the read's length counted from position 0.
    file.Seek(0, File::SEEK_ORIGIN_CURRENT);  // ends the read first
    EXPECT_EQ(file.Tell(), 4096u);
    EXPECT_TRUE(file.IsFinished());
    EXPECT_TRUE(buffer.Text(4096) == content.substr(0, 4096));
}

TEST_F(StdFileTest, MisalignedAsynchronousReadIsRefused) {
    // BeginRead refuses a buffer off 32-byte alignment and a length that is not a multiple of 32.
    // Neither refusal starts a read or moves the position.
    EXPECT_FALSE(file.BeginRead(buffer.bytes + 1, 64));
    EXPECT_FALSE(file.BeginRead(buffer.bytes, 65));
    EXPECT_TRUE(file.IsFinished());
    EXPECT_EQ(file.Tell(), 0u);
}

TEST_F(StdFileTest, ClosingWithdrawsARunningRead) {
    DVDSimulateStallAfter(0);
    ASSERT_TRUE(file.BeginRead(buffer.bytes, 4096));
    // Close returns true while a read is begun; afterwards no read is running and the file is
    // closed.
    EXPECT_TRUE(file.Close());
    EXPECT_TRUE(file.IsFinished());
    EXPECT_FALSE(file.IsValid());
}

TEST_F(StdFileTest, AReadPolledToItsEndIsStillEndedByEndRead) {
    struct Case {
        const char* poll;
        bool (*finished)(StdFile&);
    };
    const Case cases[] = {
        {"IsFinished", [](StdFile& f) { return f.IsFinished(); }},
        {"GetBytesRead", [](StdFile& f) { return f.GetBytesRead() >= 4096u; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.poll);
        // Each case rewinds and clears the buffer, so the comparison proves that this read's bytes
        // arrived.
        file.Seek(0, File::SEEK_ORIGIN_START);
        std::memset(buffer.bytes, 0, 4096);
        ASSERT_TRUE(file.BeginRead(buffer.bytes, 4096));
        while (!c.finished(file)) {
        }
        // The finished read no longer holds the seek back; EndRead then counts its bytes.
        file.Seek(100, File::SEEK_ORIGIN_CURRENT);
        // The position is 100, not 4196, because the 4096 bytes are not counted until EndRead.
        EXPECT_EQ(file.Tell(), 100u);
        EXPECT_EQ(file.EndRead(), 4096u);
        EXPECT_EQ(file.Tell(), 4196u);
        EXPECT_TRUE(buffer.Text(4096) == content.substr(0, 4096));
    }
}
