/*
 * Tests the archive file system on a simulated disc, using archives written by ArchiveWriter and
 * placed on the disc with Put. Each archive is mounted by name or from a memory file, in one of
 * three open modes: left on the disc, read whole at once, or read in the background. The tests
 * then check what lookup, reading and the file system return. They cover path matching, which slot
 * answers when archives overlap, the limit of sixteen mounts, mode fallbacks when memory or
 * alignment rule a mode out, reads that wait for the background read, and a table of damaged
 * archives that must each be refused with an error.
 */
#include "DataFileTestDisc.h"

#include "Console/dvd/DVD.h"
#include "Library/File/FileSystem.h"
#include "Library/File/Filename.h"
#include "Library/File/MemFile.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tools/Archive/ArchiveReader.h"
#include "Tools/Archive/PathHash.h"

#include <zlib.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace {

using namespace DataFileTest;
using Storage = ArchiveWriter::Storage;
using OpenMode = DataFileSystem::OpenMode;

// The order matters: ModeName and DamageName index their name arrays by the enum value, assuming
// Leave, Sync and Async are 0, 1 and 2.
constexpr OpenMode kModes[] = {DataFileSystem::OM_LEAVE, DataFileSystem::OM_SYNC,
                               DataFileSystem::OM_ASYNC};

std::string ModeName(const testing::TestParamInfo<OpenMode>& info) {
    static const char* const names[] = {"Leave", "Sync", "Async"};
    return names[info.param];
}

// One archive with every kind of entry the readers meet.
std::vector<Entry> MixedEntries() {
    // Mixes upper- and lower-case paths, noise that does not shrink under compression, a text
    // entry with both line endings, and an empty compressed entry.
    return {
        {"data/plain.txt", Compressible(1000, 1), Storage::Plain},
        {"Data/Sub/packed.bin", Compressible(300000, 2), Storage::Compressed},
        {"data/noise.bin", Noise(200000, 3), Storage::Compressed},
        {"data/big.txt", Compressible(600000, 4), Storage::Compressed},
        {"data/raw.bin", Noise(70000, 5), Storage::Plain},
        {"root.txt", ToBytes("ab\ncd\r\nef"), Storage::Compressed},
        {"data/empty.bin", {}, Storage::Compressed},
    };
}

class DataFileSystemModes : public Disc, public testing::WithParamInterface<OpenMode> {};

TEST_P(DataFileSystemModes, EveryEntryReadsAsWritten) {
    const std::vector<Entry> entries = MixedEntries();
    const std::string path = Put("data/Mixed.dat", BuildArchive(entries));
    ASSERT_TRUE(Archives().Open(path.c_str(), GetParam(), DataFileSystem::MH_DEFAULT));
    ASSERT_EQ(Archives().GetNumDataFiles(), 1u);
    EXPECT_EQ(Archives().GetOpenMode(0), GetParam());

    for (const Entry& entry : entries) {
        EXPECT_EQ(ReadEntry(entry.path.c_str()), entry.bytes) << entry.path;
        // Passing true asks for the length after inflating, so it must equal the bytes as written
        // even for compressed entries.
        EXPECT_EQ(Archives().FileLength(entry.path.c_str(), true), entry.bytes.size());
    }
}

TEST_P(DataFileSystemModes, TheFileSystemHandsOutEntries) {
    const std::vector<Entry> entries = MixedEntries();
    const std::string path = Put("data/Mixed.dat", BuildArchive(entries));
    ASSERT_TRUE(Archives().Open(path.c_str(), GetParam(), DataFileSystem::MH_DEFAULT));

    FileSystem& files = *FileSystem::Instance();
    for (const Entry& entry : entries) {
        File* const file = files.OpenRead(entry.path.c_str(), FileSystem::OPEN_STANDARD);
        ASSERT_NE(file, nullptr) << entry.path;
        Bytes bytes(entry.bytes.size());
        EXPECT_EQ(file->Read(bytes.data(), static_cast<unsigned int>(bytes.size())), bytes.size());
        EXPECT_EQ(bytes, entry.bytes) << entry.path;
        files.Close(file);
    }
}

