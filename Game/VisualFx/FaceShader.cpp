/*
 * Registers FaceShader with the technique factory and implements it. Begin sets clamped, filtered
 * samplers on three units and, with enhanced lighting, the skin tone as the constant colour.
 * PreRender flushes the render states and then programs the texture stages directly. The plain
 * path multiplies vertex light by the base texture and adds two overlays. The enhanced path also
 * saves the device's lights and loads its own lights straight to the hardware. PostRender hands
 * the stages back to the device and binds the saved lights again.
 */
#include "Game/VisualFx/FaceShader.h"

#include "Game/VisualFx/DirectStages.h"
#include "Game/VisualFx/ShaderStates.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Techniques/CombinerStage.h"
#include "Library/Graphics/Techniques/TechniqueParameter.h"
#include "Library/Graphics/wii/Convert.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Math/Matrix3.h"

namespace {

using RS = RenderStates;

FactoryRegister<Technique, FaceShader> faceShaderRegister("FaceShader");

// Weights above 0.999 count as opaque, so a weight of 0.9995 draws with no fade.
constexpr float FADE_LIMIT = 0.999f;
// The share of light all the face's lights give together.
constexpr float LIGHT_SHARE = 0.85f;
// A directional light is placed this far against its direction.
constexpr float DIRECTIONAL_LIGHT_DISTANCE = 1000000.0f;
// Units 0 to 2 hold the base texture and the two overlays.
constexpr int TEXTURE_UNITS = 3;
constexpr u32 ENHANCED_STAGES = 5;
constexpr u32 PLAIN_STAGES = 3;
// Both paths read three coordinate sets, one per texture.
constexpr u8 COORDINATES = 3;
// The stage whose alpha carries the fade.
constexpr u32 FADE_STAGE = 2;

RenderDevice* Device() {
    return GraphicsManager::Instance()->GetRenderDevice();
}

// The light's place in the hardware's eye space, which looks along -z: the same place the
// render device gives the light it binds, so that the face is lit from where the rest of the
// scene is lit however the camera turns.
Vector3 EyeSpacePosition(const Light& light, const Matrix4& view) {
    if (light.type == Light::LIGHTTYPE_DIRECTIONAL) {
        Vector3 direction = view.GetRotation() * light.direction;
        direction.z = -direction.z;
        // Example: an identity view and a light pointing down, (0, -1, 0), give a place a million
        // units up, (0, 1000000, 0).
        return direction * -DIRECTIONAL_LIGHT_DISTANCE;
    }
    Vector3 position = view * light.position;
    position.z = -position.z;
    return position;
}

}  // namespace

FaceShader::FaceShader() : Technique(1) {}

FaceShader::~FaceShader() = default;

bool FaceShader::IsFading() const {
    return blendWeight <= FADE_LIMIT;
}

bool FaceShader::Begin(RenderStatesBuffer* buffer) {
    ShaderStates::SolidSurface(buffer, IsFading(), true);
    for (unsigned char unit = 0; unit < TEXTURE_UNITS; ++unit) {
        CombinerStage::Address(buffer, unit, RS::ADDRESS_CLAMP);
        buffer->Set(RS::SAMPLER_MAXANISOTROPY, 4, unit);
        CombinerStage::LinearFilters(buffer, unit);
    }
    if (useEnhancedLighting) {
        // The skin tone that shows where the light is weak.
        buffer->Set(RS::COMBINER_CONSTANT, Color(0.85f, 0.658f, 0.528f, 1.0f), 0);
    }
    return Technique::Begin(buffer);
}

void FaceShader::InitParameters(Parameters& parameters) {
    parameters.CopyStartToDynamicValues();
    parameters.AddParameter("EnhancedLighting", useEnhancedLighting, -1);
}

void FaceShader::ApplyParameters(const Parameters& parameters) {
    TechniqueParameter::Read(parameters, "EnhancedLighting", useEnhancedLighting);
}

void FaceShader::PreRender(RenderStatesBuffer*) {
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->ApplyMatrices();
    if (useEnhancedLighting) {
        for (int i = 0; i < LIGHT_SLOTS; ++i) {
            // The device's bound lights are kept, so LoadLights can take their places and
            // PostRender can bind them again.
            backupLight[i] = Device()->GetLight(i);
        }
        // The stages and lights are programmed after the flush, so the flush cannot overwrite them
        // before the draw.
        graphics->FlushRenderStates();
        ProgramEnhancedStages();
        LoadLights();
    } else {
        graphics->FlushRenderStates();
        ProgramPlainStages();
    }
}

void FaceShader::PostRender() {
    if (!useEnhancedLighting) {
        // The stage count passed matches the stages each path programmed: 3 on the plain path, 5
        // on the enhanced one.
        Device()->SyncTextureStates(PLAIN_STAGES, true, false);
        return;
    }
    Device()->SyncTextureStates(ENHANCED_STAGES, true, false);
    // Binding the saved lights again has the device send its own lights at the next flush.
    for (int i = 0; i < LIGHT_SLOTS; ++i) {
        // Empty slots are left as they are.
        if (backupLight[i] != nullptr) {
            Device()->SetActiveLight(i, backupLight[i]);
        }
    }
}

