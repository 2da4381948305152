#pragma once
#include "Console/snd/SoundArchiveFormat.h"

#include <vector>

namespace snd {

// Reads the sound archive's header and its two chunks (layout in SoundArchiveFormat.h). The
// archive comes from the disc, so every size, offset, count and label is checked before
// anything is used: a fault is reported with its reason and refuses the part it is in, and
// the archive then offers no sound at all. The chunk memory stays the caller's. Sounds are
// played by name every frame, so once both chunks are in place the reader sorts the labels and
// notes which sound and group each names: a lookup is then a binary search that allocates
// nothing.
class SoundArchiveFileReader {
public:
    // Checks the 64-byte header against the archive file's length.
    bool Init(const u8* header, u32 fileLength);
    // The chunks where the header placed them; each is checked, and once both are in place,
    // the labels their records name.
    bool SetInfoChunk(const u8* data, u32 size);
    bool SetStringChunk(const u8* data, u32 size);
    void Clear();
    // Header read and both chunks accepted.
    bool IsReady() const { return info != nullptr && labels != nullptr; }

    u32 GetFileLength() const { return fileLength; }
    u32 GetInfoChunkOffset() const { return infoOffset; }
    u32 GetInfoChunkSize() const { return infoSize; }
    u32 GetLabelStringChunkOffset() const { return labelOffset; }
    u32 GetLabelStringChunkSize() const { return labelSize; }

    u32 GetSoundCount() const { return IsReady() ? soundCount : 0; }
    u32 GetGroupCount() const { return IsReady() ? groupCount : 0; }
    // False for an id past the table.
    bool ReadSoundInfo(u32 id, SoundInfo* out) const;
    bool ReadGroupInfo(u32 index, GroupInfo* out) const;
    // The sound id of the group's item; SOUND_ID_INVALID past its items.
    u32 GetGroupItem(const GroupInfo& group, u32 item) const;
    // Null for an index past the labels.
    const char* GetLabel(u32 index) const;
    // SOUND_ID_INVALID when no sound or group has that label. Where labels repeat, the first
    // label of the text counts, and of the sounds or groups naming it the first.
    u32 ConvertLabelStringToSoundId(const char* label) const;
    u32 ConvertLabelStringToGroupId(const char* label) const;

private:
    bool CheckInfoTables(const u8* data, u32 size);
    bool CheckSound(u32 id) const;
    bool CheckGroups() const;
    bool CheckLabels(const u8* data, u32 size);
    bool CheckReferences() const;
    SoundInfo DecodeSound(u32 id) const;
    GroupInfo DecodeGroup(u32 index) const;
    void BuildLookup();
    u32 FindLabel(const char* label) const;

    bool headerRead = false;
    u32 fileLength = 0;
    u32 infoOffset = 0;
    u32 infoSize = 0;
    u32 labelOffset = 0;
    u32 labelSize = 0;

    const u8* info = nullptr;
    u32 soundCount = 0;
    u32 soundTable = 0;
    u32 groupCount = 0;
    u32 groupTable = 0;
    u32 itemCount = 0;
    u32 itemTable = 0;

    const u8* labels = nullptr;
    u32 labelCount = 0;

    // The label indices in the order of their texts, equal texts by index.
    std::vector<u32> sortedLabels;
    // By label index: the first sound and the first group naming it, or SOUND_ID_INVALID.
    std::vector<u32> soundOfLabel;
    std::vector<u32> groupOfLabel;
};

}  // namespace snd
