/*
 * Lays out the codec's frame planes in one allocation and wraps each plane in an 8-bit intensity
 * texture. It then draws the current frame by converting luma, chroma and the optional alpha to
 * RGBA in four texture stages. Create_Bink_textures runs after the codec reports its buffer sizes
 * and before those buffers are registered, because it fills in each plane's Buffer pointer.
 * Draw_Bink_textures sets every matrix, vertex format, stage and blend state it uses on each call,
 * and draws the picture as tiles at most 64 pixels a side. Free_Bink_textures releases the block.
 */
#include "Game/Bink/Wii/wiitextures.h"

#include "Console/bink/BinkPlaneWriter.h"
#include "Console/gx/GX.h"
#include "Console/gx/GXTexObj.h"
#include "Game/Bink/BinkPlayer.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderTarget.h"

#include <algorithm>
#include <cmath>

namespace {

// Each plane starts on a 128-byte boundary within a frame.
constexpr u32 PLANE_ALIGNMENT = 128;
// The largest quad drawn at once, in pixels a side.
constexpr int QUAD_SIDE = 64;

// Rounds up to the next multiple of 128: 1000 becomes 1024, and 1024 stays 1024.
u32 Up128(u32 bytes) {
    return (bytes + PLANE_ALIGNMENT - 1) & ~(PLANE_ALIGNMENT - 1);
}

// A plane the codec does not allocate takes no bytes.
u32 PlaneBytes(const BINKPLANE& plane, u32 width, u32 height) {
    return plane.Allocate != 0 ? Up128(BinkPlaneWriter::PlaneBytes(width, height)) : 0;
}

void InitPlaneTexture(GXTexObj* texture, const BINKPLANE& plane, u32 width, u32 height) {
    if (plane.Allocate == 0) {
        *texture = GXTexObj{};
        return;
    }
    // One byte per sample with nearest filtering and a single LOD, so each sample reaches the
    // stages unfiltered.
    GXInitTexObj(texture, plane.Buffer, u16(width), u16(height), GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXInitTexObjFilter(texture, GX_NEAR, GX_NEAR);
    GXInitTexObjMinLOD(texture, 0.0f);
    GXInitTexObjMaxLOD(texture, 0.0f);
}

u8 Opacity(float alpha) {
    if (alpha >= 0.99f) {
        return 255;
    }
    if (alpha <= 0.01f) {
        return 0;
    }
    // Rounds to nearest; for example, 0.5 gives 127.5 + 0.5, which is 128.
    return u8(int(255.0f * alpha + 0.5f));
}

// Pixels map to the target's pixels, (0, 0) at its top left: the view flips y and centres the
// target on the eye, the projection spans W x H around it.
void SetMatrices(float targetWidth, float targetHeight) {
    // Example with W = 640 and H = 480: pixel x 0 maps to view x -320 and clip x -1, and x 640
    // maps to +1. Pixel y 0 maps to view y 240, which is the top.
    const GXMtx view = {{1.0f, 0.0f, 0.0f, -0.5f * targetWidth},
                        {0.0f, -1.0f, 0.0f, 0.5f * targetHeight},
                        {0.0f, 0.0f, 1.0f, -1.0f}};
    GXLoadPosMtxImm(view, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
    const float nearZ = 0.0f;
    const float farZ = 100.0f;
    const GXMtx44 projection = {{2.0f / targetWidth, 0.0f, 0.0f, 0.0f},
                                {0.0f, 2.0f / targetHeight, 0.0f, 0.0f},
                                {0.0f, 0.0f, -1.0f / (farZ - nearZ), -farZ / (farZ - nearZ)},
                                {0.0f, 0.0f, 0.0f, 1.0f}};
    GXSetProjection(projection, GX_ORTHOGRAPHIC);
}

// Format 7 carries float positions, RGBA8 colour and float texture coordinates, all sent directly.
// Lighting is off, so the colour channel passes the vertex colour through.
void SetVertexFormat() {
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT7, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT7, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetVtxAttrFmt(GX_VTXFMT7, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    GXSetNumTexGens(1);
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
}

// Inputs (0, tex, konst, reg0) make each stage compute reg0 ± tex * konst, scaled and written back
// to register 0. The colour op always adds, while the alpha op is chosen by the caller.
void SetStage(u32 stage, u32 map, GXTevKColorSel kColor, GXTevKAlphaSel kAlpha, GXTevOp alphaOp, GXTevScale scale,
              bool clamp) {
    const GXTevStageID id = GXTevStageID(stage);
    GXSetTevDirect(id);
    GXSetTevSwapMode(id, GX_TEV_SWAP0, GX_TEV_SWAP0);
    GXSetTevOrder(id, GX_TEXCOORD0, map, GX_COLOR_NULL);
    GXSetTevKColorSel(id, kColor);
    GXSetTevKAlphaSel(id, kAlpha);
    GXSetTevColorIn(id, GX_CC_ZERO, GX_CC_TEXC, GX_CC_KONST, GX_CC_C0);
    GXSetTevAlphaIn(id, GX_CA_ZERO, GX_CA_TEXA, GX_CA_KONST, GX_CA_A0);
    GXSetTevColorOp(id, GX_TEV_ADD, GX_TB_ZERO, scale, clamp ? GX_TRUE : GX_FALSE, GX_TEVREG0);
    GXSetTevAlphaOp(id, alphaOp, GX_TB_ZERO, scale, clamp ? GX_TRUE : GX_FALSE, GX_TEVREG0);
}

// The BT.601 video-range matrix in four stages, all values in 255ths: register 0 starts at
// the matrix's offsets (red and blue in the colour path, green in the alpha path); stages 0
// and 1 add Cb and Cr times their weights (the green weights subtracted in the alpha path),
// stage 2 adds Y's weight, and doubling makes the weights fit 8 bits; stage 3 takes red and
// blue from the colour path and green from the alpha path, and the vertex alpha (times the
// alpha plane) as alpha.
void SetColourConversion(bool hasAlphaPlane) {
    GXSetNumIndStages(0);
    GXSetTevSwapModeTable(GX_TEV_SWAP0, GX_CH_RED, GX_CH_GREEN, GX_CH_BLUE, GX_CH_ALPHA);
    GXSetTevColorS10(GX_TEVREG0, GXColorS10{-111, 0, -137, 68});
    GXSetTevKColor(GX_KCOLOR0, GXColor{0, 0, 255, 50});
    GXSetTevKColor(GX_KCOLOR1, GXColor{204, 0, 0, 104});
    GXSetTevKColor(GX_KCOLOR2, GXColor{255, 0, 255, 128});
    GXSetTevKColor(GX_KCOLOR3, GXColor{149, 0, 149, 149});
    // Stage 0 reads map 4 (Cb), stage 1 map 3 (Cr), and stage 2 map 0 (Y), matching the loads in
    // Draw_Bink_textures.
    SetStage(0, GX_TEXMAP4, GX_TEV_KCSEL_K0, GX_TEV_KASEL_K0_A, GX_TEV_SUB, GX_CS_SCALE_1, false);
    SetStage(1, GX_TEXMAP3, GX_TEV_KCSEL_K1, GX_TEV_KASEL_K1_A, GX_TEV_SUB, GX_CS_SCALE_1, false);
    SetStage(2, GX_TEXMAP0, GX_TEV_KCSEL_K3, GX_TEV_KASEL_K3_A, GX_TEV_ADD, GX_CS_SCALE_2, true);
    const GXTevStageID last = GXTevStageID(3);
    GXSetTevDirect(last);
    GXSetTevSwapMode(last, GX_TEV_SWAP0, GX_TEV_SWAP0);
    GXSetTevOrder(last, GX_TEXCOORD0, hasAlphaPlane ? GX_TEXMAP5 : GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevKColorSel(last, GX_TEV_KCSEL_K2);
    GXSetTevColorIn(last, GX_CC_A0, GX_CC_C0, GX_CC_KONST, GX_CC_ZERO);
    if (hasAlphaPlane) {
        GXSetTevAlphaIn(last, GX_CA_ZERO, GX_CA_TEXA, GX_CA_RASA, GX_CA_ZERO);
    } else {
        GXSetTevAlphaIn(last, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_RASA);
    }
    // Only the last stage writes TEVPREV, the stages' output; all four stages run.
    GXSetTevColorOp(last, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
    GXSetTevAlphaOp(last, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
    GXSetNumTevStages(4);
}

void SetPixelStates(bool blend, bool premultiplied) {
    // Depth test and write, culling, alpha rejection and fog are all off, so the video covers
    // whatever it is drawn over.
    GXSetZMode(GX_FALSE, GX_ALWAYS, GX_FALSE);
    GXSetCullMode(GX_CULL_NONE);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    GXSetFog(GX_FOG_NONE, 0.0f, 0.0f, 0.0f, 0.0f, GXColor{0, 0, 0, 0});
    if (blend) {
        GXSetBlendMode(GX_BM_BLEND, premultiplied ? GX_BL_ONE : GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
    } else {
        // Without blending the source overwrites the target (ONE, ZERO).
        GXSetBlendMode(GX_BM_BLEND, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    }
}

// Corners go top-left, top-right, bottom-right, bottom-left. Texture coordinates are measured
// against the whole picture, so tiles join seamlessly; with origin 0 and size 640, x 64 maps to
// 0.1.
void SendQuad(int x0, int y0, int x1, int y1, const float origin[2], const float size[2], GXColor colour) {
    const int xs[4] = {x0, x1, x1, x0};
    const int ys[4] = {y0, y0, y1, y1};
    GXBegin(GX_QUADS, GX_VTXFMT7, 4);
    for (int i = 0; i < 4; ++i) {
        GXPosition3f32(float(xs[i]), float(ys[i]), 0.0f);
        GXColor4u8(colour.r, colour.g, colour.b, colour.a);
        GXTexCoord2f32((float(xs[i]) - origin[0]) / size[0], (float(ys[i]) - origin[1]) / size[1]);
    }
    GXEnd();
}

}  // namespace

bool Create_Bink_textures(BINKTEXTURESET* set) {
    BINKFRAMEBUFFERS& buffers = set->bink_buffers;
    const BINKFRAMEPLANESET& first = buffers.Frames[0];
    const u32 yWidth = first.YPlane.Allocate != 0 ? buffers.YABufferWidth : 0;
    const u32 aWidth = first.APlane.Allocate != 0 ? buffers.YABufferWidth : 0;
    // Both widths are either YABufferWidth or 0, so the OR is YABufferWidth when either plane is
    // allocated.
    const u32 textureWidth = yWidth | aWidth;
    if (textureWidth > BINK_MAX_TEXTURE_WIDTH) {
        return false;
    }
    const u32 ySize = PlaneBytes(first.YPlane, buffers.YABufferWidth, buffers.YABufferHeight);
    const u32 aSize = PlaneBytes(first.APlane, buffers.YABufferWidth, buffers.YABufferHeight);
    const u32 cSize = PlaneBytes(first.cRPlane, buffers.cRcBBufferWidth, buffers.cRcBBufferHeight);
    // A negative count becomes 0, which fails below without any allocation.
    const u32 frames = u32(std::clamp(buffers.TotalFrames, 0, BINKMAXFRAMEBUFFERS));
    // Each frame holds Y, then alpha, then Cr, then Cb. For example, sizes 307200, 0 and 76800
    // make 460800 bytes, and 2 frames need 921600.
    set->framesize = ySize + aSize + 2 * cSize;
    if (frames == 0 || set->framesize == 0) {
        return false;
    }
    // One block for all frames, taken from the codec allocator, which is what Free_Bink_textures
    // returns it to.
    set->base_ptr = BinkPlayer::MemAlloc(set->framesize * frames);
    if (set->base_ptr == nullptr) {
        return false;
    }
    for (u32 f = 0; f < frames; ++f) {
        u8* frame = static_cast<u8*>(set->base_ptr) + f * set->framesize;
        BINKFRAMEPLANESET& planes = buffers.Frames[f];
        planes.YPlane.Buffer = planes.YPlane.Allocate != 0 ? frame : nullptr;
        planes.APlane.Buffer = planes.APlane.Allocate != 0 ? frame + ySize : nullptr;
        planes.cRPlane.Buffer = frame + ySize + aSize;
        planes.cBPlane.Buffer = frame + ySize + aSize + cSize;
        BINKTEXTURESET::FrameTextures& textures = set->textures[f];
        InitPlaneTexture(&textures.Ytexture, planes.YPlane, buffers.YABufferWidth, buffers.YABufferHeight);
        InitPlaneTexture(&textures.Atexture, planes.APlane, buffers.YABufferWidth, buffers.YABufferHeight);
        InitPlaneTexture(&textures.cRtexture, planes.cRPlane, buffers.cRcBBufferWidth, buffers.cRcBBufferHeight);
        InitPlaneTexture(&textures.cBtexture, planes.cBPlane, buffers.cRcBBufferWidth, buffers.cRcBBufferHeight);
    }
    return true;
}

void Draw_Bink_textures(BINKTEXTURESET* set, unsigned int width, unsigned int height, float x_offset, float y_offset,
                        float x_scale, float y_scale, int is_premultiplied_alpha, float alpha) {
    // Before the block exists or after it is freed, nothing is drawn.
    if (set->base_ptr == nullptr) {
        return;
    }
    const u8 a = Opacity(alpha);
    // With premultiplied alpha the vertex colour scales RGB by the opacity too; otherwise the
    // colour stays white.
    const u8 c = is_premultiplied_alpha != 0 ? a : 255;
    const RenderTarget* target = GraphicsManager::Instance()->GetRenderTarget();
    const float targetWidth = target != nullptr ? float(target->GetWidth()) : 640.0f;
    const float targetHeight = target != nullptr ? float(target->GetHeight()) : 480.0f;
    SetMatrices(targetWidth, targetHeight);
    // FrameNum picks the buffer set, wrapping at BINKMAXFRAMEBUFFERS.
    const u32 frame = set->bink_buffers.FrameNum % BINKMAXFRAMEBUFFERS;
    set->drawing[frame] = 1;
    const bool hasAlphaPlane = set->bink_buffers.Frames[frame].APlane.Allocate != 0;
    // Blending happens only with an alpha plane or partial opacity; otherwise the picture is
    // written opaque.
    SetPixelStates(hasAlphaPlane || a < 255, is_premultiplied_alpha != 0);
    SetVertexFormat();
    const BINKTEXTURESET::FrameTextures& textures = set->textures[frame];
    GXLoadTexObj(&textures.Ytexture, GX_TEXMAP0);
    GXLoadTexObj(&textures.cRtexture, GX_TEXMAP3);
    GXLoadTexObj(&textures.cBtexture, GX_TEXMAP4);
    if (hasAlphaPlane) {
        GXLoadTexObj(&textures.Atexture, GX_TEXMAP5);
    }
    SetColourConversion(hasAlphaPlane);

    // Example: offset (0, 60) with a 640x360 picture at scale 1 covers x 0 to 640 and y 60 to 420.
    // That makes 10 columns and 6 rows of tiles, the last row 40 pixels high.
    const int x0 = int(std::lround(x_offset));
    const int y0 = int(std::lround(y_offset));
    const int x1 = x0 + int(std::lround(float(width) * x_scale));
    const int y1 = y0 + int(std::lround(float(height) * y_scale));
    const float origin[2] = {float(x0), float(y0)};
    // Kept at least 1 so the texture coordinate division never divides by zero.
    const float size[2] = {float(std::max(1, x1 - x0)), float(std::max(1, y1 - y0))};
    for (int y = y0; y < y1; y += QUAD_SIDE) {
        for (int x = x0; x < x1; x += QUAD_SIDE) {
            SendQuad(x, y, std::min(x + QUAD_SIDE, x1), std::min(y + QUAD_SIDE, y1), origin, size,
                     GXColor{c, c, c, a});
        }
    }
}

void Free_Bink_textures(BINKTEXTURESET* set) {
    BinkPlayer::MemFree(set->base_ptr);
    // Cleared so that a later draw or free of this set does nothing.
    set->base_ptr = nullptr;
}
