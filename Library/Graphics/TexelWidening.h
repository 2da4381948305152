#pragma once

class Image;

// Widenings of images the device cannot take as they are into linear FORMAT_A8R8G8B8 images
// (A, R, G, B bytes), which a four-byte texture then receives tiled. Each answers a new image
// the caller deletes, or null when the image needs no widening (or cannot be read whole).
class TexelWidening {
public:
    // Whether the image's indices have no device texture to go to: four-bit indices (the
    // device takes none) and indices into four-byte colours (no device palette holds them).
    static bool NeedsWidening(const Image* image);
    // The colours of such an image's indices, read from rows or from the device's tiles.
    static Image* WidenIndexed(const Image* image);
    // A linear R5G5B5 or RGB5A3 image in four-byte texels; null for any other image.
    static Image* WidenDirect(const Image* image);
};
