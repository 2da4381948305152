/*
 * Answers archive queries through the file reader given to Setup, answering invalid or false while
 * none is set. It opens a stream sound's data through the subclass's OpenStream or OpenExtStream,
 * choosing between them by whether the sound names an external file.
 */
#include "Console/snd/SoundArchive.h"

#include "Console/os/OSReport.h"

#include <cstdio>
#include <cstring>

namespace snd {

void SoundArchive::Setup(const SoundArchiveFileReader* reader) {
    // A reader that is not ready counts as none, so every query answers as it would with no
    // reader.
    fileReader = reader != nullptr && reader->IsReady() ? reader : nullptr;
}

void SoundArchive::Shutdown() {
    fileReader = nullptr;
}

u32 SoundArchive::ConvertLabelStringToSoundId(const char* label) const {
    return fileReader != nullptr ? fileReader->ConvertLabelStringToSoundId(label) : SOUND_ID_INVALID;
}

u32 SoundArchive::ConvertLabelStringToGroupId(const char* label) const {
    return fileReader != nullptr ? fileReader->ConvertLabelStringToGroupId(label) : SOUND_ID_INVALID;
}

bool SoundArchive::ReadSoundInfo(u32 soundId, SoundInfo* out) const {
    return fileReader != nullptr && fileReader->ReadSoundInfo(soundId, out);
}

bool SoundArchive::ReadGroupInfo(u32 groupId, GroupInfo* out) const {
    return fileReader != nullptr && fileReader->ReadGroupInfo(groupId, out);
}

u32 SoundArchive::GetGroupItem(const GroupInfo& group, u32 item) const {
    return fileReader != nullptr ? fileReader->GetGroupItem(group, item) : SOUND_ID_INVALID;
}

const char* SoundArchive::GetSoundLabel(u32 soundId) const {
    SoundInfo sound;
    // ReadSoundInfo succeeds only with a reader set, so fileReader is not null when GetLabel is
    // called.
    return ReadSoundInfo(soundId, &sound) ? fileReader->GetLabel(sound.labelIndex) : nullptr;
}

void SoundArchive::SetExternalFileRoot(const char* root) {
    // Cleared first, so a refused root leaves an empty one rather than the previous one.
    externalFileRoot[0] = '\0';
    if (std::strlen(root) >= FILE_PATH_MAX) {
        OSReportError("Sound archive: the external file root is too long\n");
        return;
    }
    std::strcpy(externalFileRoot, root);
}

FileStream* SoundArchive::detail_OpenSoundStream(u32 soundId, void* buffer, int size) {
    SoundInfo sound;
    if (!ReadSoundInfo(soundId, &sound) || sound.kind != SOUND_KIND_STREAM)
        return nullptr;
    if (sound.externalLabelIndex == NO_LABEL)
        return OpenStream(buffer, size, sound.dataOffset, sound.dataSize);
    // Twice the limit holds the root, the separator and a label; a longer result is refused.
    char path[FILE_PATH_MAX * 2];
    // An empty root adds no slash: root R and label L give R/L, while no root gives just L.
    const int written = std::snprintf(path, sizeof path, "%s%s%s", externalFileRoot,
                                      externalFileRoot[0] != '\0' ? "/" : "",
                                      fileReader->GetLabel(sound.externalLabelIndex));
    if (written < 0 || static_cast<size_t>(written) >= sizeof path)
        return nullptr;
    return OpenExtStream(buffer, size, path, sound.dataOffset, sound.dataSize);
}

}  // namespace snd
