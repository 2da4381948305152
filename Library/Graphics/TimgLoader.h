#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Util/Singleton.h"

#include <vector>

class File;
class Image;

// Reads the game's own texture container, TIMG (versions 1 to 3, big-endian): groups of
// images with their palettes and 32-byte aligned texel data. Within a texture the images
// of a group are its levels; a second group gives the texture's additional handle.
//
// Outside input: every read, palette and texel block is checked against the block's length.
class TimgLoader : public Singleton<TimgLoader> {
public:
    static constexpr u32 IMAGE_HEADER_SIZE = 23;
    static constexpr u8 DATA_ALIGNMENT = 32;

    // Reads the file and answers a copy of its first image that owns its blocks; null when
    // the file does not open or interpret.
    Image* ReadImage(const char* fileName);
    Image* ReadImage(File* file);
    // The same over a file already in memory (any alignment; the copy owns its blocks).
    Image* ReadImage(u8* data, u32 length);

    // Appends the block's images to `images` as MemoryImages pointing into the block, which
    // must outlive them; multipleImages is the number of groups. False for a bad signature
    // or version, an empty group or a block too short for what it announces; images appended
    // before the failure stay in the vector (empty) for the caller to delete.
    bool InterpretImages(u8* memory, u32 length, std::vector<Image*>& images,
                         u8& multipleImages);

    // The bytes 0xAE, 0xFE, 0x00 and a version from 1 to 3, read as one big-endian word.
    static bool IsValidMagicToken(u32 token);

    // One image's header while its block is interpreted.
    struct ImageRecord;

private:
    friend class Singleton<TimgLoader>;
    TimgLoader() = default;

    // The readers below move currentData on; once a read would pass the end of the block
    // they set `overrun` and answer 0, and the interpretation fails.
    u32 ReadU32();
    u8 ReadU8();
    void Skip(u32 count);
    // readCount: read one byte and skip that many; otherwise skip to the next multiple of
    // `alignment` counted from the block's start.
    void SkipPadding(bool readCount, u8 alignment);
    // Room for `count` more bytes at the read position.
    bool HasRoom(u64 count) const;

    // The steps of one group; each reports what it finds wrong and answers false.
    bool ReadHeaders(u32 version, std::vector<ImageRecord>& records);
    bool LocatePalettes(std::vector<ImageRecord>& records, bool firstGroup, u8*& firstPalette,
                        u32& firstPaletteBytes);
    bool LocateTexels(std::vector<ImageRecord>& records);

    u8* currentData = nullptr;  // the read position in the block being interpreted
    u8* blockStart = nullptr;
    u8* blockEnd = nullptr;
    bool overrun = false;
};
