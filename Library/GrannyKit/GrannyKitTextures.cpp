/*
 * Copies one mip level of one stored texture image into a caller's buffer, converting each pixel
 * between layouts. A layout gives bytes per pixel and, for four components, a shift and a bit
 * count; component 3 is the one GrannyTextureHasAlpha tests. Pixels are assembled little-endian,
 * each component is scaled to 8 bits and then to the target width, and the result is written back
 * little-endian.
 */
#include "Library/GrannyKit/GrannyKit.h"

namespace {

// The component's value scaled to 8 bits; a component of no bits (or of a width no pixel
// holds) reads as 0.
u8 ReadComponent(u32 pixel, int shift, int bits) {
    if (bits <= 0 || bits >= 32 || shift < 0 || shift >= 32) {
        return 0;
    }
    const u32 max = (1u << bits) - 1;
    // Truncating scale to 0..255: a 5-bit value of 31 gives 31 * 255 / 31 = 255, and 16 gives 4080
    // / 31 = 131.
    return static_cast<u8>(((pixel >> shift) & max) * 255 / max);
}

u32 WriteComponent(u8 value, int shift, int bits) {
    if (bits <= 0 || bits >= 32 || shift < 0 || shift >= 32) {
        return 0;
    }
    const u32 max = (1u << bits) - 1;
    // The reverse scale, also truncating: 255 into 5 bits gives 31.
    return (static_cast<u32>(value) * max / 255) << shift;
}

bool ValidLayout(const Gr2PixelLayout& layout) { return layout.BytesPerPixel >= 1 && layout.BytesPerPixel <= 4; }

}  // namespace

// Four bytes per pixel, 8 bits per component, with component 3 in the lowest byte and components 0
// to 2 in the bytes above it.
const Gr2PixelLayout GrannyARGB8888PixelFormat = {4, {8, 16, 24, 0}, {8, 8, 8, 8}};

bool GrannyTextureHasAlpha(const Gr2Texture* texture) {
    if (texture == nullptr) {
        return false;
    }
    const Gr2Texture stored = *texture;
    const Gr2PixelLayout layout = stored.Layout;
    return layout.BitsForComponent[3] > 0;
}

bool GrannyCopyTextureImage(const Gr2Texture* texture, int imageIndex, int mipLevel, const Gr2PixelLayout* layout,
                            int width, int height, int stride, void* pixels) {
    if (texture == nullptr || layout == nullptr || pixels == nullptr || !ValidLayout(*layout)) {
        return false;
    }
    const Gr2Texture stored = *texture;
    const Gr2PixelLayout source = stored.Layout;
    const Gr2PixelLayout target = *layout;
    // The caller's size must equal the level's exactly, e.g. a 256 x 128 texture at level 2 needs
    // 64 x 32; levels are kept below 31 so the shift stays defined.
    if (!ValidLayout(source) || imageIndex < 0 || imageIndex >= stored.Images.Count || mipLevel < 0 || mipLevel >= 31 ||
        width != (stored.Width >> mipLevel) || height != (stored.Height >> mipLevel) || width <= 0 || height <= 0 ||
        stride < width * target.BytesPerPixel) {
        return false;
    }
    const Gr2TextureImage image = stored.Images.Items[imageIndex];
    if (mipLevel >= image.MIPLevels.Count) {
        return false;
    }
    // Every stored pixel the level claims must be inside its bytes.
    const Gr2TextureMIPLevel mip = image.MIPLevels.Items[mipLevel];
    // The last row needs only its pixels, not a full stride: height 4, stride 16 and width 4 at 4
    // bytes per pixel need 16 * 3 + 16 = 64 bytes.
    const long long needed =
        static_cast<long long>(mip.Stride) * (height - 1) + static_cast<long long>(width) * source.BytesPerPixel;
    if (mip.Stride < width * source.BytesPerPixel || needed > mip.PixelBytes.Count) {
        return false;
    }
    for (int y = 0; y < height; ++y) {
        const u8* in = mip.PixelBytes.Items + static_cast<long long>(y) * mip.Stride;
        u8* out = static_cast<u8*>(pixels) + static_cast<long long>(y) * stride;
        for (int x = 0; x < width; ++x, in += source.BytesPerPixel, out += target.BytesPerPixel) {
            u32 value = 0;
            for (int b = 0; b < source.BytesPerPixel; ++b) {
                value |= static_cast<u32>(in[b]) << (8 * b);
            }
            u32 converted = 0;
            for (int c = 0; c < 4; ++c) {
                const u8 component = ReadComponent(value, source.ShiftForComponent[c], source.BitsForComponent[c]);
                converted |= WriteComponent(component, target.ShiftForComponent[c], target.BitsForComponent[c]);
            }
            for (int b = 0; b < target.BytesPerPixel; ++b) {
                out[b] = static_cast<u8>(converted >> (8 * b));
            }
        }
    }
    return true;
}
