#include "HeadlessGXTest.h"
#include "Console/gx/GX.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// One screen-filling quad of one colour, passed through one stage, at a chosen view depth;
// each test sets its own projection over the orthographic one.
class GXDepthFogTest : public HeadlessGXTest {
protected:
    void SetUp() override {
        HeadlessGXTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        ClearEfb({0, 0, 0, 255});
        SetUpPassThrough();
    }

    static void Orthographic() {
        const f32 projection[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
        GXSetProjection(projection, GX_ORTHOGRAPHIC);
    }

    // The console's perspective with a 90-degree view: depth 0 at -nearZ, 1 at -farZ.
    static void Perspective(f32 nearZ, f32 farZ) {
        const f32 projection[4][4] = {{1, 0, 0, 0},
                                      {0, 1, 0, 0},
                                      {0, 0, -nearZ / (farZ - nearZ), -farZ * nearZ / (farZ - nearZ)},
                                      {0, 0, -1, 0}};
        GXSetProjection(projection, GX_PERSPECTIVE);
    }

    // Covers the screen at view depth z under either projection (|z| >= 1 for perspective).
    static void Quad(GXColor c, f32 z) {
        const f32 half = std::abs(z) > 1 ? std::abs(z) : 1;
        GXBegin(GX_QUADS, GX_VTXFMT1, 4);
        const f32 corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
        for (const auto& corner : corners) {
            GXPosition3f32(corner[0] * half, corner[1] * half, z);
            GXColor4u8(c.r, c.g, c.b, c.a);
        }
        GXEnd();
    }

    static u32 PeekRgb() { return PeekArgb(320, 240) & 0xFFFFFF; }

};

struct FogCase {
    const char* name;
    f32 viewZ;
    u32 red;
};

class GXPerspectiveFogTest : public GXDepthFogTest, public testing::WithParamInterface<FogCase> {};

// Under a perspective, the fog rebuilds the eye distance from depth with its near and far
// planes: linear fog from 2 to 6 gives the share of the fog colour at that distance.
TEST_P(GXPerspectiveFogTest, RebuildsEyeDistanceFromDepth) {
    Perspective(1.0f, 10.0f);
    GXSetFog(GX_FOG_LIN, 2.0f, 6.0f, 1.0f, 10.0f, {0, 0, 255, 255});
    Quad({255, 0, 0, 255}, GetParam().viewZ);
    const u32 rgb = PeekRgb();
    const int red = int(rgb >> 16);
    const int blue = int(rgb & 0xFF);
    EXPECT_LE(std::abs(red - int(GetParam().red)), 1) << red;
    EXPECT_LE(std::abs(blue - (255 - int(GetParam().red))), 1) << blue;
}

INSTANTIATE_TEST_SUITE_P(Distances, GXPerspectiveFogTest,
                         testing::Values(FogCase{"BeforeStart", -1.5f, 255}, FogCase{"AtStart", -2.0f, 255},
                                         FogCase{"Quarter", -3.0f, 191}, FogCase{"Half", -4.0f, 128},
                                         FogCase{"PastEnd", -8.0f, 0}),
                         [](const testing::TestParamInfo<FogCase>& info) { return std::string(info.param.name); });

// Planes that do not match the projection give the distance the fog unit computes, not the
// true one: halving both planes halves every rebuilt distance.
TEST_F(GXDepthFogTest, FogUsesItsOwnPlanesNotTheProjections) {
    Perspective(1.0f, 10.0f);
    GXSetFog(GX_FOG_LIN, 1.0f, 3.0f, 0.5f, 5.0f, {0, 0, 255, 255});
    Quad({255, 0, 0, 255}, -4.0f);
    EXPECT_NEAR(int(PeekRgb() >> 16), 128, 1);
}

struct ZCase {
    const char* name;
    f32 scale;
    f32 offset;
    f32 depth;
};

class GXZScaleOffsetTest : public GXDepthFogTest, public testing::WithParamInterface<ZCase> {};

// A quad half way into the orthographic depth range stores depth 0.5 * scale + offset.
TEST_P(GXZScaleOffsetTest, ScalesAndOffsetsStoredDepth) {
    Orthographic();
    GXSetZScaleOffset(GetParam().scale, GetParam().offset);
    Quad({255, 0, 0, 255}, -0.5f);
    u32 z = 0;
    GXPeekZ(320, 240, &z);
    EXPECT_NEAR(double(z), double(GetParam().depth) * GX_MAX_Z24, 256.0);
}

INSTANTIATE_TEST_SUITE_P(Settings, GXZScaleOffsetTest,
                         testing::Values(ZCase{"Identity", 1.0f, 0.0f, 0.5f}, ZCase{"Halved", 0.5f, 0.0f, 0.25f},
                                         ZCase{"Offset", 1.0f, 0.25f, 0.75f},
                                         ZCase{"Both", 0.5f, 0.25f, 0.5f}),
                         [](const testing::TestParamInfo<ZCase>& info) { return std::string(info.param.name); });

// The offset is the depth bias: a nearer quad (the identity projection stores depth 1 + z)
// pushed back behind an earlier one fails the depth test.
TEST_F(GXDepthFogTest, OffsetPushesADrawBehindAnother) {
    Orthographic();
    Quad({255, 0, 0, 255}, -0.5f);
    GXSetZScaleOffset(1.0f, 0.2f);
    Quad({0, 255, 0, 255}, -0.6f);
    EXPECT_EQ(PeekRgb(), 0xFF0000u);
    GXSetZScaleOffset(1.0f, 0.0f);
    Quad({0, 255, 0, 255}, -0.6f);
    EXPECT_EQ(PeekRgb(), 0x00FF00u);
}

}  // namespace
