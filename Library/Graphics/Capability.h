#pragma once

// Optional features a caller may ask the device about (GraphicsManager::Supports). Only the
// non-power-of-two texture answers and the hardware clear change what callers do; the other
// numbers are kept so that the set stays the one every platform answers.
enum Capability {
    CAPABILITY_HARDWARE_TRANSFORM = 0,
    CAPABILITY_VERTEX_SHADERS = 1,
    CAPABILITY_PIXEL_SHADERS = 2,
    CAPABILITY_DISPLAY_LISTS = 3,
    CAPABILITY_INDEXED_ATTRIBUTES = 4,
    // Texture sides need not be powers of two.
    CAPABILITY_NON_POW2_TEXTURES = 5,
    // Textures whose sides are not powers of two may have more than one mip level.
    CAPABILITY_NON_POW2_MIPMAPS = 6,
    // The device clears screen regions itself (GraphicsManager::ColorRegion draws a quad otherwise).
    CAPABILITY_HARDWARE_CLEAR = 7,
    CAPABILITY_RENDER_TO_TEXTURE = 8,
    CAPABILITY_FLOAT_TEXTURES = 9,
    CAPABILITY_MULTIPLE_RENDER_TARGETS = 10,
    CAPABILITY_STENCIL = 11,
    CAPABILITY_TEXTURE_PALETTES = 12,
    CAPABILITY_COUNT = 13,
};
