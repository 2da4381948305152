// Feeds arbitrary bytes to the sound archive's reader as the game reads an archive: the
// 64-byte header against the file's length, then the information and label chunks where the
// header puts them, each copied into a buffer of exactly its size, then every sound, group,
// group item and label the reader offers and a lookup of each label. Any out-of-bounds
// access, undefined behaviour or hang is a finding.

#include "Console/snd/SoundArchiveFileReader.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A chunk the header names, in a buffer of exactly its size: a read past it is an overrun.
std::vector<std::uint8_t> Chunk(const std::uint8_t* data, std::size_t size, u32 offset, u32 length) {
    if (offset > size || length > size - offset)
        return {};
    return std::vector<std::uint8_t>(data + offset, data + offset + length);
}

void Walk(const snd::SoundArchiveFileReader& reader) {
    for (u32 id = 0; id < reader.GetSoundCount(); ++id) {
        snd::SoundInfo sound;
        if (reader.ReadSoundInfo(id, &sound)) {
            const char* label = reader.GetLabel(sound.labelIndex);
            if (label != nullptr)
                reader.ConvertLabelStringToSoundId(label);
            reader.GetLabel(sound.externalLabelIndex);
        }
    }
    for (u32 index = 0; index < reader.GetGroupCount(); ++index) {
        snd::GroupInfo group;
        if (!reader.ReadGroupInfo(index, &group))
            continue;
        if (const char* label = reader.GetLabel(group.labelIndex))
            reader.ConvertLabelStringToGroupId(label);
        for (u32 item = 0; item <= group.itemCount && item < 4096; ++item)
            reader.GetGroupItem(group, item);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < snd::ARCHIVE_HEADER_SIZE || size > UINT32_MAX)
        return 0;
    const std::vector<std::uint8_t> header(data, data + snd::ARCHIVE_HEADER_SIZE);
    snd::SoundArchiveFileReader reader;
    if (!reader.Init(header.data(), static_cast<u32>(size)))
        return 0;
    const std::vector<std::uint8_t> info =
        Chunk(data, size, reader.GetInfoChunkOffset(), reader.GetInfoChunkSize());
    const std::vector<std::uint8_t> labels =
        Chunk(data, size, reader.GetLabelStringChunkOffset(), reader.GetLabelStringChunkSize());
    // Either chunk may come first, and each is checked on its own as it arrives.
    if ((size & 1) == 0) {
        reader.SetInfoChunk(info.data(), static_cast<u32>(info.size()));
        reader.SetStringChunk(labels.data(), static_cast<u32>(labels.size()));
    } else {
        reader.SetStringChunk(labels.data(), static_cast<u32>(labels.size()));
        reader.SetInfoChunk(info.data(), static_cast<u32>(info.size()));
    }
    Walk(reader);
    reader.ConvertLabelStringToSoundId("SFX_A");
    return 0;
}
