#pragma once
#include "Console/bink/Bink.h"
#include "Console/gx/GXTexObj.h"

// The frame planes of one video and their textures. The codec writes each plane in the
// layout of the graphics library's 8-bit intensity textures, so a plane is read as a texture
// where it lies; two frames alternate, one decoded while the other is drawn.
struct BINKTEXTURESET {
    struct FrameTextures {
        GXTexObj Ytexture;
        GXTexObj cRtexture;
        GXTexObj cBtexture;
        GXTexObj Atexture;
    };

    BINKFRAMEBUFFERS bink_buffers{};
    FrameTextures textures[BINKMAXFRAMEBUFFERS]{};
    // Every frame's planes, allocated by Create_Bink_textures.
    void* base_ptr = nullptr;
    u32 framesize = 0;
    // Set when the frame was drawn.
    int drawing[BINKMAXFRAMEBUFFERS] = {};
};

// The widest frame the textures take.
constexpr u32 BINK_MAX_TEXTURE_WIDTH = 1024;

// Lays the planes out frame after frame (Y, then A, then cR, then cB, each a whole number of
// texture tiles) in memory of the video player's allocator and describes each as a texture.
// False for a frame wider than 1024 pixels or when the memory cannot be had.
bool Create_Bink_textures(BINKTEXTURESET* set);
// Draws the newest frame over width x height pixels from (x_offset, y_offset), scaled, in
// quads of at most 64 x 64 pixels, converting Y, Cr, Cb to colour with ITU-R BT.601's
// video-range matrix in the texture environment. Blends when the video has alpha or alpha is
// below 1.
void Draw_Bink_textures(BINKTEXTURESET* set, unsigned int width, unsigned int height, float x_offset, float y_offset,
                        float x_scale, float y_scale, int is_premultiplied_alpha, float alpha);
// Lets the planes' memory go.
void Free_Bink_textures(BINKTEXTURESET* set);
