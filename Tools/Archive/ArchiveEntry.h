#pragma once
#include "Tools/Archive/ArchiveFormat.h"

#include <cstdint>
#include <string>

// One record of an archive as read back: the folder name it points to and its numbers.
struct ArchiveEntry {
    std::string folder;  // with its final delimiter; empty for the root folder
    std::string name;
    std::uint32_t hash = 0;
    std::uint32_t dataOffset = 0;  // from the start of the data section
    std::uint32_t dataLength = 0;  // stored bytes
    std::uint32_t uncompressedLength = 0;
    std::uint32_t flags = 0;

    bool IsCompressed() const { return (flags & ArchiveFormat::FLAG_COMPRESSED) != 0; }
    std::string Path() const { return folder + name; }
};
