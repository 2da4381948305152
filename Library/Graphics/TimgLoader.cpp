/*
 * Turns a TIMG block held in memory into images that point into it, and reads such blocks from
 * files. InterpretImages sets the read position and bounds, then runs ReadHeaders, LocatePalettes
 * and LocateTexels for each group in that order. That order follows the file: all headers of a
 * group, then its palettes, then a counted padding, then the texel blocks. The readers share
 * currentData, blockStart, blockEnd and overrun; once overrun is set every later read fails, so a
 * step may read several fields before it checks. ReadImage keeps a copy of the first image and
 * then frees the images and the block.
 */
#include "Library/Graphics/TimgLoader.h"

#include "Console/os/ByteOrder.h"
#include "Library/Debug/Debug.h"
#include "Library/File/File.h"
#include "Library/Graphics/ImageFileReader.h"
#include "Library/Graphics/MemoryImage.h"
#include "Library/Platform/MemoryLayer.h"

#include <algorithm>
#include <iterator>

namespace {

// The top three bytes of the token must equal MAGIC; the low byte is the version.
constexpr u32 MAGIC_MASK = 0xFFFFFF00u;
constexpr u32 MAGIC = 0xAEFE0000u;
// Largest width or height accepted; the stride may reach eight times this, 524280.
constexpr u32 MAX_SIDE = 65535;

}  // namespace

// The header fields in file order, followed by the addresses found for the palette and the texels
// inside the block.
struct TimgLoader::ImageRecord {
    u32 width = 0;
    u32 height = 0;
    u32 stride = 0;
    ImageFormat format = FORMAT_NONE;
    PaletteFormat paletteFormat = PALETTEFORMAT_NONE;
    u8 flags = 0;
    u32 paletteLength = 0;
    u32 dataLength = 0;
    u8* palette = nullptr;
    u32 paletteBytes = 0;  // what the palette's block holds, table and words
    u8* pixels = nullptr;
};

namespace {

using ImageRecord = TimgLoader::ImageRecord;

// Version 1 numbered both enumerations differently.
bool TranslateVersion1(u32 format, u32 paletteFormat, ImageRecord& record) {
    // Version 1 formats move up by two and skip one value: 0 becomes 2, 1 becomes 3, and 2 becomes
    // 4 and then 5, so 4 is never produced.
    u32 translated = format + 2;
    if (translated >= 4) {
        ++translated;
    }
    // Indexed by the version 1 palette number: 0 is A8R8G8B8, 3 is no palette, 4 is IA8.
    static constexpr int PALETTE_FORMATS[] = {PALETTEFORMAT_A8R8G8B8, PALETTEFORMAT_R5G6B5,
                                             PALETTEFORMAT_R5G5B5, PALETTEFORMAT_NONE,
                                             PALETTEFORMAT_IA8};
    // Both checks run before the record is written, so a refused header leaves its formats as they
    // were.
    if (translated >= FORMAT_COUNT || paletteFormat >= std::size(PALETTE_FORMATS)) {
        return false;
    }
    record.format = static_cast<ImageFormat>(translated);
    record.paletteFormat = static_cast<PaletteFormat>(PALETTE_FORMATS[paletteFormat]);
    return true;
}

bool TakeFormats(u32 version, u32 format, u32 paletteFormat, ImageRecord& record) {
    if (version == 1) {
        return TranslateVersion1(format, paletteFormat, record);
    }
    // Later versions store the enumerations' own values; palette formats above IA8 are refused.
    if (format >= FORMAT_COUNT || paletteFormat == PALETTEFORMAT_COUNT ||
        paletteFormat > PALETTEFORMAT_IA8) {
        return false;
    }
    record.format = static_cast<ImageFormat>(format);
    record.paletteFormat = static_cast<PaletteFormat>(paletteFormat);
    return true;
}

bool IsPackedRecord(const ImageRecord& record) {
    // Flag value 2 marks the texels as tiled; flag value 1 is handed separately to Image::Set.
    return (record.flags & 2) != 0;
}

// The texel bytes the image's consumers read: its rows at `stride` apart, or its tiles.
u64 NeededTexelBytes(const ImageRecord& record) {
    // The casts stay within int because ReadHeaders has capped the sides at 65535 and the stride
    // at 524280.
    const int width = static_cast<int>(record.width);
    const int height = static_cast<int>(record.height);
    const int stride = static_cast<int>(record.stride);
    return Image::GetPixelBytes(width, height, record.format, IsPackedRecord(record), stride);
}

}  // namespace

bool TimgLoader::IsValidMagicToken(u32 token) {
    const u32 version = token & 0xFFu;
    return (token & MAGIC_MASK) == MAGIC && version >= 1 && version <= 3;
}

