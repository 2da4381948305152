/*
 * Checks ArchiveWriter's output both byte for byte and through ArchiveReader. It covers the exact
 * layout of a one-entry archive, an empty archive, record alignment and hash order, round trips
 * for every storage choice, lookups across case and delimiters, colliding hashes, and paths the
 * writer must refuse. The Build and Load helpers report failures but still hand back whatever they
 * got, so later checks run anyway.
 */
#include "ArchiveBytes.h"

#include "Tools/Archive/ArchiveReader.h"
#include "Tools/Archive/ArchiveWriter.h"
#include "Tools/Archive/PathHash.h"

#include <gtest/gtest.h>

namespace {

using ArchiveBytes::U32At;
using Storage = ArchiveWriter::Storage;

std::vector<std::uint8_t> BytesOf(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::vector<std::uint8_t> Build(const ArchiveWriter& writer) {
    std::vector<std::uint8_t> archive;
    std::string error;
    EXPECT_TRUE(writer.Build(archive, error)) << error;
    return archive;
}

ArchiveReader Load(const ArchiveWriter& writer) {
    ArchiveReader reader;
    std::string error;
    EXPECT_TRUE(reader.Load(Build(writer), error)) << error;
    return reader;
}

// An ASSERT inside a void helper returns only from this helper, not from the calling test.
void Add(ArchiveWriter& writer, const std::string& path, const std::string& text, Storage storage) {
    std::string error;
    ASSERT_TRUE(writer.AddEntry(path, BytesOf(text), storage, error)) << error;
}

TEST(ArchiveWriter, WritesTheExactBytes) {
    ArchiveWriter writer;
    // The title is written right after the magic, inside the first 36 bytes of the header.
    writer.SetTitle("t");
    Add(writer, "a.txt", "hi", Storage::Plain);

    std::vector<std::uint8_t> expected;
    ArchiveBytes::AppendU32(expected, 0xD2F17E00u);
    ArchiveBytes::Append(expected, "t");
    expected.resize(36, 0);
    ArchiveBytes::AppendU32(expected, 1);   // numFiles
    ArchiveBytes::AppendU32(expected, 0);   // flags
    ArchiveBytes::AppendU32(expected, 32);  // fileHeadersSize
    ArchiveBytes::AppendU32(expected, 32);  // fileHeaderSize: 24 + "a.txt" + 0, rounded to 4
    ArchiveBytes::AppendU32(expected,
                            32);  // pathDBSize: the root's "" padded so data starts at 128
    // The header takes 64 bytes and the folder names 32 more, so the one record starts at 96.
    expected.resize(64 + 32, 0);
    ArchiveBytes::AppendU32(expected, PathHash::Of("a.txt"));
    ArchiveBytes::AppendU32(expected, 0);  // folder: the empty string at 0
    ArchiveBytes::AppendU32(expected, 0);  // data offset
    ArchiveBytes::AppendU32(expected, 2);
    ArchiveBytes::AppendU32(expected, 2);
    ArchiveBytes::AppendU32(expected, 0);
    ArchiveBytes::Append(expected, "a.txt");
    // The record fills one 32-byte stride from 96 to 128, which is where the data begins.
    expected.resize(128, 0);
    ArchiveBytes::Append(expected, "hi");
    expected.resize(160, 0);  // the data section padded to 32

    EXPECT_EQ(Build(writer), expected);
}

TEST(ArchiveWriter, EmptyArchiveIsAHeaderOnly) {
    const ArchiveWriter writer;
    const std::vector<std::uint8_t> archive = Build(writer);
    // With no entries there are no folder names, records or data, and not even padding.
    ASSERT_EQ(archive.size(), 64u);
    EXPECT_EQ(U32At(archive, 36), 0u);
    EXPECT_TRUE(Load(writer).Entries().empty());
}

TEST(ArchiveWriter, LaysOutSortedAlignedRecords) {
    ArchiveWriter writer;
    const std::string paths[] = {"b/one.txt", "a/two.bin",    "root.txt",
                                 "a/b/three", "Zed/four.dat", "a/five"};
    for (const std::string& path : paths) {
        Add(writer, path, "content of " + path, Storage::Smallest);
    }
    const std::vector<std::uint8_t> archive = Build(writer);
    const std::uint32_t count = U32At(archive, 36);
    const std::uint32_t tableSize = U32At(archive, 44);
    const std::uint32_t stride = U32At(archive, 48);
    const std::uint32_t pathDBSize = U32At(archive, 52);
    const std::size_t dataStart = 64 + pathDBSize + tableSize;
    ASSERT_EQ(count, std::size(paths));
    EXPECT_EQ(tableSize, count * stride);
    // The stride and the folder-name size stay multiples of 4, while the data start and the file
    // end sit on 32 bytes, as they do in the exact layout above at 128 and 160.
    EXPECT_EQ(stride % 4, 0u);
    EXPECT_EQ(pathDBSize % 4, 0u);
    EXPECT_EQ(dataStart % 32, 0u);
    EXPECT_EQ(archive.size() % 32, 0u);

    // Starting from 0 makes the first comparison pass. Equal hashes are allowed because colliding
    // paths sit side by side.
    std::uint32_t previousHash = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t record = 64 + pathDBSize + std::size_t{i} * stride;
        const std::uint32_t hash = U32At(archive, record);
        EXPECT_GE(hash, previousHash) << "records ascend by unsigned hash";
        previousHash = hash;
        const std::string folder(
            reinterpret_cast<const char*>(&archive[64 + U32At(archive, record + 4)]));
        const std::string name(reinterpret_cast<const char*>(&archive[record + 24]));
        // Folders are stored with slash delimiters and a trailing slash, or empty at the root, and
        // the record's hash is taken over folder plus name.
        EXPECT_TRUE(folder.empty() || folder.back() == '/') << folder;
        EXPECT_EQ(PathHash::Of(folder + name), hash);
        EXPECT_EQ(U32At(archive, record + 8) % 32, 0u) << "entries start on 32 bytes";
    }
}

struct RoundTripCase {
    std::string text;
    Storage storage;
    bool compressed;
};

TEST(ArchiveWriter, RoundTripsPlainAndCompressedEntries) {
    const std::string repetitive(5000, 'z');
    // Compressed always compresses, even short and empty text, while Smallest compresses only the
    // repetitive text, where doing so shrinks it.
    const RoundTripCase cases[] = {
        {"short", Storage::Plain, false},
        {repetitive, Storage::Plain, false},
        {"short", Storage::Compressed, true},  // compressed although it grows
        {repetitive, Storage::Compressed, true},
        {"", Storage::Compressed, true},
        {"", Storage::Plain, false},
        {"short", Storage::Smallest, false},
        {repetitive, Storage::Smallest, true},
    };
    ArchiveWriter writer;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Add(writer, "cases/" + std::to_string(i) + ".bin", cases[i].text, cases[i].storage);
    }
    const ArchiveReader reader = Load(writer);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::optional<std::size_t> index = reader.Find("cases/" + std::to_string(i) + ".bin");
        ASSERT_TRUE(index.has_value()) << i;
        const ArchiveEntry& entry = reader.Entries()[*index];
        EXPECT_EQ(entry.IsCompressed(), cases[i].compressed) << i;
        EXPECT_EQ(entry.uncompressedLength, cases[i].text.size()) << i;
        std::vector<std::uint8_t> read;
        std::string error;
        ASSERT_TRUE(reader.ReadEntry(*index, read, error)) << i << " " << error;
        EXPECT_EQ(read, BytesOf(cases[i].text)) << i;
    }
    // The data length is the stored size, so the 5000-byte run must take less room in the archive
    // than unpacked.
    EXPECT_LT(reader.Entries()[*reader.Find("cases/3.bin")].dataLength, repetitive.size());
}

