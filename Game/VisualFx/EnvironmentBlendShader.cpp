#include "Game/VisualFx/EnvironmentBlendShader.h"

#include "Game/VisualFx/DirectStages.h"
#include "Game/VisualFx/ShaderStates.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/RenderStatesCache.h"
#include "Library/Graphics/RenderStatesSetter.h"
#include "Library/Graphics/Techniques/CombinerStage.h"
#include "Library/Graphics/Techniques/TechniqueParameter.h"
#include "Library/Graphics/wii/Convert.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Base/FactoryRegister.h"

namespace {

using RS = RenderStates;

FactoryRegister<Technique, EnvironmentBlendShader> environmentBlendShaderRegister("EnvironmentBlendShader");

constexpr float FADE_LIMIT = 0.999f;
// The constant colour whose alpha carries the fade.
constexpr u32 FADE_KCOLOR = 3;

// Stage `stage` adds the texture of its own map, weighted by the vertex colour as the swap
// table `weight` picks it, to what came before (nothing on the first stage).
void WeightedTexture(u32 stage, GXTevSwapSel weight, GXTevColorArg factor) {
    DirectStages::Order(stage, GX_TEXCOORD0 + stage, GX_TEXMAP0 + stage, GX_COLOR0A0, weight, GX_TEV_SWAP0);
    DirectStages::ColorStage(stage, GX_CC_ZERO, GX_CC_TEXC, factor, stage == 0 ? GX_CC_ZERO : GX_CC_CPREV, GX_TB_ZERO,
                             GX_CS_SCALE_1, GX_TEVPREV);
}

// The last stage multiplies the mix by the light map.
void LightMap(u32 stage, GXTevScale scale) {
    DirectStages::Order(stage, GX_TEXCOORD0 + stage, GX_TEXMAP0 + stage, GX_COLOR_NULL, GX_TEV_SWAP0, GX_TEV_SWAP0);
    DirectStages::ColorStage(stage, GX_CC_ZERO, GX_CC_TEXC, GX_CC_CPREV, GX_CC_ZERO, GX_TB_ZERO, scale, GX_TEVPREV);
}

}  // namespace

EnvironmentBlendShader::EnvironmentBlendShader() : EnvironmentBlendShader(EBST_TVC) {}

EnvironmentBlendShader::EnvironmentBlendShader(EnvironmentBlendShaderType _type) : Technique(1), type(_type) {}

EnvironmentBlendShader::~EnvironmentBlendShader() = default;

bool EnvironmentBlendShader::IsFading() const {
    return blendWeight <= FADE_LIMIT;
}

bool EnvironmentBlendShader::Begin(RenderStatesBuffer* buffer) {
    ShaderStates::SolidSurface(buffer, IsFading(), false);
    // The mixed textures repeat and are filtered along their stretch; the light map is
    // clamped and needs no such filtering.
    const unsigned char lightMap = static_cast<unsigned char>(StageCount() - 1);
    for (unsigned char unit = 0; unit <= lightMap; ++unit) {
        const bool isLightMap = unit == lightMap;
        const RS::Address address = isLightMap ? RS::ADDRESS_CLAMP : RS::ADDRESS_WRAP;
        CombinerStage::Address(buffer, unit, address);
        buffer->Set(RS::SAMPLER_MAXANISOTROPY, isLightMap ? 1 : 4, unit);
        CombinerStage::LinearFilters(buffer, unit);
    }
    return Technique::Begin(buffer);
}

void EnvironmentBlendShader::InitParameters(Parameters& parameters) {
    parameters.CopyStartToDynamicValues();
    parameters.AddParameter("2x", modulate2x, -1);
}

void EnvironmentBlendShader::ApplyParameters(const Parameters& parameters) {
    TechniqueParameter::Read(parameters, "2x", modulate2x);
}

void EnvironmentBlendShader::PreRender(RenderStatesBuffer*) {
    GraphicsManager::Instance()->FlushRenderStates();
    DirectStages::Begin(u8(StageCount()), u8(StageCount()));
    if (type == EBST_TVC) {
        ProgramThreeTextures();
    } else {
        ProgramTwoTextures();
    }
    ProgramAlpha();
}

void EnvironmentBlendShader::PostRender() {
    GraphicsManager::Instance()->GetRenderDevice()->SyncTextureStates(StageCount(), true, false);
    if (type == EBST_TVA && IsFading()) {
        // The fade went into the constant colour of stage 3, which the stages handed back do
        // not include: it gets the cache's value again, else the cache would take the hardware
        // to hold a colour it no longer holds.
        const RsValue constant = StatesCache::Get(RS::COMBINER_CONSTANT, FADE_KCOLOR);
        GXSetTevKColor(GXTevKColorID(FADE_KCOLOR), Convert::ConvertColor(int(constant.asDWORD)));
    }
}

// P = T0 x V.r + T1 x V.g + T2 x V.b, then times the light map T3.
void EnvironmentBlendShader::ProgramThreeTextures() const {
    GXSetTevSwapModeTable(GX_TEV_SWAP1, GX_CH_RED, GX_CH_RED, GX_CH_RED, GX_CH_ALPHA);
    GXSetTevSwapModeTable(GX_TEV_SWAP2, GX_CH_GREEN, GX_CH_GREEN, GX_CH_GREEN, GX_CH_ALPHA);
    GXSetTevSwapModeTable(GX_TEV_SWAP3, GX_CH_BLUE, GX_CH_BLUE, GX_CH_BLUE, GX_CH_ALPHA);
    WeightedTexture(0, GX_TEV_SWAP1, GX_CC_RASC);
    WeightedTexture(1, GX_TEV_SWAP2, GX_CC_RASC);
    WeightedTexture(2, GX_TEV_SWAP3, GX_CC_RASC);
    LightMap(3, LightMapScale());
}

// P = T0 x V.a + T1 x (1 - V.a), then times the light map T2.
void EnvironmentBlendShader::ProgramTwoTextures() const {
    GXSetTevSwapModeTable(GX_TEV_SWAP1, GX_CH_RED, GX_CH_GREEN, GX_CH_BLUE, GX_CH_ALPHA);
    GXSetTevSwapModeTable(GX_TEV_SWAP2, GX_CH_RED, GX_CH_GREEN, GX_CH_BLUE, GX_CH_ALPHA);
    WeightedTexture(0, GX_TEV_SWAP1, GX_CC_RASA);
    DirectStages::Order(1, GX_TEXCOORD0 + 1, GX_TEXMAP1, GX_COLOR0A0, GX_TEV_SWAP2, GX_TEV_SWAP0);
    DirectStages::ColorStage(1, GX_CC_TEXC, GX_CC_ZERO, GX_CC_RASA, GX_CC_CPREV, GX_TB_ZERO, GX_CS_SCALE_1,
                             GX_TEVPREV);
    LightMap(2, LightMapScale());
}

void EnvironmentBlendShader::ProgramAlpha() const {
    const GXTevStageID last = GXTevStageID(StageCount() - 1);
    DirectStages::AddAlpha(last);
    if (IsFading()) {
        GXSetTevKColor(GXTevKColorID(FADE_KCOLOR), DirectStages::FadeConstant(blendWeight));
        GXSetTevKAlphaSel(last, GX_TEV_KASEL_K3_A);
        GXSetTevAlphaIn(last, GX_CA_ZERO, GX_CA_KONST, GX_CA_TEXA, GX_CA_ZERO);
    } else {
        GXSetTevAlphaIn(last, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_KONST);
    }
}
