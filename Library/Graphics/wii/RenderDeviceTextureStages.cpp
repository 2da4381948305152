// The texture-environment (TEV) side of the render device: how the render states of the eight
// texture stages become the graphics library's stage order, colour and alpha combiners,
// texture-coordinate generation and sampler settings. The render-state setter runs these when
// it applies the grouped states of a flush.
#include "Console/gx/GX.h"
#include "Console/gx/GXTexObj.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesCache.h"
#include "Library/Graphics/RenderStatesSetter.h"
#include "Library/Graphics/wii/Convert.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Graphics/wii/TextureHandle.h"

namespace {

using RS = RenderStates;
using Cache = StatesCache;

constexpr int NONE = 0xFF;

int StageState(RS::State state, int stage) {
    return Cache::Get(state, static_cast<unsigned char>(stage)).asInt;
}

RS::CombinerArgument StageArgument(RS::State state, int stage) {
    return static_cast<RS::CombinerArgument>(StageState(state, stage));
}

// A chain (colour or alpha) ends at the first stage whose operation is disabled; the stages
// after it only pass the previous result on, whatever their own operation says.
bool ChainEndedBefore(RS::State operation, int stage) {
    for (int s = 0; s < stage; ++s) {
        if (StageState(operation, s) == RS::COMBINEROP_DISABLE) {
            return true;
        }
    }
    return false;
}

int EffectiveOperation(RS::State operation, int stage) {
    return ChainEndedBefore(operation, stage) ? int(RS::COMBINEROP_DISABLE) : StageState(operation, stage);
}

// One TEV stage equation: out = (d op ((1 - c) a + c b) + bias) x scale, clamped, into the
// previous-colour register.
template <class Arg>
struct Combiner {
    Arg a;
    Arg b;
    Arg c;
    Arg d;
    GXTevOp op;
    GXTevBias bias;
    GXTevScale scale;
};

using ColorCombiner = Combiner<GXTevColorArg>;
using AlphaCombiner = Combiner<GXTevAlphaArg>;

// The inputs a blend operation weighs its arguments by, in colour or alpha form.
template <class Arg>
struct BlendFactors {
    Arg rasterisedAlpha;
    Arg textureAlpha;
    Arg previousAlpha;
};

// One row of the combiner table for arguments a1 and a2; `disabled` is what a disabled stage
// passes on and `addOp` how "add" and "add signed" combine. False for an operation the table
// has no row for: the stage is then left as it was.
template <class Arg>
bool CombinerRow(int operation, Arg a1, Arg a2, Arg zero, Arg disabled, const BlendFactors<Arg>& blend,
                 GXTevOp addOp, Combiner<Arg>& out) {
    const Arg z = zero;
    switch (operation) {
        case RS::COMBINEROP_DISABLE: out = {z, z, z, disabled, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1}; return true;
        case RS::COMBINEROP_SELECTARG1: out = {a1, z, z, z, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1}; return true;
        case RS::COMBINEROP_SELECTARG2: out = {a2, z, z, z, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1}; return true;
        case RS::COMBINEROP_MODULATE: out = {z, a1, a2, z, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1}; return true;
        case RS::COMBINEROP_MODULATE_2X: out = {z, a1, a2, z, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_2}; return true;
        case RS::COMBINEROP_MODULATE_4X: out = {z, a1, a2, z, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_4}; return true;
        case RS::COMBINEROP_ADD: out = {a2, z, z, a1, addOp, GX_TB_ZERO, GX_CS_SCALE_1}; return true;
        case RS::COMBINEROP_ADD_SIGNED: out = {a2, z, z, a1, addOp, GX_TB_SUBHALF, GX_CS_SCALE_1}; return true;
        case RS::COMBINEROP_SUBTRACT: out = {a2, z, z, a1, GX_TEV_SUB, GX_TB_ZERO, GX_CS_SCALE_1}; return true;
        case RS::COMBINEROP_BLENDCOLORALPHA:
            out = {a2, a1, blend.rasterisedAlpha, z, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1};
            return true;
        case RS::COMBINEROP_BLENDTEXTUREALPHA:
            out = {a2, a1, blend.textureAlpha, z, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1};
            return true;
        case RS::COMBINEROP_BLENDCURRENTALPHA:
            out = {a2, a1, blend.previousAlpha, z, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1};
            return true;
        default: return false;
    }
}

bool ColorRow(int operation, GXTevColorArg a1, GXTevColorArg a2, GXTevColorArg disabled, ColorCombiner& out) {
    const BlendFactors<GXTevColorArg> blend{GX_CC_RASA, GX_CC_TEXA, GX_CC_APREV};
    return CombinerRow(operation, a1, a2, GX_CC_ZERO, disabled, blend, GX_TEV_ADD, out);
}

// The alpha "add" (and "add signed") subtracts, like the subtract row: content was tuned with
// it, so it stays. Modulate x2 doubles the alpha as it does the colour, and the blends mix the
// alphas by the same factor as the colours, so such a stage never keeps the alpha set-up of
// whatever drew before it.
bool AlphaRow(int operation, GXTevAlphaArg b1, GXTevAlphaArg b2, GXTevAlphaArg disabled, AlphaCombiner& out) {
    const BlendFactors<GXTevAlphaArg> blend{GX_CA_RASA, GX_CA_TEXA, GX_CA_APREV};
    return CombinerRow(operation, b1, b2, GX_CA_ZERO, disabled, blend, GX_TEV_SUB, out);
}

void SendColor(int stage, const ColorCombiner& c) {
    const GXTevStageID id = GXTevStageID(stage);
    GXSetTevColorIn(id, c.a, c.b, c.c, c.d);
    GXSetTevColorOp(id, c.op, c.bias, c.scale, GX_TRUE, GX_TEVPREV);
}

void SendAlpha(int stage, const AlphaCombiner& c) {
    const GXTevStageID id = GXTevStageID(stage);
    GXSetTevAlphaIn(id, c.a, c.b, c.c, c.d);
    GXSetTevAlphaOp(id, c.op, c.bias, c.scale, GX_TRUE, GX_TEVPREV);
}

bool IsIntensityFormat(ImageFormat format) {
    return format == FORMAT_I4 || format == FORMAT_I8;
}

GXTexFilter ToFilter(int filter) {
    return filter == RS::FILTER_POINT ? GX_NEAR : GX_LINEAR;
}

GXTexWrapMode ToWrapMode(int address) {
    return address >= RS::ADDRESS_CLAMP && address <= RS::ADDRESS_MIRROR ? GXTexWrapMode(address) : GX_REPEAT;
}

bool IsStage(unsigned stage) {
    return stage < unsigned(RS::STAGE_COUNT);
}

}  // namespace

