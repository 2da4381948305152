#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"
#include "Console/os/HostAllocScope.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Draws share one snapshot of the drawing state while it does not change. The vertex
// description changes with nearly every batch but is read only where the vertices are
// decoded, so its calls keep the snapshot; any other state change drops it.
TEST(GXStateSnapshot, VertexDescriptionKeepsTheSnapshotOtherStateDropsIt) {
    static const float positions[3] = {};
    const struct {
        const char* call;
        std::function<void()> make;
        bool keeps;
    } cases[] = {
        {"GXClearVtxDesc", [] { GXClearVtxDesc(); }, true},
        {"GXSetVtxDesc", [] { GXSetVtxDesc(GX_VA_POS, GX_INDEX16); }, true},
        {"GXSetVtxAttrFmt", [] { GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_S16, 3); }, true},
        {"GXSetArray", [] { GXSetArray(GX_VA_POS, positions, 12); }, true},
        {"GXSetCullMode", [] { GXSetCullMode(GX_CULL_FRONT); }, false},
    };
    HostAllocScope host;
    GXState& state = GXDevice::Get().State();
    const GXDrawState saved = state.Draw();
    for (const auto& c : cases) {
        const std::shared_ptr<const GXDrawState> before = state.Snapshot();
        c.make();
        EXPECT_EQ(state.Snapshot() == before, c.keeps) << c.call;
    }
    state.EditDraw() = saved;
}

}  // namespace
