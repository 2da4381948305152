#pragma once
#include "Console/os/OSTypes.h"

// The sound archive ("*.brsar" on the disc): our own layout, big-endian like every console
// file. The game fixes only its frame (a 64-byte header naming an information chunk and a
// label-string chunk, chunk sizes multiples of 32, chunk offsets multiples of 4); the rest
// is laid out here, read by SoundArchiveFileReader and written by Tools/SoundArchive.
//
// Header, 64 bytes at offset 0:
//   0x00 "WSAR"  0x04 u16 byte-order mark 0xFEFF  0x06 u16 version 0x0100
//   0x08 u32 file size  0x0C u16 header size (64)  0x0E u16 chunk count (2)
//   0x10 u32 information chunk offset  0x14 u32 its size
//   0x18 u32 label-string chunk offset  0x1C u32 its size      0x20..0x3F zero
// Information chunk (offsets inside it count from the chunk's start):
//   0x00 "INFO"  0x04 u32 chunk size
//   0x08 u32 sound count       0x0C u32 sound table offset (records of 32 bytes)
//   0x10 u32 group count       0x14 u32 group table offset (records of 16 bytes)
//   0x18 u32 group item count  0x1C u32 group item table offset (u32 sound indices)
//   Sound record: 0x00 u32 label index, 0x04 u8 kind (0 sample, 1 stream), 0x05 u8 flags
//   (bit 0: loops), 0x06 u8 channel count (1 or 2), 0x07 zero, 0x08 u32 sample rate,
//   0x0C u32 data offset, 0x10 u32 data size in bytes, 0x14 u32 loop start frame,
//   0x18 u32 label index of the external file or NO_LABEL, 0x1C zero.
//   Group record: 0x00 u32 label index, 0x04 u32 first item, 0x08 u32 item count, 0x0C zero.
// Label-string chunk:
//   0x00 "LABL"  0x04 u32 chunk size  0x08 u32 label count  0x0C u32 offset of each label,
//   then the labels, each ended by a zero byte inside the chunk.
//
// Sound data is 16-bit PCM, channels interleaved, big-endian. A sample's data lies in the
// archive (offset a multiple of 32); it is read into the sound heap when a group holding it
// is loaded, and a sound is playable only while one of its groups is loaded. A stream's data
// is a window of the archive, or of the external file whose name (relative to the archive's
// folder) the record gives; it is read while it plays, so it needs no group. Sound ids are
// the indices of the sound table; labels name sounds, groups and external files.

namespace snd {

constexpr u32 ARCHIVE_HEADER_SIZE = 64;
constexpr u32 ARCHIVE_CHUNK_SIZE_ALIGN = 32;
constexpr u32 ARCHIVE_CHUNK_OFFSET_ALIGN = 4;
constexpr u32 ARCHIVE_DATA_ALIGN = 32;
constexpr u16 ARCHIVE_BYTE_ORDER_MARK = 0xFEFF;
constexpr u16 ARCHIVE_VERSION = 0x0100;
constexpr u32 ARCHIVE_INFO_HEADER_SIZE = 32;
constexpr u32 ARCHIVE_LABEL_HEADER_SIZE = 12;
constexpr u32 ARCHIVE_SOUND_RECORD_SIZE = 32;
constexpr u32 ARCHIVE_GROUP_RECORD_SIZE = 16;
constexpr u32 ARCHIVE_MAX_SAMPLE_RATE = 192000;
constexpr u32 NO_LABEL = 0xFFFFFFFFu;
constexpr u32 SOUND_ID_INVALID = 0xFFFFFFFFu;

enum SoundKind : u8 {
    SOUND_KIND_SAMPLE = 0,
    SOUND_KIND_STREAM = 1,
};

constexpr u8 SOUND_FLAG_LOOP = 0x01;

// One sound record, as read.
struct SoundInfo {
    u32 labelIndex = NO_LABEL;
    SoundKind kind = SOUND_KIND_SAMPLE;
    bool loop = false;
    u32 channels = 1;
    u32 sampleRate = 0;
    u32 dataOffset = 0;
    u32 dataSize = 0;
    u32 loopStart = 0;
    u32 externalLabelIndex = NO_LABEL;

    u32 FrameSize() const { return channels * 2; }
    u32 FrameCount() const { return dataSize / FrameSize(); }
};

// One group record, as read.
struct GroupInfo {
    u32 labelIndex = NO_LABEL;
    u32 firstItem = 0;
    u32 itemCount = 0;
};

}  // namespace snd