TEST(ArchiveWriter, LookupIgnoresCaseAndDelimiters) {
    ArchiveWriter writer;
    Add(writer, "data/x.txt", "x", Storage::Plain);
    Add(writer, "Menu\\Title.TPL", "t", Storage::Plain);
    const ArchiveReader reader = Load(writer);
    EXPECT_EQ(reader.Entries()[*reader.Find("DATA\\X.TXT")].name, "x.txt");
    EXPECT_EQ(reader.Entries()[*reader.Find("menu/title.tpl")].folder, "Menu/");
    // Delimiters hash as spaces, so Find must compare the whole path once the hash matches.
    EXPECT_FALSE(reader.Find("data x.txt").has_value());  // same hash, other path
    EXPECT_FALSE(reader.Find("x.txt").has_value());
}

TEST(ArchiveWriter, CollidingPathsEachFindTheirOwnRecord) {
    const std::string first = "common/Settings/x.txt";
    // FindCollision keeps the folder, so all three paths share common/Settings/ and two of them
    // share a hash.
    const std::string second = *PathHash::FindCollision(first);
    const std::string third = "common/Settings/y.txt";
    ArchiveWriter writer;
    // Adding the paths in reverse order shows the writer sorts the records itself rather than
    // keeping insertion order.
    for (const std::string& path : {third, second, first}) {
        Add(writer, path, "bytes of " + path, Storage::Smallest);
    }
    const ArchiveReader reader = Load(writer);
    for (const std::string& path : {first, second, third}) {
        const std::optional<std::size_t> index = reader.Find(path);
        ASSERT_TRUE(index.has_value()) << path;
        EXPECT_EQ(reader.Entries()[*index].Path(), path);
    }
    // Equal hashes sit next to each other.
    const std::size_t a = *reader.Find(first);
    const std::size_t b = *reader.Find(second);
    // Indices are positions in the hash-sorted entry list, so a difference of one means the two
    // records are adjacent.
    EXPECT_EQ(std::max(a, b) - std::min(a, b), 1u);
}

TEST(ArchiveWriter, RefusesPathsTheGameCannotTellApart) {
    ArchiveWriter writer;
    Add(writer, "a/B.txt", "1", Storage::Plain);
    std::string error;
    // This path matches the first after case and delimiter folding, so it counts as already
    // present.
    EXPECT_FALSE(writer.AddEntry("A\\b.TXT", BytesOf("2"), Storage::Plain, error));
    EXPECT_NE(error.find("already"), std::string::npos) << error;
    EXPECT_FALSE(writer.AddEntry("../escape.txt", BytesOf("3"), Storage::Plain, error));
    // Neither refusal adds anything, so the first entry is still the only one.
    EXPECT_EQ(writer.EntryCount(), 1u);
}

}  // namespace
