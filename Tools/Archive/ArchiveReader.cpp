/*
 * Parses a whole archive held in memory and answers lookups against it. Load resets the reader,
 * reads the header into a local Header of offsets, then each record into an entry, and finally
 * checks hash order and uniqueness across all entries; any failure leaves no entries. Every record
 * is checked against the header's bounds, so later calls can index into the byte buffer without
 * checking again. Find relies on the hash order CheckOrder enforces, and StoredBytes and ReadEntry
 * take an index that must be below the entry count.
 */
#include "Tools/Archive/ArchiveReader.h"

#include "Console/os/ByteOrder.h"
#include "Tools/Archive/ArchiveFormat.h"
#include "Tools/Archive/ArchivePath.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/Archive/PathHash.h"
#include "Tools/Archive/ZlibCodec.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

// The text from `start` up to its zero terminator, when one lies within `available` bytes.
std::optional<std::string> TerminatedText(const std::uint8_t* start, std::size_t available) {
    // memchr stops at available, so a missing terminator never leads to a read past the given
    // bounds.
    const void* terminator = std::memchr(start, 0, available);
    if (terminator == nullptr) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(start),
                       static_cast<const std::uint8_t*>(terminator) - start);
}

std::string RecordPrefix(std::uint32_t index) {
    return "record " + std::to_string(index) + ": ";
}

}  // namespace

// Offsets into the byte buffer, worked out once by ReadHeader and passed to every ReadRecord call.
struct ArchiveReader::Header {
    std::uint32_t numFiles = 0;
    std::uint32_t recordSize = 0;
    std::size_t pathDBStart = 0;
    std::size_t pathDBSize = 0;
    std::size_t recordsStart = 0;
    std::size_t dataStart = 0;
    std::string title;
};

bool ArchiveReader::LoadFile(const std::filesystem::path& source, std::string& error) {
    std::vector<std::uint8_t> archiveBytes;
    return HostFile::ReadAll(source, archiveBytes, error) && Load(std::move(archiveBytes), error);
}

// Title and entries are cleared before parsing, so a failed load never keeps the previous
// archive's contents.
bool ArchiveReader::Load(std::vector<std::uint8_t> archiveBytes, std::string& error) {
    bytes = std::move(archiveBytes);
    title.clear();
    entries.clear();
    Header header;
    if (!ReadHeader(header, error)) {
        return false;
    }
    title = header.title;
    // dataStart is set before the records are read because ReadRecord checks each entry's data
    // against it.
    dataStart = header.dataStart;
    entries.resize(header.numFiles);
    for (std::uint32_t i = 0; i < header.numFiles; ++i) {
        if (!ReadRecord(header, i, entries[i], error)) {
            // A failed record clears the table so no partly read entries remain.
            entries.clear();
            return false;
        }
    }
    if (!CheckOrder(error)) {
        entries.clear();
        return false;
    }
    return true;
}