bool TimgLoader::HasRoom(u64 count) const {
    // Once overrun is set nothing fits, so one failed read fails every later one. The count is a
    // u64, so a palette length plus its identification bytes cannot wrap.
    return !overrun && count <= static_cast<u64>(blockEnd - currentData);
}

u32 TimgLoader::ReadU32() {
    // On overrun the position does not move and 0 is answered; callers test overrun, not the
    // value.
    if (!HasRoom(4)) {
        overrun = true;
        return 0;
    }
    const u8* p = currentData;
    currentData += 4;
    return ReadBig32(p);
}

u8 TimgLoader::ReadU8() {
    if (!HasRoom(1)) {
        overrun = true;
        return 0;
    }
    return *currentData++;
}

void TimgLoader::Skip(u32 count) {
    if (!HasRoom(count)) {
        overrun = true;
        currentData = blockEnd;
        return;
    }
    currentData += count;
}

void TimgLoader::SkipPadding(bool readCount, u8 alignment) {
    if (readCount) {
        // If the count byte itself is missing, ReadU8 has already set overrun and answers 0, so
        // skipping 0 bytes changes nothing.
        Skip(ReadU8());
        return;
    }
    if (alignment == 0) {
        return;
    }
    // Counted from the block start, not from the address. Example: offset 100 with alignment 32
    // leaves 4, so 28 bytes are skipped to reach offset 128.
    const u32 misalignment = static_cast<u32>(currentData - blockStart) % alignment;
    if (misalignment != 0) {
        // The last texel block may end the file without its padding.
        const u32 pad = alignment - misalignment;
        // With too little room the position moves to the end without setting overrun, so only a
        // later read fails.
        currentData = HasRoom(pad) ? currentData + pad : blockEnd;
    }
}

bool TimgLoader::InterpretImages(u8* memory, u32 length, std::vector<Image*>& images,
                                 u8& multipleImages) {
    currentData = memory;
    blockStart = memory;
    // A null block gets an empty range, so the first read overruns and is reported as a bad
    // signature.
    blockEnd = memory == nullptr ? memory : memory + length;
    overrun = false;

    const u32 token = ReadU32();
    if (overrun || !IsValidMagicToken(token)) {
        Warning("TIMG: not a TIMG file (signature 0x%08X)\n", token);
        return false;
    }
    const u32 version = token & 0xFFu;
    // Only version 3 stores a group count; earlier versions hold a single group.
    const u8 groups = version == 3 ? ReadU8() : 1;
    // Written before the checks, so a failing call may still have set it.
    multipleImages = groups;
    if (overrun || groups == 0) {
        Warning("TIMG: no image groups\n");
        return false;
    }
    // The first image of the first group lends its palette to every later image that has none of
    // its own and is not the first of its group.
    u8* firstPalette = nullptr;
    u32 firstPaletteBytes = 0;
    bool firstImage = true;
    for (u32 group = 0; group < groups; ++group) {
        const u8 count = ReadU8();
        if (overrun || count == 0) {
            Warning("TIMG: group %u holds no images\n", group);
            return false;
        }
        const size_t firstIndex = images.size();
        for (u32 i = 0; i < count; ++i) {
            // Appended before the group is read, so after a failure the caller still finds them in
            // the vector and can delete them.
            images.push_back(new MemoryImage());
        }
        std::vector<ImageRecord> records(count);
        if (!ReadHeaders(version, records) ||
            !LocatePalettes(records, firstImage, firstPalette, firstPaletteBytes) ||
            !LocateTexels(records)) {
            return false;
        }
        for (u32 i = 0; i < count; ++i) {
            const ImageRecord& record = records[i];
            Image* image = images[firstIndex + i];
            // The pixel and palette addresses point into the block, so the block must outlive
            // these images.
            image->Set(static_cast<int>(record.width), static_cast<int>(record.height),
                       static_cast<int>(record.stride), record.format, record.pixels,
                       (record.flags & 1) != 0, record.paletteFormat, record.palette);
            image->SetPacked(IsPackedRecord(record));
        }
        firstImage = false;
    }
    return true;
}

// Each header is 23 bytes (three words, three bytes, two words), and all of a group's headers come
// before its palettes.
bool TimgLoader::ReadHeaders(u32 version, std::vector<ImageRecord>& records) {
    for (ImageRecord& record : records) {
        record.width = ReadU32();
        record.height = ReadU32();
        record.stride = ReadU32();
        const u8 format = ReadU8();
        const u8 paletteFormat = ReadU8();
        record.flags = ReadU8();
        record.paletteLength = ReadU32();
        record.dataLength = ReadU32();
        // Failed reads answer 0, so every field is read first and this one check covers them all.
        if (overrun) {
            Warning("TIMG: image headers cut short\n");
            return false;
        }
        if (!TakeFormats(version, format, paletteFormat, record)) {
            Warning("TIMG: unknown format %u or palette format %u\n", format, paletteFormat);
            return false;
        }
        // Zero sides are refused; a stride of 0 passes here.
        if (record.width == 0 || record.height == 0 || record.width > MAX_SIDE ||
            record.height > MAX_SIDE || record.stride > MAX_SIDE * 8) {
            Warning("TIMG: bad image size %u x %u, stride %u\n", record.width, record.height,
                    record.stride);
            return false;
        }
    }
    return true;
}

