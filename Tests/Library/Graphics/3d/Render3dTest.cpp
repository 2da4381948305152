/*
 * Checks Render3d's stock meshes after Init and their release on Exit. It then reads RenderQuad's
 * output back from the recorded graphics calls: a textured quad goes out as a four-vertex strip
 * and leaves the cached render states as they were, and an untextured one goes out as two
 * triangles of six vertices. The recorder is switched off right after each draw, so only that
 * draw's calls are counted.
 */
#include "Library/Graphics/3d/Render3d.h"

#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/RenderStatesCache.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Math/Vector2.h"
#include "Library/Math/Vector3.h"
#include "Tests/Library/Graphics/wii/DeviceTestFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using RS = RenderStates;

class Render3dTest : public GraphicsDeviceTest {
protected:
    void TearDown() override {
        // Releases the singleton's stock meshes after every test, including one that stopped at a
        // failed assertion after Init.
        Render3d::Instance()->Exit();
        GraphicsDeviceTest::TearDown();
    }

    // The float arguments of every call of the kind, in order.
    static std::vector<float> FloatsOf(GXCall call) {
        std::vector<float> values;
        // Each recorded call of that kind adds all its arguments as floats, so the result is the
        // calls' components laid end to end.
        for (size_t i : RecordedCalls::Of(call)) {
            for (const GXRecordArg& arg : GXRecorder::ArgsAt(i)) {
                values.push_back(arg.Float());
            }
        }
        return values;
    }

    // A unit square in the y = 0 plane, with its corners taken in turn around it.
    Vector3 corners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
};

TEST_F(Render3dTest, StockMeshesAndTheirPositionStreams) {
    Render3d* render = Render3d::Instance();
    ASSERT_TRUE(render->Init());
    struct Stock {
        Mesh* mesh;
        int vertices;
    };
    const Stock stock[] = {{render->GetAabbMesh(), 8},       {render->GetAabbSolidMesh(), 8},
                           {render->GetSphereMesh(), 36},    {render->GetCylinderMesh(), 22},
                           {render->GetCylinderBorderMesh(), 20}, {render->GetConeMesh(), 12},
                           {render->GetLineMesh(), 2},       {render->GetTriangleMesh(), 3}};
    for (const Stock& s : stock) {
        ASSERT_NE(s.mesh, nullptr);
        EXPECT_EQ(s.mesh->GetVertexUnit()->GetSize(), s.vertices);
    }
    // Each position stream handed out is stream 0 of the stock mesh's unit.
    EXPECT_EQ(render->GetAabbPosStream(), render->GetAabbMesh()->GetVertexUnit()->GetVertexStream(0));
    EXPECT_EQ(render->GetLinePosStream(), render->GetLineMesh()->GetVertexUnit()->GetVertexStream(0));
    Vector3 line[2];
    ASSERT_TRUE(render->GetLinePosStream()->Extract(line, AttributeDescription(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0), 0, 2));
    EXPECT_EQ(line[1], Vector3(1, 1, 1));
    EXPECT_NE(render->GetTrianglePosStream(), nullptr);
    EXPECT_NE(render->GetAabbSolidPosStream(), nullptr);

    // Exit succeeds and nulls the meshes and streams, and a second Exit still returns true.
    EXPECT_TRUE(render->Exit());
    EXPECT_EQ(render->GetSphereMesh(), nullptr);
    EXPECT_EQ(render->GetLinePosStream(), nullptr);
    EXPECT_TRUE(render->Exit());
}

TEST_F(Render3dTest, ATexturedQuadIsAStripWithTheStatesRestored) {
    Texture* texture = TextureManager::Instance()->Create(4, 4, FORMAT_A8R8G8B8, 1);
    ASSERT_NE(texture, nullptr);
    // Known states are set before the draw and checked again after it.
    StatesCache::Set(RS::CULLING, 2, 0);
    StatesCache::Set(RS::ZTEST, 1, 0);
    StatesCache::Set(RS::ZWRITE, 1, 0);
    StatesCache::Set(RS::ALPHA_BLENDING, 0, 0);
    StatesCache::Set(RS::TEXTURE, static_cast<Texture*>(nullptr), 0);
    Record();
    Render3d::Instance()->RenderQuad(corners, nullptr, texture, Color(1.0f, 0.5f, 0.0f, 1.0f), false, false);
    GXRecorder::SetOn(false);
    // Corners 0, 1, 3, 2 are sent in strip order, where each three running vertices form a
    // triangle.
    EXPECT_EQ(FloatsOf(GXCall::Position3f32), (std::vector<float>{0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 1}));
    EXPECT_EQ(FloatsOf(GXCall::TexCoord2f32), std::vector<float>(8, 0.0f));
    ASSERT_EQ(RecordedCalls::Count(GXCall::Color4u8), 4u);
    // The colour's 0.5 green becomes 127, because 0.5 x 255 = 127.5 is cut down.
    EXPECT_TRUE(GXRecorder::Matches(RecordedCalls::First(GXCall::Color4u8), GXCall::Color4u8, {255, 127, 0, 255}));
    EXPECT_EQ(StatesCache::Get(RS::CULLING, 0).asInt, 2);
    EXPECT_EQ(StatesCache::Get(RS::ZTEST, 0).asInt, 1);
    EXPECT_EQ(StatesCache::Get(RS::ZWRITE, 0).asInt, 1);
    EXPECT_EQ(StatesCache::Get(RS::ALPHA_BLENDING, 0).asInt, 0);
    EXPECT_EQ(StatesCache::Get(RS::TEXTURE, 0).asTexture, nullptr);
    // Gives back the reference that Create handed out.
    texture->RemoveReference();
}

TEST_F(Render3dTest, AnUntexturedQuadIsTwoTriangles) {
    Record();
    Render3d::Instance()->RenderQuad(corners, nullptr, nullptr, Color::WHITE, true, true);
    GXRecorder::SetOn(false);
    // Corners 0, 3, 2, then 1, 0, 2: two triangles sharing the diagonal from corner 0 to corner 2,
    // with no texture coordinates sent.
    EXPECT_EQ(FloatsOf(GXCall::Position3f32),
              (std::vector<float>{0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1}));
    EXPECT_EQ(RecordedCalls::Count(GXCall::TexCoord2f32), 0u);
}

}  // namespace
