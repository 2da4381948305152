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
#include <numeric>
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

    static Matrix4 Orthogonal(float nearZ, float farZ) {
        Matrix4 projection;
        projection.BuildOrthogonal(2.0f, 2.0f, nearZ, farZ);
        return projection;
    }

    // A camera turned by `view` (orthographic over -1..1 unless another projection is given);
    // the world matrix undoes the turn, so that vertices are given in the camera's own space.
    static void Camera(const Matrix4& view = Matrix4::IDENTITY, const Matrix4& projection = Orthogonal(0.0f, 1.0f)) {
        Graphics()->SetMatrix(view.Inverse(), MATRIXSTACK_WORLD);
        Graphics()->SetMatrix(view, MATRIXSTACK_VIEW);
        Graphics()->SetMatrix(projection, MATRIXSTACK_PROJECTION);
    }

    // Draws the unit's batch unculled (and lit when asked) on a cleared frame seen by the
    // camera, and waits for it; the frame stays open for reading pixels.
    static void DrawOnClearedFrame(VertexUnit* unit, Batch* batch, const Matrix4& view = Matrix4::IDENTITY,
                                   bool lit = false, const Matrix4& projection = Orthogonal(0.0f, 1.0f)) {
        EXPECT_TRUE(Graphics()->BeginRender());
        ClearFrame();
        Camera(view, projection);
        RenderStatesBuffer states;
        states.Set(RenderStates::CULLING, 0);
        states.Set(RenderStates::LIGHTING, lit ? 1 : 0);
        Graphics()->SetVertexUnit(unit, false);
        Graphics()->RenderBatch(batch);
        states.Reset();
        Graphics()->Sync();
    }

    // A list of triangles over the first `count` vertices of a unit, in order; the index stream
    // is handed back for releasing after the batch.
    static Batch* InOrderTriangles(const VertexDescriptor& layout, int count, AttributeStream*& indices) {
        indices = Graphics()->CreateIndexStream(ATTRIBUTETYPE_U16, count);
        std::vector<uint16_t> order(static_cast<size_t>(count));
        std::iota(order.begin(), order.end(), uint16_t(0));
        indices->Fill(order.data(), AttributeDescription(ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U16, 1, 0), 0, count,
                      LOCKFLAG_SAFE);
        return Graphics()->CreateBatch(layout, indices, 0, 0, count, 0, count / 3, PRIMITIVETYPE_TRIANGLELIST, true);
    }

    // Fills the unit with one triangle of the colour around the middle of the screen, draws it
    // on a cleared frame and answers the colour found in the middle.
    static u32 DrawTriangle(VertexUnit* unit, uint32_t rgba) {
        const VertexDescriptor layout = Layout();
        const Vertex vertices[3] = {{-0.5f, -0.5f, 0.5f, rgba}, {0.5f, -0.5f, 0.5f, rgba}, {0.0f, 0.5f, 0.5f, rgba}};
        unit->Fill(vertices, layout, 0, 3, LOCKFLAG_SAFE);
        AttributeStream* indices = nullptr;
        Batch* batch = InOrderTriangles(layout, 3, indices);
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
    AttributeStream* indices = nullptr;
    Batch* batch = InOrderTriangles(layout, 6, indices);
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

struct FogCase {
    const char* name;
    bool perspective;
    float distance;
    // What is left of the surface's red: 255 unfogged, 0 all fog colour.
    int red;
};

// Linear fog from 20 to 120 under a camera whose projection reaches from 5 to 1000: a red
// surface facing the camera takes the blue fog colour in proportion to where its eye distance
// lies between the two, under a perspective and under an orthographic projection (with the
// orthographic fog form).
TEST_F(GraphicsManagerDrawTest, FogStartsAndEndsAtItsEyeDistancesUnderEitherProjection) {
    const FogCase cases[] = {
        {"perspective at the start", true, 20.0f, 255},   {"perspective half way", true, 70.0f, 128},
        {"perspective at the end", true, 120.0f, 0},      {"orthographic at the start", false, 20.0f, 255},
        {"orthographic half way", false, 70.0f, 128},     {"orthographic at the end", false, 120.0f, 0},
    };
    const VertexDescriptor layout = Layout();
    VertexUnit* unit = Graphics()->CreateVertexUnit(layout, 6);
    ASSERT_NE(unit, nullptr);
    AttributeStream* indices = nullptr;
    Batch* batch = InOrderTriangles(layout, 6, indices);
    ASSERT_NE(batch, nullptr);
    const int width = Device()->GetScreenWidth();
    const int height = Device()->GetScreenHeight();
    for (const FogCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Wide enough to cover the screen at its distance.
        const float s = c.perspective ? 2.0f * c.distance : 2.0f;
        const float z = c.distance;
        const uint32_t red = 0xFF0000FF;
        const Vertex vertices[6] = {{-s, -s, z, red}, {s, -s, z, red}, {s, s, z, red},
                                    {-s, -s, z, red}, {s, s, z, red},  {-s, s, z, red}};
        unit->Fill(vertices, layout, 0, 6, LOCKFLAG_SAFE);
        Matrix4 projection = Orthogonal(5.0f, 1000.0f);
        if (c.perspective) {
            projection.BuildPerspective(Math::PI * 0.5f, float(width) / float(height), 5.0f, 1000.0f, true);
        }
        RenderStatesBuffer fog;
        fog.Set(RenderStates::FOG, 1);
        fog.Set(RenderStates::FOG_MODE, int(c.perspective ? GX_FOG_LIN : GX_FOG_ORTHO_LIN));
        fog.Set(RenderStates::FOG_START, 20.0f);
        fog.Set(RenderStates::FOG_END, 120.0f);
        fog.Set(RenderStates::FOG_COLOR, Color(0, 0, 255));
        DrawOnClearedFrame(unit, batch, Matrix4::IDENTITY, false, projection);
        const u32 middle = Pixel(width / 2, height / 2);
        Graphics()->EndRender();
        fog.Reset();
        EXPECT_NEAR(int(middle >> 16 & 0xFF), c.red, 3) << std::hex << middle;
        EXPECT_NEAR(int(middle & 0xFF), 255 - c.red, 3) << std::hex << middle;
    }
    Graphics()->SetVertexUnit(nullptr, false);
    Graphics()->DestroyBatch(batch);
    indices->RemoveReference();
    delete unit;
}

}  // namespace
