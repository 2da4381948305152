/*
 * Loads writer-built archives that have each been damaged in one place. Load must refuse them with
 * a matching message and keep no entries, and ReadEntry must refuse broken compressed streams. A
 * sweep of cuts and bit flips checks that whatever loads never reads back at a wrong length. Two
 * more tests accept the unpadded raw format and ignore flag words the game does not read. Header
 * fields are read at fixed offsets: 36 count, 40 flags, 44 record table size, 48 stride, 52
 * folder-name size. The folder names start at 64, and the records follow them.
 */
#include "ArchiveBytes.h"

#include "Tools/Archive/ArchiveReader.h"
#include "Tools/Archive/ArchiveWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using ArchiveBytes::PutU32;
using ArchiveBytes::U32At;
using Bytes = std::vector<std::uint8_t>;

// Three entries: "a/plain.txt" plain, "a/packed.txt" compressed, "root.bin" plain.
Bytes GoodArchive() {
    ArchiveWriter writer;
    std::string error;
    // The packed entry unpacks to 300 bytes, and the stream damage cases below quote that number
    // in their expected messages.
    const std::string packed(300, 'p');
    EXPECT_TRUE(
        writer.AddEntry("a/plain.txt", Bytes{'p', 'l'}, ArchiveWriter::Storage::Plain, error));
    EXPECT_TRUE(writer.AddEntry("a/packed.txt", Bytes(packed.begin(), packed.end()),
                                ArchiveWriter::Storage::Compressed, error));
    EXPECT_TRUE(writer.AddEntry("root.bin", Bytes{1, 2, 3}, ArchiveWriter::Storage::Plain, error));
    Bytes archive;
    EXPECT_TRUE(writer.Build(archive, error)) << error;
    return archive;
}

std::uint32_t PathDBSize(const Bytes& a) {
    return U32At(a, 52);
}
std::uint32_t Stride(const Bytes& a) {
    return U32At(a, 48);
}
// Records follow the 64-byte header and the folder names. For example, with 32 bytes of names and
// a 40-byte stride, record 2 starts at 64 + 32 + 80 = 176.
std::size_t Record(const Bytes& a, std::size_t i) {
    return 64 + PathDBSize(a) + i * Stride(a);
}

// Compares against the name stored at record offset 24, which has no folder, so callers pass
// plain.txt and not a/plain.txt. An unknown name fails the test and yields 0.
std::size_t RecordOf(const Bytes& a, const std::string& name) {
    for (std::size_t i = 0; i < U32At(a, 36); ++i) {
        if (name == reinterpret_cast<const char*>(&a[Record(a, i) + 24])) {
            return Record(a, i);
        }
    }
    ADD_FAILURE() << name;
    return 0;
}

struct DamageCase {
    const char* what;
    std::function<void(Bytes&)> damage;
    const char* expectedError;
};

