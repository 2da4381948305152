// The render device's matrices: world-view, projection and texture matrices in the hardware's
// form.
#include "Console/gx/GX.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/RenderStatesCache.h"
#include "Library/Graphics/wii/Convert.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Math/Math.h"

#include <cmath>

void RenderDevice::ApplyWorldViewMatrix(const Matrix4& world, const Matrix4& view) {
    worldMatrix = world;
    viewMatrix = view;
    SetModelViewMatrix(world, view);
}

void RenderDevice::SetModelViewMatrix(const Matrix4& world, const Matrix4& view) {
    Matrix4 affineWorld = world;
    Matrix4 affineView = view;
    for (Matrix4* m : {&affineWorld, &affineView}) {
        (*m)[0][3] = 0.0f;
        (*m)[1][3] = 0.0f;
        (*m)[2][3] = 0.0f;
        (*m)[3][3] = 1.0f;
    }
    f32 hardware[3][4];
    Convert::ConvertMatrix(affineWorld * affineView, hardware);
    // The engine's eye looks along +z; the hardware's along -z.
    for (f32& value : hardware[2]) {
        value = -value;
    }
    GXLoadPosMtxImm(hardware, GX_PNMTX0);
    GXLoadNrmMtxImm(hardware, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
}

void RenderDevice::ApplyProjectionMatrix(const Matrix4& m) {
    const bool perspective = std::fabs(m[3][3]) <= Math::FLOAT_EPSILON;
    SetProjection(m, perspective);
}

namespace {

// The engine's perspective puts depth from 0 to 1, its orthographic projection from -1 to 0; the
// hardware wants -1 to 0 for both.
void HardwareProjection(const Matrix4& m, bool isPerspective, f32 (&hardware)[4][4]) {
    if (isPerspective) {
        Convert::ConvertPerspectiveMatrix(m, hardware);
    } else {
        Convert::ConvertMatrix(m, hardware);
    }
}

// The distance along the hardware's eye axis (-z) at which its projection gives the depth:
// z solves p22 z + p23 = depth (p32 z + p33). A projection without depth answers 0.
float EyeDistanceAtDepth(const f32 (&p)[4][4], float depth) {
    const float denominator = p[2][2] - depth * p[3][2];
    if (std::fabs(denominator) <= Math::FLOAT_EPSILON) {
        return 0.0f;
    }
    return (p[2][3] - depth * p[3][3]) / denominator;
}

}  // namespace

void RenderDevice::SetProjection(const Matrix4& m, bool isPerspective) {
    projectionMatrix = m;
    projectionIsPerspective = isPerspective;
    // Fog depends on the near and far planes.
    StatesCache::FlagGroup(RenderStates::GROUP_FOG);
    f32 hardware[4][4];
    HardwareProjection(m, isPerspective, hardware);
    GXSetProjection(hardware, isPerspective ? GX_PERSPECTIVE : GX_ORTHOGRAPHIC);
}

// Taken from the hardware's form, whose depth range is the same for both kinds: the planes
// at the ends of the range the device actually draws with, not those of a -1..1 range.
RenderDevice::PlaneDistances RenderDevice::GetProjectionPlaneDistances() const {
    f32 hardware[4][4];
    HardwareProjection(projectionMatrix, projectionIsPerspective, hardware);
    return {EyeDistanceAtDepth(hardware, -1.0f), EyeDistanceAtDepth(hardware, 0.0f)};
}

void RenderDevice::ApplyTextureMatrix(const Matrix4& matrix, int textureStage) {
    if (textureStage < 0 || textureStage >= TEXTURE_STAGE_COUNT) {
        Error("ApplyTextureMatrix: no texture stage %d", textureStage);
        return;
    }
    textureMatrices[textureStage] = matrix;
    dirtyTextureMatrix[textureStage] = true;
}

void RenderDevice::SetTextureMatricesDirty() {
    for (bool& dirty : dirtyTextureMatrix) {
        dirty = true;
    }
}

void RenderDevice::FlushTextureMatrices() {
    for (int stage = 0; stage < TEXTURE_STAGE_COUNT; ++stage) {
        const int source = StatesCache::GetInt(RenderStates::COMBINER_TEXCOORDSOURCE, u8(stage));
        if (source >= TEXCOORDSOURCE_GENERATED) {
            ApplyTextureMatrixHW(worldMatrix * textureMatrices[stage], stage);
        } else if (dirtyTextureMatrix[stage]) {
            ApplyTextureMatrixHW(textureMatrices[stage], stage);
        }
    }
}

void RenderDevice::ApplyTextureMatrixHW(const Matrix4& m, int textureStage) {
    const u32 slot = TextureMatrixSlot(textureStage);
    const int transform = StatesCache::GetInt(RenderStates::COMBINER_TRANSFORM, u8(textureStage));
    if (transform == TRANSFORM_PROJECTIVE) {
        f32 t[4][4];
        Convert::ConvertMatrix(m * Matrix4::CreateScale(1.0f, 1.0f, -1.0f), t);
        for (int c = 0; c < 4; ++c) {
            t[2][c] = t[3][c];
        }
        GXLoadTexMtxImm(t, slot, GX_MTX3x4);
    } else if (transform == TRANSFORM_MATRIX) {
        f32 t[3][4];
        Convert::ConvertMatrix(m, t);
        GXLoadTexMtxImm(t, slot, GX_MTX2x4);
    }
    dirtyTextureMatrix[textureStage] = false;
}
