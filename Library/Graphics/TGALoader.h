#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Util/Singleton.h"

class File;
class Image;

// Reads Truevision TGA files: colour-mapped (types 1 and 9, 8 bits a texel, a map of 15-,
// 16-, 24- or 32-bit entries) and true colour (types 2 and 10, 24 or 32 bits), raw or
// run-length encoded, stored bottom up or top down.
// The answer always has its top row first.
//
// Outside input: every read is checked against the file's length; the image-ID field and a
// colour map in the true-colour types are skipped; a colour map over 256 entries, or of
// entries of other sizes, is refused; run-length packets past width x height are
// cut. A file that does not decode is reported and answers null.
class TGALoader : public Singleton<TGALoader> {
public:
    // The 18-byte header, its 16-bit values already in host order.
    struct TGAHeader {
        u8 idLength = 0;
        u8 colorMapType = 0;
        u8 imageType = 0;
        u16 firstEntryIndex = 0;
        u16 colorMapLength = 0;
        u8 colorMapEntrySize = 0;
        u16 xOriginImage = 0;
        u16 yOriginImage = 0;
        u16 imageWidth = 0;
        u16 imageHeight = 0;
        u8 pixelDepth = 0;
        u8 imageDescriptor = 0;
    };

    static constexpr u32 HEADER_SIZE = 18;
    static constexpr u32 MAX_COLOR_MAP_ENTRIES = 256;

    Image* ReadImage(const char* fileName);
    Image* ReadImage(File* file);
    // The same over a file already in memory.
    Image* ReadImage(const u8* data, u32 length);

private:
    friend class Singleton<TGALoader>;
    TGALoader() = default;
};
