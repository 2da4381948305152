/*
 * Checks that BufferedFile serves reads from a 64-byte window whose start is rounded down to a
 * multiple of 32, using a wrapped file that logs every read it receives as a (position, length)
 * pair. Each test builds its wrapped file with Wrap, reads through the fixture's Read helper and
 * compares the log against the windows it expects. Seeks inside the current window cost no read;
 * other seeks cause a new window read from the aligned start. The tests also cover end-relative
 * seeks, reads past the end and closing.
 */
#include "Library/File/BufferedFile.h"
#include "Library/File/FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// A file over a string that records the reads asked of it: (position, length).
class RecordingFile : public File {
public:
    using Requests = std::vector<std::pair<unsigned int, unsigned int>>;

    RecordingFile(std::string bytes, Requests& requests)
        : bytes(std::move(bytes)), requests(requests) {}

    bool Open(const char*, const char*) override { return true; }
    bool Close() override { return true; }
    bool IsValid() override { return true; }
    // Logs the request before clamping, so the log shows the length asked for, not the length
    // delivered.
    unsigned int Read(void* buffer, unsigned int length) override {
        requests.emplace_back(pos, length);
        // At or past the end n is 0, so the memcpy copies nothing and the position stays put.
        const unsigned int n = pos < Length() ? std::min(length, Length() - pos) : 0;
        std::memcpy(buffer, bytes.data() + pos, n);
        pos += n;
        return n;
    }
    unsigned int Write(const void*, unsigned int) override { return 0; }
    bool Eof() override { return pos >= Length(); }
    unsigned int Tell() override { return pos; }
    // Ignores the origin: the buffered file is expected to turn every seek into an absolute offset
    // first.
    void Seek(unsigned int offset, int) override { pos = offset; }
    unsigned int Length() override { return static_cast<unsigned int>(bytes.size()); }

private:
    std::string bytes;
    Requests& requests;
    unsigned int pos = 0;
};

std::string FilledBytes(std::size_t length) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        // Cycles through 90 printable bytes, so neighbouring bytes differ and a read from a wrong
        // offset shows in the comparison; byte 90 repeats byte 0.
        bytes[i] = static_cast<char>('!' + i % 90);
    }
    return bytes;
}

class BufferedFileTest : public testing::Test {
protected:
    // Passes the wrapper to the file system's Close, including after CloseClosesTheWrappedFile has
    // already closed it.
    void TearDown() override { FileSystem::Instance()->Close(file); }

    // A window of 64 bytes over a wrapped file of the length, aligned to 32.
    void Wrap(std::size_t length) {
        content = FilledBytes(length);
        // The request log lives in the fixture, outside the wrapped file, so the tests can inspect
        // it.
        file = new BufferedFile(new RecordingFile(content, requests), 64, 32);
    }

    std::string Read(unsigned int length) {
        std::string bytes(length, '\0');
        // Shrinks the string to the count Read returned, so a short or empty read compares as a
        // shorter string.
        bytes.resize(file->Read(bytes.data(), length));
        return bytes;
    }

    std::string content;
    RecordingFile::Requests requests;
    BufferedFile* file = nullptr;
};

using Requests = RecordingFile::Requests;

}  // namespace

TEST_F(BufferedFileTest, ReadsComeFromAlignedWindows) {
    Wrap(1000);
    EXPECT_EQ(Read(10), content.substr(0, 10));
    EXPECT_EQ(Read(50), content.substr(10, 50));  // still the first window
    EXPECT_EQ(requests, (Requests{{0, 64}}));

    EXPECT_EQ(Read(10), content.substr(60, 10));  // crosses into the next window
    EXPECT_EQ(requests, (Requests{{0, 64}, {64, 64}}));

    file->Seek(70, File::SEEK_ORIGIN_START);  // inside the window: kept
    EXPECT_EQ(Read(4), content.substr(70, 4));
    EXPECT_EQ(requests.size(), 2u);

    // 200 rounded down to a multiple of 32 is 192, so the new window covers 192 to 255.
    file->Seek(200, File::SEEK_ORIGIN_START);  // elsewhere: a window from 192
    EXPECT_EQ(Read(4), content.substr(200, 4));
    EXPECT_EQ(requests.back(), (std::pair<unsigned int, unsigned int>{192, 64}));

    // Reading 200 bytes from 130 spans several windows; each window request must still start on a
    // multiple of 32, and the position ends at 130 + 200 = 330.
    file->Seek(130, File::SEEK_ORIGIN_START);  // back before the window: read again
    EXPECT_EQ(Read(200), content.substr(130, 200));
    EXPECT_EQ(requests.back().first % 32, 0u);
    EXPECT_EQ(file->Tell(), 330u);
}

TEST_F(BufferedFileTest, WindowNearTheEndAsksForWholeBlocks) {
    Wrap(100);
    // 90 rounded down to 32 gives a window at 64, and a full 64 bytes is requested even though
    // only 36 remain; the read returns the 10 bytes from 90 to 99.
    file->Seek(90, File::SEEK_ORIGIN_START);
    EXPECT_EQ(Read(50), content.substr(90));
    EXPECT_EQ(requests, (Requests{{64, 64}}));
    EXPECT_TRUE(file->Eof());
    EXPECT_EQ(Read(10), "");
    EXPECT_EQ(requests.size(), 1u);  // nothing is asked past the end
}

TEST_F(BufferedFileTest, SeekFromTheEndAndUnknownOrigins) {
    Wrap(10);
    file->Seek(4, File::SEEK_ORIGIN_END);
    EXPECT_EQ(file->Tell(), 14u);
    // Unsigned arithmetic wraps: 10 + (2^32 - 3) leaves position 7, so the read of 8 returns only
    // the last 3 bytes.
    file->Seek(static_cast<unsigned int>(-3), File::SEEK_ORIGIN_END);
    EXPECT_EQ(Read(8), content.substr(7));
    file->Seek(1, 7);  // an unknown origin keeps the position
    EXPECT_EQ(file->Tell(), 10u);
}

TEST_F(BufferedFileTest, CloseClosesTheWrappedFile) {
    Wrap(10);
    EXPECT_TRUE(file->IsValid());
    EXPECT_FALSE(file->Open("x", "rb"));
    EXPECT_EQ(file->Write("ab", 2), 0u);
    EXPECT_TRUE(file->Close());
    EXPECT_FALSE(file->IsValid());
    EXPECT_EQ(Read(4), "");
}
