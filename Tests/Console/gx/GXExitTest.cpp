#include "HeadlessGXTest.h"

#include "Console/gx/GXDraw.h"

namespace {

// The process may end while the render thread still compiles the last draw's program: the
// thread has to stop before the driver's own objects go at exit.
class GXExitTest : public HeadlessGXTest {};

TEST_F(GXExitTest, EndingRightAfterADrawIsClean) {
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_S16, 0);
    GXBegin(GX_POINTS, GX_VTXFMT0, 1);
    GXPosition3s16(0, 0, 0);
    GXEnd();
}

}  // namespace
