/*
 * Turns added paths and bytes into one archive image in memory. AddEntry and AddFile normalise
 * each path, refuse one whose lookup key is already taken, and keep its bytes plain or as a zlib
 * stream. Build then orders pointers to the entries by hash, lets Plan work out every offset and
 * size into a Layout, and writes the header, the folder-name table, the records and the data into
 * one zero-filled buffer. Build is const and only reads the entries, so it can be called again
 * after more entries are added.
 */
#include "Tools/Archive/ArchiveWriter.h"

#include "Console/os/ByteOrder.h"
#include "Tools/Archive/ArchiveFormat.h"
#include "Tools/Archive/ArchivePath.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/Archive/PathHash.h"
#include "Tools/Archive/ZlibCodec.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <tuple>

namespace {

// Every count, offset and length in the archive is a 32-bit field, so sizes are worked out in 64
// bits and checked against this before they are narrowed.
constexpr std::uint64_t MAX_U32 = std::numeric_limits<std::uint32_t>::max();

// Rounds up to the next multiple of a nonzero alignment, e.g. AlignUp(13, 4) = 16 / 4 * 4 = 16,
// while AlignUp(16, 4) stays 16.
std::uint64_t AlignUp(std::uint64_t value, std::uint64_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

}  // namespace

// Plan's result, which WriteHeader and WriteEntries read. pathDB ends up exactly long enough that
// header, pathDB and records together end at dataStart. dataOffsets are relative to dataStart.
struct ArchiveWriter::Layout {
    std::map<std::string, std::uint32_t> folderOffsets;
    std::vector<std::uint8_t> pathDB;  // padded
    std::uint32_t recordSize = 0;
    std::uint32_t recordsSize = 0;
    std::vector<std::uint32_t> dataOffsets;  // in the order of the sorted records
    std::uint64_t dataStart = 0;
    std::uint64_t totalSize = 0;
};

// Only the latest title is kept. The zero fill in Build supplies the terminator that the
// truncation leaves room for.
void ArchiveWriter::SetTitle(std::string_view newTitle) {
    // The title field holds a zero-terminated text.
    title = newTitle.substr(0, ArchiveFormat::TITLE_SIZE - 1);
}

// The checks run before anything is recorded, and the lookup key and the entry are only kept once
// Store has succeeded. A refused path therefore leaves the writer as it was, and the same path can
// be tried again.
bool ArchiveWriter::AddEntry(std::string_view path, std::span<const std::uint8_t> bytes,
                             Storage storage, std::string& error) {
    std::string normalised;
    if (!ArchivePath::Normalise(path, normalised, error)) {
        error = "'" + std::string(path) + "': " + error;
        return false;
    }
    // uncompressedLength is a 32-bit record field, so a larger input could not be described at
    // all.
    if (bytes.size() > MAX_U32) {
        error = "'" + normalised + "' is larger than an archive entry can be (4 GiB)";
        return false;
    }
    // Two paths with the same key are ones the game would not tell apart, so only the first added
    // is kept.
    std::string key = ArchivePath::LookupKey(normalised);
    if (lookupKeys.contains(key)) {
        error = "'" + normalised + "' is already in the archive (paths differing only in " +
                "letter case or delimiters count as the same)";
        return false;
    }
    // The hash covers the whole normalised path, while the folder and the name are stored apart:
    // the folder once in the shared table, the name in the record.
    const auto [folder, name] = ArchivePath::Split(normalised);
    Entry entry{std::string(folder),
                std::string(name),
                PathHash::Of(normalised),
                {},
                static_cast<std::uint32_t>(bytes.size()),
                false};
    if (!Store(entry, bytes, storage, error)) {
        error = "'" + normalised + "': " + error;
        return false;
    }
    lookupKeys.insert(std::move(key));
    entries.push_back(std::move(entry));
    return true;
}

// A file that cannot be read stops here, before AddEntry, so nothing is recorded for it.
bool ArchiveWriter::AddFile(std::string_view path, const std::filesystem::path& source,
                            Storage storage, std::string& error) {
    std::vector<std::uint8_t> bytes;
    return HostFile::ReadAll(source, bytes, error) && AddEntry(path, bytes, storage, error);
}

// Plain copies the bytes. Compressed keeps the zlib stream whatever its length. Smallest keeps it
// only when it is strictly shorter, so 100 bytes that compress to 100 stay plain. A compression
// failure fails the add under Smallest as well as under Compressed.
bool ArchiveWriter::Store(Entry& entry, std::span<const std::uint8_t> bytes, Storage storage,
                          std::string& error) {
    if (storage != Storage::Plain) {
        std::vector<std::uint8_t> compressed;
        if (!ZlibCodec::Compress(bytes, compressed, error)) {
            return false;
        }
        if (storage == Storage::Compressed || compressed.size() < bytes.size()) {
            entry.stored = std::move(compressed);
            entry.compressed = true;
            return true;
        }
    }
    entry.stored.assign(bytes.begin(), bytes.end());
    entry.compressed = false;
    return true;
}

// The pointers point into entries, so they stay valid only while entries is not changed. Build
// uses them within the same call.
std::vector<const ArchiveWriter::Entry*> ArchiveWriter::SortedEntries() const {
    std::vector<const Entry*> sorted;
    sorted.reserve(entries.size());
    for (const Entry& entry : entries) {
        sorted.push_back(&entry);
    }
    // The game bisects on the hash and walks forward over equal hashes; ordering equal
    // hashes by path only makes the output reproducible.
    std::sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) {
        if (a->hash != b->hash) {
            return a->hash < b->hash;
        }
        return std::tie(a->folder, a->name) < std::tie(b->folder, b->name);
    });
    return sorted;
}

