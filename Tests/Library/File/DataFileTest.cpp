/*
 * Checks that entries opened from archives mounted through DataFileSystem read like files: partial
 * reads, seeks, Eof, background reads, text lines, damaged compressed streams, and two entries
 * read in turns. Each fixture derives from EntryDisc, which writes an archive built by the tools'
 * writer into the test's disc root, mounts it in a chosen open mode and opens the entry. EntryPtr
 * closes and deletes each opened entry. Parameterized suites combine plain or compressed storage
 * with how the archive is held, and name each instance from the parameters.
 */
#include "DataFileTestDisc.h"

#include "Tools/Archive/ArchiveReader.h"

#include <functional>
#include <memory>
#include <optional>
#include <tuple>

namespace {

using namespace DataFileTest;
using Storage = ArchiveWriter::Storage;
using OpenMode = DataFileSystem::OpenMode;

// Close runs before delete, as ReadEntry does by hand, so an entry is released even when an ASSERT
// leaves a test early.
struct FileDeleter {
    void operator()(DataFile* file) const {
        file->Close();
        delete file;
    }
};
using EntryPtr = std::unique_ptr<DataFile, FileDeleter>;

// One entry in an archive of its own, mounted; the entry opened.
class EntryDisc : public Disc {
protected:
    // The archive path and the entry name are fixed, so each test mounts one such archive. A
    // failed mount is only an EXPECT; Open then fails too and returns a null pointer, which
    // callers ASSERT against.
    EntryPtr Mount(const Bytes& bytes, Storage storage, OpenMode mode) {
        Put("data/E.dat", BuildArchive({{"e.bin", bytes, storage}}));
        EXPECT_TRUE(Archives().Open("data/E.dat", mode, DataFileSystem::MH_DEFAULT));
        return Open();
    }
    // Uses EXPECT_NE rather than ASSERT_NE because gtest's ASSERT macros can only be used in
    // functions returning void.
    static EntryPtr Open() {
        DataFile* const file = Archives().OpenFromDataFile("e.bin", "rb");
        EXPECT_NE(file, nullptr);
        return EntryPtr(file);
    }
};

// ---- partial reads and positions, for every way an entry is stored and held

using ArchiveKind = std::tuple<Storage, OpenMode>;

// Runs every test below for each storage and open mode pair; see the instantiation for the four
// pairs.
class DataFilePositions : public EntryDisc, public testing::WithParamInterface<ArchiveKind> {
protected:
    void SetUp() override {
        EntryDisc::SetUp();
        // Mounting in SetUp gives each test a fresh entry at position 0.
        file = Mount(content, std::get<0>(GetParam()), std::get<1>(GetParam()));
        ASSERT_NE(file, nullptr);
    }

    // The next count bytes read equal the content from position from.
    void ExpectRead(unsigned int from, unsigned int count) {
        // Precondition: from + count must not exceed content.size(). Because Tell is checked to be
        // from + count, tests chain calls where each from is the previous end.
        Bytes bytes(count);
        ASSERT_EQ(file->Read(bytes.data(), count), count);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), content.begin() + from))
            << "from " << from;
        EXPECT_EQ(file->Tell(), from + count);
    }

    // 300000 bytes from seed 11, large enough that single reads of 140000 bytes and seeks to
    // 200000 stay inside it.
    const Bytes content = Compressible(300000, 11);
    EntryPtr file;
};

// Pieces of 10, 1, 140000 and 3 bytes start at 0, 10, 11 and 140011, leaving the position at
// 140014.
TEST_P(DataFilePositions, ReadsInPiecesFollowTheContent) {
    EXPECT_EQ(file->Length(), content.size());
    EXPECT_EQ(file->Tell(), 0u);
    EXPECT_FALSE(file->Eof());
    ExpectRead(0, 10);
    ExpectRead(10, 1);
    ExpectRead(11, 140000);
    ExpectRead(140011, 3);
}