// R0 = skin x (1 - L) - 0.5, R1 = 2 L T0, then their sum under the two overlays.
void FaceShader::ProgramEnhancedStages() const {
    DirectStages::Begin(u8(ENHANCED_STAGES), COORDINATES);
    DirectStages::Order(0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0, GX_TEV_SWAP0, GX_TEV_SWAP0);
    DirectStages::ColorStage(0, GX_CC_KONST, GX_CC_ZERO, GX_CC_RASC, GX_CC_ZERO, GX_TB_SUBHALF, GX_CS_SCALE_1,
                             GX_TEVREG0);
    DirectStages::Order(1, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0, GX_TEV_SWAP0, GX_TEV_SWAP0);
    DirectStages::ColorStage(1, GX_CC_ZERO, GX_CC_RASC, GX_CC_TEXC, GX_CC_ZERO, GX_TB_ZERO, GX_CS_SCALE_2,
                             GX_TEVREG1);
    DirectStages::Order(2, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0, GX_TEV_SWAP0, GX_TEV_SWAP0);
    // Stage 2 adds the two registers, giving C0 + C1.
    DirectStages::ColorStage(2, GX_CC_C0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_C1, GX_TB_ZERO, GX_CS_SCALE_1, GX_TEVPREV);
    // The overlays go on stages 3 and 4 here, and on stages 1 and 2 in the plain path.
    ProgramOverlays(3);
    // Without a fade, stage 3's alpha is taken from its constant alpha instead.
    if (!ProgramFade()) {
        GXSetTevAlphaIn(GXTevStageID(3), GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_KONST);
    }
}

void FaceShader::ProgramPlainStages() const {
    DirectStages::Begin(u8(PLAIN_STAGES), COORDINATES);
    DirectStages::Order(0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0, GX_TEV_SWAP0, GX_TEV_SWAP0);
    // Vertex light times the base texture, doubled, so a vertex colour of one half leaves the
    // texture unchanged.
    DirectStages::ColorStage(0, GX_CC_ZERO, GX_CC_RASC, GX_CC_TEXC, GX_CC_ZERO, GX_TB_ZERO, GX_CS_SCALE_2,
                             GX_TEVPREV);
    ProgramOverlays(1);
    ProgramFade();
}

void FaceShader::ProgramOverlays(u32 first) {
    for (u32 overlay = 0; overlay < 2; ++overlay) {
        const u32 stage = first + overlay;
        DirectStages::Order(stage, GX_TEXCOORD0 + 1 + overlay, GX_TEXMAP0 + 1 + overlay, GX_COLOR_NULL, GX_TEV_SWAP0,
                            GX_TEV_SWAP0);
        // Each overlay mixes by its own alpha: previous x (1 - a) + overlay x a. An alpha of 0
        // leaves the face as it was, and an alpha of 1 shows only the overlay.
        DirectStages::ColorStage(stage, GX_CC_CPREV, GX_CC_TEXC, GX_CC_TEXA, GX_CC_ZERO, GX_TB_ZERO, GX_CS_SCALE_1,
                                 GX_TEVPREV);
    }
}

bool FaceShader::ProgramFade() const {
    // The alpha operation of stage 2 is set in either case; its inputs are set here only while
    // fading.
    DirectStages::AddAlpha(FADE_STAGE);
    if (!IsFading()) {
        return false;
    }
    GXSetTevKColor(GX_KCOLOR0, DirectStages::FadeConstant(blendWeight));
    // Stage 2's constant alpha is taken from constant colour 0, which holds the fade.
    GXSetTevKAlphaSel(GXTevStageID(FADE_STAGE), GX_TEV_KASEL_K0_A);
    GXSetTevAlphaIn(GXTevStageID(FADE_STAGE), GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_KONST);
    return true;
}

// The enabled saved lights share the light between them.
void FaceShader::LoadLights() const {
    int enabled = 0;
    for (const Light* light : backupLight) {
        enabled += (light != nullptr && light->enabled) ? 1 : 0;
    }
    if (enabled > 0) {
        // Example: two enabled lights get 0.425 each, so together they always give 0.85, however
        // many lights are on.
        const float share = LIGHT_SHARE / float(enabled);
        const GXColor color = Convert::ConvertColor(Color(share, share, share, 1.0f));
        const Matrix4& view = GraphicsManager::Instance()->GetMatrix(MATRIXSTACK_VIEW);
        for (int i = 0; i < LIGHT_SLOTS; ++i) {
            const Light* light = backupLight[i];
            if (light == nullptr || !light->enabled) {
                continue;
            }
            const Vector3 p = EyeSpacePosition(*light, view);
            GXLightObj object{};
            GXInitLightColor(&object, color);
            GXInitLightPos(&object, p.x, p.y, p.z);
            // Slot i is loaded into light i of the hardware mask.
            GXLoadLightObjImm(&object, GX_LIGHT0 << i);
        }
    }
    const GXColor white{255, 255, 255, 255};
    const GXColor black{0, 0, 0, 255};
    // A white material and black ambient leave the channel colour equal to the summed light
    // colours.
    GXSetChanMatColor(GX_COLOR0A0, white);
    GXSetChanMatColor(GX_COLOR1A1, white);
    GXSetChanAmbColor(GX_COLOR0A0, black);
    GXSetChanAmbColor(GX_COLOR1A1, black);
}
