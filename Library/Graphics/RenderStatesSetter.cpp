#include "Library/Graphics/RenderStatesSetter.h"

#include "Console/gx/GX.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesCache.h"
#include "Library/Graphics/wii/Convert.h"
#include "Library/Graphics/wii/RenderDevice.h"

bool RenderStatesSetter::zCompLoc = true;

namespace {

using RS = RenderStates;
using Cache = StatesCache;

int Requested(RS::State state, unsigned char stage = 0) {
    return Cache::Get(state, stage).asInt;
}

float RequestedFloat(RS::State state) {
    return Cache::Get(state, 0).asFloat;
}

GXColor RequestedColor(RS::State state) {
    return Convert::ConvertColor(static_cast<int>(Cache::Get(state, 0).asDWORD));
}

GXBool Flag(int value) {
    return value != 0 ? GX_TRUE : GX_FALSE;
}

void FlagStageGroup(unsigned char stage, int offset) {
    Cache::FlagGroup(RS::StageGroup(stage, offset));
}

bool IsDisabled(RsValue operation) {
    return operation.asInt == RS::COMBINEROP_DISABLE;
}

// A disabled operation ends its chain (colour or alpha): the later stages pass the previous
// value on, and a disabled stage 0 starts the colour with white, or black when its alpha is off
// as well. When an operation starts or stops being disabled, the later stages that have an
// operation of their own (and stage 0's disabled colour) must be sent again; everything else
// keeps what it has.
void FlagChainChange(RS::State operation, int offset, unsigned char stage, RsValue value) {
    const int entry = Cache::EntryIndex(operation, stage);
    if (IsDisabled(Cache::states[size_t(entry)].hardwareValue) == IsDisabled(value)) {
        return;
    }
    for (int later = stage + 1; later < RS::STAGE_COUNT; ++later) {
        if (!IsDisabled(Cache::Get(operation, static_cast<unsigned char>(later)))) {
            FlagStageGroup(static_cast<unsigned char>(later), offset);
        }
    }
    if (operation == RS::COMBINER_ALPHAOP && stage == 0 && IsDisabled(Cache::Get(RS::COMBINER_COLOROP, 0))) {
        FlagStageGroup(0, RS::GROUP_OFFSET_COLOR_COMBINER);
    }
}

// The point size in sixths of a pixel, as the hardware's 8-bit field takes it.
u8 PointSizeSixths(float size) {
    const float sixths = size * 6.0f;
    if (!(sixths > 0.0f)) {
        return 0;
    }
    return sixths >= 255.0f ? u8(255) : u8(sixths);
}

void ApplyDepth() {
    GXSetZMode(Flag(Requested(RS::ZTEST)), GXCompare(Requested(RS::ZCOMPARE) & 7), Flag(Requested(RS::ZWRITE)));
}

void ApplyAlphaTest() {
    const bool alphaTest = Requested(RS::ALPHA_TEST) == 1;
    const GXCompare comparison = alphaTest ? GXCompare(Requested(RS::ALPHA_COMPARE) & 7) : GX_ALWAYS;
    GXSetAlphaCompare(comparison, u8(Requested(RS::ALPHA_REFERENCE)), GX_AOP_AND, GX_ALWAYS, 0);
    // With alpha test the depth test waits for the texture (a discarded pixel must not write
    // depth); without it the earlier test saves texturing hidden pixels.
    const bool before = !alphaTest;
    if (before != RenderStatesSetter::zCompLoc) {
        GXSetZCompLoc(Flag(before));
        RenderStatesSetter::zCompLoc = before;
    }
}

void ApplyBlending() {
    GXSetBlendMode(GXBlendMode(Requested(RS::ALPHA_BLENDING) & 3), GXBlendFactor(Requested(RS::SOURCE_BLEND) & 7),
                   GXBlendFactor(Requested(RS::DESTINATION_BLEND) & 7), GX_LO_CLEAR);
}

void ApplyFog() {
    const int type = Requested(RS::FOG) == 1 ? Requested(RS::FOG_MODE) : 0;
    if (type == 0) {
        GXSetFog(GX_FOG_NONE, 0.0f, 100.0f, 0.0f, 1.0f, GXColor{0, 0, 0, 0});
        return;
    }
    // The fog rebuilds eye distance from depth with the planes at the ends of the depth range
    // the projection draws with. The frustum's culling planes would not do: they bound a -1..1
    // range, and the perspective's 0..1 range would put the near one at about half the camera's
    // near, halving every fogged distance.
    const RenderDevice* device = GraphicsManager::Instance()->GetRenderDevice();
    const RenderDevice::PlaneDistances planes =
        device != nullptr ? device->GetProjectionPlaneDistances() : RenderDevice::PlaneDistances{0.0f, 1.0f};
    GXSetFog(GXFogType(type), RequestedFloat(RS::FOG_START), RequestedFloat(RS::FOG_END), planes.nearDistance,
             planes.farDistance, RequestedColor(RS::FOG_COLOR));
}

void ApplyStageGroup(RenderDevice& device, int group) {
    const int relative = group - RS::GROUP_STAGE_FIRST;
    const unsigned stage = unsigned(relative / RS::GROUP_STAGE_STRIDE);
    switch (relative % RS::GROUP_STAGE_STRIDE) {
        case RS::GROUP_OFFSET_COLOR_COMBINER: device.SetColorCombiner(stage); break;
        case RS::GROUP_OFFSET_ALPHA_COMBINER: device.SetAlphaCombiner(stage); break;
        case RS::GROUP_OFFSET_TEXCOORD: device.UpdateTextureSource(stage); break;
        default: device.UpdateSampler(stage); break;
    }
}

}  // namespace