TEST_P(DataFilePositions, SeeksFromEveryOrigin) {
    const auto length = static_cast<unsigned int>(content.size());
    file->Seek(200000, File::SEEK_ORIGIN_START);
    ExpectRead(200000, 1000);
    // Seek takes an unsigned offset, so a backward move is passed as the wrapped value: 201000
    // after the previous read, minus 5000, is 196000.
    file->Seek(static_cast<unsigned int>(-5000), File::SEEK_ORIGIN_CURRENT);
    ExpectRead(196000, 10);
    file->Seek(7, File::SEEK_ORIGIN_START);
    ExpectRead(7, 7);
    file->Seek(100, File::SEEK_ORIGIN_CURRENT);
    ExpectRead(114, 2);
    // From the end, -5 lands at 299995. Eof stays false there and turns true only after the read
    // that reaches the last byte.
    file->Seek(static_cast<unsigned int>(-5), File::SEEK_ORIGIN_END);
    EXPECT_EQ(file->Tell(), length - 5);
    EXPECT_FALSE(file->Eof());
    ExpectRead(length - 5, 5);
    EXPECT_TRUE(file->Eof());
}

// A read asking past the end delivers only the 3 bytes left. The 0xEE fill shows nothing beyond
// them is written. Seeking to the end, one past it, or a large offset near the top of the unsigned
// range then reads nothing and reports Eof.
TEST_P(DataFilePositions, ReadsAtOrPastTheEndDeliverNothing) {
    const auto length = static_cast<unsigned int>(content.size());
    file->Seek(length - 3, File::SEEK_ORIGIN_START);
    Bytes bytes(100, 0xEE);
    EXPECT_EQ(file->Read(bytes.data(), 100), 3u);
    EXPECT_EQ(bytes[3], 0xEE);
    EXPECT_EQ(file->Read(bytes.data(), 100), 0u);
    EXPECT_TRUE(file->Eof());
    for (unsigned int beyond : {length, length + 1, 0xFFFFFFF0u}) {
        file->Seek(beyond, File::SEEK_ORIGIN_START);
        EXPECT_EQ(file->Read(bytes.data(), 100), 0u);
        EXPECT_TRUE(file->Eof());
    }
}

// A background read starts at 64 and fills all 4096 bytes, leaving Tell at 4160. A second
// BeginRead while one is pending is refused. Near the end, a 64-byte request from 40 bytes before
// the end returns 40 and sets Eof.
TEST_P(DataFilePositions, BackgroundReadsDeliverTheContent) {
    alignas(32) static u8 buffer[4096];
    file->Seek(64, File::SEEK_ORIGIN_START);
    ASSERT_TRUE(file->BeginRead(buffer, sizeof(buffer)));
    EXPECT_FALSE(file->BeginRead(buffer, sizeof(buffer)));  // one at a time
    EXPECT_EQ(file->EndRead(), sizeof(buffer));
    EXPECT_TRUE(file->IsFinished());
    EXPECT_TRUE(std::equal(buffer, buffer + sizeof(buffer), content.begin() + 64));
    EXPECT_EQ(file->Tell(), 64 + sizeof(buffer));

    file->Seek(static_cast<unsigned int>(-40), File::SEEK_ORIGIN_END);
    ASSERT_TRUE(file->BeginRead(buffer, 64));
    EXPECT_EQ(file->EndRead(), 40u);
    EXPECT_TRUE(std::equal(buffer, buffer + 40, content.end() - 40));
    EXPECT_TRUE(file->Eof());
}

// Yields names such as CompressedOnDisc. Any mode other than OM_LEAVE is named InMemory.
std::string StorageName(Storage storage) {
    return storage == Storage::Plain ? "Plain" : "Compressed";
}

std::string HoldingName(OpenMode mode) {
    return mode == DataFileSystem::OM_LEAVE ? "OnDisc" : "InMemory";
}

std::string KindName(const testing::TestParamInfo<ArchiveKind>& info) {
    return StorageName(std::get<0>(info.param)) + HoldingName(std::get<1>(info.param));
}

// Four instances: PlainOnDisc, PlainInMemory, CompressedOnDisc, CompressedInMemory.
INSTANTIATE_TEST_SUITE_P(Kinds, DataFilePositions,
                         testing::Combine(testing::Values(Storage::Plain, Storage::Compressed),
                                          testing::Values(DataFileSystem::OM_LEAVE,
                                                          DataFileSystem::OM_SYNC)),
                         KindName);

// ---- text lines

struct Lines {
    const char* name;
    std::string text;
    // Length handed to GetString; it must not exceed 64, the size of the test's buffer.
    int bufLen;
    std::vector<std::string> lines;
};