void RenderDevice::UpdateTevOrder() {
    colorChannels = 0;
    int stageCount = 0;
    int texCoordCount = 0;
    bool colorEnded = false;
    bool alphaEnded = false;
    for (int s = 0; s < RS::STAGE_COUNT; ++s) {
        colorEnded = colorEnded || StageState(RS::COMBINER_COLOROP, s) == RS::COMBINEROP_DISABLE;
        alphaEnded = alphaEnded || StageState(RS::COMBINER_ALPHAOP, s) == RS::COMBINEROP_DISABLE;
        if (colorEnded && alphaEnded) {
            if (s == 0) {
                // Nothing to combine: black with the constant alpha.
                SendColor(0, ColorCombiner{GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_TEV_ADD, GX_TB_ZERO,
                                           GX_CS_SCALE_1});
                SendAlpha(0, AlphaCombiner{GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_KONST, GX_TEV_ADD, GX_TB_ZERO,
                                           GX_CS_SCALE_1});
                GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR_NULL);
                stageCount = 1;
            }
            break;
        }
        // A stage whose colour or alpha chain ended earlier passes the previous value on; its
        // combiners (SetColorCombiner, SetAlphaCombiner) send that pass-through.
        ++stageCount;
        const int channel = CalcChannelId(s);
        if (channel != NONE) {
            colorChannels = 1;
        }
        // A stage that reads a texture (CalcMapId, and with it CalcTexCoordId) reads the map and
        // the coordinate of its own number.
        const int map = CalcMapId(s) != NONE ? s : NONE;
        if (map != NONE) {
            texCoordCount = s + 1;
        }
        GXSetTevOrder(GXTevStageID(s), GXTexCoordID(map), u32(map), GXChannelID(channel));
    }
    if (colorChannels == 0 && texCoordCount == 0) {
        texCoordCount = 1;
    }
    UpdateLights(colorChannels == 1);
    GXSetNumChans(u8(colorChannels));
    GXSetNumTexGens(u8(texCoordCount));
    GXSetNumTevStages(u8(stageCount));
}

int RenderDevice::CalcChannelId(int stage) {
    const int channel = CalcChannelId(stage, RS::COMBINERARG_COLOR1);
    return channel != NONE ? channel : CalcChannelId(stage, RS::COMBINERARG_COLOR2);
}

int RenderDevice::CalcChannelId(int stage, RenderStates::CombinerArgument wanted) {
    const int channel = CalcChannelId(StageState(RS::COMBINER_COLOROP, stage),
                                      StageState(RS::COMBINER_COLORARG1, stage), wanted,
                                      StageState(RS::COMBINER_COLORARG2, stage));
    if (channel != NONE) {
        return channel;
    }
    return CalcChannelId(StageState(RS::COMBINER_ALPHAOP, stage), StageState(RS::COMBINER_ALPHAARG1, stage), wanted,
                         StageState(RS::COMBINER_ALPHAARG2, stage));
}

