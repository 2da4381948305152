#pragma once
#include "Console/gx/GX.h"
#include "Console/gx/GXDraw.h"
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXTexObj.h"
#include "Console/gx/GXTexState.h"
#include "Console/gx/TextureCache.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <gtest/gtest.h>

#include <vector>

// Every GX test starts from a freshly initialised library on the headless GL context.
class HeadlessGXTest : public testing::Test {
protected:
    void SetUp() override {
        GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
        GXInit(nullptr, 0);
        if (!GXDevice::Get().HasGL()) {
            GTEST_SKIP() << "no GL context can be made here";
        }
    }

    // A colour as GXPeekARGB gives it: 0xAARRGGBB.
    static u32 Argb(GXColor c) { return u32(c.a) << 24 | u32(c.r) << 16 | u32(c.g) << 8 | c.b; }

    // The EFB pixel at (x, y) as 0xAARRGGBB.
    static u32 PeekArgb(u16 x, u16 y) {
        u32 argb = 0;
        GXPeekARGB(x, y, &argb);
        return argb;
    }

    // Clears the whole EFB, colour and depth, through a display copy's clear, with every
    // update on.
    void ClearEfb(GXColor colour) {
        GXSetColorUpdate(GX_TRUE);
        GXSetAlphaUpdate(GX_TRUE);
        GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
        GXSetCopyClear(colour, GX_MAX_Z24);
        GXCopyDisp(scratch, GX_TRUE);
    }

    // Screen-filling orthographic set-up: x, y in [-1, 1] and view z in [-1, 0] from near to
    // far; one stage passing the rasterised colour of the vertex colours.
    static void SetUpPassThrough() {
        GXSetViewport(0, 0, 640, 480, 0, 1);
        GXSetScissor(0, 0, 640, 480);
        const f32 projection[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
        GXSetProjection(projection, GX_ORTHOGRAPHIC);
        const f32 identity[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
        GXLoadPosMtxImm(identity, GX_PNMTX0);
        GXLoadNrmMtxImm(identity, GX_PNMTX0);
        GXSetCurrentMtx(GX_PNMTX0);
        GXSetCullMode(GX_CULL_NONE);
        GXClearVtxDesc();
        GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
        GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
        GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
        GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
        GXSetNumChans(1);
        GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
        GXSetNumTexGens(0);
        GXSetNumTevStages(1);
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
        GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_RASC);
        GXSetTevColorOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
        GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_RASA);
        GXSetTevAlphaOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
        GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
        GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_COPY);
        GXSetFog(GX_FOG_NONE, 0, 0, 0, 0, {0, 0, 0, 0});
    }

    // A quad over the whole screen at view depth 0.5 in one colour, in SetUpPassThrough's
    // vertex format.
    static void ScreenQuad(GXColor c) {
        const f32 corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
        GXBegin(GX_QUADS, GX_VTXFMT1, 4);
        for (const auto& corner : corners) {
            GXPosition3f32(corner[0], corner[1], -0.5f);
            GXColor4u8(c.r, c.g, c.b, c.a);
        }
        GXEnd();
    }

    // The texels (RGBA, rows top first) the GPU samples from a one-level texture of the given
    // layout over the memory at data.
    static std::vector<u8> Sampled(const void* data, u16 width, u16 height, GXTexFmt layout) {
        GXTexObj obj;
        GXInitTexObj(&obj, const_cast<void*>(data), width, height, layout, GX_CLAMP, GX_CLAMP, GX_FALSE);
        GXLoadTexObj(&obj, GX_TEXMAP0);
        const GXTexMapState map = GXTexState::Get().Capture(0);
        std::vector<u8> texels(size_t(width) * height * 4);
        GXDevice::Get().Thread().Enqueue([&] {
            TextureCache::Get().Bind(map, 0);
            glActiveTexture(GL_TEXTURE0);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        });
        GXDevice::Get().Thread().Sync();
        return texels;
    }

    alignas(32) u8 scratch[32] = {};
};

// Starts each test from a cleared EFB (black, alpha 0) and the pass-through set-up.
class PassThroughGXTest : public HeadlessGXTest {
protected:
    void SetUp() override {
        HeadlessGXTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        ClearEfb({0, 0, 0, 0});
        SetUpPassThrough();
    }
};