// Entries that are memory already and large ones are handed out as they are; the rest (small
// entries to inflate, or to read from an archive left on the disc) are copied into memory.
TEST_P(DataFileSystemModes, TheFileSystemCopiesSmallEntriesThatAreNotMemoryAlready) {
    // Every mode except OM_LEAVE loads the archive into memory. For example, plain/limit.bin under
    // OM_SYNC is already in memory, so it comes back as a DataFile rather than a MemFile copy.
    const bool archiveInMemory = GetParam() != DataFileSystem::OM_LEAVE;
    const struct {
        Entry entry;
        bool copied;
    } cases[] = {
        {{"plain/small.bin", Noise(1000, 1), Storage::Plain}, !archiveInMemory},
        {{"plain/limit.bin", Noise(0x40000, 2), Storage::Plain}, !archiveInMemory},
        {{"plain/over.bin", Noise(0x40001, 3), Storage::Plain}, false},
        {{"packed/small.bin", Compressible(1000, 4), Storage::Compressed}, true},
        {{"packed/limit.bin", Compressible(0x40000, 5), Storage::Compressed}, true},
        {{"packed/over.bin", Compressible(0x40001, 6), Storage::Compressed}, false},
    };
    std::vector<Entry> entries;
    for (const auto& c : cases) {
        entries.push_back(c.entry);
    }
    const std::string path = Put("data/Sizes.dat", BuildArchive(entries));
    ASSERT_TRUE(Archives().Open(path.c_str(), GetParam(), DataFileSystem::MH_DEFAULT));

    FileSystem& files = *FileSystem::Instance();
    for (const auto& c : cases) {
        for (const FileSystem::OPENMODE mode : {FileSystem::OPEN_STANDARD, FileSystem::OPEN_DIRECT}) {
            SCOPED_TRACE(testing::Message() << c.entry.path << ", mode " << mode);
            // OPEN_DIRECT never copies, so every entry opened in that mode must come back as a
            // DataFile.
            const bool copied = c.copied && mode != FileSystem::OPEN_DIRECT;
            File* const file = files.OpenRead(c.entry.path.c_str(), mode);
            ASSERT_NE(file, nullptr);
            EXPECT_EQ(dynamic_cast<MemFile*>(file) != nullptr, copied);
            EXPECT_EQ(dynamic_cast<DataFile*>(file) != nullptr, !copied);
            Bytes bytes(c.entry.bytes.size());
            EXPECT_EQ(file->Read(bytes.data(), static_cast<unsigned int>(bytes.size())), bytes.size());
            EXPECT_TRUE(bytes == c.entry.bytes);
            files.Close(file);
        }
    }
}

TEST_P(DataFileSystemModes, LeftCompressedAnEntryDeliversItsZlibStream) {
    const Bytes original = Compressible(50000, 9);
    const std::string path =
        Put("data/Z.dat", BuildArchive({{"data/z.txt", original, Storage::Compressed}}));
    ASSERT_TRUE(Archives().Open(path.c_str(), GetParam(), DataFileSystem::MH_DEFAULT));

    // The mode "rc" returns the stored bytes without inflating them, so their length matches
    // FileLength with false and zlib's uncompress restores the original.
    const Bytes stored = ReadEntry("data/z.txt", "rc");
    EXPECT_EQ(stored.size(), Archives().FileLength("data/z.txt", false));
    EXPECT_LT(stored.size(), original.size());
    Bytes inflated(original.size());
    uLongf length = inflated.size();
    ASSERT_EQ(uncompress(inflated.data(), &length, stored.data(), stored.size()), Z_OK);
    EXPECT_EQ(inflated, original);
}

INSTANTIATE_TEST_SUITE_P(AllModes, DataFileSystemModes, testing::ValuesIn(kModes), ModeName);

using DataFileSystemLookup = Disc;

TEST_F(DataFileSystemLookup, PathsMatchWithoutCaseAndWithEitherDelimiter) {
    const std::string path = Put("data/A.dat", BuildArchive({
                                                   {"Data/Sub/x.TXT", ToBytes("x"), Storage::Plain},
                                                   {"top.txt", ToBytes("t"), Storage::Plain},
                                               }));
    ASSERT_TRUE(Archives().Open(path.c_str(), DataFileSystem::OM_SYNC, DataFileSystem::MH_DEFAULT));

    // Case is ignored, and backslash and slash match each other, even mixed within one path.
    for (const char* found : {"Data/Sub/x.TXT", "DATA\\SUB\\X.TXT", "data/sub\\x.txt", "TOP.TXT"}) {
        EXPECT_TRUE(Archives().FileExists(found)) << found;
    }
    // The path is taken as the file system expanded it: nothing more is normalised.
    for (const char* missing :
         {"data//sub/x.txt", "sub/x.txt", "data/sub/x.tx", "x.txt", "/top.txt", ""}) {
        EXPECT_FALSE(Archives().FileExists(missing)) << missing;
    }
    EXPECT_EQ(Archives().FileLength("nothing", true), 0u);
    EXPECT_EQ(Archives().OpenFromDataFile("nothing", "rb"), nullptr);
}

