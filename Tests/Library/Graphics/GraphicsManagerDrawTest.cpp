#include "Console/gx/GX.h"
#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/VertexDescriptor.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/wii/Batch.h"
#include "Tests/Library/Graphics/wii/DeviceTestFixture.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A vertex-coloured triangle drawn through the graphics manager and read back from the
// embedded frame buffer.
class GraphicsManagerDrawTest : public GraphicsDeviceTest {
protected:
    struct Vertex {
        float x, y, z;
        uint32_t rgba;
    };

    static VertexDescriptor Layout() {
        VertexDescriptor descriptor;
        descriptor.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
        descriptor.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0, 0);
        return descriptor;
    }

    // Clears the frame through the graphics library directly, as foreign code would, and
    // tells the manager so.
    static void ClearFrame() {
        alignas(32) static u8 scratch[32];
        GXSetColorUpdate(GX_TRUE);
        GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
        GXSetCopyClear({0, 0, 64, 255}, GX_MAX_Z24);
        GXCopyDisp(scratch, GX_TRUE);
        Graphics()->ForceStates();
    }

    static void Camera() {
        Graphics()->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_WORLD);
        Graphics()->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_VIEW);
        Matrix4 projection;
        projection.BuildOrthogonal(2.0f, 2.0f, 0.0f, 1.0f);
        Graphics()->SetMatrix(projection, MATRIXSTACK_PROJECTION);
    }

    // Fills the unit with one triangle of the colour around the middle of the screen, draws it
    // on a cleared frame and answers the colour found in the middle.
    static u32 DrawTriangle(VertexUnit* unit, uint32_t rgba) {
        const VertexDescriptor layout = Layout();
        const Vertex vertices[3] = {{-0.5f, -0.5f, 0.5f, rgba}, {0.5f, -0.5f, 0.5f, rgba}, {0.0f, 0.5f, 0.5f, rgba}};
        unit->Fill(vertices, layout, 0, 3, LOCKFLAG_SAFE);
        AttributeStream* indices = Graphics()->CreateIndexStream(ATTRIBUTETYPE_U16, 3);
        const uint16_t order[3] = {0, 1, 2};
        indices->Fill(order, AttributeDescription(ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U16, 1, 0), 0, 3,
                      LOCKFLAG_SAFE);
        Batch* batch = Graphics()->CreateBatch(layout, indices, 0, 0, 3, 0, 1, PRIMITIVETYPE_TRIANGLELIST, true);
        EXPECT_NE(batch, nullptr);
        EXPECT_TRUE(Graphics()->BeginRender());
        ClearFrame();
        Camera();
        RenderStatesBuffer states;
        states.Set(RenderStates::CULLING, 0);
        Graphics()->SetVertexUnit(unit, false);
        Graphics()->RenderBatch(batch);
        states.Reset();
        Graphics()->Sync();
        const u32 middle = Pixel(Device()->GetScreenWidth() / 2, Device()->GetScreenHeight() / 2 + 10);
        Graphics()->EndRender();
        Graphics()->DestroyBatch(batch);
        indices->RemoveReference();
        return middle;
    }

    static u32 Pixel(int x, int y) {
        u32 argb = 0;
        GXPeekARGB(u16(x), u16(y), &argb);
        return argb & 0x00FFFFFF;
    }
};

TEST_F(GraphicsManagerDrawTest, VertexColouredTriangleReachesTheFrame) {
    VertexUnit* unit = Graphics()->CreateVertexUnit(Layout(), 3);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(DrawTriangle(unit, 0xFF2000FF), 0xFF2000u);
    EXPECT_EQ(Pixel(5, 5), 0x000040u);
    EXPECT_EQ(Pixel(Device()->GetScreenWidth() / 2, 5), 0x000040u);
    delete unit;
}

TEST_F(GraphicsManagerDrawTest, DrawingFromCallerMemoryLeavesTheBytesBeforeItAlone) {
    // The caller's vertices, big-endian as the hardware reads them, after guard bytes.
    std::vector<unsigned char> memory(8 + 3 * 16, 0);
    std::memset(memory.data(), 0x5A, 8);
    VertexUnit* unit = Graphics()->CreateVertexUnit(Layout(), 3, {memory.data() + 8});
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(DrawTriangle(unit, 0x00FF00FF), 0x00FF00u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(memory[size_t(i)], 0x5A) << "guard byte " << i;
    }
    delete unit;
}

TEST_F(GraphicsManagerDrawTest, PresentShowsTheFrameAndAlternatesTheFrameBuffers) {
    VertexUnit* unit = Graphics()->CreateVertexUnit(Layout(), 3);
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(DrawTriangle(unit, 0x2040FFFF), 0x2040FFu);
    Record();
    Graphics()->Present();
    const size_t firstCopy = FindCall(GXCall::CopyDisp);
    ASSERT_LT(firstCopy, GXRecorder::Count());
    const int64_t first = GXRecorder::ArgsAt(firstCopy)[0].Int();
    GXHostImage image;
    ASSERT_TRUE(GXDevice::Get().ReadPresentedFrame(image));
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 456u);
    const size_t middle = (size_t(image.height / 2 + 10) * image.width + image.width / 2) * 4;
    EXPECT_EQ(image.rgba[middle], 0x20);
    EXPECT_EQ(image.rgba[middle + 1], 0x40);
    EXPECT_EQ(image.rgba[middle + 2], 0xFF);

    ASSERT_TRUE(Graphics()->BeginRender());
    Graphics()->EndRender();
    Record();
    Graphics()->Present();
    const size_t secondCopy = FindCall(GXCall::CopyDisp);
    ASSERT_LT(secondCopy, GXRecorder::Count());
    EXPECT_NE(GXRecorder::ArgsAt(secondCopy)[0].Int(), first);
    delete unit;
}

TEST_F(GraphicsManagerDrawTest, ColorRegionFillsTheRectangleAndResetsItsDepth) {
    ASSERT_TRUE(Graphics()->BeginRender());
    ClearFrame();
    // Depth near the viewer everywhere, so that the reset is visible.
    GXSetCopyClear({0, 0, 64, 255}, 0x000100);
    alignas(32) static u8 scratch[32];
    GXSetZMode(GX_TRUE, GX_ALWAYS, GX_TRUE);
    GXCopyDisp(scratch, GX_TRUE);
    Graphics()->ForceStates();

    Graphics()->SetClearFlags(true, true);
    Graphics()->ColorRegion(IRect(100, 50, 40, 30), Color(1.0f, 0.0f, 0.0f, 1.0f));
    Graphics()->Sync();
    EXPECT_EQ(Pixel(120, 60), 0xFF0000u);
    EXPECT_EQ(Pixel(90, 60), 0x000040u);
    EXPECT_EQ(Pixel(120, 85), 0x000040u);
    u32 z = 0;
    GXPeekZ(120, 60, &z);
    EXPECT_GT(z, 0xFFFF00u);
    GXPeekZ(90, 60, &z);
    EXPECT_EQ(z, 0x000100u);

    // Without colour clearing the colour stays and only depth is reset.
    Graphics()->SetClearFlags(false, true);
    Graphics()->ColorRegion(IRect(0, 0, 50, 50), Color(0.0f, 1.0f, 0.0f, 1.0f));
    Graphics()->Sync();
    EXPECT_EQ(Pixel(10, 10), 0x000040u);
    GXPeekZ(10, 10, &z);
    EXPECT_GT(z, 0xFFFF00u);
    Graphics()->SetClearFlags(false, true);
    Graphics()->EndRender();
}

}  // namespace
