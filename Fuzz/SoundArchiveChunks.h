#pragma once
#include "Console/snd/SoundArchiveFileReader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The chunks of a sound archive held whole in memory, handed to a reader as the game hands them
// as they arrive from the disc: each in a buffer of exactly its size, so that a read past one is
// an overrun. The chunks must outlive the reader's use of them.
class SoundArchiveChunks {
public:
    // False when the header is refused; the chunks are then empty.
    bool Read(const std::uint8_t* data, std::size_t size, snd::SoundArchiveFileReader& reader, bool infoFirst) {
        if (size < snd::ARCHIVE_HEADER_SIZE || size > UINT32_MAX) {
            return false;
        }
        const std::vector<std::uint8_t> header(data, data + snd::ARCHIVE_HEADER_SIZE);
        if (!reader.Init(header.data(), static_cast<u32>(size))) {
            return false;
        }
        info = Chunk(data, size, reader.GetInfoChunkOffset(), reader.GetInfoChunkSize());
        labels = Chunk(data, size, reader.GetLabelStringChunkOffset(), reader.GetLabelStringChunkSize());
        // Either chunk may come first, and each is checked on its own as it arrives.
        if (infoFirst) {
            reader.SetInfoChunk(info.data(), static_cast<u32>(info.size()));
            reader.SetStringChunk(labels.data(), static_cast<u32>(labels.size()));
        } else {
            reader.SetStringChunk(labels.data(), static_cast<u32>(labels.size()));
            reader.SetInfoChunk(info.data(), static_cast<u32>(info.size()));
        }
        return true;
    }

private:
    static std::vector<std::uint8_t> Chunk(const std::uint8_t* data, std::size_t size, u32 offset, u32 length) {
        if (offset > size || length > size - offset) {
            return {};
        }
        return std::vector<std::uint8_t>(data + offset, data + offset + length);
    }

    std::vector<std::uint8_t> info;
    std::vector<std::uint8_t> labels;
};