TEST_F(DataFileSystemLookup, WritingIsRefused) {
    const std::string path =
        Put("data/A.dat", BuildArchive({{"a.txt", ToBytes("a"), Storage::Plain}}));
    ASSERT_TRUE(Archives().Open(path.c_str(), DataFileSystem::OM_SYNC, DataFileSystem::MH_DEFAULT));
    EXPECT_EQ(Archives().OpenFromDataFile("a.txt", "wb"), nullptr);
    EXPECT_EQ(Archives().OpenFromDataFile("a.txt", "ab"), nullptr);
    EXPECT_EQ(Archives().OpenFromDataFile("a.txt", "r+w"), nullptr);
}

TEST_F(DataFileSystemLookup, PathsWithTheSameHashFindTheirOwnRecords) {
    const std::string first = "data/a.txt";
    // Finds a second path with the same hash as the first, so the archive holds two records under
    // one hash. Both must still read back their own bytes, which means lookup has to compare more
    // than the hash.
    const std::optional<std::string> second = PathHash::FindCollision(first);
    ASSERT_TRUE(second.has_value());
    ASSERT_EQ(Filename::CalcHash(first.c_str()), Filename::CalcHash(second->c_str()));
    const std::string path =
        Put("data/C.dat", BuildArchive({
                              {first, ToBytes("first"), Storage::Plain},
                              {*second, ToBytes("second"), Storage::Compressed},
                          }));
    ASSERT_TRUE(
        Archives().Open(path.c_str(), DataFileSystem::OM_LEAVE, DataFileSystem::MH_DEFAULT));

    EXPECT_EQ(ReadEntry(first.c_str()), ToBytes("first"));
    EXPECT_EQ(ReadEntry(second->c_str()), ToBytes("second"));
}

TEST_F(DataFileSystemLookup, TheLowerSlotAnswersUntilItIsClosed) {
    const std::string a =
        Put("data/A.dat", BuildArchive({{"x.txt", ToBytes("A"), Storage::Plain}}));
    const std::string b =
        Put("data/B.dat", BuildArchive({{"x.txt", ToBytes("B"), Storage::Compressed}}));
    ASSERT_TRUE(Archives().Open(a.c_str(), DataFileSystem::OM_SYNC, DataFileSystem::MH_DEFAULT));
    ASSERT_TRUE(Archives().Open(b.c_str(), DataFileSystem::OM_ASYNC, DataFileSystem::MH_DEFAULT));

    unsigned int slot = 99;
    // Both archives are in memory and both hold x.txt, so slot 0 answers. Closing A hands the
    // answer to B.
    EXPECT_GE(Archives().Find("x.txt", slot), 0);
    EXPECT_EQ(slot, 0u);
    EXPECT_EQ(ReadEntry("x.txt"), ToBytes("A"));

    EXPECT_TRUE(Archives().Close(a.c_str(), false));
    EXPECT_EQ(ReadEntry("x.txt"), ToBytes("B"));
}

TEST_F(DataFileSystemLookup, ArchivesInMemoryAnswerBeforeThoseOnDisc) {
    const std::string disc =
        Put("data/D.dat", BuildArchive({{"x.txt", ToBytes("disc"), Storage::Plain}}));
    const std::string memory =
        Put("data/M.dat", BuildArchive({{"x.txt", ToBytes("memory"), Storage::Plain}}));
    ASSERT_TRUE(
        Archives().Open(disc.c_str(), DataFileSystem::OM_LEAVE, DataFileSystem::MH_DEFAULT));
    ASSERT_TRUE(
        Archives().Open(memory.c_str(), DataFileSystem::OM_SYNC, DataFileSystem::MH_DEFAULT));

    unsigned int slot = 99;
    EXPECT_GE(Archives().Find("x.txt", slot), 0);
    // The archive left on the disc took slot 0, yet the in-memory archive in slot 1 answers.
    EXPECT_EQ(slot, 1u);
    EXPECT_EQ(ReadEntry("x.txt"), ToBytes("memory"));
}

using DataFileSystemMounts = Disc;