// The folder table comes first, then the record stride, then the padding up to the data section,
// then each entry's data offset. The size checks come last.
bool ArchiveWriter::Plan(const std::vector<const Entry*>& sorted, Layout& layout,
                         std::string& error) const {
    // Folder names, each once, in byte order; the root folder is the empty string.
    std::size_t longestName = 0;
    for (const Entry* entry : sorted) {
        // The map keeps each folder once and in byte order. For example, the folders "" and "gfx"
        // get offsets 0 and 1 in a table of 5 bytes: a lone terminator, then "gfx" and its
        // terminator.
        layout.folderOffsets.emplace(entry->folder, 0);
        longestName = std::max(longestName, entry->name.size());
    }
    for (auto& [folder, offset] : layout.folderOffsets) {
        offset = static_cast<std::uint32_t>(layout.pathDB.size());
        layout.pathDB.insert(layout.pathDB.end(), folder.begin(), folder.end());
        layout.pathDB.push_back(0);
    }

    // Paths are at most 255 bytes, so the stride and the folder names stay small.
    layout.recordSize = static_cast<std::uint32_t>(AlignUp(
        ArchiveFormat::RECORD_OFFSET_NAME + longestName + 1, ArchiveFormat::RECORD_ALIGNMENT));
    // Multiplied in 64 bits so that a large entry count cannot wrap before the check below.
    const std::uint64_t recordsSize = std::uint64_t{layout.recordSize} * sorted.size();
    const std::uint64_t tableEnd = AlignUp(layout.pathDB.size(), ArchiveFormat::RECORD_ALIGNMENT) +
                                   ArchiveFormat::HEADER_SIZE + recordsSize;
    layout.dataStart = AlignUp(tableEnd, ArchiveFormat::DATA_ALIGNMENT);
    // The gap up to the aligned data start is added to the folder table as zeros, so the table
    // size written in the header includes this padding.
    layout.pathDB.resize(layout.dataStart - ArchiveFormat::HEADER_SIZE - recordsSize, 0);

    // Each entry starts on a DATA_ALIGNMENT boundary. With an alignment of 32, stored sizes of 10
    // and 40 give offsets 0 and 32, and the cursor ends at 96.
    std::uint64_t cursor = 0;
    for (const Entry* entry : sorted) {
        // Once the cursor no longer fits in 32 bits, the total size check below fails anyway.
        // Stopping here avoids narrowing offsets that could not be stored; the offsets gathered so
        // far are never used because Plan returns false.
        if (cursor > MAX_U32) {
            break;
        }
        layout.dataOffsets.push_back(static_cast<std::uint32_t>(cursor));
        cursor = AlignUp(cursor + entry->stored.size(), ArchiveFormat::DATA_ALIGNMENT);
    }
    layout.totalSize = layout.dataStart + cursor;
    if (recordsSize > MAX_U32 || layout.totalSize > MAX_U32) {
        error = "the archive would be larger than 4 GiB, which its 32-bit offsets cannot span";
        return false;
    }
    layout.recordsSize = static_cast<std::uint32_t>(recordsSize);
    return true;
}

