/*
 * Tests of the graphics manager on the console device: index counts per primitive type, the matrix
 * stacks and when world and view reach the hardware, state forcing after a lost device, vertex and
 * index stream creation, viewport and scissor, and presenting. The fixture tests call Record
 * before a step and then read the GX calls that step issued through CountCalls, FindCall or
 * GXRecorder.
 */
#include "Library/Graphics/GraphicsManager.h"

#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/VertexDescriptor.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/RenderStateTemplate.h"
#include "Library/Math/Math.h"
#include "Tests/Library/Graphics/wii/DeviceTestFixture.h"

#include <cstdint>

namespace {

using GraphicsManagerTest = GraphicsDeviceTest;

// Traced cases: 4 triangles take 12 indices and 4 lines take 8. A strip or fan of 4 takes 4 + 2 =
// 6, and one of 0 stays 0. Points take one index each, and quads answer 0.
TEST(GraphicsManagerGeometry, IndexCountPerPrimitiveType) {
    struct Case {
        unsigned count;
        PrimitiveType type;
        unsigned indices;
    };
    const Case cases[] = {
        {4, PRIMITIVETYPE_TRIANGLELIST, 12}, {4, PRIMITIVETYPE_LINELIST, 8}, {4, PRIMITIVETYPE_TRIANGLESTRIP, 6},
        {4, PRIMITIVETYPE_TRIANGLEFAN, 6},   {0, PRIMITIVETYPE_TRIANGLESTRIP, 0}, {0, PRIMITIVETYPE_TRIANGLEFAN, 0},
        {5, PRIMITIVETYPE_POINTS, 5},        {4, PRIMITIVETYPE_QUADS, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GraphicsManager::PrimitiveCountToIndexCount(c.count, c.type), c.indices)
            << c.count << " of type " << int(c.type);
    }
}

// Right after the fixture's init, each stack holds one matrix. The projection is a quarter-pi
// perspective at aspect 1.33 from 5 to 10000, still dirty, while the world stack is clean.
TEST_F(GraphicsManagerTest, InitStartsTheStacksAndTheDefaultProjection) {
    for (MatrixStack s : {MATRIXSTACK_WORLD, MATRIXSTACK_VIEW, MATRIXSTACK_PROJECTION}) {
        EXPECT_EQ(Graphics()->GetMatrixStackDepth(s), 1);
    }
    Matrix4 expected;
    expected.BuildPerspective(Math::PI * 0.25f, 1.33f, 5.0f, 10000.0f, true);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(Graphics()->GetMatrix(MATRIXSTACK_PROJECTION).entry[i], expected.entry[i]);
    }
    EXPECT_TRUE(Graphics()->IsMatrixDirty(MATRIXSTACK_PROJECTION));
    EXPECT_FALSE(Graphics()->IsMatrixDirty(MATRIXSTACK_WORLD));
    EXPECT_EQ(Graphics()->GetRenderTarget(), Graphics()->GetFramebufferRenderTarget());
    EXPECT_TRUE(Graphics()->Supports(CAPABILITY_NON_POW2_TEXTURES));
    EXPECT_FALSE(Graphics()->Supports(CAPABILITY_NON_POW2_MIPMAPS));
    EXPECT_FALSE(Graphics()->Supports(CAPABILITY_HARDWARE_CLEAR));
}

// A width of 0 is brought up to 1. The old size is put back so that later tests see the window as
// it was.
TEST_F(GraphicsManagerTest, WindowSizesBelowTwoBecomeOne) {
    const int width = Graphics()->GetWindowWidth();
    const int height = Graphics()->GetWindowHeight();
    Graphics()->Resize(0, 1);
    EXPECT_EQ(Graphics()->GetWindowWidth(), 1);
    EXPECT_EQ(Graphics()->GetWindowHeight(), 1);
    Graphics()->Resize(width, height);
    EXPECT_EQ(Graphics()->GetWindowWidth(), width);
}

// The first ApplyMatrices clears any pending change, so only the world change below counts.
// Setting the world also marks the view dirty, because the two go out as one position matrix. That
// gives one LoadPosMtxImm and no SetProjection. With nothing changed, the third call records no
// calls at all.
TEST_F(GraphicsManagerTest, WorldAndViewReachTheHardwareAsOneMatrixOnlyWhenChanged) {
    Graphics()->ApplyMatrices();
    Graphics()->SetMatrix(Matrix4::CreateTranslation(1.0f, 0.0f, 0.0f), MATRIXSTACK_WORLD);
    EXPECT_TRUE(Graphics()->IsMatrixDirty(MATRIXSTACK_VIEW));
    Record();
    Graphics()->ApplyMatrices();
    EXPECT_EQ(CountCalls(GXCall::LoadPosMtxImm), 1u);
    EXPECT_EQ(CountCalls(GXCall::SetProjection), 0u);
    Record();
    Graphics()->ApplyMatrices();
    EXPECT_EQ(GXRecorder::Count(), 0u);
    EXPECT_EQ(Device()->GetWorldMatrix()[3][0], 1.0f);
}

