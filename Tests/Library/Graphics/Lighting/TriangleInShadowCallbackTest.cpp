#include "Library/Graphics/Lighting/TriangleInShadowCallback.h"

#include "Console/gx/GXRecorder.h"
#include "Library/Math/Math.h"
#include "Library/Graphics/wii/RenderImmediate.h"
#include "Tests/Console/gx/HeadlessGXTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Triangle {
    Vector3 a, b, c;
};

// The triangles drawn, as the positions sent.
class TriangleInShadowCallbackTest : public HeadlessGXTest {
protected:
    void SetUp() override {
        HeadlessGXTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The caller's set-up: positions alone.
        GXClearVtxDesc();
        GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
        GXSetVtxAttrFmt(RenderImmediate::vertexFmt, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
        GXRecorder::Clear();
    }
    void TearDown() override {
        GXRecorder::SetOn(false);
        GXRecorder::Clear();
    }

    static std::vector<Vector3> Drawn(TriangleInShadowCallback& callback, Triangle t) {
        GXRecorder::SetOn(true);
        EXPECT_TRUE(callback.ProcessTriangle(&t.a, &t.b, &t.c));
        GXRecorder::SetOn(false);
        std::vector<Vector3> positions;
        for (size_t i = 0; i < GXRecorder::Count(); ++i) {
            if (GXRecorder::CallAt(i) == GXCall::Begin) {
                EXPECT_TRUE(GXRecorder::Matches(i, GXCall::Begin, {GX_TRIANGLES, RenderImmediate::vertexFmt, 3}));
            }
            if (GXRecorder::CallAt(i) == GXCall::Position3f32) {
                const auto args = GXRecorder::ArgsAt(i);
                positions.emplace_back(args[0].Float(), args[1].Float(), args[2].Float());
            }
        }
        GXRecorder::Clear();
        return positions;
    }

    static Box UnitBoxAt(const Vector3& centre) {
        Matrix4 m;
        m.BuildTranslation(centre);
        return Box(m, Vector3(1.0f, 1.0f, 1.0f));
    }
};

const Vector3 DOWN(0.0f, -1.0f, 0.0f);

TEST_F(TriangleInShadowCallbackTest, SelectsTrianglesFacingTheLightThatTouchTheBox) {
    struct Case {
        const char* what;
        Triangle triangle;
        bool drawn;
    };
    const Case cases[] = {
        {"facing up through the centre", {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, true},
        {"the same turned away", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, false},
        {"around the box, no vertex inside", {{-10, 0, -10}, {-10, 0, 30}, {30, 0, -10}}, true},
        {"above the box", {{0, 5, 0}, {0, 5, 1}, {1, 5, 0}}, false},
        {"beside the box", {{3, 0, 0}, {3, 0, 1}, {5, 0, 0}}, false},
        // Its bounds overlap the box and its plane crosses it; only an edge axis separates.
        {"past the box's corner", {{2.5f, 0, 0.5f}, {0.5f, 0, 2.5f}, {2.5f, 0, 2.5f}}, false},
        // Facing, but n . light = -0.01: the limit is on the unnormalised normal.
        {"too small to count as facing", {{0, 0, 0}, {0, 0, 0.1f}, {0.1f, 0, 0}}, false},
        {"touching the top face", {{0, 1, 0}, {0, 1, 1}, {1, 1, 0}}, true},
        {"a vertical wall", {{0, -1, 0}, {0, 1, 0}, {0, 0, 1}}, false},
        // Large and slanted, on the planes x + y + z = 3.3 and 2.7: its bounds and its edges
        // surround the box, so only its plane tells whether it passes the corner (1, 1, 1).
        {"slanted past the box's corner", {{9.3f, -3, -3}, {-3, 9.3f, -3}, {-3, -3, 9.3f}}, false},
        {"slanted through the box's corner", {{8.7f, -3, -3}, {-3, 8.7f, -3}, {-3, -3, 8.7f}}, true},
    };
    TriangleInShadowCallback callback(UnitBoxAt(Vector3(0.0f, 0.0f, 0.0f)), DOWN);
    for (const Case& c : cases) {
        const std::vector<Vector3> drawn = Drawn(callback, c.triangle);
        EXPECT_EQ(drawn.size(), c.drawn ? 3u : 0u) << c.what;
    }
}

TEST_F(TriangleInShadowCallbackTest, TheBoxIsTestedInItsOwnFrameAndTheWorldPositionsAreSent) {
    // A box turned a quarter about y and moved: its local x runs along world -z.
    Matrix4 m;
    m.BuildRotationY(Math::HALF_PI);
    m.SetTranslation(10.0f, 0.0f, 0.0f);
    TriangleInShadowCallback callback(Box(m, Vector3(4.0f, 1.0f, 0.5f)), DOWN);
    EXPECT_TRUE(Drawn(callback, {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}).empty());
    // 3 along world z lies within the 4 of the box's local x.
    const Triangle inside{{10, 0, 3}, {10, 0, 3.2f}, {10.2f, 0, 3}};
    const std::vector<Vector3> drawn = Drawn(callback, inside);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0], inside.a);
    EXPECT_EQ(drawn[1], inside.b);
    EXPECT_EQ(drawn[2], inside.c);
    // 3 along world x is beyond the 0.5 of its local z.
    EXPECT_TRUE(Drawn(callback, {{13, 0, 0}, {13, 0, 0.2f}, {13.2f, 0, 0}}).empty());
}

TEST_F(TriangleInShadowCallbackTest, TheClipPlaneSkipsOnlyTrianglesWhollyBehindIt) {
    TriangleInShadowCallback callback(UnitBoxAt(Vector3(0.0f, 0.0f, 0.0f)), DOWN);
    const Triangle flat{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    const Triangle rising{{0, 0, 0}, {0, 1, 1}, {1, 0, 0}};
    EXPECT_EQ(Drawn(callback, flat).size(), 3u);
    // The plane y = 0.5, its positive side above.
    callback.SetAdditionalClipPlane(Plane(0.0f, 1.0f, 0.0f, -0.5f));
    EXPECT_TRUE(callback.clipPlaneActive);
    EXPECT_TRUE(Drawn(callback, flat).empty());
    EXPECT_EQ(Drawn(callback, rising).size(), 3u);
}

TEST(TriangleInShadowCallbackFields, AreSetFromTheBox) {
    Matrix4 m;
    m.BuildTranslation(Vector3(1.0f, 2.0f, 3.0f));
    const TriangleInShadowCallback callback(Box(m, Vector3(1.0f, 2.0f, 3.0f)), DOWN);
    EXPECT_EQ(callback.aabb.minVertex, Vector3(-1.0f, -2.0f, -3.0f));
    EXPECT_EQ(callback.aabb.maxVertex, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(callback.aabbCenter, Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(callback.aabbDim, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(callback.toAabbMatrix * Vector3(1.0f, 2.0f, 3.0f), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(callback.clipPlaneActive);
}

}  // namespace
