#pragma once
#include "Console/os/ByteOrder.h"
#include "Tools/Archive/PathHash.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Archives assembled byte by byte, independent of the writer: the tests read the writer's
// output with these helpers and build archives the writer would refuse to make.
namespace ArchiveBytes {

inline std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    bytes.at(offset + 3);  // in range, or the test stops here
    return ReadBig32(&bytes[offset]);
}

inline void PutU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    bytes.at(offset + 3);  // in range, or the test stops here
    WriteBig32(&bytes[offset], value);
}

inline void Append(std::vector<std::uint8_t>& bytes, const std::string& text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

inline void AppendU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    AppendBig32(bytes, value);
}

struct RawEntry {
    std::string folder;
    std::string name;
    std::string data;  // stored plain
};

// The bare format: no padding, a stride of exactly the longest name, one folder string per
// entry, records hashed from folder and name and sorted by hash.
inline std::vector<std::uint8_t> Raw(std::vector<RawEntry> entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const RawEntry& a, const RawEntry& b) {
        return PathHash::Of(a.folder + a.name) < PathHash::Of(b.folder + b.name);
    });
    std::size_t longest = 0;
    std::string pathDB;
    for (const RawEntry& entry : entries) {
        longest = std::max(longest, entry.name.size());
        pathDB += entry.folder + '\0';
    }
    const auto stride = static_cast<std::uint32_t>(24 + longest + 1);
    std::vector<std::uint8_t> bytes;
    AppendU32(bytes, 0xD2F17E00u);
    bytes.resize(36, 0);
    AppendU32(bytes, static_cast<std::uint32_t>(entries.size()));
    AppendU32(bytes, 0);
    AppendU32(bytes, static_cast<std::uint32_t>(stride * entries.size()));
    AppendU32(bytes, stride);
    AppendU32(bytes, static_cast<std::uint32_t>(pathDB.size()));
    bytes.resize(64, 0);
    Append(bytes, pathDB);
    std::uint32_t folderOffset = 0;
    std::uint32_t dataOffset = 0;
    for (const RawEntry& entry : entries) {
        const std::size_t start = bytes.size();
        AppendU32(bytes, PathHash::Of(entry.folder + entry.name));
        AppendU32(bytes, folderOffset);
        AppendU32(bytes, dataOffset);
        AppendU32(bytes, static_cast<std::uint32_t>(entry.data.size()));
        AppendU32(bytes, static_cast<std::uint32_t>(entry.data.size()));
        AppendU32(bytes, 0);
        Append(bytes, entry.name);
        bytes.resize(start + stride, 0);
        folderOffset += static_cast<std::uint32_t>(entry.folder.size() + 1);
        dataOffset += static_cast<std::uint32_t>(entry.data.size());
    }
    for (const RawEntry& entry : entries) {
        Append(bytes, entry.data);
    }
    return bytes;
}

}  // namespace ArchiveBytes
