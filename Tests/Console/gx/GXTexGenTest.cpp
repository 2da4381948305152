#include "HeadlessGXTest.h"
#include "Console/gx/GX.h"
#include "Console/gx/GXDraw.h"
#include "Console/gx/GXTexObj.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

namespace {

// An 8 x 8 I8 texture whose texel (x, y) has the intensity 16 x + 2 y + 1, read with point
// sampling: the colour at the screen's centre tells which texel the generated coordinate hit.
class GXTexGenNormalTest : public HeadlessGXTest {
protected:
    void SetUp() override {
        HeadlessGXTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        ClearEfb({0, 0, 0, 255});
        SetUpPassThrough();
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // I8 tiles are 8 x 4: rows 0-3 in the first 32 bytes, rows 4-7 in the next.
                texels[(y / 4) * 32 + (y % 4) * 8 + x] = u8(16 * x + 2 * y + 1);
            }
        }
        GXTexObj texture;
        GXInitTexObj(&texture, texels, 8, 8, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
        GXInitTexObjFilter(&texture, GX_NEAR, GX_NEAR);
        GXLoadTexObj(&texture, GX_TEXMAP0);
        GXSetVtxDesc(GX_VA_NRM, GX_DIRECT);
        GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_NRM, GX_NRM_XYZ, GX_F32, 0);
        GXSetNumTexGens(1);
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL);
        GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC);
    }

    // A screen-filling quad whose every vertex has the normal n.
    static void Quad(const f32 n[3]) {
        GXBegin(GX_QUADS, GX_VTXFMT1, 4);
        const f32 corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
        for (const auto& corner : corners) {
            GXPosition3f32(corner[0], corner[1], -0.5f);
            GXNormal3f32(n[0], n[1], n[2]);
            GXColor4u8(255, 255, 255, 255);
        }
        GXEnd();
    }

    // The texel (x, y) the centre pixel shows, from its intensity.
    static void CentreTexel(int& x, int& y) {
        const int intensity = int(PeekArgb(320, 240) & 0xFF);
        x = (intensity - 1) / 16;
        y = ((intensity - 1) % 16) / 2;
    }

    alignas(32) u8 texels[64] = {};
};

// Spherical environment mapping: s = 0.5 nx + 0.5 and t = 0.5 - 0.5 ny of the unit normal.
const f32 SPHERE_MAP[3][4] = {{0.5f, 0, 0, 0.5f}, {0, -0.5f, 0, 0.5f}, {0, 0, 0, 1}};
const f32 IDENTITY[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
const f32 DOUBLE[3][4] = {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}};

struct NormalTexGenCase {
    const char* name;
    f32 normal[3];
    const f32 (*matrix)[4];
    GXBool normalize;
    bool post;
    int x;
    int y;
};

const NormalTexGenCase TEXGEN_CASES[] = {
    // (3, 0, 4) normalised is (0.6, 0, 0.8): s 0.8, t 0.5.
    {"NormalisedThenPostTransformed", {3, 0, 4}, IDENTITY, GX_TRUE, true, 6, 4},
    // (0, 0.6, 0.8): s 0.5, t 0.2.
    {"UpNormalLooksUp", {0, 3, 4}, IDENTITY, GX_TRUE, true, 4, 1},
    // Unnormalised, s is 0.5 x 3 + 0.5 = 2, clamped to the last column.
    {"WithoutNormalisingTheLengthCounts", {3, 0, 4}, IDENTITY, GX_FALSE, true, 7, 4},
    // No post-transform: the unit normal is the coordinate, projected: s 0.6 / 0.8, t 0.
    {"WithoutPostTransformTheUnitNormalIsTheCoordinate", {3, 0, 4}, IDENTITY, GX_TRUE, false, 6, 0},
    // The texture matrix comes first, so normalising takes its scale out again.
    {"NormalisingFollowsTheTextureMatrix", {3, 0, 4}, DOUBLE, GX_TRUE, true, 6, 4},
};

void PrintTo(const NormalTexGenCase& c, std::ostream* out) {
    *out << c.name;
}

class GXTexGenNormalCaseTest : public GXTexGenNormalTest, public testing::WithParamInterface<NormalTexGenCase> {};

TEST_P(GXTexGenNormalCaseTest, NormalThroughMatrixNormaliseAndPostTransform) {
    const NormalTexGenCase& c = GetParam();
    GXLoadTexMtxImm(c.matrix, GX_TEXMTX0, GX_MTX3x4);
    GXLoadTexMtxImm(SPHERE_MAP, GX_PTTEXMTX0, GX_MTX3x4);
    GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX3x4, GX_TG_NRM, GX_TEXMTX0, c.normalize,
                      c.post ? GX_PTTEXMTX0 : GX_PTIDENTITY);
    Quad(c.normal);
    int x = -1;
    int y = -1;
    CentreTexel(x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Table, GXTexGenNormalCaseTest, testing::ValuesIn(TEXGEN_CASES),
                         [](const testing::TestParamInfo<NormalTexGenCase>& info) { return std::string(info.param.name); });

// Each post-transform slot keeps its own matrix: the generator reads the one it names.
TEST_F(GXTexGenNormalTest, PostTransformSlotsAreSeparate) {
    const f32 shifted[3][4] = {{0.5f, 0, 0, 0.25f}, {0, -0.5f, 0, 0.5f}, {0, 0, 0, 1}};
    GXLoadTexMtxImm(IDENTITY, GX_TEXMTX0, GX_MTX3x4);
    GXLoadTexMtxImm(SPHERE_MAP, GX_PTTEXMTX0, GX_MTX3x4);
    GXLoadTexMtxImm(shifted, GX_PTTEXMTX0 + 3, GX_MTX3x4);
    GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX3x4, GX_TG_NRM, GX_TEXMTX0, GX_TRUE, GX_PTTEXMTX0 + 3);
    const f32 normal[3] = {3, 0, 4};
    Quad(normal);
    int x = -1;
    int y = -1;
    CentreTexel(x, y);
    // s = 0.3 + 0.25.
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 4);
}

// A post-transform id that names no slot (between the slots, or past the last) leaves the
// coordinate as the matrix and normalisation made it: (0.6, 0, 0.8) projected.
TEST_F(GXTexGenNormalTest, PostTransformIdOutsideTheSlotsIsNone) {
    GXLoadTexMtxImm(IDENTITY, GX_TEXMTX0, GX_MTX3x4);
    GXLoadTexMtxImm(SPHERE_MAP, GX_PTTEXMTX0, GX_MTX3x4);
    for (u32 id : {GX_PTTEXMTX0 + 1, GX_PTIDENTITY + 3}) {
        GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX3x4, GX_TG_NRM, GX_TEXMTX0, GX_TRUE, id);
        const f32 normal[3] = {3, 0, 4};
        Quad(normal);
        int x = -1;
        int y = -1;
        CentreTexel(x, y);
        EXPECT_EQ(x, 6) << id;
        EXPECT_EQ(y, 0) << id;
    }
}

}  // namespace