int RenderDevice::CalcChannelId(int operation, int argument1, RenderStates::CombinerArgument wanted,
                                int argument2) {
    if (operation == RS::COMBINEROP_DISABLE) {
        return NONE;
    }
    if ((operation == RS::COMBINEROP_SELECTARG1 && argument1 != wanted) ||
        (operation == RS::COMBINEROP_SELECTARG2 && argument2 != wanted)) {
        return NONE;
    }
    if (argument1 == wanted || argument2 == wanted) {
        if (wanted == RS::COMBINERARG_COLOR1) {
            return GX_COLOR0A0;
        }
        if (wanted == RS::COMBINERARG_COLOR2) {
            return GX_COLOR1A1;
        }
    }
    // Blending by the rasterised alpha reads the vertex colour channel whatever the arguments.
    return operation == RS::COMBINEROP_BLENDCOLORALPHA ? int(GX_COLOR0A0) : NONE;
}

int RenderDevice::CalcMapId(int stage) {
    const int colorOp = StageState(RS::COMBINER_COLOROP, stage);
    const int alphaOp = StageState(RS::COMBINER_ALPHAOP, stage);
    const RS::CombinerArgument args[4] = {
        StageArgument(RS::COMBINER_COLORARG1, stage), StageArgument(RS::COMBINER_COLORARG2, stage),
        StageArgument(RS::COMBINER_ALPHAARG1, stage), StageArgument(RS::COMBINER_ALPHAARG2, stage)};
    if (colorOp == RS::COMBINEROP_DISABLE && alphaOp == RS::COMBINEROP_DISABLE) {
        return NONE;
    }
    if (colorOp == RS::COMBINEROP_SELECTARG1 && alphaOp == RS::COMBINEROP_SELECTARG1 &&
        args[0] != RS::COMBINERARG_TEXTURE && args[2] != RS::COMBINERARG_TEXTURE) {
        return NONE;
    }
    if (colorOp == RS::COMBINEROP_SELECTARG2 && alphaOp == RS::COMBINEROP_SELECTARG2 &&
        args[1] != RS::COMBINERARG_TEXTURE && args[3] != RS::COMBINERARG_TEXTURE) {
        return NONE;
    }
    for (RS::CombinerArgument arg : args) {
        if (arg == RS::COMBINERARG_TEXTURE) {
            return 0;
        }
    }
    return NONE;
}

int RenderDevice::CalcTexCoordId(int stage) {
    return CalcMapId(stage) == 0 ? 0 : NONE;
}

void RenderDevice::SetColorCombiner(unsigned index) {
    if (!IsStage(index)) {
        return;
    }
    const int s = int(index);
    const int operation = EffectiveOperation(RS::COMBINER_COLOROP, s);
    // Disabled, stage 0 starts the chain with white, or with black when its alpha is off too
    // (then nothing is combined at all); later stages pass the previous colour on.
    GXTevColorArg disabled = GX_CC_CPREV;
    if (s == 0) {
        disabled = StageState(RS::COMBINER_ALPHAOP, 0) == RS::COMBINEROP_DISABLE ? GX_CC_ZERO : GX_CC_ONE;
    }
    ColorCombiner row;
    if (ColorRow(operation, Convert::ConvertColorArgument(StageArgument(RS::COMBINER_COLORARG1, s), false),
                 Convert::ConvertColorArgument(StageArgument(RS::COMBINER_COLORARG2, s), false), disabled, row)) {
        SendColor(s, row);
    }
}

void RenderDevice::SetAlphaCombiner(unsigned index) {
    if (!IsStage(index)) {
        return;
    }
    const int s = int(index);
    const int operation = EffectiveOperation(RS::COMBINER_ALPHAOP, s);
    AlphaCombiner row;
    if (AlphaRow(operation, Convert::ConvertAlphaArgument(StageArgument(RS::COMBINER_ALPHAARG1, s)),
                 Convert::ConvertAlphaArgument(StageArgument(RS::COMBINER_ALPHAARG2, s)),
                 s == 0 ? GX_CA_KONST : GX_CA_APREV, row)) {
        SendAlpha(s, row);
    }
}

void RenderDevice::UpdateTextureSource(unsigned stage) {
    if (!IsStage(stage)) {
        return;
    }
    const int s = int(stage);
    const int source = StageState(RS::COMBINER_TEXCOORDSOURCE, s);
    GXTexGenSrc generator = GX_TG_NRM;
    if (source < TEXCOORDSOURCE_GENERATED) {
        generator = GXTexGenSrc(GX_TG_TEX0 + (source > 0 ? source : 0));
    } else if (source == TEXCOORDSOURCE_GENERATED) {
        generator = GX_TG_POS;
    }
    const int transform = StageState(RS::COMBINER_TRANSFORM, s);
    GXTexGenType type = GX_TG_MTX2x4;
    u32 matrix = GX_IDENTITY;
    if (transform == TRANSFORM_PROJECTIVE) {
        type = GX_TG_MTX3x4;
        matrix = TextureMatrixSlot(s);
    } else if (transform == TRANSFORM_MATRIX) {
        matrix = TextureMatrixSlot(s);
    }
    GXSetTexCoordGen2(GXTexCoordID(s), type, generator, matrix, GX_FALSE, GX_PTIDENTITY);
}