TEST_F(DataFileSystemMounts, SixteenMountAndTheSeventeenthIsRefused) {
    std::vector<std::string> names;
    for (int i = 0; i < 17; ++i) {
        const std::string entry = "e" + std::to_string(i) + ".txt";
        names.push_back(Put("data/" + std::to_string(i) + ".dat",
                            BuildArchive({{entry, ToBytes(entry), Storage::Plain}})));
    }
    for (int i = 0; i < 16; ++i) {
        // Cycles the mounts through all three modes, so the limit of sixteen holds whatever the
        // mix of modes.
        ASSERT_TRUE(Archives().Open(names[i].c_str(), kModes[i % 3], DataFileSystem::MH_DEFAULT));
    }
    const int errors = ErrorCount();
    EXPECT_FALSE(
        Archives().Open(names[16].c_str(), DataFileSystem::OM_SYNC, DataFileSystem::MH_DEFAULT));
    EXPECT_GT(ErrorCount(), errors);
    EXPECT_EQ(Archives().GetNumDataFiles(), 16u);
    EXPECT_TRUE(Archives().FileExists("e15.txt"));
    EXPECT_FALSE(Archives().FileExists("e16.txt"));
}

TEST_F(DataFileSystemMounts, ClosingMovesTheLastSlotIntoTheFreedOne) {
    std::vector<std::string> names;
    for (const char* name : {"A", "B", "C"}) {
        names.push_back(
            Put(std::string("data/") + name + ".dat",
                BuildArchive({{std::string(name) + ".txt", ToBytes(name), Storage::Plain}})));
        ASSERT_TRUE(Archives().Open(names.back().c_str(), DataFileSystem::OM_SYNC,
                                    DataFileSystem::MH_DEFAULT));
    }
    EXPECT_FALSE(Archives().Close("data/a.dat", false));  // names compare with case
    EXPECT_FALSE(Archives().Close("data/Z.dat", false));
    ASSERT_TRUE(Archives().Close(names[0].c_str(), false));

    ASSERT_EQ(Archives().GetNumDataFiles(), 2u);
    // Closing slot 0 moved C, the last slot, into it; B stays in slot 1.
    EXPECT_STREQ(Archives().GetDataFileName(0), "data/C.dat");
    EXPECT_STREQ(Archives().GetDataFileName(1), "data/B.dat");
    EXPECT_FALSE(Archives().FileExists("A.txt"));
    EXPECT_EQ(ReadEntry("C.txt"), ToBytes("C"));
}

TEST_F(DataFileSystemMounts, AMissingArchiveIsNotMounted) {
    EXPECT_FALSE(
        Archives().Open("data/None.dat", DataFileSystem::OM_SYNC, DataFileSystem::MH_DEFAULT));
    EXPECT_EQ(Archives().GetNumDataFiles(), 0u);
}

// A memory file that notes when it is deleted (the file system's Close deletes).
class WatchedMemFile : public MemFile {
public:
    // The memory file only points at the caller's bytes, so the vector must outlive the mount.
    WatchedMemFile(Bytes& bytes, bool& gone) : gone(gone) {
        OpenMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr);
    }
    ~WatchedMemFile() override { gone = true; }

private:
    bool& gone;
};

TEST_F(DataFileSystemMounts, AnArchiveInAMemoryFileMountsInEveryMode) {
    const std::vector<Entry> entries = MixedEntries();
    Bytes archive = BuildArchive(entries);
    for (OpenMode mode : kModes) {
        bool gone = false;
        ASSERT_TRUE(Archives().Mount(new WatchedMemFile(archive, gone), "memory.dat", mode,
                                     DataFileSystem::MH_DEFAULT));
        // A memory file has no background reads: that mode reads the archive whole at once.
        EXPECT_EQ(Archives().GetOpenMode(0),
                  mode == DataFileSystem::OM_LEAVE ? mode : DataFileSystem::OM_SYNC);
        // Only an archive left on its file keeps the file.
        EXPECT_EQ(gone, mode != DataFileSystem::OM_LEAVE);
        for (const Entry& entry : entries) {
            EXPECT_EQ(ReadEntry(entry.path.c_str()), entry.bytes) << entry.path;
        }
        // Each round closes its mount, so the next round's archive lands in slot 0 again.
        ASSERT_TRUE(Archives().Close("memory.dat", false));
        EXPECT_TRUE(gone);
    }
}