// MultMatrix puts b on the left, so a's translation of (1, 2, 3) stays unscaled while [0][0]
// becomes 2. A pop marks world and view dirty again, even after ApplyMatrices.
TEST_F(GraphicsManagerTest, StacksPushPopAndMultiplyOnTheLeft) {
    const Matrix4 a = Matrix4::CreateTranslation(1.0f, 2.0f, 3.0f);
    const Matrix4 b = Matrix4::CreateScale(2.0f, 2.0f, 2.0f);
    Graphics()->SetMatrix(a, MATRIXSTACK_WORLD);
    Graphics()->PushMatrix(MATRIXSTACK_WORLD);
    EXPECT_EQ(Graphics()->GetMatrixStackDepth(MATRIXSTACK_WORLD), 2);
    Graphics()->MultMatrix(b, MATRIXSTACK_WORLD);
    // b first, then a: the translation is not scaled.
    EXPECT_FLOAT_EQ(Graphics()->GetMatrix(MATRIXSTACK_WORLD)[3][0], 1.0f);
    EXPECT_FLOAT_EQ(Graphics()->GetMatrix(MATRIXSTACK_WORLD)[0][0], 2.0f);
    Graphics()->ApplyMatrices();
    Graphics()->PopMatrix(MATRIXSTACK_WORLD);
    EXPECT_TRUE(Graphics()->IsMatrixDirty(MATRIXSTACK_WORLD));
    EXPECT_TRUE(Graphics()->IsMatrixDirty(MATRIXSTACK_VIEW));
    EXPECT_FLOAT_EQ(Graphics()->GetMatrix(MATRIXSTACK_WORLD)[0][0], 1.0f);
    // The last matrix of a stack stays.
    Graphics()->PopMatrix(MATRIXSTACK_WORLD);
    EXPECT_EQ(Graphics()->GetMatrixStackDepth(MATRIXSTACK_WORLD), 1);
    EXPECT_FLOAT_EQ(Graphics()->GetMatrix(MATRIXSTACK_WORLD)[3][2], 3.0f);
}

// The lost flag is set during frame N. Frame N+1 sends no cull mode. Frame N+2 forces every state,
// including cull, z and blend, and clears the lost flag. From frame N+3 on, only changes are sent.
TEST_F(GraphicsManagerTest, LostDeviceForcesAllStatesTwoFramesLater) {
    ASSERT_TRUE(Graphics()->BeginRender());
    Device()->SetLost(true);  // foreign drawing in frame N
    Graphics()->EndRender();

    Record();
    ASSERT_TRUE(Graphics()->BeginRender());  // N + 1
    EXPECT_EQ(CountCalls(GXCall::SetCullMode), 0u);
    Graphics()->EndRender();

    Record();
    ASSERT_TRUE(Graphics()->BeginRender());  // N + 2
    EXPECT_EQ(CountCalls(GXCall::SetCullMode), 1u);
    EXPECT_GE(CountCalls(GXCall::SetZMode), 1u);
    EXPECT_GE(CountCalls(GXCall::SetBlendMode), 1u);
    EXPECT_FALSE(Device()->WasLost());
    Graphics()->EndRender();

    Record();
    ASSERT_TRUE(Graphics()->BeginRender());  // N + 3: nothing more
    EXPECT_EQ(CountCalls(GXCall::SetCullMode), 0u);
    Graphics()->EndRender();
}

// Once a flush has sent the states, a second flush sends nothing. ForceStates sends the cull mode
// once and clears the vertex descriptor. It leaves only the vertex-unit flag dirty, so the unit is
// bound again before the next draw.
TEST_F(GraphicsManagerTest, ForceStatesSendsEveryStateAndRebindsTheVertexUnit) {
    VertexDescriptor descriptor;
    descriptor.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    VertexUnit* unit = Graphics()->CreateVertexUnit(descriptor, 3);
    Graphics()->SetVertexUnit(unit, false);
    Graphics()->FlushRenderStates();
    Record();
    Graphics()->FlushRenderStates();
    EXPECT_EQ(CountCalls(GXCall::SetCullMode), 0u);
    Record();
    Graphics()->ForceStates();
    EXPECT_EQ(CountCalls(GXCall::SetCullMode), 1u);
    EXPECT_EQ(CountCalls(GXCall::ClearVtxDesc), 1u);
    for (int flag = 0; flag < GraphicsManager::DIRTY_FLAG_COUNT; ++flag) {
        EXPECT_EQ(Graphics()->IsDirty(flag), flag == GraphicsManager::DIRTY_VERTEX_UNIT) << flag;
    }
    Graphics()->EndRender();
    // EndRender drops the bound vertex unit.
    EXPECT_EQ(Graphics()->GetVertexUnit(), nullptr);
    delete unit;
}

