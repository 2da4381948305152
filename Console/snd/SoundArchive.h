#pragma once
#include "Console/snd/FileStream.h"
#include "Console/snd/SoundArchiveFileReader.h"

namespace snd {

// The library's sound archive: what the player asks of an archive (labels, sounds, groups)
// through the file reader it was set up with, and the streams it reads sound data through,
// which the program's archive class supplies (the disc's, over its own file streams).
class SoundArchive {
public:
    static constexpr u32 FILE_PATH_MAX = 256;

    SoundArchive() = default;
    SoundArchive(const SoundArchive&) = delete;
    SoundArchive& operator=(const SoundArchive&) = delete;
    virtual ~SoundArchive() = default;

    // The address of a file kept in memory; null when the archive keeps none there.
    virtual const void* detail_GetFileAddress(u32 fileId) const = 0;
    virtual const void* detail_GetWaveDataFileAddress(u32 fileId) const = 0;
    // The bytes a stream object needs in the buffer given to OpenStream and OpenExtStream.
    virtual int detail_GetRequiredStreamBufferSize() const = 0;
    // A stream built in buffer over [begin, begin + length) of the archive file, or of the
    // external file at extFilePath; null when it cannot be made.
    virtual FileStream* OpenStream(void* buffer, int size, u32 begin, u32 length) = 0;
    virtual FileStream* OpenExtStream(void* buffer, int size, const char* extFilePath, u32 begin,
                                      u32 length) = 0;

    // The reader must have accepted the header and both chunks; otherwise the archive stays
    // unavailable and knows no label.
    void Setup(const SoundArchiveFileReader* reader);
    void Shutdown();
    bool IsAvailable() const { return fileReader != nullptr; }

    u32 ConvertLabelStringToSoundId(const char* label) const;
    u32 ConvertLabelStringToGroupId(const char* label) const;
    bool ReadSoundInfo(u32 soundId, SoundInfo* out) const;
    bool ReadGroupInfo(u32 groupId, GroupInfo* out) const;
    u32 GetGroupItem(const GroupInfo& group, u32 item) const;
    const char* GetSoundLabel(u32 soundId) const;

    // External stream files are named relative to this folder; a root of FILE_PATH_MAX
    // characters or more is refused (reported) and leaves none.
    void SetExternalFileRoot(const char* root);
    const char* GetExternalFileRoot() const { return externalFileRoot; }

    // The stream of a stream sound's data, built in buffer: its window of the archive, or of
    // its external file under the external file root. Null for anything but a stream sound
    // or when the stream cannot be opened.
    FileStream* detail_OpenSoundStream(u32 soundId, void* buffer, int size);

private:
    const SoundArchiveFileReader* fileReader = nullptr;
    char externalFileRoot[FILE_PATH_MAX] = {};
};

}  // namespace snd