TEST_F(DataFileSystemMounts, ARefusedArchiveInAMemoryFileIsClosed) {
    Bytes damaged = BuildArchive({{"x.txt", ToBytes("x"), Storage::Plain}});
    damaged[0] ^= 0xFF;  // the magic
    Bytes sound = BuildArchive({{"x.txt", ToBytes("x"), Storage::Plain}});
    struct Case {
        Bytes* bytes;
        const char* name;
        OpenMode mode;
    };
    const Case cases[] = {
        {&damaged, "damaged.dat", DataFileSystem::OM_SYNC},
        {&sound, nullptr, DataFileSystem::OM_SYNC},
        {&sound, "sound.dat", static_cast<OpenMode>(3)},  // no such mode
    };
    for (const Case& refused : cases) {
        bool gone = false;
        // Each case hands over a new memory file; gone shows the file was deleted even though the
        // mount was refused. The cases are a damaged magic, a null name and a mode value outside
        // the enum.
        EXPECT_FALSE(Archives().Mount(new WatchedMemFile(*refused.bytes, gone), refused.name,
                                      refused.mode, DataFileSystem::MH_DEFAULT));
        EXPECT_TRUE(gone);
        EXPECT_EQ(Archives().GetNumDataFiles(), 0u);
    }
    // A null file is refused with nothing to delete.
    EXPECT_FALSE(Archives().Mount(nullptr, "none.dat", DataFileSystem::OM_SYNC,
                                  DataFileSystem::MH_DEFAULT));
}

TEST_F(DataFileSystemMounts, OpenToMemoryReadsUpToTheGivenLength) {
    const Bytes original = Compressible(5000, 6);
    const std::string path =
        Put("data/A.dat", BuildArchive({{"a.txt", original, Storage::Compressed}}));
    ASSERT_TRUE(
        Archives().Open(path.c_str(), DataFileSystem::OM_LEAVE, DataFileSystem::MH_DEFAULT));

    Bytes memory(100, 0xEE);
    // Inflates only the first 60 of the 5000 bytes; the 0xEE byte at offset 60 shows nothing was
    // written past the given length.
    EXPECT_EQ(Archives().OpenToMemory("a.txt", memory.data(), 60), 60u);
    EXPECT_TRUE(std::equal(memory.begin(), memory.begin() + 60, original.begin()));
    EXPECT_EQ(memory[60], 0xEE);
    EXPECT_EQ(Archives().OpenToMemory("b.txt", memory.data(), 60), 0u);
}

TEST_F(DataFileSystemMounts, WithoutRoomInTheHeapAnArchiveStaysOnDisc) {
    const Bytes original = Noise(100000, 8);
    const std::string path = Put("data/A.dat", BuildArchive({{"a.bin", original, Storage::Plain}}));
    // Fill MEM1 until less than the section and its headroom fits in any free block. What the
    // tests before this one freed may have left the heap in several free blocks: each filler
    // takes the biggest one down to less than the section.
    constexpr u32 ROOM = 100000u + 0x10000u;
    u32 count = 0;
    u32 totalFree = 0;
    u32 biggest = 0;
    std::vector<void*> fillers;
    PushHint(HEAPHINT_MEM1, false);
    // Repeats until the biggest free block is smaller than ROOM. For example, a biggest block of
    // 1,000,000 bytes gets a filler of 900,000, leaving about 100,000, which is under 165,536.
    for (GetMemoryStatistics(HEAPHINT_MEM1, count, totalFree, biggest); biggest >= ROOM;
         GetMemoryStatistics(HEAPHINT_MEM1, count, totalFree, biggest)) {
        void* const filler = MemoryAlloc(biggest - 100000u);
        if (filler == nullptr) {
            ADD_FAILURE() << "no filler of " << biggest - 100000u << " bytes";
            break;
        }
        fillers.push_back(filler);
    }
    PopHint();

    // With no room in MEM1 the sync mount falls back to leaving the archive on disc. The fillers
    // are freed only after the mount, and the entry still reads from the disc.
    ASSERT_TRUE(Archives().Open(path.c_str(), DataFileSystem::OM_SYNC, DataFileSystem::MH_MEM1));
    EXPECT_EQ(Archives().GetOpenMode(0), DataFileSystem::OM_LEAVE);
    for (void* const filler : fillers) {
        MemoryFree(filler);
    }
    EXPECT_EQ(ReadEntry("a.bin"), original);
}