// Each case damages one field of a fresh good archive. The record offsets used are +4 folder
// offset, +8 data offset, +12 stored length, +16 unpacked length and +24 name.
const DamageCase DAMAGE_CASES[] = {
    {"empty file", [](Bytes& a) { a.clear(); }, "too short"},
    {"cut header", [](Bytes& a) { a.resize(63); }, "too short"},
    {"wrong magic", [](Bytes& a) { a[3] = 0x01; }, "magic"},
    {"little-endian magic", [](Bytes& a) { PutU32(a, 0, 0x007EF1D2u); }, "magic"},
    {"folder names past the end", [](Bytes& a) { PutU32(a, 52, 0xFFFFFFF0u); }, "past the end"},
    {"record table past the end", [](Bytes& a) { PutU32(a, 44, 0xFFFFFFF0u); }, "past the end"},
    {"cut in the records", [](Bytes& a) { a.resize(Record(a, 2) + 4); }, "past the end"},
    {"more records than the table holds", [](Bytes& a) { PutU32(a, 36, 4); }, "too small for"},
    {"huge record count", [](Bytes& a) { PutU32(a, 36, 0xFFFFFFFFu); }, "too small for"},
    {"stride below the fixed part", [](Bytes& a) { PutU32(a, 48, 24); }, "too small"},
    {"name without terminator",
     [](Bytes& a) { std::fill(a.begin() + Record(a, 0) + 24, a.begin() + Record(a, 1), 'x'); },
     "not terminated"},
    {"empty name", [](Bytes& a) { a[Record(a, 0) + 24] = 0; }, "empty"},
    {"name with a delimiter", [](Bytes& a) { a[RecordOf(a, "root.bin") + 28] = '/'; }, "delimiter"},
    {"folder offset outside", [](Bytes& a) { PutU32(a, Record(a, 0) + 4, PathDBSize(a)); },
     "outside"},
    {"folder without terminator",
     [](Bytes& a) { std::fill(a.begin() + 64, a.begin() + 64 + PathDBSize(a), 'f'); },
     "not terminated"},
    {"folder without final delimiter",
     [](Bytes& a) {
         const std::size_t folder = 64 + U32At(a, RecordOf(a, "plain.txt") + 4);
         // plain.txt sits in a/, so the string's second byte is its delimiter; overwriting it
         // leaves a folder that does not end in one.
         a[folder + 1] = '_';
     },
     "delimiter"},
    {"data offset past the end",
     [](Bytes& a) { PutU32(a, RecordOf(a, "root.bin") + 8, static_cast<std::uint32_t>(a.size())); },
     "past the end"},
    {"data length wrapping around",
     [](Bytes& a) { PutU32(a, RecordOf(a, "root.bin") + 12, 0xFFFFFFFFu); }, "past the end"},
    {"cut data section", [](Bytes& a) { a.resize(std::max<std::size_t>(a.size(), 40) - 40); },
     "past the end"},
    {"plain entry with two lengths", [](Bytes& a) { PutU32(a, RecordOf(a, "root.bin") + 16, 4); },
     "two different lengths"},
    {"wrong hash", [](Bytes& a) { a[RecordOf(a, "root.bin") + 3] ^= 1; }, "hash does not match"},
    {"records out of order",
     [](Bytes& a) {
         // Swapping the first two whole records keeps each record valid on its own, so only the
         // ascending-hash check can catch this.
         std::swap_ranges(a.begin() + Record(a, 0), a.begin() + Record(a, 1),
                          a.begin() + Record(a, 1));
     },
     "not sorted"},
    {"the same entry twice",
     [](Bytes& a) {
         // Copying record 0 over record 1 leaves equal hashes still in order, so the duplicate
         // check must fire here, not the sort check.
         std::copy(a.begin() + Record(a, 0), a.begin() + Record(a, 1), a.begin() + Record(a, 1));
     },
     "twice"},
};

TEST(ArchiveReader, RefusesDamagedArchives) {
    for (const DamageCase& c : DAMAGE_CASES) {
        Bytes archive = GoodArchive();
        c.damage(archive);
        ArchiveReader reader;
        std::string error;
        EXPECT_FALSE(reader.Load(archive, error)) << c.what;
        EXPECT_NE(error.find(c.expectedError), std::string::npos) << c.what << ": " << error;
        // A refused load must not leave half-read entries behind.
        EXPECT_TRUE(reader.Entries().empty()) << c.what;
    }
}

