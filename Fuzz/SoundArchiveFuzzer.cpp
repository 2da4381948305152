// Feeds arbitrary bytes to the sound archive's reader as the game reads an archive: the
// 64-byte header against the file's length, then the information and label chunks where the
// header puts them, each copied into a buffer of exactly its size, then every sound, group,
// group item and label the reader offers and a lookup of each label. Any out-of-bounds
// access, undefined behaviour or hang is a finding.

#include "Console/snd/SoundArchiveFileReader.h"
#include "Fuzz/SoundArchiveChunks.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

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
    snd::SoundArchiveFileReader reader;
    SoundArchiveChunks chunks;
    if (!chunks.Read(data, size, reader, (size & 1) == 0)) {
        return 0;
    }
    Walk(reader);
    reader.ConvertLabelStringToSoundId("SFX_A");
    return 0;
}