bool ArchiveReader::ReadHeader(Header& header, std::string& error) const {
    if (bytes.size() < ArchiveFormat::HEADER_SIZE) {
        error = "the file is too short for an archive header";
        return false;
    }
    const std::uint8_t* const data = bytes.data();
    if (ReadBig32(data + ArchiveFormat::OFFSET_MAGIC) != ArchiveFormat::MAGIC) {
        error = "not a data archive (wrong magic number)";
        return false;
    }
    header.numFiles = ReadBig32(data + ArchiveFormat::OFFSET_NUM_FILES);
    header.recordSize = ReadBig32(data + ArchiveFormat::OFFSET_FILE_HEADER_SIZE);
    const std::uint64_t recordsSize =
        ReadBig32(data + ArchiveFormat::OFFSET_FILE_HEADERS_SIZE);
    const std::uint64_t pathDBSize = ReadBig32(data + ArchiveFormat::OFFSET_PATH_DB_SIZE);
    // 64-bit sums: the 32-bit fields cannot overflow them.
    const std::uint64_t tableEnd = ArchiveFormat::HEADER_SIZE + pathDBSize + recordsSize;
    // Example: folder names of 40 bytes and a record table of 96 put the records at 104 and the
    // data at 200; a file shorter than 200 bytes is refused.
    if (tableEnd > bytes.size()) {
        error = "the folder names and records run past the end of the file";
        return false;
    }
    // With at least one record, every record must hold the six numbers and a name terminator; with
    // none, the record size is not used.
    if (header.numFiles > 0 && header.recordSize < ArchiveFormat::RECORD_MIN_SIZE) {
        error = "the record size " + std::to_string(header.recordSize) + " is too small";
        return false;
    }
    // The declared table may be larger than numFiles records need; the data section still begins
    // at its declared end.
    if (std::uint64_t{header.numFiles} * header.recordSize > recordsSize) {
        error = "the record table is too small for " + std::to_string(header.numFiles) + " records";
        return false;
    }
    header.pathDBStart = ArchiveFormat::HEADER_SIZE;
    header.pathDBSize = static_cast<std::size_t>(pathDBSize);
    header.recordsStart = header.pathDBStart + header.pathDBSize;
    header.dataStart = static_cast<std::size_t>(tableEnd);
    // The game does not read the title; one that fills the field without a terminator is
    // shown whole.
    const std::uint8_t* const titleBytes = data + ArchiveFormat::OFFSET_TITLE;
    // A title with no terminator in its 32 bytes is kept as all 32 bytes.
    header.title = TerminatedText(titleBytes, ArchiveFormat::TITLE_SIZE)
                       .value_or(std::string(titleBytes, titleBytes + ArchiveFormat::TITLE_SIZE));
    return true;
}

bool ArchiveReader::ReadRecord(const Header& header, std::uint32_t index, ArchiveEntry& entry,
                               std::string& error) const {
    // In bounds: ReadHeader checked that numFiles records fit inside the declared table and that
    // the table lies inside the file.
    const std::uint8_t* const record =
        bytes.data() + header.recordsStart + std::size_t{index} * header.recordSize;
    entry.hash = ReadBig32(record + ArchiveFormat::RECORD_OFFSET_HASH);
    const std::uint32_t folderOffset =
        ReadBig32(record + ArchiveFormat::RECORD_OFFSET_PATH_DB_OFFSET);
    entry.dataOffset = ReadBig32(record + ArchiveFormat::RECORD_OFFSET_DATA_OFFSET);
    entry.dataLength = ReadBig32(record + ArchiveFormat::RECORD_OFFSET_DATA_LENGTH);
    entry.uncompressedLength =
        ReadBig32(record + ArchiveFormat::RECORD_OFFSET_UNCOMPRESSED_LENGTH);
    entry.flags = ReadBig32(record + ArchiveFormat::RECORD_OFFSET_FLAGS);

    // The search is bounded by the record stride, which RECORD_MIN_SIZE keeps at least one byte
    // past the numbers.
    const std::optional<std::string> name =
        TerminatedText(record + ArchiveFormat::RECORD_OFFSET_NAME,
                       header.recordSize - ArchiveFormat::RECORD_OFFSET_NAME);
    if (!name) {
        error = RecordPrefix(index) + "the name is not terminated within the record";
        return false;
    }
    entry.name = *name;
    // A name must be a single component; folders come only from the folder names.
    if (entry.name.empty() || entry.name.find_first_of("/\\") != std::string::npos) {
        error = RecordPrefix(index) + "the name '" + entry.name + "' is empty or holds a delimiter";
        return false;
    }
    // An offset below the size leaves at least one byte in which to look for the terminator.
    if (folderOffset >= header.pathDBSize) {
        error = RecordPrefix(index) + "the folder offset lies outside the folder names";
        return false;
    }
    const std::optional<std::string> folder = TerminatedText(
        bytes.data() + header.pathDBStart + folderOffset, header.pathDBSize - folderOffset);
    if (!folder) {
        error = RecordPrefix(index) + "the folder name is not terminated";
        return false;
    }
    entry.folder = *folder;
    // The game compares the folder with the lookup path's folder part, which ends in a
    // delimiter; a folder without one could never be found.
    if (!entry.folder.empty() && !ArchivePath::IsDelimiter(entry.folder.back())) {
        error =
            RecordPrefix(index) + "the folder '" + entry.folder + "' does not end in a delimiter";
        return false;
    }
    // dataStart is at most the file size, so this subtraction does not wrap, and the 64-bit sum
    // below cannot overflow.
    const std::uint64_t dataSectionSize = bytes.size() - dataStart;
    if (std::uint64_t{entry.dataOffset} + entry.dataLength > dataSectionSize) {
        error = RecordPrefix(index) + "the data of '" + entry.Path() +
                "' runs past the end of the file";
        return false;
    }
    // Stored without compression, the two lengths must match, since ReadEntry then copies the
    // bytes as they are.
    if (!entry.IsCompressed() && entry.uncompressedLength != entry.dataLength) {
        error = RecordPrefix(index) + "the plain entry '" + entry.Path() +
                "' has two different lengths";
        return false;
    }
    // The stored hash must be that of folder plus name, or Find could never reach the entry.
    if (PathHash::Of(entry.Path()) != entry.hash) {
        error = RecordPrefix(index) + "the hash does not match the path '" + entry.Path() + "'";
        return false;
    }
    return true;
}