TEST(ArchiveReader, RefusesDamagedStreamsWhenReading) {
    // Each case leaves the archive loadable and breaks only the compressed stream or its recorded
    // lengths. Examples are recording 299 unpacked bytes for the 300-byte stream, or halving the
    // stored length so the stream stops early. The failure therefore shows only when ReadEntry
    // inflates the stream.
    const struct {
        const char* what;
        std::function<void(Bytes&, std::size_t record, std::size_t data)> damage;
        const char* expectedError;
    } cases[] = {
        {"one byte longer than recorded",
         [](Bytes& a, std::size_t r, std::size_t) { PutU32(a, r + 16, 299); },
         "the record says 299"},
        {"much longer than recorded",
         [](Bytes& a, std::size_t r, std::size_t) { PutU32(a, r + 16, 10); },
         "more than the recorded 10"},
        {"shorter than recorded",
         [](Bytes& a, std::size_t r, std::size_t) { PutU32(a, r + 16, 301); }, "inflates to 300"},
        {"garbled stream", [](Bytes& a, std::size_t, std::size_t d) { a[d] ^= 0xFF; }, "damaged"},
        {"cut stream",
         [](Bytes& a, std::size_t r, std::size_t) { PutU32(a, r + 12, U32At(a, r + 12) / 2); },
         "early"},
    };
    for (const auto& c : cases) {
        Bytes archive = GoodArchive();
        const std::size_t record = RecordOf(archive, "packed.txt");
        // Entry data begins after the header, the folder names and the record table, at the
        // record's data offset within that section.
        const std::size_t data =
            64 + PathDBSize(archive) + U32At(archive, 44) + U32At(archive, record + 8);
        c.damage(archive, record, data);
        ArchiveReader reader;
        std::string error;
        ASSERT_TRUE(reader.Load(archive, error)) << c.what << ": " << error;
        Bytes read;
        EXPECT_FALSE(reader.ReadEntry(*reader.Find("a/packed.txt"), read, error)) << c.what;
        EXPECT_NE(error.find(c.expectedError), std::string::npos) << c.what << ": " << error;
    }
}

// Whatever the damage, Load and ReadEntry stay inside the bytes (the sanitizer build
// checks that) and an archive that loads reads back without surprises.
TEST(ArchiveReader, SurvivesEveryCutAndManyFlips) {
    const Bytes good = GoodArchive();
    // A fixed seed keeps the flip positions the same on every run, so any failure reproduces.
    std::uint32_t random = 1;
    // The first good.size() rounds cut the archive to every shorter length, starting from empty.
    // The next 2000 rounds each flip one bit of a full copy.
    for (std::size_t round = 0; round < good.size() + 2000; ++round) {
        Bytes archive = good;
        if (round < good.size()) {
            archive.resize(round);
        } else {
            // A linear congruential step. The bits from 8 upward pick the byte, and random % 8
            // picks the bit.
            random = random * 1103515245u + 12345u;
            archive[(random >> 8) % archive.size()] ^=
                static_cast<std::uint8_t>(1u << (random % 8));
        }
        ArchiveReader reader;
        std::string error;
        if (!reader.Load(archive, error)) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        for (std::size_t i = 0; i < reader.Entries().size(); ++i) {
            Bytes read;
            // ReadEntry may still refuse a flipped stream; only a read that succeeds has to match
            // the recorded unpacked length.
            if (reader.ReadEntry(i, read, error)) {
                EXPECT_EQ(read.size(), reader.Entries()[i].uncompressedLength);
            }
        }
    }
}

TEST(ArchiveReader, AcceptsTheFormatWithoutPadding) {
    // Raw pads nothing and keeps the backslash folder as given. Finding a/B.TXT shows the reader
    // folds delimiters and case for this layout too.
    const Bytes archive = ArchiveBytes::Raw({{"", "z.txt", "zz"}, {"a\\", "b.txt", "bbb"}});
    ArchiveReader reader;
    std::string error;
    ASSERT_TRUE(reader.Load(archive, error)) << error;
    Bytes read;
    ASSERT_TRUE(reader.ReadEntry(*reader.Find("a/B.TXT"), read, error));
    EXPECT_EQ(std::string(read.begin(), read.end()), "bbb");
}

TEST(ArchiveReader, IgnoresFlagBitsTheGameDoesNotRead) {
    Bytes archive = GoodArchive();
    // Offset 40 is the header's flag word and record +20 is the record's. Setting every bit in the
    // first and the top bit in the second must change neither loading nor reading.
    PutU32(archive, 40, 0xFFFFFFFFu);
    const std::size_t record = RecordOf(archive, "root.bin");
    PutU32(archive, record + 20, 0x80000000u);
    ArchiveReader reader;
    std::string error;
    ASSERT_TRUE(reader.Load(archive, error)) << error;
    Bytes read;
    ASSERT_TRUE(reader.ReadEntry(*reader.Find("root.bin"), read, error));
    EXPECT_EQ(read, (Bytes{1, 2, 3}));
}

}  // namespace
