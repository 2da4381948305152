/*
 * Checks a sound archive read from disc in three steps, then answers queries about its sounds,
 * groups and labels. Init validates the header and records where the information and label chunks
 * lie. SetInfoChunk and SetStringChunk each validate their own chunk and may be called in either
 * order; whichever of them succeeds second also checks the label references between the chunks.
 * Any refusal leaves that chunk's pointer null, so IsReady stays false and every query answers
 * empty or invalid. Once both chunks are accepted, BuildLookup sorts the labels and maps each one
 * to its first sound and group, so later name lookups allocate nothing.
 */
#include "Console/snd/SoundArchiveFileReader.h"

#include "Console/os/ByteOrder.h"
#include "Console/os/OSReport.h"

#include <algorithm>
#include <cstring>

namespace snd {

namespace {

// A table of count records of recordSize bytes at offset fits in a chunk of chunkSize bytes,
// computed without overflow.
bool TableFits(u32 offset, u32 count, u32 recordSize, u32 chunkSize, u32 headerSize) {
    // Offsets inside the chunk's own header or off a 4-byte boundary are refused. Testing offset
    // against chunkSize here keeps the subtraction below from wrapping.
    if (offset < headerSize || offset % 4 != 0 || offset > chunkSize)
        return false;
    // The product is taken in 64 bits because 0x08000000 records of 32 bytes make 2^32, which
    // would wrap to 0 in 32 bits and pass. Example: offset 32, 3 records of 32 bytes and a chunk
    // of 160 bytes give 96 <= 128, so the table is accepted.
    return static_cast<u64>(count) * recordSize <= chunkSize - offset;
}

// A chunk must start past the header, be aligned, hold at least its own header and end inside the
// file. The end is summed in 64 bits, so an offset near 2^32 cannot wrap back inside.
bool ChunkFits(u32 offset, u32 size, u32 fileLength, u32 minimum) {
    return offset >= ARCHIVE_HEADER_SIZE && offset % ARCHIVE_CHUNK_OFFSET_ALIGN == 0 &&
           size >= minimum && size % ARCHIVE_CHUNK_SIZE_ALIGN == 0 &&
           static_cast<u64>(offset) + size <= fileLength;
}

// Reports the reason and returns false, so each caller can refuse in one statement.
bool Refuse(const char* reason) {
    OSReportError("Sound archive refused: %s\n", reason);
    return false;
}

}  // namespace

bool SoundArchiveFileReader::Init(const u8* header, u32 length) {
    // Clearing first means a refused header leaves every field at its default, and no chunk from
    // an earlier archive stays accepted.
    Clear();
    if (length < ARCHIVE_HEADER_SIZE || std::memcmp(header, "WSAR", 4) != 0)
        return Refuse("not a sound archive");
    if (ReadBig16(header + 4) != ARCHIVE_BYTE_ORDER_MARK || ReadBig16(header + 6) != ARCHIVE_VERSION)
        return Refuse("unknown byte order or version");
    // The stored file size must equal the length passed in, the header size must be 64 and the
    // chunk count must be 2.
    if (ReadBig32(header + 8) != length || ReadBig16(header + 12) != ARCHIVE_HEADER_SIZE ||
        ReadBig16(header + 14) != 2)
        return Refuse("header sizes do not match the file");
    const u32 newInfoOffset = ReadBig32(header + 16);
    const u32 newInfoSize = ReadBig32(header + 20);
    const u32 newLabelOffset = ReadBig32(header + 24);
    const u32 newLabelSize = ReadBig32(header + 28);
    if (!ChunkFits(newInfoOffset, newInfoSize, length, ARCHIVE_INFO_HEADER_SIZE) ||
        !ChunkFits(newLabelOffset, newLabelSize, length, ARCHIVE_LABEL_HEADER_SIZE))
        return Refuse("a chunk lies outside the file or is misaligned");
    // These fields are written only after every check has passed.
    fileLength = length;
    infoOffset = newInfoOffset;
    infoSize = newInfoSize;
    labelOffset = newLabelOffset;
    labelSize = newLabelSize;
    headerRead = true;
    return true;
}

void SoundArchiveFileReader::Clear() {
    *this = SoundArchiveFileReader();
}

bool SoundArchiveFileReader::SetInfoChunk(const u8* data, u32 size) {
    // Nulled first so that any refusal below leaves IsReady false.
    info = nullptr;
    // The size must match what Init recorded, so this fails before Init or with a chunk of another
    // length.
    if (!headerRead || size != infoSize)
        return Refuse("information chunk without a matching header");
    if (std::memcmp(data, "INFO", 4) != 0 || ReadBig32(data + 4) != size)
        return Refuse("bad information chunk");
    if (!CheckInfoTables(data, size))
        return false;
    // Set before the loop because CheckSound and DecodeSound read records through info; every
    // failure path below nulls it again.
    info = data;
    for (u32 id = 0; id < soundCount; ++id) {
        if (!CheckSound(id)) {
            info = nullptr;
            return false;
        }
    }
    // Label references are checked here only when the label chunk is already in place; otherwise
    // SetStringChunk checks them when it arrives.
    if (!CheckGroups() || (labels != nullptr && !CheckReferences())) {
        info = nullptr;
        return false;
    }
    BuildLookup();
    return true;
}

bool SoundArchiveFileReader::CheckInfoTables(const u8* data, u32 size) {
    // Counts and offsets are stored before they are checked, but a refusal keeps info null, so
    // GetSoundCount and GetGroupCount still report 0.
    soundCount = ReadBig32(data + 8);
    soundTable = ReadBig32(data + 12);
    groupCount = ReadBig32(data + 16);
    groupTable = ReadBig32(data + 20);
    itemCount = ReadBig32(data + 24);
    itemTable = ReadBig32(data + 28);
    if (!TableFits(soundTable, soundCount, ARCHIVE_SOUND_RECORD_SIZE, size, ARCHIVE_INFO_HEADER_SIZE) ||
        !TableFits(groupTable, groupCount, ARCHIVE_GROUP_RECORD_SIZE, size, ARCHIVE_INFO_HEADER_SIZE) ||
        !TableFits(itemTable, itemCount, 4, size, ARCHIVE_INFO_HEADER_SIZE))
        return Refuse("a table lies outside the information chunk");
    return true;
}

bool SoundArchiveFileReader::CheckSound(u32 id) const {
    const u8* record = info + soundTable + id * ARCHIVE_SOUND_RECORD_SIZE;
    // Kind and channels are taken from the raw bytes because DecodeSound folds any kind other than
    // 1 into sample and any channel count other than 2 into 1.
    const u8 kind = record[4];
    const u8 channels = record[6];
    const SoundInfo sound = DecodeSound(id);
    if (kind > SOUND_KIND_STREAM || (channels != 1 && channels != 2))
        return Refuse("a sound of unknown kind or channel count");
    if (sound.sampleRate == 0 || sound.sampleRate > ARCHIVE_MAX_SAMPLE_RATE)
        return Refuse("a sound's sample rate is out of range");
    // Data must be whole frames and the loop must start inside them. Example: stereo frames are 4
    // bytes, so 4000 bytes make 1000 frames and loopStart must be at most 999, while 4002 bytes
    // are refused.
    if (sound.dataSize == 0 || sound.dataSize % sound.FrameSize() != 0 ||
        sound.loopStart >= sound.FrameCount())
        return Refuse("a sound's data or loop start does not fit its frames");
    if (sound.dataOffset % ARCHIVE_DATA_ALIGN != 0)
        return Refuse("a sound's data is misaligned");
    if (sound.kind == SOUND_KIND_SAMPLE && sound.externalLabelIndex != NO_LABEL)
        return Refuse("a sample names an external file");
    // A stream that names an external file skips the archive-length check, because its data lies
    // in that file.
    const bool inArchive = sound.externalLabelIndex == NO_LABEL;
    if (inArchive && static_cast<u64>(sound.dataOffset) + sound.dataSize > fileLength)
        return Refuse("a sound's data lies outside the archive");
    return true;
}

bool SoundArchiveFileReader::CheckGroups() const {
    for (u32 index = 0; index < groupCount; ++index) {
        const GroupInfo group = DecodeGroup(index);
        // firstItem is tested first so the subtraction cannot wrap. Example: with 10 items and
        // firstItem 8, a group itemCount of 3 exceeds the 2 items left and is refused.
        if (group.firstItem > itemCount || group.itemCount > itemCount - group.firstItem)
            return Refuse("a group's items lie outside the item table");
        for (u32 item = 0; item < group.itemCount; ++item) {
            const u32 id = ReadBig32(info + itemTable + (group.firstItem + item) * 4);
            // Every item must be the id of a sample in this archive; a stream in a group is
            // refused.
            if (id >= soundCount || DecodeSound(id).kind != SOUND_KIND_SAMPLE)
                return Refuse("a group holds something other than a sample of the archive");
        }
    }
    return true;
}

bool SoundArchiveFileReader::SetStringChunk(const u8* data, u32 size) {
    // Nulled first so a refusal leaves IsReady false; the size must match what Init recorded.
    labels = nullptr;
    if (!headerRead || size != labelSize)
        return Refuse("label chunk without a matching header");
    if (std::memcmp(data, "LABL", 4) != 0 || ReadBig32(data + 4) != size)
        return Refuse("bad label chunk");
    if (!CheckLabels(data, size))
        return false;
    labels = data;
    // The reference check runs here when the information chunk arrived first.
    if (info != nullptr && !CheckReferences()) {
        labels = nullptr;
        return false;
    }
    BuildLookup();
    return true;
}

void SoundArchiveFileReader::BuildLookup() {
    // Both chunk setters call this, so only the second one to succeed builds the lookup.
    if (!IsReady())
        return;
    sortedLabels.resize(labelCount);
    for (u32 index = 0; index < labelCount; ++index)
        sortedLabels[index] = index;
    // A stable sort keeps equal texts in index order, so FindLabel's lower_bound meets the lowest
    // index of a repeated label first.
    std::stable_sort(sortedLabels.begin(), sortedLabels.end(),
                     [this](u32 a, u32 b) { return std::strcmp(GetLabel(a), GetLabel(b)) < 0; });
    // References were checked: every label index below lies in the table.
    soundOfLabel.assign(labelCount, SOUND_ID_INVALID);
    // Ids are walked downward, so lower ids are written last and win. Example: if sounds 2 and 5
    // both name label 7, soundOfLabel[7] ends up as 2.
    for (u32 id = soundCount; id-- > 0;)
        soundOfLabel[DecodeSound(id).labelIndex] = id;
    groupOfLabel.assign(labelCount, SOUND_ID_INVALID);
    // Groups follow the same rule. A label that names no group keeps SOUND_ID_INVALID here.
    for (u32 index = groupCount; index-- > 0;)
        groupOfLabel[DecodeGroup(index).labelIndex] = index;
}

bool SoundArchiveFileReader::CheckLabels(const u8* data, u32 size) {
    labelCount = ReadBig32(data + 8);
    // The offset table starts right after the 12-byte header, so the header size is passed as both
    // the offset and the minimum.
    if (!TableFits(ARCHIVE_LABEL_HEADER_SIZE, labelCount, 4, size, ARCHIVE_LABEL_HEADER_SIZE))
        return Refuse("the label table lies outside its chunk");
    // This cannot wrap, because the table was just shown to fit within size.
    const u32 textStart = ARCHIVE_LABEL_HEADER_SIZE + labelCount * 4;
    for (u32 index = 0; index < labelCount; ++index) {
        const u32 offset = ReadBig32(data + ARCHIVE_LABEL_HEADER_SIZE + index * 4);
        // Each label must start in the text after the offset table and end with a zero byte inside
        // the chunk, so GetLabel and strcmp stay inside it.
        if (offset < textStart || offset >= size ||
            std::memchr(data + offset, 0, size - offset) == nullptr)
            return Refuse("a label lies outside its chunk or has no end");
    }
    return true;
}

bool SoundArchiveFileReader::CheckReferences() const {
    for (u32 id = 0; id < soundCount; ++id) {
        const SoundInfo sound = DecodeSound(id);
        // NO_LABEL is accepted only for the external file; every sound needs a label of its own.
        if (sound.labelIndex >= labelCount ||
            (sound.externalLabelIndex != NO_LABEL && sound.externalLabelIndex >= labelCount))
            return Refuse("a sound names a label that is not there");
    }
    for (u32 index = 0; index < groupCount; ++index) {
        if (DecodeGroup(index).labelIndex >= labelCount)
            return Refuse("a group names a label that is not there");
    }
    return true;
}

SoundInfo SoundArchiveFileReader::DecodeSound(u32 id) const {
    const u8* record = info + soundTable + id * ARCHIVE_SOUND_RECORD_SIZE;
    SoundInfo sound;
    sound.labelIndex = ReadBig32(record);
    sound.kind = record[4] == SOUND_KIND_STREAM ? SOUND_KIND_STREAM : SOUND_KIND_SAMPLE;
    sound.loop = (record[5] & SOUND_FLAG_LOOP) != 0;
    sound.channels = record[6] == 2 ? 2 : 1;
    sound.sampleRate = ReadBig32(record + 8);
    sound.dataOffset = ReadBig32(record + 12);
    sound.dataSize = ReadBig32(record + 16);
    sound.loopStart = ReadBig32(record + 20);
    sound.externalLabelIndex = ReadBig32(record + 24);
    return sound;
}

GroupInfo SoundArchiveFileReader::DecodeGroup(u32 index) const {
    const u8* record = info + groupTable + index * ARCHIVE_GROUP_RECORD_SIZE;
    return GroupInfo{ReadBig32(record), ReadBig32(record + 4), ReadBig32(record + 8)};
}

bool SoundArchiveFileReader::ReadSoundInfo(u32 id, SoundInfo* out) const {
    if (!IsReady() || id >= soundCount)
        return false;
    *out = DecodeSound(id);
    return true;
}

bool SoundArchiveFileReader::ReadGroupInfo(u32 index, GroupInfo* out) const {
    if (!IsReady() || index >= groupCount)
        return false;
    *out = DecodeGroup(index);
    return true;
}

u32 SoundArchiveFileReader::GetGroupItem(const GroupInfo& group, u32 item) const {
    // The group comes from the caller, so its range is checked again against the item table in the
    // same non-wrapping order as CheckGroups.
    if (!IsReady() || item >= group.itemCount || group.firstItem > itemCount ||
        group.itemCount > itemCount - group.firstItem)
        return SOUND_ID_INVALID;
    return ReadBig32(info + itemTable + (group.firstItem + item) * 4);
}

const char* SoundArchiveFileReader::GetLabel(u32 index) const {
    if (labels == nullptr || index >= labelCount)
        return nullptr;
    // The offset was checked by CheckLabels, which must have passed for labels to be set.
    return reinterpret_cast<const char*>(labels + ReadBig32(labels + ARCHIVE_LABEL_HEADER_SIZE + index * 4));
}

u32 SoundArchiveFileReader::FindLabel(const char* label) const {
    // This comparator compares an index's text with the searched text, so lower_bound works
    // directly on the sorted indices.
    const auto before = [this](u32 index, const char* text) { return std::strcmp(GetLabel(index), text) < 0; };
    const auto first = std::lower_bound(sortedLabels.begin(), sortedLabels.end(), label, before);
    // lower_bound gives the first index whose text is not less than the search text; equality is
    // then confirmed, and a miss yields NO_LABEL.
    return first != sortedLabels.end() && std::strcmp(GetLabel(*first), label) == 0 ? *first : NO_LABEL;
}

u32 SoundArchiveFileReader::ConvertLabelStringToSoundId(const char* label) const {
    if (!IsReady() || label == nullptr)
        return SOUND_ID_INVALID;
    const u32 labelIndex = FindLabel(label);
    // A label that exists but names no sound, such as a group's label, yields SOUND_ID_INVALID
    // from soundOfLabel.
    return labelIndex == NO_LABEL ? SOUND_ID_INVALID : soundOfLabel[labelIndex];
}

u32 SoundArchiveFileReader::ConvertLabelStringToGroupId(const char* label) const {
    if (!IsReady() || label == nullptr)
        return SOUND_ID_INVALID;
    const u32 labelIndex = FindLabel(label);
    return labelIndex == NO_LABEL ? SOUND_ID_INVALID : groupOfLabel[labelIndex];
}

}  // namespace snd