// The title is copied without a terminator, and the buffer's zero fill ends it. The entry count
// comes from entries, which holds as many entries as the sorted list.
void ArchiveWriter::WriteHeader(const Layout& layout, std::uint8_t* bytes) const {
    WriteBig32(bytes + ArchiveFormat::OFFSET_MAGIC, ArchiveFormat::MAGIC);
    std::memcpy(bytes + ArchiveFormat::OFFSET_TITLE, title.data(), title.size());
    WriteBig32(bytes + ArchiveFormat::OFFSET_NUM_FILES,
                       static_cast<std::uint32_t>(entries.size()));
    WriteBig32(bytes + ArchiveFormat::OFFSET_FLAGS, 0);
    WriteBig32(bytes + ArchiveFormat::OFFSET_FILE_HEADERS_SIZE, layout.recordsSize);
    WriteBig32(bytes + ArchiveFormat::OFFSET_FILE_HEADER_SIZE, layout.recordSize);
    WriteBig32(bytes + ArchiveFormat::OFFSET_PATH_DB_SIZE,
                       static_cast<std::uint32_t>(layout.pathDB.size()));
}

// Records follow the header and the padded folder table, one stride apart. The at() lookup always
// finds the folder, because Plan put every entry's folder into the map.
void ArchiveWriter::WriteEntries(const std::vector<const Entry*>& sorted, const Layout& layout,
                                 std::uint8_t* bytes) const {
    std::uint8_t* record = bytes + ArchiveFormat::HEADER_SIZE + layout.pathDB.size();
    std::uint8_t* const data = bytes + layout.dataStart;
    for (std::size_t i = 0; i < sorted.size(); ++i, record += layout.recordSize) {
        const Entry& entry = *sorted[i];
        const auto storedLength = static_cast<std::uint32_t>(entry.stored.size());
        WriteBig32(record + ArchiveFormat::RECORD_OFFSET_HASH, entry.hash);
        WriteBig32(record + ArchiveFormat::RECORD_OFFSET_PATH_DB_OFFSET,
                           layout.folderOffsets.at(entry.folder));
        WriteBig32(record + ArchiveFormat::RECORD_OFFSET_DATA_OFFSET,
                           layout.dataOffsets[i]);
        WriteBig32(record + ArchiveFormat::RECORD_OFFSET_DATA_LENGTH, storedLength);
        WriteBig32(record + ArchiveFormat::RECORD_OFFSET_UNCOMPRESSED_LENGTH,
                           entry.uncompressedLength);
        WriteBig32(record + ArchiveFormat::RECORD_OFFSET_FLAGS,
                           entry.compressed ? ArchiveFormat::FLAG_COMPRESSED : 0u);
        std::memcpy(record + ArchiveFormat::RECORD_OFFSET_NAME, entry.name.data(),
                    entry.name.size());
        std::copy(entry.stored.begin(), entry.stored.end(), data + layout.dataOffsets[i]);
    }
}

// Plan must finish before the buffer is sized, since the total size and every offset come from it.
// A failure in Plan leaves the archive argument untouched.
bool ArchiveWriter::Build(std::vector<std::uint8_t>& archive, std::string& error) const {
    const std::vector<const Entry*> sorted = SortedEntries();
    Layout layout;
    if (!Plan(sorted, layout, error)) {
        return false;
    }
    // Zero-filled: the title's and names' terminators and every padding byte stay zero.
    archive.assign(static_cast<std::size_t>(layout.totalSize), 0);
    WriteHeader(layout, archive.data());
    std::copy(layout.pathDB.begin(), layout.pathDB.end(),
              archive.begin() + ArchiveFormat::HEADER_SIZE);
    WriteEntries(sorted, layout, archive.data());
    return true;
}

// WriteAll does not create missing folders, so the destination's folder must already exist.
bool ArchiveWriter::WriteFile(const std::filesystem::path& destination, std::string& error) const {
    std::vector<std::uint8_t> archive;
    return Build(archive, error) && HostFile::WriteAll(destination, archive, error);
}
