#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"
#include "Console/os/HostAllocScope.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

enum BlockKind { NO_BLOCK, TRANSFORM, TEX_GEN, CHANNELS, LIGHTS, TEV, TEV_COLORS, PIXEL };

// Whether each kind of block in after is the very copy it was in before, in BlockKind order
// from TRANSFORM on.
std::vector<bool> SharedBlocks(const GXDrawBlocks& before, const GXDrawBlocks& after) {
    std::vector<bool> shared;
    GXDrawBlocks::Pair(before, after, [&shared](const auto& a, const auto& b) { shared.push_back(a == b); });
    return shared;
}

// Draws share each block of the drawing state until a call changes that block; only the block
// a call changes is copied anew, and a call that sets a block to the values it holds already
// copies nothing. The vertex description is in no block: its calls copy none.
TEST(GXStateBlock, ACallCopiesOnlyTheBlockItChanges) {
    static const float positions[3] = {};
    static const f32 matrix[3][4] = {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}};
    static const f32 projection[4][4] = {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    const struct {
        const char* call;
        std::function<void()> make;
        BlockKind copied;
    } cases[] = {
        {"GXClearVtxDesc", [] { GXClearVtxDesc(); }, NO_BLOCK},
        {"GXSetVtxDesc", [] { GXSetVtxDesc(GX_VA_POS, GX_INDEX16); }, NO_BLOCK},
        {"GXSetVtxAttrFmt", [] { GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_S16, 3); }, NO_BLOCK},
        {"GXSetArray", [] { GXSetArray(GX_VA_POS, positions, 12); }, NO_BLOCK},
        {"GXLoadPosMtxImm", [] { GXLoadPosMtxImm(matrix, GX_PNMTX1); }, NO_BLOCK},
        {"GXSetProjection", [] { GXSetProjection(projection, GX_ORTHOGRAPHIC); }, TRANSFORM},
        {"GXLoadTexMtxImm", [] { GXLoadTexMtxImm(matrix, GX_TEXMTX0 + 6, GX_MTX3x4); }, TRANSFORM},
        {"GXSetTexCoordGen", [] { GXSetTexCoordGen(GX_TEXCOORD7, GX_TG_MTX2x4, GX_TG_TEX7, GX_TEXMTX0 + 6); }, TEX_GEN},
        {"GXSetChanCtrl",
         [] { GXSetChanCtrl(GX_COLOR1A1, GX_TRUE, GX_SRC_REG, GX_SRC_REG, GX_LIGHT0 << 2, GX_DF_CLAMP, GX_AF_SPOT); },
         CHANNELS},
        {"GXSetChanMatColor", [] { GXSetChanMatColor(GX_COLOR1A1, {1, 2, 3, 4}); }, LIGHTS},
        {"GXSetTevOrder", [] { GXSetTevOrder(GXTevStageID(3), GX_TEXCOORD7, GX_TEXMAP2, GX_COLOR1A1); }, TEV},
        {"GXSetTevColor", [] { GXSetTevColor(GX_TEVREG2, {5, 6, 7, 8}); }, TEV_COLORS},
        {"GXSetCullMode", [] { GXSetCullMode(GX_CULL_ALL); }, PIXEL},
        {"GXSetCullMode to the mode set", [] { GXSetCullMode(GX_CULL_ALL); }, NO_BLOCK},
        {"GXSetTevColor to the colour set", [] { GXSetTevColor(GX_TEVREG2, {5, 6, 7, 8}); }, NO_BLOCK},
    };
    HostAllocScope host;
    GXState& state = GXDevice::Get().State();
    const GXDrawState saved = state.Draw();
    // From the defaults, which every case's values differ from.
    state.EditDraw() = GXDrawState();
    for (const auto& c : cases) {
        const GXDrawBlocks before = state.Current();
        c.make();
        const std::vector<bool> shared = SharedBlocks(before, state.Current());
        for (size_t kind = 0; kind < shared.size(); ++kind) {
            EXPECT_EQ(shared[kind], c.copied != BlockKind(kind + 1)) << c.call << ", block " << kind + 1;
        }
    }
    state.EditDraw() = saved;
}

}  // namespace
