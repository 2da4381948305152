#include "Library/Graphics/Lighting/TriangleInShadowCallback.h"

#include "Console/gx/GXDraw.h"
#include "Console/gx/GXRecorder.h"
#include "Library/Graphics/ModelStreaming/StreamingModel.h"
#include "Library/Graphics/ModelStreaming/StreamingModelManager.h"
#include "Library/Graphics/wii/RenderImmediate.h"
#include "Tests/Library/Graphics/ModelStreaming/GimgSamples.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The level's streamed geometry (quads facing up at heights 0, 2 and 5, two triangles each)
// handed through its meshes' triangle trees to the receiver selection, which draws what lies
// in the shadow box.
class ShadowReceiverQueryTest : public TextureTestSetup {
protected:
    void SetUp() override {
        TextureTestSetup::SetUp();
        Put("levels/ground.gimg", GimgSamples::Write(2));
        model = StreamingModelManager::Instance()->Load("levels/ground.gimg", "");
        ASSERT_NE(model, nullptr);
        // The caller's set-up: positions alone.
        GXClearVtxDesc();
        GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
        GXSetVtxAttrFmt(RenderImmediate::vertexFmt, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    }
    void TearDown() override {
        GXRecorder::SetOn(false);
        GXRecorder::Clear();
        if (model != nullptr) {
            model->RemoveReference();
        }
        StreamingModelManager::Instance()->Exit();
        TextureTestSetup::TearDown();
    }

    // The heights of the triangles drawn for a query over the whole level.
    std::vector<float> Drawn(TriangleInShadowCallback& callback) {
        GXRecorder::Clear();
        GXRecorder::SetOn(true);
        model->GetTrianglesInBox(AABB(Vector3(-10, -10, -10), Vector3(10, 10, 10)), &callback);
        GXRecorder::SetOn(false);
        std::vector<float> heights;
        int vertex = 0;
        for (size_t i = 0; i < GXRecorder::Count(); ++i) {
            if (GXRecorder::CallAt(i) == GXCall::Position3f32 && vertex++ % 3 == 0) {
                heights.push_back(GXRecorder::ArgsAt(i)[1].Float());
            }
        }
        GXRecorder::Clear();
        return heights;
    }

    // Over the quads' square, from height -0.5 to 2.5.
    static Box ShadowBox() {
        Matrix4 m;
        m.BuildTranslation(Vector3(0.5f, 1.0f, 0.5f));
        return Box(m, Vector3(0.5f, 1.5f, 0.5f));
    }

    StreamingModel* model = nullptr;
};

TEST_F(ShadowReceiverQueryTest, DrawsTheLevelTrianglesInTheShadowBoxThatFaceTheLight) {
    TriangleInShadowCallback down(ShadowBox(), Vector3(0.0f, -1.0f, 0.0f));
    std::vector<float> heights = Drawn(down);
    std::sort(heights.begin(), heights.end());
    EXPECT_EQ(heights, (std::vector<float>{0.0f, 0.0f, 2.0f, 2.0f}));

    TriangleInShadowCallback up(ShadowBox(), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(Drawn(up).empty());
}

TEST_F(ShadowReceiverQueryTest, TheClipPlaneKeepsTheGroundAboveIt) {
    TriangleInShadowCallback callback(ShadowBox(), Vector3(0.0f, -1.0f, 0.0f));
    callback.SetAdditionalClipPlane(Plane(0.0f, 1.0f, 0.0f, -1.0f));
    EXPECT_EQ(Drawn(callback), (std::vector<float>{2.0f, 2.0f}));
}

}  // namespace