// The cases show the line rules. "\r\n" and "\n\r" each end one line, while "\n\n" and "\r\r" give
// an empty line between. With a buffer of 4, each call yields 3 characters plus the terminator. A
// buffer of 1 holds only the terminator, so every call gives an empty string.
const Lines kLines[] = {
    {"CrLf", "ab\ncd\r\nef", 64, {"ab", "cd", "ef"}},
    {"DoubleLineFeed", "ab\n\ncd", 64, {"ab", "", "cd"}},
    {"LfCr", "ab\n\rcd", 64, {"ab", "cd"}},
    {"DoubleCarriageReturn", "ab\r\rcd\n", 64, {"ab", "", "cd"}},
    {"LongerThanTheBuffer", "abcdefghij\nk", 4, {"abc", "def", "ghi", "j", "k"}},
    {"OneByteBuffer", "ab", 1, {"", "", ""}},
};

using LinesCase = std::tuple<Lines, Storage>;

class DataFileLines : public EntryDisc, public testing::WithParamInterface<LinesCase> {};

// The buffer is refilled with 'Z' before each call, so a result with no terminator inside bufLen
// is caught. GetString must also return the buffer it was given. Only OM_LEAVE archives are used
// here.
TEST_P(DataFileLines, EndWhereTheGenericReaderEndsThem) {
    const Lines& lines = std::get<0>(GetParam());
    EntryPtr file = Mount(ToBytes(lines.text), std::get<1>(GetParam()), DataFileSystem::OM_LEAVE);
    ASSERT_NE(file, nullptr);
    std::vector<std::string> read;
    char buffer[64];
    // The bound on read.size() ends the loop for cases such as OneByteBuffer, where the calls
    // yield empty strings.
    while (!file->Eof() && read.size() < lines.lines.size()) {
        std::fill(std::begin(buffer), std::end(buffer), 'Z');
        ASSERT_EQ(file->GetString(buffer, lines.bufLen), buffer);
        ASSERT_NE(std::find(buffer, buffer + lines.bufLen, '\0'), buffer + lines.bufLen)
            << "not terminated inside the buffer";
        read.emplace_back(buffer);
    }
    EXPECT_EQ(read, lines.lines);
}

std::string LinesName(const testing::TestParamInfo<LinesCase>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + StorageName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Table, DataFileLines,
                         testing::Combine(testing::ValuesIn(kLines),
                                          testing::Values(Storage::Plain, Storage::Compressed)),
                         LinesName);

using DataFileCompressedLines = EntryDisc;

