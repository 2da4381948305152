#include "Library/Graphics/Techniques/SphericalEnvMappingTechnique.h"

#include "Console/gx/GX.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Techniques/CombinerStage.h"
#include "Library/Graphics/wii/Convert.h"
#include "Library/Graphics/wii/RenderDevice.h"

namespace {

using RS = RenderStates;

// The unit view-space normal (x right, y up) onto the sphere map: s = 0.5 x + 0.5,
// t = 0.5 - 0.5 y, never projected.
const f32 SPHERE_MAP[3][4] = {{0.5f, 0.0f, 0.0f, 0.5f}, {0.0f, -0.5f, 0.0f, 0.5f}, {0.0f, 0.0f, 0.0f, 1.0f}};

// The model-view matrix in the hardware's form, as the render device loads it: the engine's
// eye looks along +z, the hardware's along -z.
void ModelView(f32 (&out)[3][4]) {
    const GraphicsManager* graphics = GraphicsManager::Instance();
    Matrix4 modelView = graphics->GetMatrix(MATRIXSTACK_WORLD) * graphics->GetMatrix(MATRIXSTACK_VIEW);
    modelView[0][3] = 0.0f;
    modelView[1][3] = 0.0f;
    modelView[2][3] = 0.0f;
    modelView[3][3] = 1.0f;
    Convert::ConvertMatrix(modelView, out);
    for (f32& value : out[2]) {
        value = -value;
    }
}

// The inverse transpose of the rotation part (the cofactors over the determinant), which
// takes normals as the matrix takes positions; no translation. A singular matrix gives zero.
void NormalMatrix(const f32 (&m)[3][4], f32 (&out)[3][4]) {
    for (int row = 0; row < 3; ++row) {
        const int r1 = (row + 1) % 3;
        const int r2 = (row + 2) % 3;
        for (int column = 0; column < 3; ++column) {
            const int c1 = (column + 1) % 3;
            const int c2 = (column + 2) % 3;
            out[row][column] = m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1];
        }
        out[row][3] = 0.0f;
    }
    const f32 determinant = m[0][0] * out[0][0] + m[0][1] * out[0][1] + m[0][2] * out[0][2];
    const f32 scale = determinant != 0.0f ? 1.0f / determinant : 0.0f;
    for (auto& row : out) {
        for (int column = 0; column < 3; ++column) {
            row[column] *= scale;
        }
    }
}

}  // namespace

bool SphericalEnvMappingTechnique::Begin(RenderStatesBuffer* rs) {
    CombinerStage::Color(rs, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_TEXTURE);
    CombinerStage::Alpha(rs, 0, RS::COMBINEROP_DISABLE);
    CombinerStage::Color(rs, 1, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_CURRENT);
    CombinerStage::Alpha(rs, 1, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_TEXTURE);
    CombinerStage::Color(rs, 2, RS::COMBINEROP_BLENDCURRENTALPHA, RS::COMBINERARG_CURRENT, RS::COMBINERARG_TEXTURE);
    CombinerStage::Alpha(rs, 2, RS::COMBINEROP_DISABLE);
    CombinerStage::Address(rs, 2, RS::ADDRESS_WRAP);
    rs->Set(RS::ALPHA_BLENDING, 0);
    return Technique::Begin(rs);
}

void SphericalEnvMappingTechnique::PreRender(RenderStatesBuffer*) {
    GraphicsManager::Instance()->FlushRenderStates();
    GXSetNumTevStages(STAGE_COUNT);
    GXSetNumTexGens(STAGE_COUNT);
    GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY, GX_FALSE, GX_PTIDENTITY);
    GXSetTexCoordGen2(GXTexCoordID(1), GX_TG_MTX2x4, GXTexGenSrc(GX_TG_TEX0 + 1), GX_IDENTITY, GX_FALSE,
                      GX_PTIDENTITY);
    f32 modelView[3][4];
    ModelView(modelView);
    f32 normals[3][4];
    NormalMatrix(modelView, normals);
    GXLoadPosMtxImm(modelView, GX_PNMTX1);
    GXLoadTexMtxImm(normals, GX_TEXMTX0, GX_MTX3x4);
    GXLoadTexMtxImm(SPHERE_MAP, GX_PTTEXMTX0, GX_MTX3x4);
    GXSetTexCoordGen2(GXTexCoordID(2), GX_TG_MTX3x4, GX_TG_NRM, GX_TEXMTX0, GX_TRUE, GX_PTTEXMTX0);
    for (int stage = 0; stage < STAGE_COUNT; ++stage) {
        GXSetTevOrder(GXTevStageID(stage), GXTexCoordID(stage), u32(stage), GX_COLOR_NULL);
    }
    // The mask must reach the blend of stage 2 as the previous alpha. The render states switch
    // stage 0's alpha off, and the device ends the alpha chain at a stage switched off, so it
    // sends stage 1's alpha as a pass-through of the constant: the environment would never
    // show. Stage 1 takes the mask's alpha here instead.
    GXSetTevAlphaIn(GXTevStageID(1), GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_TEXA);
    GXSetTevAlphaOp(GXTevStageID(1), GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
}

void SphericalEnvMappingTechnique::PostRender() {
    if (RenderDevice* device = GraphicsManager::Instance()->GetRenderDevice()) {
        device->SyncTextureStates(STAGE_COUNT, true, false);
    }
}