bool TimgLoader::LocatePalettes(std::vector<ImageRecord>& records, bool firstGroup,
                                u8*& firstPalette, u32& firstPaletteBytes) {
    for (size_t i = 0; i < records.size(); ++i) {
        ImageRecord& record = records[i];
        if (record.paletteLength != 0) {
            // A palette block is its table plus Image::PALETTE_ID_BYTES identification bytes.
            if (!HasRoom(u64{record.paletteLength} + Image::PALETTE_ID_BYTES)) {
                Warning("TIMG: palette past the end of the file\n");
                return false;
            }
            record.palette = currentData;
            record.paletteBytes = record.paletteLength + Image::PALETTE_ID_BYTES;
            Skip(record.paletteBytes);
        } else if (i != 0) {
            record.palette = firstPalette;
            record.paletteBytes = firstPaletteBytes;
        }
        // Set only in the first group, so later groups do not change what is lent.
        if (firstGroup && i == 0) {
            firstPalette = record.palette;
            firstPaletteBytes = record.paletteBytes;
        }
        // Whoever reads a palette reads the whole table of the image's format and the
        // identification words after it.
        const bool needsPalette = Image::IsPalettized(record.format);
        // An image that has a palette is checked even when its format does not index one.
        if (!needsPalette && record.palette == nullptr) {
            continue;
        }
        const u32 table = Image::GetPaletteBytes(record.format, record.paletteFormat);
        if (record.palette == nullptr || record.paletteBytes < table + Image::PALETTE_ID_BYTES) {
            Warning("TIMG: palettised image without a whole palette\n");
            return false;
        }
    }
    return true;
}

bool TimgLoader::LocateTexels(std::vector<ImageRecord>& records) {
    // One byte before the texel blocks gives the number of padding bytes to skip; the alignment is
    // not used on this path.
    SkipPadding(true, DATA_ALIGNMENT);
    if (overrun) {
        Warning("TIMG: padding past the end of the file\n");
        return false;
    }
    for (ImageRecord& record : records) {
        // Each texel block must fit in the block and hold at least the bytes readers take; any
        // surplus is skipped along with it.
        if (!HasRoom(record.dataLength) || record.dataLength < NeededTexelBytes(record)) {
            Warning("TIMG: texel data of %u bytes past the end of the file or short of the "
                    "image\n",
                    record.dataLength);
            return false;
        }
        record.pixels = currentData;
        Skip(record.dataLength);
        // Each texel block is followed by padding up to the next 32-byte offset; the last block
        // may end the file unpadded.
        SkipPadding(false, DATA_ALIGNMENT);
    }
    return true;
}

Image* TimgLoader::ReadImage(const char* fileName) {
    return ImageFileReader::ReadNamed(fileName, "TIMG", [](File* file) {
        return TimgLoader::Instance()->ReadImage(file);
    });
}

Image* TimgLoader::ReadImage(File* file) {
    const u32 length = file->Length();
    u8* block = nullptr;
    BeginAllocGroup(ALLOCGROUP_MEMORY_MAPPED_FILES);
    PushHint(HEAPHINT_MEM1_TEMP, false);
    PushHeapAlignment(HEAPALIGNMENT_32);
    // At least one byte, so an empty file still gets a block; the read then returns 0 bytes and
    // the signature check fails.
    block = new u8[length == 0 ? 1 : length];
    PopHeapAlignment();
    PopHint();
    EndAllocGroup();

    Image* answer = nullptr;
    if (file->Read(block, length) != length) {
        Warning("TIMG: file cut short\n");
    } else {
        answer = ReadImage(block, length);
    }
    // Freed only after ReadImage(u8*, u32) has returned its copy, because the interpreted images
    // point into this block.
    delete[] block;
    return answer;
}

Image* TimgLoader::ReadImage(u8* data, u32 length) {
    std::vector<Image*> images;
    u8 groups = 0;
    Image* answer = nullptr;
    if (InterpretImages(data, length, images, groups) && !images.empty()) {
        // Only the first image of the first group is kept; Clone(true) makes a copy that owns its
        // blocks, so it survives the deletion below.
        answer = images.front()->Clone(true);
    }
    // This also runs after a failure, deleting the images InterpretImages appended before it
    // stopped.
    for (Image* image : images) {
        delete image;
    }
    return answer;
}
