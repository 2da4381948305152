/*
 * Runs the same read tests over four file kinds: a memory block, a disc file opened through
 * StdFile, and each of these wrapped in a BufferedFile. Each Make call builds one file from a byte
 * string and closes any earlier one first. TearDown closes the last one, so a test may make
 * several files in turn. Lines reads a file to its end with GetString and gathers the lines it
 * answers. The MemFile tests after the suite check writes, closing and Print on memory files
 * alone.
 */
#include "FileTestDisc.h"

#include "Library/File/BufferedFile.h"
#include "Library/File/FileSystem.h"
#include "Library/File/MemFile.h"
#include "Library/File/StdFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// What every file kind does alike: lines, seeking from the end, reading past the end.

namespace {

enum class ReadKind { Memory, BufferedMemory, Disc, BufferedDisc };

class FileReadTest : public testing::TestWithParam<ReadKind> {
protected:
    // Closes through FileSystem, as Make does with an earlier file; file is still null only if the
    // test never called Make.
    void TearDown() override {
        if (file != nullptr) {
            FileSystem::Instance()->Close(file);
        }
    }

    // The file of the parameter's kind over the bytes.
    File* Make(const std::string& bytes) {
        // Closing the earlier file first lets Lines be called once per case inside one test
        // without leaking.
        if (file != nullptr) {
            FileSystem::Instance()->Close(file);
        }
        file = MakeKind(bytes);
        return file;
    }

    File* MakeKind(const std::string& bytes) {
        switch (GetParam()) {
            case ReadKind::Memory:
                return MakeMemory(bytes);
            case ReadKind::BufferedMemory:
                // A small window, so that lines cross its edges.
                return new BufferedFile(MakeMemory(bytes), 8, 4);
            case ReadKind::Disc:
                return MakeDisc(bytes);
            case ReadKind::BufferedDisc:
                return new BufferedFile(MakeDisc(bytes), 64, StdFile::ALIGNMENT);
        }
        return nullptr;
    }

    static File* MakeMemory(const std::string& bytes) {
        MemFile* const memory = MemFile::CreateAligned(1, bytes.size());
        std::memcpy(memory->GetData(), bytes.data(), bytes.size());
        return memory;
    }

    // Writes file.txt under the disc root and opens it by the same name; EXPECT_TRUE is used
    // because gtest allows ASSERT_TRUE only in functions returning void.
    File* MakeDisc(const std::string& bytes) {
        disc.Write("file.txt", bytes);
        StdFile* const stdFile = new StdFile;
        EXPECT_TRUE(stdFile->Open("file.txt", "rb"));
        return stdFile;
    }

    // The buffer holds bufLen + 1 bytes filled with '#', so any terminator in it was written by
    // GetString, and the memchr check requires it within the first bufLen bytes. The cap of 20
    // lines stops the loop if Eof never turns true. Example: "abcdefg\nh" with bufLen 4 yields
    // "abc", "def", "g", "h".
    std::vector<std::string> Lines(const std::string& bytes, int bufLen) {
        Make(bytes);
        std::vector<std::string> lines;
        std::vector<char> buffer(static_cast<std::size_t>(bufLen) + 1, '#');
        while (!file->Eof() && lines.size() < 20) {
            EXPECT_EQ(file->GetString(buffer.data(), bufLen), buffer.data());
            EXPECT_NE(std::memchr(buffer.data(), '\0', static_cast<std::size_t>(bufLen)), nullptr);
            lines.emplace_back(buffer.data());
        }
        return lines;
    }

    FileTestDisc disc;
    File* file = nullptr;
};

using LineList = std::vector<std::string>;

}  // namespace