// The bare format without the writer's padding: the data section starts where the tables
// end, here on an odd offset.
Bytes UnpaddedArchive(const std::string& name, const std::string& data) {
    // Lays out the 64-byte header and then puts the one-byte path table, holding the root folder's
    // empty name, at offset 64.
    Bytes bytes(64, 0);
    PutU32(bytes, 0, DataFileSystem::MAGIC);
    // Each record has 24 fixed bytes plus the name and its zero terminator; for "odd.txt" that is
    // 24 + 7 + 1 = 32.
    const std::uint32_t stride = 24 + static_cast<std::uint32_t>(name.size()) + 1;
    PutU32(bytes, 36, 1);
    // Offset 44 holds the size of the record table and offset 48 the size of each record; with one
    // record both equal the stride.
    PutU32(bytes, 44, stride);
    PutU32(bytes, 48, stride);
    PutU32(bytes, 52, 1);  // the root folder's empty name
    bytes.push_back(0);
    Bytes record(stride, 0);
    // The record holds the name's hash at 0 and the data length at 12 and 16, with both lengths
    // equal for a plain entry. Its data offset at 8 stays 0, so the data starts right at the
    // section.
    PutU32(record, 0, PathHash::Of(name));
    PutU32(record, 12, static_cast<std::uint32_t>(data.size()));
    PutU32(record, 16, static_cast<std::uint32_t>(data.size()));
    std::copy(name.begin(), name.end(), record.begin() + 24);
    bytes.insert(bytes.end(), record.begin(), record.end());
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

TEST_F(DataFileSystemMounts, AnUnalignedArchiveIsReadWholeAtOnceInsteadOfInTheBackground) {
    const Bytes archive = UnpaddedArchive("odd.txt", "unaligned bytes");
    // The section starts at 64 + 1 + 32 = 97, and 97 % 4 is 1, so it is unaligned.
    ASSERT_NE(DataSectionAt(archive) % 4, 0u);
    const std::string path = Put("data/Odd.dat", archive);
    ASSERT_TRUE(
        Archives().Open(path.c_str(), DataFileSystem::OM_ASYNC, DataFileSystem::MH_DEFAULT));
    // An unaligned section cannot be read in the background, so OM_ASYNC falls back to reading the
    // whole archive at once.
    EXPECT_EQ(Archives().GetOpenMode(0), DataFileSystem::OM_SYNC);
    EXPECT_EQ(ReadEntry("odd.txt"), ToBytes("unaligned bytes"));
}

TEST_F(DataFileSystemMounts, AnArchiveInsideAnotherMountsInEveryMode) {
    const Bytes inner = BuildArchive({{"in/x.txt", Compressible(3000, 2), Storage::Compressed}});
    const std::string outer =
        Put("data/Outer.dat", BuildArchive({{"data/Inner.dat", inner, Storage::Plain}}));
    ASSERT_TRUE(
        Archives().Open(outer.c_str(), DataFileSystem::OM_SYNC, DataFileSystem::MH_DEFAULT));
    for (OpenMode mode : kModes) {
        // The inner archive is opened by a path found inside the outer, already mounted, archive;
        // this runs in each mode.
        ASSERT_TRUE(Archives().Open("data/Inner.dat", mode, DataFileSystem::MH_DEFAULT));
        EXPECT_EQ(ReadEntry("in/x.txt"), Compressible(3000, 2));
        EXPECT_TRUE(Archives().Close("data/Inner.dat", false));
    }
}

// ---- the background read

class DataFileSystemAsync : public Disc {
protected:
    // An archive of a small entry and a large one; the drive stops after the small one's
    // bytes of the data section have arrived.
    void MountStalled(const Bytes& archive, std::uint32_t sectionBytes) {
        // The table bytes lie between the 64-byte header and the data section.
        const std::size_t tables = DataSectionAt(archive) - 64;
        // Counts the bytes the mount reads before the section: the header, then the tables rounded
        // up to a multiple of 32. For example, 100 bytes of tables read as 128, giving 192 bytes
        // in all.
        const std::size_t headerReads = 64 + (tables + 31) / 32 * 32;
        Put("data/S.dat", archive);
        // The drive stalls once the header reads and the first sectionBytes bytes of the section
        // have arrived. The ASSERT after the open checks that the archive stayed in background
        // mode.
        DVDSimulateStallAfter(static_cast<s32>(headerReads + sectionBytes));
        ASSERT_TRUE(
            Archives().Open("data/S.dat", DataFileSystem::OM_ASYNC, DataFileSystem::MH_DEFAULT));
        ASSERT_EQ(Archives().GetOpenMode(0), DataFileSystem::OM_ASYNC);
    }

    static std::uint32_t EntryEnd(const Bytes& archive, const char* path) {
        ArchiveReader reader;
        std::string error;
        EXPECT_TRUE(reader.Load(archive, error)) << error;
        // The offsets are relative to the data section, which matches how MountStalled counts the
        // section bytes.
        const ArchiveEntry& entry = reader.Entries().at(reader.Find(path).value());
        return entry.dataOffset + entry.dataLength;
    }

    // Lifts the stall from another thread after a moment, while the main thread waits.
    static std::thread LiftStallSoon(const std::function<void()>& first = [] {}) {
        // Takes first by value, so the default lambda outlives the call; it sleeps 20 ms so the
        // main thread is already waiting when the stall is lifted.
        return std::thread([first] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            first();
            DVDSimulateStallAfter(-1);
        });
    }

    const Bytes small = ToBytes("small entry");
    const Bytes large = Noise(400000, 4);
};

