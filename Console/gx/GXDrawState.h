#pragma once
#include "Console/gx/GXColor.h"
#include "Console/gx/GXDrawEnum.h"
#include "Console/gx/GXEnum.h"

// The drawing part of the CPU-side state: what a draw command carries to the render thread,
// block by block, each shared by consecutive commands while it does not change. Plain values
// only, so that a copy of a block is a snapshot of it.
struct GXDrawState {
    static constexpr u32 kAttrCount = GX_VA_MAX_ATTR;
    static constexpr u32 kMatrixSlots = 10;
    static constexpr u32 kPostMatrixSlots = 20;

    struct AttrFormat {
        u32 count = 1;
        u32 type = GX_F32;
        u32 frac = 0;
    };
    struct Array {
        const void* base = nullptr;
        u32 stride = 0;
    };
    // A generated coordinate: the source through the matrix, then, when asked, normalised and
    // taken through a post-transform matrix (GX_PTIDENTITY: none).
    struct TexGen {
        u32 type = GX_TG_MTX2x4;
        u32 src = GX_TG_TEX0;
        u32 matrix = GX_IDENTITY;
        // Words, not bools: blocks are compared as bytes, and a bool leaves padding.
        u32 normalize = 0;
        u32 postMatrix = GX_PTIDENTITY;
    };
    struct Channel {
        u32 enable = 0;
        u32 ambSrc = GX_SRC_REG;
        u32 matSrc = GX_SRC_VTX;
        u32 lightMask = 0;
        u32 diffuseFn = GX_DF_NONE;
        u32 attnFn = GX_AF_NONE;
    };
    struct Light {
        float position[3] = {0, 0, 0};
        GXColor color = {0, 0, 0, 255};
    };
    // Position and normal matrices, 3x4 row-major (column vectors) as the console loads them,
    // and the current one. They change from draw to draw, so they live beside this state: a
    // command carries only the slots loaded since the last command that carried any, named by a
    // mask of slot bits, and the render thread keeps the others as they came.
    struct PosMatrices {
        // Bits of a slot mask: position slot i is bit i, normal slot i bit kNrmBits + i; the
        // current matrix's id has a bit of its own.
        static constexpr u32 kNrmBits = kMatrixSlots;
        static constexpr u32 kCurrentBit = 1u << (2 * kMatrixSlots);
        static constexpr u32 kAllSlots = (kCurrentBit << 1) - 1;

        float pos[kMatrixSlots][12] = {};
        float nrm[kMatrixSlots][9] = {};
        u32 current = 0;

        PosMatrices();
        // Copies the slots of the mask from another set, leaving the rest as they are.
        void CopySlots(const PosMatrices& from, u32 slots);
    };
    struct TevStage {
        u32 texCoord = GX_TEXCOORD_NULL;
        u32 texMap = GX_TEXMAP_NULL;
        u32 channel = GX_COLOR_NULL;
        u32 colorIn[4] = {GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_CPREV};
        u32 alphaIn[4] = {GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_APREV};
        // op, bias, scale, clamp, output register.
        u32 colorOp[5] = {GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, 1, GX_TEVPREV};
        u32 alphaOp[5] = {GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, 1, GX_TEVPREV};
        u32 kColorSel = GX_TEV_KCSEL_K0;
        u32 kAlphaSel = GX_TEV_KASEL_K0_A;
        u32 rasSwap = GX_TEV_SWAP0;
        u32 texSwap = GX_TEV_SWAP0;
    };

    // Vertex description: the attribute types (GX_NONE, GX_DIRECT, GX_INDEX8/16) and, per
    // vertex format, each attribute's layout. Read where vertices are decoded; the draws carry
    // it apart from the blocks below.
    u32 vtxDesc[kAttrCount] = {};
    AttrFormat vtxFormat[GX_MAX_VTXFMT][kAttrCount];
    Array arrays[kAttrCount];

    // The rest comes in blocks that change apart from one another: a draw shares each block
    // with the draws before it until a call changes that block, and only the changed block is
    // copied for the render thread (a whole copy of this record is over 6 KB).

    // Texture, post-transform and projection matrices, all 3x4 row-major as the console loads
    // them (the projection 4x4).
    struct Transform {
        float texMatrix[kMatrixSlots][12] = {};
        float postMatrix[kPostMatrixSlots][12] = {};
        float projection[16] = {};
        u32 projectionType = GX_ORTHOGRAPHIC;
        float zScale = 1.0f;
        float zOffset = 0.0f;

        Transform();
    };
    struct TexGens {
        u32 numTexGens = 0;
        TexGen texGens[GX_MAX_TEXCOORD];
    };
    // Channels: colour 0, colour 1, alpha 0, alpha 1; which sources and lights they use.
    struct Channels {
        u32 numChans = 0;
        Channel channels[4];
    };
    // The colours and lights the channels read.
    struct Lights {
        GXColor matColor[2] = {{255, 255, 255, 255}, {255, 255, 255, 255}};
        GXColor ambColor[2] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
        Light lights[GX_MAX_LIGHT];
    };
    struct Tev {
        u32 numTevStages = 1;
        TevStage stages[GX_MAX_TEVSTAGE];
        u8 swapTable[GX_MAX_TEVSWAP][4] = {{0, 1, 2, 3}, {0, 0, 0, 3}, {1, 1, 1, 3}, {2, 2, 2, 3}};

        Tev();
    };
    // The values the stages read, which change far more often than the stages.
    struct TevColors {
        // Register values as 10-bit signed numbers over 255 (GXSetTevColorS10 range).
        float tevRegisters[GX_MAX_TEVREG][4] = {};
        GXColor kColors[GX_MAX_KCOLOR] = {};
    };
    // Alpha compare, blend, cull, point size and fog.
    struct Pixel {
        u32 alphaComp[2] = {GX_ALWAYS, GX_ALWAYS};
        u8 alphaRef[2] = {0, 0};
        bool zCompareBeforeTexturing = true;
        bool fogRangeAdjust = false;
        u32 alphaOp = GX_AOP_AND;

        u32 blendMode = GX_BM_NONE;
        u32 blendSrc = GX_BL_ONE;
        u32 blendDst = GX_BL_ZERO;
        u32 logicOp = GX_LO_COPY;
        u32 cullMode = GX_CULL_BACK;
        float pointSize = 1.0f;

        u32 fogType = GX_FOG_NONE;
        float fogStart = 0;
        float fogEnd = 0;
        float fogNear = 0;
        float fogFar = 0;
        GXColor fogColor = {0, 0, 0, 0};
        u32 fogRangeCenter = 0;
    };

    Transform transform;
    TexGens texGen;
    Channels channels;
    Lights lights;
    Tev tev;
    TevColors tevColors;
    Pixel pixel;

    GXDrawState();
};