TEST_F(GraphicsManagerTest, VertexUnitsGetOneDeviceBufferPerDescriptorBuffer) {
    VertexDescriptor descriptor;
    descriptor.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    // The last argument 1 puts the texture attribute in a second buffer, so the unit gets two
    // device buffers, each 32-byte aligned and distinct.
    descriptor.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_S16, 2, 8, 1);
    VertexUnit* unit = Graphics()->CreateVertexUnit(descriptor, 5);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetBufferCount(), 2);
    for (int buffer = 0; buffer < 2; ++buffer) {
        void* handle = unit->GetHandleForBuffer(buffer);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(handle) % 32, 0u);
    }
    EXPECT_NE(unit->GetHandleForBuffer(0), unit->GetHandleForBuffer(1));
    delete unit;

    unsigned char own[64] = {};
    // With caller memory, the handles point into the given pointers, one per buffer, and the unit
    // does not free them. Giving one pointer for two buffers yields null.
    VertexUnit* borrowed = Graphics()->CreateVertexUnit(descriptor, 2, {own, own + 32});
    ASSERT_NE(borrowed, nullptr);
    EXPECT_FALSE(borrowed->GetFreeBufferHandles());
    EXPECT_EQ(borrowed->GetHandleForBuffer(1), own + 32);
    delete borrowed;
    EXPECT_EQ(Graphics()->CreateVertexUnit(descriptor, 2, {own}), nullptr);
}

// A request for 32-bit indices yields a 16-bit stream of stride 2. Its size of 9 counts elements,
// and its data is not direct.
TEST_F(GraphicsManagerTest, ThirtyTwoBitIndexStreamsFallBackToSixteen) {
    AttributeStream* stream = Graphics()->CreateIndexStream(ATTRIBUTETYPE_U32, 9);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetDescription().type, ATTRIBUTETYPE_U16);
    EXPECT_EQ(stream->GetDescription().stride, 2);
    EXPECT_EQ(stream->GetDescription().usage, ATTRIBUTEUSAGE_INDEX);
    EXPECT_EQ(stream->GetSize(), 9);
    EXPECT_FALSE(stream->IsDirectData());
    stream->RemoveReference();
    const AttributeDescription bytes = GraphicsManager::CreateIndexStreamDescription(ATTRIBUTETYPE_U8);
    EXPECT_EQ(bytes.stride, 1);
    EXPECT_EQ(bytes.components, 1);
}

TEST_F(GraphicsManagerTest, ViewportAndScissorReachTheHardware) {
    Record();
    Graphics()->SetViewPort(IRect(10, 20, 300, 200));
    Graphics()->SetScissorRect(IRect(1, 2, 3, 4));
    // The viewport is recorded first, as floats with the depth range 0 to 1, and the scissor is
    // recorded second.
    EXPECT_TRUE(GXRecorder::Matches(0, GXCall::SetViewport, {10.0f, 20.0f, 300.0f, 200.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(GXRecorder::Matches(1, GXCall::SetScissor, {1, 2, 3, 4}));
    EXPECT_EQ(Graphics()->GetViewPort().width, 300);
}

// Present issues a display copy whose clear argument is 1, with colour update switched off, and a
// draw sync after the copy.
TEST_F(GraphicsManagerTest, PresentCopiesTheFrameAndWaitsForIt) {
    ASSERT_TRUE(Graphics()->BeginRender());
    Graphics()->EndRender();
    Record();
    Graphics()->Present();
    const size_t copy = FindCall(GXCall::CopyDisp);
    ASSERT_LT(copy, GXRecorder::Count());
    // Depth is cleared by default, colour is not.
    EXPECT_EQ(GXRecorder::ArgsAt(copy)[1].Int(), 1);
    EXPECT_TRUE(GXRecorder::Matches(FindCall(GXCall::SetColorUpdate), GXCall::SetColorUpdate, {0}));
    EXPECT_LT(FindCall(GXCall::SetDrawSync, copy), GXRecorder::Count());
    // The states are back as they were.
    EXPECT_EQ(StatesCache::GetInt(RenderStates::ZWRITE, 0), 1);
}

}  // namespace
