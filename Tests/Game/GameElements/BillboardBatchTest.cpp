#include "Game/GameElements/BillboardBatch.h"

#include "Console/gx/GXRecorder.h"
#include "Library/Graphics/Techniques/CombinerStage.h"
#include "Tests/Game/VisualFx/ShaderPictureTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using RS = RenderStates;

// Billboards batched on the headless device, seen by the orthographic camera of the picture
// tests, in the states the crowd draws them with: the texture times the constant colour, whose
// place the batch gives the tints.
class BillboardBatchTest : public ShaderPictureTest {
protected:
    void TearDown() override {
        GXRecorder::SetOn(false);
        GXRecorder::Clear();
        ShaderPictureTest::TearDown();
    }

    // A picture over x from left to right, y from -0.5 to 0.5, facing the camera.
    static BillboardQuad Standing(float left, float right, const Color& tint) {
        const float z = 0.5f;
        return {Vector3(right, -0.5f, z), Vector3(left, -0.5f, z), Vector3(right, 0.5f, z), Vector3(left, 0.5f, z),
                tint};
    }

    // Adds the billboards, each of its look, in the pass's states, and draws what is left.
    static void DrawAll(BillboardBatch::Order order, const std::vector<BillboardBatch::Look>& looks,
                        const std::vector<BillboardQuad>& quads) {
        RenderStatesBuffer pass;
        // A constant the pictures must not show.
        pass.Set(RS::COMBINER_CONSTANT, Color(0.0f, 0.0f, 0.0f, 1.0f), 0);
        CombinerStage::Color(&pass, 0, RS::COMBINEROP_MODULATE, RS::COMBINERARG_TEXTURE, RS::COMBINERARG_CONSTANT);
        CombinerStage::Alpha(&pass, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_TEXTURE);
        CombinerStage::Off(&pass, 1);
        BillboardBatch batch(order);
        for (size_t i = 0; i < looks.size(); ++i) {
            batch.Add(looks[i], quads[i % quads.size()]);
        }
        batch.Flush();
        pass.Reset();
    }

    // The vertex counts of the draws the billboards make, in order.
    static std::vector<int> DrawnVertexCounts(BillboardBatch::Order order,
                                              const std::vector<BillboardBatch::Look>& looks) {
        GXRecorder::Clear();
        GXRecorder::SetOn(true);
        DrawAll(order, looks, {Standing(-0.5f, 0.5f, Color(1.0f, 1.0f, 1.0f, 1.0f))});
        GXRecorder::SetOn(false);
        std::vector<int> counts;
        for (size_t i = 0; i < GXRecorder::Count(); ++i) {
            if (GXRecorder::CallAt(i) == GXCall::Begin) {
                counts.push_back(static_cast<int>(GXRecorder::ArgsAt(i)[2].Int()));
            }
        }
        GXRecorder::Clear();
        return counts;
    }
};

// Blended billboards share a draw only with those next to them; opaque ones with every one of
// their picture, the pictures drawn in the order they came.
TEST_F(BillboardBatchTest, BillboardsOfOneLookAreOneDrawAndBlendedOnesKeepTheirOrder) {
    if (!started) {
        GTEST_SKIP();
    }
    Texture* const red = Solid(0xFFFF0000);
    Texture* const blue = Solid(0xFF0000FF);
    const BillboardBatch::Look a{red};
    const BillboardBatch::Look b{blue};
    const BillboardBatch::Look aWriting{red, 1};
    const BillboardBatch::Look aNotWriting{red, 0};
    constexpr BillboardBatch::Order added = BillboardBatch::Order::ADDED;
    constexpr BillboardBatch::Order byPicture = BillboardBatch::Order::BY_PICTURE;
    struct Case {
        const char* name;
        BillboardBatch::Order order;
        std::vector<BillboardBatch::Look> looks;
        std::vector<int> draws;
    };
    const std::vector<BillboardBatch::Look> many(BillboardBatch::kCapacity + 3, a);
    const Case cases[] = {
        {"five of one picture", added, {a, a, a, a, a}, {30}},
        {"another picture between, blended", added, {a, a, b, a}, {12, 6, 6}},
        {"another picture between, opaque", byPicture, {a, a, b, a}, {18, 6}},
        {"pictures in turn, blended", added, {b, a, b, a, b}, {6, 6, 6, 6, 6}},
        {"pictures in turn, opaque", byPicture, {b, a, b, a, b}, {18, 12}},
        {"depth writing differs", added, {aWriting, aNotWriting, aNotWriting}, {6, 12}},
        {"more than the batch holds", byPicture, many, {6 * int(BillboardBatch::kCapacity), 18}},
        {"none", byPicture, {}, {}},
    };
    ASSERT_TRUE(GraphicsManager::Instance()->BeginRender());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DrawnVertexCounts(c.order, c.looks), c.draws);
    }
    EndFrame();
}

TEST_F(BillboardBatchTest, TwoTintsInOneDrawKeepTheirOwnColours) {
    if (!started) {
        GTEST_SKIP();
    }
    const BillboardBatch::Look white{Solid(0xFFFFFFFF)};
    BeginFrame(0x000000);
    GXRecorder::Clear();
    GXRecorder::SetOn(true);
    DrawAll(BillboardBatch::Order::ADDED, {white, white}, {Standing(-0.8f, -0.1f, Color(0x80 / 255.0f, 0x40 / 255.0f, 0x20 / 255.0f, 1.0f)),
                             Standing(0.1f, 0.8f, Color(0x20 / 255.0f, 0xC0 / 255.0f, 0xF0 / 255.0f, 1.0f))});
    GXRecorder::SetOn(false);
    size_t draws = 0;
    for (size_t i = 0; i < GXRecorder::Count(); ++i) {
        draws += GXRecorder::CallAt(i) == GXCall::Begin ? 1 : 0;
    }
    EXPECT_EQ(draws, 1u);
    EXPECT_TRUE(NearColour(ColourAt(-0.45f, 0.0f), 0x804020, 1));
    EXPECT_TRUE(NearColour(ColourAt(0.45f, 0.0f), 0x20C0F0, 1));
    // Between them the frame's own colour.
    EXPECT_EQ(ColourAt(0.0f, 0.0f), 0x000000u);
    EndFrame();
}

}  // namespace
