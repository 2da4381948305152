#pragma once
#include "Tools/Archive/ArchiveEntry.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Reads a whole data archive for listing and extraction. Load checks every count, offset,
// length and name against the archive's size before anything is used, and refuses (with
// the reason) what the game could not read correctly: records out of hash order, hashes
// that do not match their paths, entries the game could never find or tell apart, and
// plain entries whose two lengths differ. It accepts the game's format without this
// writer's padding and alignment, and ignores flag bits the game does not read.
class ArchiveReader {
public:
    bool Load(std::vector<std::uint8_t> archiveBytes, std::string& error);
    bool LoadFile(const std::filesystem::path& source, std::string& error);

    const std::string& Title() const { return title; }
    const std::vector<ArchiveEntry>& Entries() const { return entries; }

    // The game's lookup: the first record with the path's hash whose folder and name match
    // (letters without case, any delimiter for any delimiter).
    std::optional<std::size_t> Find(std::string_view path) const;

    // For an index below Entries().size(): the bytes as stored (a zlib stream for
    // compressed entries).
    std::span<const std::uint8_t> StoredBytes(std::size_t index) const;
    // The bytes the game delivers: inflated and checked against the recorded length.
    bool ReadEntry(std::size_t index, std::vector<std::uint8_t>& output, std::string& error) const;

private:
    struct Header;

    bool ReadHeader(Header& header, std::string& error) const;
    bool ReadRecord(const Header& header, std::uint32_t index, ArchiveEntry& entry,
                    std::string& error) const;
    bool CheckOrder(std::string& error) const;

    std::vector<std::uint8_t> bytes;
    std::string title;
    std::vector<ArchiveEntry> entries;
    std::size_t dataStart = 0;
};