void RenderStatesSetter::ApplySingleState(int state, RsValue value, unsigned char stage) {
    if (RS::IsComplex(state) ? stage >= RS::STAGE_COUNT : stage != 0) {
        return;
    }
    switch (state) {
        case RS::CULLING: GXSetCullMode(GXCullMode(value.asInt & 3)); break;
        case RS::ZTEST:
        case RS::ZWRITE:
        case RS::ZCOMPARE: Cache::FlagGroup(RS::GROUP_DEPTH); break;
        case RS::ALPHA_TEST:
        case RS::ALPHA_COMPARE:
        case RS::ALPHA_REFERENCE: Cache::FlagGroup(RS::GROUP_ALPHA_TEST); break;
        case RS::ALPHA_BLENDING:
        case RS::SOURCE_BLEND:
        case RS::DESTINATION_BLEND: Cache::FlagGroup(RS::GROUP_BLENDING); break;
        case RS::FOG:
        case RS::FOG_MODE:
        case RS::FOG_COLOR:
        case RS::FOG_START:
        case RS::FOG_END: Cache::FlagGroup(RS::GROUP_FOG); break;
        case RS::DEPTHBIAS: GXSetZScaleOffset(1.0f, value.asFloat); break;
        case RS::DITHERING: GXSetDither(Flag(value.asInt)); break;
        // Texture offsets of one unit (GX_TO_ONE).
        case RS::POINT_SIZE: GXSetPointSize(PointSizeSixths(value.asFloat), 5); break;
        case RS::COLOR_WRITE: GXSetColorUpdate(Flag(value.asInt)); break;
        case RS::ALPHA_WRITE: GXSetAlphaUpdate(Flag(value.asInt)); break;
        case RS::LIGHTING:
        case RS::AMBIENT: Cache::FlagGroup(RS::GROUP_LIGHTING); break;
        case RS::TEXTURE:
            if (GraphicsManager::Instance()->GetRenderDevice() != nullptr) {
                GraphicsManager::Instance()->SetActiveTexture(stage, value.asTexture);
            }
            FlagStageGroup(stage, RS::GROUP_OFFSET_SAMPLER);
            break;
        case RS::COMBINER_COLOROP:
            FlagChainChange(RS::COMBINER_COLOROP, RS::GROUP_OFFSET_COLOR_COMBINER, stage, value);
            [[fallthrough]];
        case RS::COMBINER_COLORARG1:
        case RS::COMBINER_COLORARG2:
            Cache::FlagGroup(RS::GROUP_LIGHTING);
            FlagStageGroup(stage, RS::GROUP_OFFSET_COLOR_COMBINER);
            break;
        case RS::COMBINER_ALPHAOP:
            FlagChainChange(RS::COMBINER_ALPHAOP, RS::GROUP_OFFSET_ALPHA_COMBINER, stage, value);
            [[fallthrough]];
        case RS::COMBINER_ALPHAARG1:
        case RS::COMBINER_ALPHAARG2:
            Cache::FlagGroup(RS::GROUP_LIGHTING);
            FlagStageGroup(stage, RS::GROUP_OFFSET_ALPHA_COMBINER);
            break;
        case RS::COMBINER_CONSTANT:
            // Only the first four stages have a constant colour of their own.
            if (stage < GX_MAX_KCOLOR) {
                GXSetTevKColor(GXTevKColorID(stage), Convert::ConvertColor(static_cast<int>(value.asDWORD)));
            }
            break;
        case RS::COMBINER_TEXCOORDSOURCE:
        case RS::COMBINER_TRANSFORM:
            Cache::FlagGroup(RS::GROUP_LIGHTING);
            FlagStageGroup(stage, RS::GROUP_OFFSET_TEXCOORD);
            break;
        case RS::SAMPLER_MINFILTER:
        case RS::SAMPLER_MAGFILTER:
        case RS::SAMPLER_MIPFILTER:
        case RS::SAMPLER_MAXANISOTROPY:
        case RS::SAMPLER_ADDRESSU:
        case RS::SAMPLER_ADDRESSV: FlagStageGroup(stage, RS::GROUP_OFFSET_SAMPLER); break;
        default: break;
    }
}

void RenderStatesSetter::ApplyGroupedState(int group) {
    switch (group) {
        case RS::GROUP_DEPTH: ApplyDepth(); return;
        case RS::GROUP_ALPHA_TEST: ApplyAlphaTest(); return;
        case RS::GROUP_BLENDING: ApplyBlending(); return;
        case RS::GROUP_FOG: ApplyFog(); return;
        default: break;
    }
    if (group < RS::GROUP_LIGHTING || group >= RS::GROUP_COUNT) {
        return;
    }
    RenderDevice* device = GraphicsManager::Instance()->GetRenderDevice();
    if (device == nullptr) {
        return;
    }
    if (group == RS::GROUP_LIGHTING) {
        device->UpdateTevOrder();
        return;
    }
    ApplyStageGroup(*device, group);
}
