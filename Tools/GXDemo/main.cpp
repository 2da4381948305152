// gx-demo: a lit, vertex-coloured, textured quad spinning for a number of frames through
// our GX; in a window when a display is present, else headless.
//   gx-demo [--frames N] [--headless | --window] [--screenshot FILE]
// With --screenshot, the last frame is written as a PNG. Answers 0 on success.

#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"
#include "Tools/DemoOptions/DemoOptions.h"
#include "Console/gx/GXTexObj.h"
#include "Library/Platform/MemoryLayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// An 8 x 8 I8 checkerboard: one 8 x 4 tile for rows 0-3, one for rows 4-7.
alignas(32) u8 checker[64];

void MakeChecker() {
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            checker[(y / 4) * 32 + (y % 4) * 8 + x] = ((x / 2 + y / 2) % 2) != 0 ? 255 : 96;
        }
    }
}

void SetUp(GXTexObj& texture) {
    GXSetViewport(0, 0, 640, 480, 0, 1);
    GXSetScissor(0, 0, 640, 480);
    // A simple perspective: x, y over -z, depth from 1 to 10.
    const f32 projection[4][4] = {{1.5f, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, -1.0f / 9.0f, -10.0f / 9.0f}, {0, 0, -1, 0}};
    GXSetProjection(projection, GX_PERSPECTIVE);
    GXSetCurrentMtx(GX_PNMTX0);
    GXSetCullMode(GX_CULL_NONE);
    GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_NRM, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_NRM, GX_NRM_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    // Lit: ambient from the register, material from the vertex colour, one point light.
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, GX_TRUE, GX_SRC_REG, GX_SRC_VTX, 1, GX_DF_CLAMP, GX_AF_NONE);
    GXSetChanAmbColor(GX_COLOR0A0, {48, 48, 48, 255});
    GXLightObj light;
    GXInitLightColor(&light, {255, 255, 255, 255});
    GXInitLightPos(&light, 0, 0, 10);
    GXLoadLightObjImm(&light, 1);
    MakeChecker();
    GXInitTexObj(&texture, checker, 8, 8, GX_TF_I8, GX_REPEAT, GX_REPEAT, GX_FALSE);
    GXInitTexObjFilter(&texture, GX_NEAR, GX_NEAR);
    GXLoadTexObj(&texture, GX_TEXMAP0);
    GXSetNumTexGens(1);
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_TEXC, GX_CC_RASC, GX_CC_ZERO);
    GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_RASA);
    GXSetTevColorOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
    GXSetTevAlphaOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_COPY);
    GXSetCopyClear({20, 30, 60, 255}, GX_MAX_Z24);
}

void DrawFrame(int frame) {
    const f32 angle = 0.05f * f32(frame) + 0.6f;
    const f32 c = std::cos(angle);
    const f32 s = std::sin(angle);
    // A turn about the y axis, 4 units in front of the eye; normals turn with it.
    const f32 model[3][4] = {{c, 0, s, 0}, {0, 1, 0, 0}, {-s, 0, c, -4}};
    GXLoadPosMtxImm(model, GX_PNMTX0);
    GXLoadNrmMtxImm(model, GX_PNMTX0);
    const f32 corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    const u8 colours[4][3] = {{255, 64, 64}, {64, 255, 64}, {64, 64, 255}, {255, 255, 64}};
    GXBegin(GX_QUADS, GX_VTXFMT1, 4);
    for (int i = 0; i < 4; ++i) {
        GXPosition3f32(corners[i][0], corners[i][1], 0);
        GXNormal3f32(0, 0, 1);
        GXColor4u8(colours[i][0], colours[i][1], colours[i][2], 255);
        GXTexCoord2f32(corners[i][0] + 1, corners[i][1] + 1);
    }
    GXEnd();
}

}  // namespace

int main(int argc, char** argv) {
    IsMainThread();
    DemoOptions options("gx-demo", 120);
    if (!options.Parse(argc, argv)) {
        return 2;
    }
    GXInit(nullptr, 0);
    if (!options.StartDevice()) {
        return 1;
    }
    GXDevice& device = GXDevice::Get();
    GXTexObj texture;
    SetUp(texture);
    alignas(32) static u8 xfb[32];
    for (int frame = 0; frame < options.Frames() && device.IsWindowOpen(); ++frame) {
        DrawFrame(frame);
        GXCopyDisp(xfb, GX_TRUE);
        device.Present(xfb, false);
    }
    const bool ok = options.SaveScreenshot();
    device.Shutdown();
    return ok ? 0 : 1;
}
