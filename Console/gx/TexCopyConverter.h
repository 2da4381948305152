#pragma once
#include "Console/gx/GXEnum.h"

// The texture copy's narrowing on the GPU: a draw that turns the copied picture (an RGBA8
// texture) into the texels a texture of a narrower copy layout samples, exactly what packing
// the picture into that layout's bytes and decoding them again would give. So a copy used as a
// texture never goes through main memory. Render thread only.
class TexCopyConverter {
public:
    TexCopyConverter() = default;
    ~TexCopyConverter() = default;
    TexCopyConverter(const TexCopyConverter&) = delete;
    TexCopyConverter& operator=(const TexCopyConverter&) = delete;

    // The frame buffer of an RGBA8 texture of the converter's of at least width x height, for
    // the picture a conversion reads from its corner (0, 0); its contents are whatever the last
    // copy left. 0 when GL has no program for it.
    u32 PictureFramebuffer(u32 width, u32 height);
    // Draws the picture's width x height texels through target (a frame buffer of an RGBA8
    // texture of that size) narrowed to layout (I4, I8, IA8, RGB565 or RGB5A3). Leaves GL's
    // program, vertex array, frame buffer, viewport and texture bindings changed.
    void Convert(u32 target, u32 width, u32 height, GXTexFmt layout);

    // Releases the GL objects; the context must still be current.
    void Destroy();

private:
    bool EnsureProgram();

    u32 program = 0;
    s32 layoutLocation = -1;
    u32 vertexArray = 0;
    // The picture stays attached to its frame buffer from its making on.
    u32 pictureFramebuffer = 0;
    u32 picture = 0;
    u32 pictureWidth = 0;
    u32 pictureHeight = 0;
    // The program did not build: no conversion is tried again.
    bool failed = false;
};