TEST_P(FileReadTest, GetStringSplitsLines) {
    const struct {
        const char* bytes;
        int bufLen;
        LineList lines;
    } cases[] = {
        {"ab\r\ncd", 64, {"ab", "cd"}},
        {"ab\n\rcd", 64, {"ab", "cd"}},
        {"ab\ncd\n", 64, {"ab", "cd"}},
        {"ab\rcd", 64, {"ab", "cd"}},
        {"ab\n\ncd", 64, {"ab", "", "cd"}},
        {"ab\r\rcd", 64, {"ab", "", "cd"}},
        {"ab\r\n\r\ncd", 64, {"ab", "", "cd"}},
        {"abcdefg\nh", 4, {"abc", "def", "g", "h"}},  // lines longer than the buffer
        {"abc\nd", 4, {"abc", "d"}},
        {"abc\r\nd", 4, {"abc", "", "d"}},  // a pair split by the buffer's edge ends two lines
        {"abcd", 4, {"abc", "d"}},
        {"\n", 64, {""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Lines(c.bytes, c.bufLen), c.lines) << testing::PrintToString(c.bytes);
    }
}

TEST_P(FileReadTest, GetStringAtTheEndAnswersAnEmptyLine) {
    Make("ab");
    char buffer[8];
    file->GetString(buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "ab");
    EXPECT_TRUE(file->Eof());
    // Overwriting the buffer first shows that the second call really writes an empty line rather
    // than leaving the old text.
    std::strcpy(buffer, "zz");
    file->GetString(buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "");
}

TEST_P(FileReadTest, SeekFromTheEndAddsTheOffset) {
    Make("0123456789");
    char buffer[16] = {};
    // -4 becomes a large unsigned offset, and adding it to the length 10 wraps to 6.
    file->Seek(static_cast<unsigned int>(-4), File::SEEK_ORIGIN_END);
    EXPECT_EQ(file->Tell(), 6u);
    EXPECT_FALSE(file->Eof());
    EXPECT_EQ(file->Read(buffer, sizeof(buffer)), 4u);
    EXPECT_STREQ(buffer, "6789");

    // A positive offset from the end goes past it: 10 + 4 = 14 is kept, Eof turns true and reads
    // answer 0 bytes.
    file->Seek(4, File::SEEK_ORIGIN_END);
    EXPECT_EQ(file->Tell(), 14u);
    EXPECT_TRUE(file->Eof());
    EXPECT_EQ(file->Read(buffer, sizeof(buffer)), 0u);

    // Start then current gives 3 + 2 = 5, so two bytes read "56".
    file->Seek(3, File::SEEK_ORIGIN_START);
    file->Seek(2, File::SEEK_ORIGIN_CURRENT);
    EXPECT_EQ(file->Read(buffer, 2), 2u);
    EXPECT_EQ(std::string(buffer, 2), "56");
}

TEST_P(FileReadTest, ReadsStopAtTheEnd) {
    const std::string content = FileTestDisc::Pattern(1000);
    Make(content);
    std::string bytes(1100, '\0');
    file->Seek(990, File::SEEK_ORIGIN_START);
    // Only the 10 bytes from 990 to 999 remain, so a 100-byte read answers 10.
    EXPECT_EQ(file->Read(bytes.data(), 100), 10u);
    EXPECT_EQ(bytes.substr(0, 10), content.substr(990));
    EXPECT_EQ(file->Read(bytes.data(), 100), 0u);
    // Even a seek 2^31 bytes out leaves reads answering 0 and Eof true.
    file->Seek(0x80000000u, File::SEEK_ORIGIN_START);
    EXPECT_EQ(file->Read(bytes.data(), 100), 0u);
    EXPECT_TRUE(file->Eof());

    file->Seek(0, File::SEEK_ORIGIN_START);
    EXPECT_EQ(file->Read(bytes.data(), 1100), 1000u);
    EXPECT_EQ(bytes.substr(0, 1000), content);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FileReadTest,
                         testing::Values(ReadKind::Memory, ReadKind::BufferedMemory, ReadKind::Disc,
                                         ReadKind::BufferedDisc));

TEST(MemFileTest, WritesStayInsideTheBlock) {
    MemFile* const file = MemFile::CreateAligned(32, 10);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(file->GetData()) % 32, 0u);
    // Writes are clipped at the block's end: 12 bytes asked, 10 written; from 8, 2 of 3 fit; from
    // 20, none.
    EXPECT_EQ(file->Write("0123456789ab", 12), 10u);
    file->Seek(8, File::SEEK_ORIGIN_START);
    EXPECT_EQ(file->Write("xyz", 3), 2u);
    EXPECT_EQ(file->Length(), 10u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(file->GetData()), 10), "01234567xy");
    file->Seek(20, File::SEEK_ORIGIN_START);
    EXPECT_EQ(file->Write("z", 1), 0u);
    EXPECT_TRUE(FileSystem::Instance()->Close(file));
}

TEST(MemFileTest, CloseLeavesNoData) {
    unsigned char data[4] = {1, 2, 3, 4};
    MemFile file;
    EXPECT_FALSE(file.Open("x", "rb"));
    EXPECT_TRUE(file.OpenMemory(data, 4, nullptr));  // not owned: stays with the caller
    EXPECT_TRUE(file.IsValid());
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.IsValid());
    EXPECT_EQ(file.Length(), 0u);
    EXPECT_EQ(data[3], 4);
    // A negative length still opens, but the length is 0.
    EXPECT_TRUE(file.OpenMemory(data, -5, nullptr));
    EXPECT_EQ(file.Length(), 0u);
}

// The 4000-byte block has room, so only Print's own limit cuts the 3000-character text, to
// PRINT_LIMIT - 1 bytes after the first 4.
TEST(MemFileTest, PrintWritesWhatTheBufferHolds) {
    MemFile* const file = MemFile::CreateAligned(1, 4000);
    file->Print("x=%d;", 5);
    EXPECT_EQ(file->Tell(), 4u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(file->GetData()), 4), "x=5;");
    const std::string longText(3000, 'a');
    file->Print("%s", longText.c_str());
    EXPECT_EQ(file->Tell(), 4u + File::PRINT_LIMIT - 1);
    FileSystem::Instance()->Close(file);
}
