#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Math/IVector2.h"
#include "Library/Util/IRect.h"

class Image;

// Moves pixels from an image into another (a texture level being filled): a plain copy,
// widenings to four bytes a texel, and tilings of linear images into the console's texel
// tiles. Each answers whether it wrote the target; arguments that do not fit (null or
// missing blocks, other formats, rectangles outside either image) are reported and leave
// the target untouched.
//
// The copies and widenings take a source rectangle (width 0 or less: the whole source) and
// the target position of its corner.
class TextureUtil {
public:
    static bool CopyImage(const Image* source, Image* target, IRect sourceRect, IVector2 destination);

    // Each index picks its four bytes from a palette of 256 four-byte entries, in the
    // palette's byte order.
    static bool ConvertI8ToDirect(const Image* source, Image* target, IRect sourceRect, IVector2 destination);
    // 16-bit texels stored low byte first, to A, R, G, B (the device's four-byte order),
    // alpha opaque.
    static bool ConvertRGB5ToDirect(const Image* source, Image* target, IRect sourceRect, IVector2 destination);
    static bool ConvertRGB5A3ToDirect(const Image* source, Image* target, IRect sourceRect,
                                      IVector2 destination);

    // Linear rows into tiles: tile rows from the top, tiles from the left, one after
    // another. The target has the source's size and texel size and is flagged packed. The
    // sides must be whole tiles; anything smaller than one tile is left as it is.
    static bool PackI8(const Image* source, Image* target);         // 8 x 4 texels of 1 byte
    static bool PackRGB8(const Image* source, Image* target);       // 4 x 4 texels of 4 bytes
    static bool PackR5G6B5(const Image* source, Image* target);     // 4 x 4 texels of 2 bytes

    // One tile each, from the source address of its top-left texel; the source row step is
    // sourceWidth texels.
    static void PackTileI8(const u8* source, u8* target, int sourceWidth);
    static void PackTileRGB8(const u8* source, u8* target, int sourceWidth);
    static void PackTileR5G6B5(const u8* source, u8* target, int sourceWidth);
};
