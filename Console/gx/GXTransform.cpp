/*
 * Loads GX transform state into the device's draw state: position, normal, texture and
 * post-transform matrices, the projection, texture coordinate generators and the depth scale.
 * Matrices go into slots chosen from their GX ids. Each call records itself first, then writes
 * through the device state's Edit accessors. Ids that name no slot are ignored rather than stored.
 */
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXRecorder.h"
#include "Console/gx/GXDraw.h"

#include <algorithm>

namespace {

GXDrawState::Transform& TransformDraw() {
    return GXDevice::Get().State().EditTransform();
}

GXDrawState::TexGens& TexGens() {
    return GXDevice::Get().State().EditTexGens();
}

GXState& State() {
    return GXDevice::Get().State();
}

// Position and normal matrices live at ids 0, 3, ... 27, texture matrices at 30, ... 57 and
// post-transform matrices at 64, ... 121.
bool MatrixSlot(u32 id, u32 first, u32& slot, u32 slots = GXDrawState::kMatrixSlots) {
    // Example: id 6 with first 0 gives slot 2, and id 4 fails the step of 3. An id below first is
    // rejected before the subtraction could wrap.
    if (id < first || (id - first) % 3 != 0 || (id - first) / 3 >= slots) {
        return false;
    }
    slot = (id - first) / 3;
    return true;
}

}  // namespace

void GXLoadPosMtxImm(const GXMtx matrix, u32 id) {
    GX_RECORD(LoadPosMtxImm, GXRecordRows{matrix, 3}, id);
    u32 slot = 0;
    if (MatrixSlot(id, GX_PNMTX0, slot)) {
        std::copy(&matrix[0][0], &matrix[0][0] + 12, State().EditPosMatrix(slot));
    }
}

void GXLoadNrmMtxImm(const GXMtx matrix, u32 id) {
    GX_RECORD(LoadNrmMtxImm, GXRecordRows{matrix, 3}, id);
    u32 slot = 0;
    if (MatrixSlot(id, GX_PNMTX0, slot)) {
        float* out = State().EditNrmMatrix(slot);
        // The normal slot keeps only the upper 3 x 3 of the rows given, packed as 9 floats.
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                out[row * 3 + column] = matrix[row][column];
            }
        }
    }
}

void GXSetCurrentMtx(u32 id) {
    GX_RECORD(SetCurrentMtx, id);
    u32 slot = 0;
    if (MatrixSlot(id, GX_PNMTX0, slot)) {
        // The id itself is stored, not the slot, and only when it names a position matrix slot.
        State().SetCurrentMatrix(id);
    }
}

void GXSetProjection(const GXMtx44 matrix, GXProjectionType type) {
    GX_RECORD(SetProjection, GXRecordRows{matrix, 4}, type);
    std::copy(&matrix[0][0], &matrix[0][0] + 16, TransformDraw().projection);
    // Any type other than GX_PERSPECTIVE is kept as orthographic.
    TransformDraw().projectionType = type == GX_PERSPECTIVE ? GX_PERSPECTIVE : GX_ORTHOGRAPHIC;
}

// A 2x4 matrix has two rows; the third of the slot becomes (0, 0, 1, 0) so that its
// coordinates are never projected. Post-transform slots take 3x4 matrices the same way.
void GXLoadTexMtxImm(const f32 matrix[][4], u32 id, GXTexMtxType type) {
    GX_RECORD(LoadTexMtxImm, GXRecordRows{matrix, type == GX_MTX2x4 ? 2 : 3}, id, type);
    u32 slot = 0;
    if (matrix == nullptr) {
        return;
    }
    float* out = nullptr;
    // Ids are tried in this order: texture matrix ids, then post-transform ids, then position
    // matrix ids, which take the same 3 x 4 layout. Any other id is ignored.
    if (MatrixSlot(id, GX_TEXMTX0, slot)) {
        out = TransformDraw().texMatrix[slot];
    } else if (MatrixSlot(id, GX_PTTEXMTX0, slot, GXDrawState::kPostMatrixSlots)) {
        out = TransformDraw().postMatrix[slot];
    } else if (MatrixSlot(id, GX_PNMTX0, slot)) {
        out = State().EditPosMatrix(slot);
    } else {
        return;
    }
    const int rows = type == GX_MTX2x4 ? 2 : 3;
    // All 3 rows of the slot are written, so a 2x4 load overwrites what an earlier 3x4 load left
    // in row 2.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            out[row * 4 + column] = row < rows ? matrix[row][column] : (column == 2 ? 1.0f : 0.0f);
        }
    }
}

void GXSetNumTexGens(u8 count) {
    GX_RECORD(SetNumTexGens, count);
    // Counts above GX_MAX_TEXCOORD are clamped rather than rejected.
    TexGens().numTexGens = std::min<u32>(count, GX_MAX_TEXCOORD);
}

void GXSetTexCoordGen2(GXTexCoordID dst, GXTexGenType type, GXTexGenSrc src, u32 matrix, GXBool normalize,
                       u32 postMatrix) {
    GX_RECORD(SetTexCoordGen2, dst, type, src, matrix, normalize, postMatrix);
    if (dst >= GX_MAX_TEXCOORD) {
        return;
    }
    // A post-transform id that names no slot is no post-transform.
    u32 slot = 0;
    const bool post = MatrixSlot(postMatrix, GX_PTTEXMTX0, slot, GXDrawState::kPostMatrixSlots);
    // Types other than GX_TG_MTX3x4 are stored as GX_TG_MTX2x4.
    TexGens().texGens[dst] = {type == GX_TG_MTX3x4 ? GX_TG_MTX3x4 : GX_TG_MTX2x4, src, matrix, normalize != GX_FALSE,
                           post ? postMatrix : GX_PTIDENTITY};
}

void GXSetTexCoordGen(GXTexCoordID dst, GXTexGenType type, GXTexGenSrc src, u32 matrix) {
    GX_RECORD(SetTexCoordGen, dst, type, src, matrix);
    // Shares GXSetTexCoordGen2's checks, with no normalization and the identity post-transform;
    // both calls are recorded.
    GXSetTexCoordGen2(dst, type, src, matrix, GX_FALSE, GX_PTIDENTITY);
}

void GXSetZScaleOffset(f32 scale, f32 offset) {
    GX_RECORD(SetZScaleOffset, scale, offset);
    TransformDraw().zScale = scale;
    TransformDraw().zOffset = offset;
}