TEST_F(DataFileSystemAsync, AnEntryOpensOnceItsBytesHaveArrived) {
    const Bytes archive =
        BuildArchive({{"s.txt", small, Storage::Plain}, {"l.bin", large, Storage::Plain}});
    const std::uint32_t smallEnd = EntryEnd(archive, "s.txt");
    // The stall point depends on the small entry's bytes coming first in the section.
    ASSERT_LT(smallEnd, EntryEnd(archive, "l.bin")) << "the writer's order changed";
    MountStalled(archive, smallEnd);

    EXPECT_EQ(ReadEntry("s.txt"), small);  // arrived: no wait
    std::thread lifter = LiftStallSoon();
    EXPECT_EQ(ReadEntry("l.bin"), large);  // waits for the rest
    lifter.join();
}

TEST_F(DataFileSystemAsync, AnEntryWhoseBytesNeverArriveIsRefused) {
    const Bytes archive =
        BuildArchive({{"s.txt", small, Storage::Plain}, {"l.bin", large, Storage::Plain}});
    MountStalled(archive, EntryEnd(archive, "s.txt"));
    // The archive shrinks on the disc while its section is being read.
    const std::filesystem::path host = root / "data/S.dat";
    // Cuts the file to 1000 bytes past the section start before lifting the stall, so the large
    // entry's 400000 bytes can never all arrive and its open fails with an error. The small entry,
    // which had already arrived, still reads.
    std::thread lifter =
        LiftStallSoon([&] { std::filesystem::resize_file(host, DataSectionAt(archive) + 1000); });

    const int errors = ErrorCount();
    EXPECT_EQ(Archives().OpenFromDataFile("l.bin", "rb"), nullptr);
    EXPECT_GT(ErrorCount(), errors);
    lifter.join();
    EXPECT_EQ(ReadEntry("s.txt"), small);
}

TEST_F(DataFileSystemAsync, ClosingWaitsForTheBackgroundRead) {
    const Bytes archive =
        BuildArchive({{"s.txt", small, Storage::Plain}, {"l.bin", large, Storage::Plain}});
    // Stalls after only 100 bytes of the section. Close must block until the lifter thread lets
    // the read finish, and only then does the slot count drop to zero.
    MountStalled(archive, 100);
    std::thread lifter = LiftStallSoon();
    EXPECT_TRUE(Archives().Close("data/S.dat", false));
    lifter.join();
    EXPECT_EQ(Archives().GetNumDataFiles(), 0u);
}

// ---- damaged archives

struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
};

// Damages the first record, which RecordAt locates.
void SetRecordField(Bytes& archive, std::uint32_t field, std::uint32_t value) {
    PutU32(archive, RecordAt(archive, 0) + field, value);
}

std::uint32_t SectionSize(const Bytes& archive) {
    return static_cast<std::uint32_t>(archive.size() - DataSectionAt(archive));
}