// After "ab\n" is consumed, the position is 3 and the following 'c' is still delivered by Read.
// Eof stays false.
TEST_F(DataFileCompressedLines, TheByteAfterALineEndCountsAsUnread) {
    EntryPtr file = Mount(ToBytes("ab\ncd"), Storage::Compressed, DataFileSystem::OM_SYNC);
    char buffer[16];
    file->GetString(buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(file->Tell(), 3u);
    EXPECT_FALSE(file->Eof());
    char next = 0;
    ASSERT_EQ(file->Read(&next, 1), 1u);
    EXPECT_EQ(next, 'c');
}

// ---- damaged compressed entries

struct StreamDamage {
    const char* name;
    // Changes the archive, given where the entry's record and stored bytes start.
    std::function<void(Bytes&, std::size_t record, std::size_t stored)> apply;
    // Whether every byte comes out (the damage shows only after the last one); none when
    // that depends on where the damage meets the stream.
    std::optional<bool> allDelivered;
};

// Offsets are used relative to the entry's record as the test reads them: record+12 holds the
// stored byte count, and record+16 is moved up or down by 1000. BadHeader zeroes the first stored
// byte. Garbled writes 64 bytes of 0xFF halfway through the stored bytes. CutShort halves the
// stored count. BadChecksum flips bits in the last stored byte.
const StreamDamage kStreamDamages[] = {
    {"BadHeader", [](Bytes& a, std::size_t, std::size_t s) { a[s] = 0x00; }, false},
    {"Garbled",
     [](Bytes& a, std::size_t r, std::size_t s) {
         const std::uint32_t stored = U32At(a, r + 12);
         std::fill(a.begin() + s + stored / 2, a.begin() + s + stored / 2 + 64, 0xFF);
     },
     std::nullopt},
    {"CutShort",
     [](Bytes& a, std::size_t r, std::size_t) { PutU32(a, r + 12, U32At(a, r + 12) / 2); }, false},
    {"LongerThanTheStream",
     [](Bytes& a, std::size_t r, std::size_t) { PutU32(a, r + 16, U32At(a, r + 16) + 1000); },
     false},
    {"ShorterThanTheStream",
     [](Bytes& a, std::size_t r, std::size_t) { PutU32(a, r + 16, U32At(a, r + 16) - 1000); },
     true},
    {"BadChecksum",
     [](Bytes& a, std::size_t r, std::size_t s) { a[s + U32At(a, r + 12) - 1] ^= 0x55; }, true},
};

using StreamDamageCase = std::tuple<StreamDamage, OpenMode>;

// Each damage runs with the archive held as OM_LEAVE and as OM_ASYNC.
class DataFileDamagedStream : public EntryDisc,
                              public testing::WithParamInterface<StreamDamageCase> {};

TEST_P(DataFileDamagedStream, DeliversWhatInflatesAndReportsAnError) {
    const Bytes content = Compressible(200000, 12);
    Bytes archive = BuildArchive({{"e.bin", content, Storage::Compressed}});
    const std::size_t record = RecordAt(archive, 0);
    std::get<0>(GetParam())
        .apply(archive, record, DataSectionAt(archive) + U32At(archive, record + 8));
    Put("data/E.dat", archive);
    ASSERT_TRUE(Archives().Open("data/E.dat", std::get<1>(GetParam()), DataFileSystem::MH_DEFAULT));
    EntryPtr file = Open();
    ASSERT_NE(file, nullptr);

    // Taking the count after opening means only errors raised by the Read are compared.
    const int errors = ErrorCount();
    Bytes bytes(file->Length() + 100);
    // Asks for 100 bytes more than Length in one call, so the read is not limited to the entry's
    // length and must stop on its own.
    const unsigned int read = file->Read(bytes.data(), static_cast<unsigned int>(bytes.size()));
    EXPECT_GT(ErrorCount(), errors);
    EXPECT_LE(read, file->Length());
    const std::optional<bool> allDelivered = std::get<0>(GetParam()).allDelivered;
    // For Garbled the outcome is not fixed, so only the error, the bound and Eof are checked.
    if (allDelivered.has_value()) {
        EXPECT_EQ(read == file->Length(), *allDelivered);
    }
    EXPECT_TRUE(file->Eof());
    EXPECT_EQ(file->Read(bytes.data(), 10), 0u);
}

// OM_ASYNC is named InMemory by HoldingName, giving names such as Garbled_InMemory.
std::string StreamDamageName(const testing::TestParamInfo<StreamDamageCase>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + HoldingName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Table, DataFileDamagedStream,
                         testing::Combine(testing::ValuesIn(kStreamDamages),
                                          testing::Values(DataFileSystem::OM_LEAVE,
                                                          DataFileSystem::OM_ASYNC)),
                         StreamDamageName);

// ---- entries of one archive read in turns

using DataFileSharing = EntryDisc;

// Two compressed entries of one OM_LEAVE archive are read alternately in pieces of 40000 and 70000
// bytes. Both need eight turns: 300000 bytes takes 7 full pieces plus 20000, and 500000 bytes
// takes 7 full pieces plus 10000.
TEST_F(DataFileSharing, EntriesOfOneArchiveFileReadInTurns) {
    const Bytes first = Noise(300000, 1);
    const Bytes second = Compressible(500000, 2);
    Put("data/T.dat", BuildArchive({{"a.bin", first, Storage::Compressed},
                                    {"b.txt", second, Storage::Compressed}}));
    ASSERT_TRUE(
        Archives().Open("data/T.dat", DataFileSystem::OM_LEAVE, DataFileSystem::MH_DEFAULT));
    EntryPtr a(Archives().OpenFromDataFile("a.bin", "rb"));
    EntryPtr b(Archives().OpenFromDataFile("b.txt", "rb"));
    ASSERT_TRUE(a && b);

    Bytes readA(first.size());
    Bytes readB(second.size());
    unsigned int atA = 0;
    unsigned int atB = 0;
    while (atA < readA.size() || atB < readB.size()) {
        atA += a->Read(readA.data() + atA, std::min<unsigned int>(40000, readA.size() - atA));
        atB += b->Read(readB.data() + atB, std::min<unsigned int>(70000, readB.size() - atB));
        // These stop the test if an entry reports Eof before all its bytes are in. Without them,
        // reads returning 0 would keep the loop running.
        ASSERT_FALSE(a->Eof() && atA < readA.size());
        ASSERT_FALSE(b->Eof() && atB < readB.size());
    }
    EXPECT_EQ(readA, first);
    EXPECT_EQ(readB, second);
}

}  // namespace