bool ArchiveReader::CheckOrder(std::string& error) const {
    std::set<std::string> lookupKeys;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto index = static_cast<std::uint32_t>(i);
        // Non-decreasing hashes are what Find's binary search needs; equal hashes may follow each
        // other.
        if (i > 0 && entries[i].hash < entries[i - 1].hash) {
            error = RecordPrefix(index) + "the records are not sorted by hash";
            return false;
        }
        // Duplicates are found by lookup key, so paths that differ only in letter case or
        // delimiter kind count as the same entry.
        if (!lookupKeys.insert(ArchivePath::LookupKey(entries[i].Path())).second) {
            error = RecordPrefix(index) + "'" + entries[i].Path() + "' is in the archive twice";
            return false;
        }
    }
    return true;
}

std::optional<std::size_t> ArchiveReader::Find(std::string_view path) const {
    const std::uint32_t hash = PathHash::Of(path);
    // lower_bound gives the first entry whose hash is not below the wanted one; the loop then
    // walks the run of equal hashes, comparing paths by the game's rule. Because CheckOrder
    // refused duplicate keys, at most one entry can match.
    const auto first = std::lower_bound(
        entries.begin(), entries.end(), hash,
        [](const ArchiveEntry& entry, std::uint32_t wanted) { return entry.hash < wanted; });
    for (auto it = first; it != entries.end() && it->hash == hash; ++it) {
        if (ArchivePath::SameLookupPath(it->Path(), path)) {
            return static_cast<std::size_t>(it - entries.begin());
        }
    }
    return std::nullopt;
}

// Within the buffer because ReadRecord checked offset plus length against the data section; the
// index itself is not checked.
std::span<const std::uint8_t> ArchiveReader::StoredBytes(std::size_t index) const {
    const ArchiveEntry& entry = entries[index];
    return std::span<const std::uint8_t>(bytes).subspan(dataStart + entry.dataOffset,
                                                        entry.dataLength);
}

bool ArchiveReader::ReadEntry(std::size_t index, std::vector<std::uint8_t>& output,
                              std::string& error) const {
    const ArchiveEntry& entry = entries[index];
    const std::span<const std::uint8_t> stored = StoredBytes(index);
    // Plain entries are copied as stored; compressed ones are inflated to the recorded
    // uncompressed length, and a failure's message is prefixed with the entry's path.
    if (!entry.IsCompressed()) {
        output.assign(stored.begin(), stored.end());
        return true;
    }
    if (!ZlibCodec::Inflate(stored, entry.uncompressedLength, output, error)) {
        error = "'" + entry.Path() + "': " + error;
        return false;
    }
    return true;
}