void RenderDevice::UpdateSampler(unsigned index) {
    if (!IsStage(index) || textures[index] == nullptr) {
        return;
    }
    const int s = int(index);
    TextureHandle* handle = textures[index];
    GXTexFilter minification = ToFilter(StageState(RS::SAMPLER_MINFILTER, s));
    int mip = RS::FILTER_NONE;
    if (handle->widthIsPow2 && handle->heightIsPow2) {
        mip = StageState(RS::SAMPLER_MIPFILTER, s);
        if (mip == RS::FILTER_POINT) {
            minification = minification == GX_NEAR ? GX_NEAR_MIP_NEAR : GX_LIN_MIP_NEAR;
        } else if (mip == RS::FILTER_LINEAR && !IsIntensityFormat(handle->format)) {
            minification = minification == GX_NEAR ? GX_NEAR_MIP_LIN : GX_LIN_MIP_LIN;
        }
    }
    handle->SetFilter(minification, ToFilter(StageState(RS::SAMPLER_MAGFILTER, s)));
    const int anisotropy = StageState(RS::SAMPLER_MAXANISOTROPY, s);
    if (anisotropy > 1 && IsAnisotropicAllowed(RS::SamplerFilter(mip), handle)) {
        handle->SetAnIso(Convert::ConvertAnisotropy(anisotropy));
    } else {
        handle->SetAnIso(GX_ANISO_1);
    }
    handle->SetWrapMode(ToWrapMode(StageState(RS::SAMPLER_ADDRESSU, s)),
                        ToWrapMode(StageState(RS::SAMPLER_ADDRESSV, s)));
    handle->Bind(s);
}

bool RenderDevice::IsAnisotropicAllowed(RenderStates::SamplerFilter filter, TextureHandle* handle) {
    return filter == RS::FILTER_LINEAR && handle != nullptr && !IsIntensityFormat(handle->format);
}

void RenderDevice::SyncTextureStates(unsigned numTextureStages, bool swapTables, bool indirectTexture) {
    const unsigned count = numTextureStages < unsigned(RS::STAGE_COUNT) ? numTextureStages : unsigned(RS::STAGE_COUNT);
    for (unsigned s = 0; s < count; ++s) {
        dirtyTextureMatrix[s] = true;
        if (s < GX_MAX_KCOLOR) {
            GXSetTevKColorSel(GXTevStageID(s), GXTevKColorSel(GX_TEV_KCSEL_K0 + s));
            GXSetTevKAlphaSel(GXTevStageID(s), GXTevKAlphaSel(GX_TEV_KASEL_K0_A + s));
        }
        if (s < 3) {
            GXSetTevColor(GXTevRegID(GX_TEVREG0 + s), GXColor{0xFF, 0xFF, 0xFF, 0xFF});
        }
    }
    if (swapTables) {
        for (unsigned s = 0; s < count; ++s) {
            GXSetTevSwapMode(GXTevStageID(s), GX_TEV_SWAP0, GX_TEV_SWAP0);
        }
        GXSetTevSwapModeTable(GX_TEV_SWAP0, GX_CH_RED, GX_CH_GREEN, GX_CH_BLUE, GX_CH_ALPHA);
        GXSetTevSwapModeTable(GX_TEV_SWAP1, GX_CH_RED, GX_CH_RED, GX_CH_RED, GX_CH_ALPHA);
        GXSetTevSwapModeTable(GX_TEV_SWAP2, GX_CH_GREEN, GX_CH_GREEN, GX_CH_GREEN, GX_CH_ALPHA);
        GXSetTevSwapModeTable(GX_TEV_SWAP3, GX_CH_BLUE, GX_CH_BLUE, GX_CH_BLUE, GX_CH_ALPHA);
    }
    if (indirectTexture) {
        for (unsigned s = 0; s < count; ++s) {
            GXSetTevDirect(GXTevStageID(s));
        }
        GXSetNumIndStages(0);
        for (u32 indirect = GX_INDTEXSTAGE0; indirect <= GX_INDTEXSTAGE3; ++indirect) {
            GXSetIndTexCoordScale(GXIndTexStageID(indirect), GX_ITS_1, GX_ITS_1);
        }
    }
    Cache::ForceFlushTextureStages(count);
}
