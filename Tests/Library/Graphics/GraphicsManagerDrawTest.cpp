#include "Console/gx/GX.h"
#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/VertexDescriptor.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Lighting/Light.h"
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

    // An orthographic camera over -1..1 turned by `view`; the world matrix undoes the turn, so
    // that vertices are given in the camera's own space.
    static void Camera(const Matrix4& view = Matrix4::IDENTITY) {
        Graphics()->SetMatrix(view.Inverse(), MATRIXSTACK_WORLD);
        Graphics()->SetMatrix(view, MATRIXSTACK_VIEW);
        Matrix4 projection;
        projection.BuildOrthogonal(2.0f, 2.0f, 0.0f, 1.0f);
        Graphics()->SetMatrix(projection, MATRIXSTACK_PROJECTION);
    }

    // Draws the unit's batch unculled (and lit when asked) on a cleared frame seen by the
    // camera, and waits for it; the frame stays open for reading pixels.
    static void DrawOnClearedFrame(VertexUnit* unit, Batch* batch, const Matrix4& view = Matrix4::IDENTITY,
                                   bool lit = false) {
        EXPECT_TRUE(Graphics()->BeginRender());
        ClearFrame();
        Camera(view);
        RenderStatesBuffer states;
        states.Set(RenderStates::CULLING, 0);
        states.Set(RenderStates::LIGHTING, lit ? 1 : 0);
        Graphics()->SetVertexUnit(unit, false);
        Graphics()->RenderBatch(batch);
        states.Reset();
        Graphics()->Sync();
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
        DrawOnClearedFrame(unit, batch);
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

// Level data carries its display lists in index streams of 16-bit elements whose size counts
// bytes. The list below is one triangle on the left in its 32 bytes; the bytes after it hold
// a triangle over the middle that belongs to nobody and must not be drawn.
TEST_F(GraphicsManagerDrawTest, DisplayListInSixteenBitIndexDataEndsAtItsSizeInBytes) {
    const VertexDescriptor layout = Layout();
    VertexUnit* unit = Graphics()->CreateVertexUnit(layout, 6);
    ASSERT_NE(unit, nullptr);
    const Vertex vertices[6] = {{-0.9f, -0.2f, 0.5f, 0xFF0000FF}, {-0.6f, -0.2f, 0.5f, 0xFF0000FF},
                                {-0.75f, 0.2f, 0.5f, 0xFF0000FF}, {-0.5f, -0.5f, 0.5f, 0x00FF00FF},
                                {0.5f, -0.5f, 0.5f, 0x00FF00FF},  {0.0f, 0.5f, 0.5f, 0x00FF00FF}};
    unit->Fill(vertices, layout, 0, 6, LOCKFLAG_SAFE);
    // Each vertex: its index once per attribute, big-endian.
    alignas(32) unsigned char memory[64] = {0x90, 0x00, 0x03, 0, 0, 0, 0, 0, 1, 0, 1, 0, 2, 0, 2};
    const unsigned char stranger[] = {0x90, 0x00, 0x03, 0, 3, 0, 3, 0, 4, 0, 4, 0, 5, 0, 5};
    std::memcpy(memory + 32, stranger, sizeof(stranger));
    auto* stream =
        new AttributeStream(memory, AttributeDescription(ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U16, 1, 0), 32, true);
    Batch* batch = Graphics()->CreateBatch(layout, stream, 0, 0, 3, 0, 1, PRIMITIVETYPE_TRIANGLELIST, true);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->length, 32);

    DrawOnClearedFrame(unit, batch);
    const int width = Device()->GetScreenWidth();
    const int height = Device()->GetScreenHeight();
    EXPECT_EQ(Pixel(width * 125 / 1000, height / 2), 0xFF0000u);
    EXPECT_EQ(Pixel(width / 2, height / 2 + 10), 0x000040u);
    Graphics()->EndRender();
    Graphics()->SetVertexUnit(nullptr, false);
    Graphics()->DestroyBatch(batch);
    delete unit;
}

// A light that comes from the camera's left lights the faces turned to the left, however the
// camera is turned. The two triangles sit left and right of the middle with their normals
// turned half left and half right (towards the viewer).
TEST_F(GraphicsManagerDrawTest, DirectionalLightFromTheCamerasLeftLightsTheLeftFacesUnderATurnedView) {
    struct LitVertex {
        float x, y, z;
        float nx, ny, nz;
    };
    VertexDescriptor layout;
    layout.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    layout.Add(ATTRIBUTEUSAGE_NORMAL, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    const float s = 0.70710678f;
    const LitVertex vertices[6] = {{-0.9f, -0.5f, 0.5f, -s, 0, -s}, {-0.1f, -0.5f, 0.5f, -s, 0, -s},
                                   {-0.5f, 0.5f, 0.5f, -s, 0, -s},  {0.1f, -0.5f, 0.5f, s, 0, -s},
                                   {0.9f, -0.5f, 0.5f, s, 0, -s},   {0.5f, 0.5f, 0.5f, s, 0, -s}};
    VertexUnit* unit = Graphics()->CreateVertexUnit(layout, 6);
    ASSERT_NE(unit, nullptr);
    unit->Fill(vertices, layout, 0, 6, LOCKFLAG_SAFE);
    AttributeStream* indices = Graphics()->CreateIndexStream(ATTRIBUTETYPE_U16, 6);
    const uint16_t order[6] = {0, 1, 2, 3, 4, 5};
    indices->Fill(order, AttributeDescription(ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U16, 1, 0), 0, 6, LOCKFLAG_SAFE);
    Batch* batch = Graphics()->CreateBatch(layout, indices, 0, 0, 6, 0, 2, PRIMITIVETYPE_TRIANGLELIST, true);
    ASSERT_NE(batch, nullptr);

    const int width = Device()->GetScreenWidth();
    const int middle = Device()->GetScreenHeight() / 2 + 10;
    for (float turn : {Math::PI * 0.5f, -Math::PI * 0.5f, Math::PI * 0.25f}) {
        const Matrix4 view = Matrix4::CreateRotationY(turn);
        Light light;
        light.Enable(true);
        light.SetType(Light::LIGHTTYPE_DIRECTIONAL);
        // Travelling to the camera's right: the world direction the view turns into +x.
        light.direction = view.Inverse() * Vector3(1.0f, 0.0f, 0.0f);

        Graphics()->SetActiveLight(0, &light);
        DrawOnClearedFrame(unit, batch, view, true);
        const u32 left = Pixel(width / 4, middle);
        const u32 right = Pixel(width * 3 / 4, middle);
        Graphics()->SetActiveLight(0, nullptr);
        Graphics()->EndRender();
        // Lit at 45 degrees: about 0.7 of white; unlit: black (no ambient).
        EXPECT_GT(left >> 16 & 0xFF, 150u) << "turn " << turn;
        EXPECT_LT(right >> 16 & 0xFF, 20u) << "turn " << turn;
    }
    Graphics()->SetVertexUnit(nullptr, false);
    Graphics()->DestroyBatch(batch);
    indices->RemoveReference();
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