// Each damage breaks exactly one rule the mount checks; every one must be refused, in every mode.
const Damage kDamages[] = {
    {"BadMagic",
     [](Bytes& a) {
         PutU32(a, 0, 0xD2F17E01u);
     }},
    {"ShortHeader",
     [](Bytes& a) {
         // Cut to 40 bytes, shorter than the 64-byte header.
         a.resize(40);
     }},
    {"RecordSizeTooSmall",
     [](Bytes& a) {
         // 24 bytes leave no room for a name or its terminator after the fixed part of a record.
         PutU32(a, 48, 24);
     }},
    {"RecordCountTimesSizeWraps",
     [](Bytes& a) {
         PutU32(a, 48, 32);
         // In 32-bit arithmetic 0x08000001 × 32 wraps to 32, so a check on the wrapped product
         // alone would pass.
         PutU32(a, 36, 0x08000001u);  // x 32 = 2^32 + 32
     }},
    {"RecordTableLargerThanFile",
     [](Bytes& a) {
         // The record table alone claims the whole file, leaving no room for the header and the
         // rest.
         PutU32(a, 44, static_cast<std::uint32_t>(a.size()));
     }},
    {"TableSizesWrap",
     [](Bytes& a) {
         // A path table size of 0xFFFFFFF0 makes the sum of the table sizes wrap past 2^32.
         PutU32(a, 52, 0xFFFFFFF0u);
     }},
    {"FolderOffsetOutside",
     [](Bytes& a) {
         // Points the record's folder offset one byte past the end of the path table.
         SetRecordField(a, 4, U32At(a, 52));
     }},
    {"FolderNotTerminated",
     [](Bytes& a) {
         const std::uint32_t pathDBSize = U32At(a, 52);
         // Overwrites the path table's last byte, its final terminator, and points the folder at
         // that byte, so the folder name runs off the end of the table.
         a[64 + pathDBSize - 1] = 'x';
         SetRecordField(a, 4, pathDBSize - 1);
     }},
    {"NameNotTerminated",
     [](Bytes& a) {
         const std::size_t record = RecordAt(a, 0);
         // Fills the name and its terminator up to the record's end, so the name never ends inside
         // the record.
         std::fill(a.begin() + record + 24, a.begin() + record + U32At(a, 48), 'n');
     }},
    {"DataPastTheSection",
     [](Bytes& a) {
         // Offset = section size - length + 1, so the data ends one byte past the section.
         SetRecordField(a, 8, SectionSize(a) - U32At(a, RecordAt(a, 0) + 12) + 1);
     }},
    {"DataRangeWraps",
     [](Bytes& a) {
         // 0xFFFFFFF0 + 0x20 wraps to 0x10, so a check on the wrapped end alone would pass.
         SetRecordField(a, 8, 0xFFFFFFF0u);
         SetRecordField(a, 12, 0x20);
     }},
    {"PlainLengthsDiffer",
     [](Bytes& a) {
         // For a plain entry the two lengths must match; here the length at 16 is one more than
         // the stored length at 12.
         SetRecordField(a, 16, U32At(a, RecordAt(a, 0) + 12) + 1);
     }},
    {"InflatedLengthImpossible",
     [](Bytes& a) {
         // Marks the entry compressed and claims an inflated length of 0xFFFFFFF0.
         SetRecordField(a, 20, 1);
         SetRecordField(a, 16, 0xFFFFFFF0u);
     }},
    {"TruncatedInTheTables",
     [](Bytes& a) {
         // Cuts the file 10 bytes into the record table that follows the header and the path
         // table.
         a.resize(64 + U32At(a, 52) + 10);
     }},
    {"TruncatedInTheData",
     [](Bytes& a) {
         // Drops 100 bytes, so the last 200-byte entry ends past the shortened file.
         a.resize(a.size() - 100);
     }},
};

using DamageCase = std::tuple<Damage, OpenMode>;

class DataFileSystemDamage : public Disc, public testing::WithParamInterface<DamageCase> {};

TEST_P(DataFileSystemDamage, IsRefusedWithAnError) {
    // Two plain entries of 200 bytes, short names: a record stride of 32.
    Bytes archive = BuildArchive(
        {{"d/a.txt", Noise(200, 1), Storage::Plain}, {"d/b.txt", Noise(200, 2), Storage::Plain}});
    // "d/a.txt" has 7 characters, so 24 + 7 + 1 = 32; the damages above that touch the record
    // fields rely on this stride.
    ASSERT_EQ(U32At(archive, 48), 32u);
    std::get<0>(GetParam()).apply(archive);
    const std::string path = Put("data/Bad.dat", archive);

    const int errors = ErrorCount();
    EXPECT_FALSE(
        Archives().Open(path.c_str(), std::get<1>(GetParam()), DataFileSystem::MH_DEFAULT));
    EXPECT_GT(ErrorCount(), errors);
    EXPECT_EQ(Archives().GetNumDataFiles(), 0u);
}

std::string DamageName(const testing::TestParamInfo<DamageCase>& info) {
    static const char* const modes[] = {"Leave", "Sync", "Async"};
    // Builds names such as BadMagic_Async from the damage name and the mode.
    return std::string(std::get<0>(info.param).name) + "_" + modes[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Table, DataFileSystemDamage,
                         testing::Combine(testing::ValuesIn(kDamages), testing::ValuesIn(kModes)),
                         DamageName);

}  // namespace
