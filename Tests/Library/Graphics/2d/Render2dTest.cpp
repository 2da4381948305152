/*
 * Tests the 2D renderer on a headless device: how passes nest, how the matrices and render states
 * are saved and restored, and which GX calls come out for quads, lines, boxes and triangles. The
 * shared Render2d instance is initialised in SetUp and exited in TearDown. Tests switch GXRecorder
 * on only around the calls they inspect. They then pick the records of one call kind with Records
 * and check each by index with Matches. Render2dPixelTest also clears the frame buffer to blue and
 * reads pixels back. StateProbe is a technique given to RenderQuad that samples the state cache
 * from inside the draw.
 */
#include "Library/Graphics/2d/Render2d.h"

#include "Tests/Console/gx/HeadlessGXTest.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"
#include "Tests/Library/Graphics/wii/RecordedCalls.h"
#include "Console/gx/GXRecorder.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesCache.h"
#include "Library/Graphics/RenderStatesStack.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Graphics/Technique.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using RS = RenderStates;

// 2D drawing on the headless device, with the graphics manager and the texture manager
// started for each test and a closed 2D pass.
class Render2dTest : public TextureTestSetupOn<HeadlessGXTest> {
protected:
    // The base setup may skip the test; render then stays null, which is how TearDown knows not to
    // call Exit.
    void SetUp() override {
        TextureTestSetupOn<HeadlessGXTest>::SetUp();
        if (IsSkipped()) {
            return;
        }
        render = Render2d::Instance();
        render->Init();
        // Cleared after Init, so any records from Init or earlier tests cannot shift the record
        // indices the tests read.
        GXRecorder::Clear();
    }

    // Order matters: the recorder is stopped, then the renderer exits and queued draws finish, and
    // only then does the base class stop the managers.
    void TearDown() override {
        GXRecorder::SetOn(false);
        GXRecorder::Clear();
        if (render != nullptr) {
            render->Exit();
            // Every queued draw done before the device goes: a draw still pending at process
            // exit would reach the GL driver after its own teardown.
            GraphicsManager::Instance()->Sync();
        }
        TextureTestSetupOn<HeadlessGXTest>::TearDown();
    }

    static int Depth(MatrixStack stack) { return GraphicsManager::Instance()->GetMatrixStackDepth(stack); }
    // Reads the cached value, not the hardware; stage 0 is the default for sampler states.
    static int State(RS::State state, unsigned char stage = 0) { return StatesCache::GetInt(state, stage); }

    // The records of one kind, in order.
    static std::vector<size_t> Records(GXCall call) { return RecordedCalls::Of(call); }

    // Takes the first two arguments of a Position3f32 record as x and y and drops z; it means
    // nothing for any other kind of record.
    static Vector2 PositionAt(size_t record) {
        const auto args = GXRecorder::ArgsAt(record);
        return Vector2(args[0].Float(), args[1].Float());
    }

    Render2d* render = nullptr;
};

// Reads the states in force at the moment the quad is drawn.
class StateProbe : public Technique {
public:
    StateProbe() : Technique(1) {}
    // Called before the quad's vertices, so the four samples show what the pass and the quad have
    // set by then.
    void PreRender(RenderStatesBuffer* states) override {
        minFilter = StatesCache::GetInt(RS::SAMPLER_MINFILTER, 0);
        addressU = StatesCache::GetInt(RS::SAMPLER_ADDRESSU, 0);
        zTest = StatesCache::GetInt(RS::ZTEST, 0);
        culling = StatesCache::GetInt(RS::CULLING, 0);
        // A technique's own state for this quad, restored with the quad's buffer.
        states->Set(RS::DITHERING, 1);
        ++preRenders;
    }
    // Runs after the vertices; reading dithering here shows whether the technique's own state
    // lasted through the draw.
    void PostRender() override {
        ditheringAtPostRender = StatesCache::GetInt(RS::DITHERING, 0);
        ++postRenders;
    }

    // A -1 that is never overwritten tells apart a probe that was never called from a state that
    // reads 0.
    int minFilter = -1;
    int addressU = -1;
    int zTest = -1;
    int culling = -1;
    int ditheringAtPostRender = -1;
    // Each counter should reach exactly 1 per quad drawn.
    int preRenders = 0;
    int postRenders = 0;
};

TEST_F(Render2dTest, OnlyTheOutermostBeginSetsMatricesAndStates) {
    const int world = Depth(MATRIXSTACK_WORLD);
    const int projection = Depth(MATRIXSTACK_PROJECTION);
    const int stack = RenderStatesStack::GetDepth();
    const int zTest = State(RS::ZTEST);

    // With both flags true, the outer Begin pushes one matrix on the world and projection stacks
    // and pushes a state level. It turns the z test off and sets linear filtering with clamped
    // addressing.
    render->Begin(true, true);
    EXPECT_TRUE(render->IsInBegin());
    EXPECT_EQ(1, render->GetNumPushedMatrices());
    EXPECT_EQ(world + 1, Depth(MATRIXSTACK_WORLD));
    EXPECT_EQ(projection + 1, Depth(MATRIXSTACK_PROJECTION));
    EXPECT_EQ(0, State(RS::ZTEST));
    EXPECT_EQ(RS::FILTER_LINEAR, State(RS::SAMPLER_MINFILTER));
    const int stackInPass = RenderStatesStack::GetDepth();

    // A nested Begin only raises the count. Its flags ask for point filtering and wrapping, yet
    // linear and clamp stay in force.
    render->Begin(false, false);  // only counts
    EXPECT_EQ(2, render->GetNumBegin());
    EXPECT_EQ(world + 1, Depth(MATRIXSTACK_WORLD));
    EXPECT_EQ(stackInPass, RenderStatesStack::GetDepth());
    EXPECT_EQ(RS::FILTER_LINEAR, State(RS::SAMPLER_MINFILTER));
    EXPECT_EQ(RS::ADDRESS_CLAMP, State(RS::SAMPLER_ADDRESSU));

    // The first End only lowers the count from 2 to 1; nothing is popped until the outermost End.
    render->End();
    EXPECT_TRUE(render->IsInBegin());
    EXPECT_EQ(world + 1, Depth(MATRIXSTACK_WORLD));

    // The outermost End pops both matrices and the state level, so every depth and the z test
    // return to the values read before the pass.
    render->End();
    EXPECT_FALSE(render->IsInBegin());
    EXPECT_EQ(0, render->GetNumBegin());
    EXPECT_EQ(0, render->GetNumPushedMatrices());
    EXPECT_EQ(world, Depth(MATRIXSTACK_WORLD));
    EXPECT_EQ(projection, Depth(MATRIXSTACK_PROJECTION));
    EXPECT_EQ(stack, RenderStatesStack::GetDepth());
    EXPECT_EQ(zTest, State(RS::ZTEST));
}

TEST_F(Render2dTest, PassMatricesMapPixelsTopLeftDown) {
    GraphicsManager* graphics = GraphicsManager::Instance();
    const RenderTarget* target = graphics->GetRenderTarget();
    ASSERT_NE(nullptr, target);
    // A 320 by 200 viewport, so the viewport case has its own size to map.
    graphics->SetViewPort(IRect(0, 0, 320, 200));
    const struct {
        bool onTarget;
        float width, height;
    } cases[] = {
        {true, float(target->GetWidth()), float(target->GetHeight())},
        {false, 320, 200},  // the viewport's size instead
    };
    for (const auto& c : cases) {
        // When true, the pass builds its projection from the render target's size; otherwise it
        // uses the viewport's 320 by 200.
        render->SetUseRenderTargetDimensions(c.onTarget);
        render->Begin(true, true);
        // Read while the pass is open, because End puts the previous matrices back.
        const Matrix4 viewProjection =
            graphics->GetMatrix(MATRIXSTACK_VIEW) * graphics->GetMatrix(MATRIXSTACK_PROJECTION);
        render->End();
        // Row vectors: the top-left pixel goes to (-1, 1), the bottom-right one to (1, -1).
        const auto clip = [&](float x, float y) {
            const float* m = viewProjection.entry;
            return Vector2(x * m[0] + y * m[4] + m[12], x * m[1] + y * m[5] + m[13]);
        };
        SCOPED_TRACE(c.onTarget ? "render target" : "viewport");
        EXPECT_NEAR(-1.0f, clip(0, 0).x, 1e-5f);
        EXPECT_NEAR(1.0f, clip(0, 0).y, 1e-5f);
        EXPECT_NEAR(1.0f, clip(c.width, c.height).x, 1e-5f);
        EXPECT_NEAR(-1.0f, clip(c.width, c.height).y, 1e-5f);
    }
    // Leaves the flag at its render-target setting on the shared instance.
    render->SetUseRenderTargetDimensions(true);
}

TEST_F(Render2dTest, QuadOutsideAPassLeavesEverythingAsItWas) {
    GraphicsManager* graphics = GraphicsManager::Instance();
    const Matrix4 view = graphics->GetMatrix(MATRIXSTACK_VIEW);
    const Matrix4 projection = graphics->GetMatrix(MATRIXSTACK_PROJECTION);
    const int stack = RenderStatesStack::GetDepth();
    const int colorOp = State(RS::COMBINER_COLOROP);
    const int blending = State(RS::ALPHA_BLENDING);
    const int culling = State(RS::CULLING);

    // With no pass open, the quad opens and closes one of its own; every matrix, stack depth and
    // state must come back as it was.
    render->RenderQuad(FRect(10, 10, 20, 20), Color::RED);

    EXPECT_EQ(0, render->GetNumBegin());
    EXPECT_FALSE(render->IsInBegin());
    // memcmp needs the view matrix to match bit for bit, not just within a tolerance.
    EXPECT_EQ(0, memcmp(view.entry, graphics->GetMatrix(MATRIXSTACK_VIEW).entry, sizeof(view.entry)));
    EXPECT_EQ(0, memcmp(projection.entry, graphics->GetMatrix(MATRIXSTACK_PROJECTION).entry, sizeof(view.entry)));
    EXPECT_EQ(stack, RenderStatesStack::GetDepth());
    EXPECT_EQ(colorOp, State(RS::COMBINER_COLOROP));
    EXPECT_EQ(blending, State(RS::ALPHA_BLENDING));
    EXPECT_EQ(culling, State(RS::CULLING));
}

TEST_F(Render2dTest, InnerCallsDrawWithTheOuterPassFiltering) {
    StateProbe probe;
    const Vector2 corners[4] = {Vector2(0, 0), Vector2(8, 0), Vector2(8, 8), Vector2(0, 8)};
    // As the outermost pass, both flags false give point filtering and wrapped addressing.
    render->Begin(false, false);
    // The call asks for bilinear filtering; the open pass's point filtering and wrapping win.
    render->RenderQuad(corners, nullptr, nullptr, nullptr, true, &probe);
    render->End();
    EXPECT_EQ(RS::FILTER_POINT, probe.minFilter);
    EXPECT_EQ(RS::ADDRESS_WRAP, probe.addressU);
    EXPECT_EQ(0, probe.zTest);

    // Alone, the call opens its own pass: bilinear and clamped.
    StateProbe alone;
    // With no pass open, the quad's own true flag selects linear filtering and clamping.
    render->RenderQuad(corners, nullptr, nullptr, nullptr, true, &alone);
    EXPECT_EQ(RS::FILTER_LINEAR, alone.minFilter);
    EXPECT_EQ(RS::ADDRESS_CLAMP, alone.addressU);
}

// Quads are wound either way on screen: culling is off while one draws, and back afterwards.
TEST_F(Render2dTest, QuadsDrawWithCullingOff) {
    const int culling = State(RS::CULLING);
    // If the default did not cull, culling off during the draw could not be told apart from
    // culling never changing.
    ASSERT_NE(0, culling) << "the default state culls";
    StateProbe probe;
    const Vector2 corners[4] = {Vector2(0, 0), Vector2(8, 0), Vector2(8, 8), Vector2(0, 8)};
    render->RenderQuad(corners, nullptr, nullptr, nullptr, true, &probe);
    EXPECT_EQ(0, probe.culling);
    EXPECT_EQ(culling, State(RS::CULLING));
}

TEST_F(Render2dTest, TechniqueStatesHoldForTheQuadOnly) {
    StateProbe probe;
    const Vector2 corners[4] = {Vector2(0, 0), Vector2(8, 0), Vector2(8, 8), Vector2(0, 8)};
    const int dithering = State(RS::DITHERING);
    // Recording only around the quad keeps unrelated state calls out of the records.
    GXRecorder::SetOn(true);
    render->RenderQuad(corners, nullptr, nullptr, nullptr, true, &probe);
    GXRecorder::SetOn(false);
    EXPECT_EQ(1, probe.preRenders);
    EXPECT_EQ(1, probe.postRenders);
    EXPECT_EQ(1, probe.ditheringAtPostRender);
    // DITHERING was set to 1 only in the quad's buffer; once the quad is done, the value from
    // before comes back.
    EXPECT_EQ(dithering, State(RS::DITHERING));
    // The technique's state reached the hardware before the quad's vertices.
    const auto dither = Records(GXCall::SetDither);
    const auto begin = Records(GXCall::Begin);
    ASSERT_FALSE(dither.empty());
    ASSERT_EQ(1u, begin.size());
    // The first SetDither record must come before the only Begin record.
    EXPECT_LT(dither.front(), begin.front());
}

TEST_F(Render2dTest, UnbalancedEndIsReportedAndIgnored) {
    const int world = Depth(MATRIXSTACK_WORLD);
    const int warnings = Debug::Instance()->GetWarningCount();
    // With no pass open, End and ResetMatrices each raise one warning, giving two in all. Neither
    // one pops a matrix or drives the count below 0.
    render->End();
    render->ResetMatrices();
    EXPECT_EQ(warnings + 2, Debug::Instance()->GetWarningCount());
    EXPECT_EQ(world, Depth(MATRIXSTACK_WORLD));
    EXPECT_EQ(0, render->GetNumBegin());
    // A pass still works afterwards.
    render->Begin(true, true);
    EXPECT_EQ(world + 1, Depth(MATRIXSTACK_WORLD));
    render->End();
    EXPECT_EQ(world, Depth(MATRIXSTACK_WORLD));
}

TEST_F(Render2dTest, ExitClosesEveryOpenLevel) {
    const int world = Depth(MATRIXSTACK_WORLD);
    const int stack = RenderStatesStack::GetDepth();
    render->Begin(true, true);
    render->Begin(true, true);
    // Exit with two levels open must unwind both and still report success.
    EXPECT_TRUE(render->Exit());
    EXPECT_FALSE(render->IsInitialised());
    EXPECT_EQ(0, render->GetNumBegin());
    EXPECT_EQ(world, Depth(MATRIXSTACK_WORLD));
    EXPECT_EQ(stack, RenderStatesStack::GetDepth());
}

TEST_F(Render2dTest, QuadIsAStripInCornerOrderWithItsColour) {
    Vector2 uvs[4] = {Vector2(0.1f, 0.2f), Vector2(0.3f, 0.2f), Vector2(0.3f, 0.4f), Vector2(0.1f, 0.4f)};
    GXRecorder::SetOn(true);
    // FRect is x, y, width, height, so the corners run from (10, 20) to (40, 60). The 0.5 becomes
    // each vertex's z.
    render->RenderQuad(FRect(10, 20, 30, 40), nullptr, Color(1.0f, 0.0f, 0.25f, 0.5f), uvs, 0.5f, true);
    GXRecorder::SetOn(false);

    const auto begin = Records(GXCall::Begin);
    ASSERT_EQ(1u, begin.size());
    EXPECT_TRUE(GXRecorder::Matches(begin[0], GXCall::Begin, {GX_TRIANGLESTRIP, GX_VTXFMT1, 4}))
        << GXRecorder::Describe(begin[0]);
    const auto positions = Records(GXCall::Position3f32);
    const auto colors = Records(GXCall::Color4u8);
    ASSERT_EQ(4u, positions.size());
    ASSERT_EQ(4u, colors.size());
    // Untextured: no texture coordinates even though uvs were given.
    EXPECT_TRUE(Records(GXCall::TexCoord2f32).empty());
    // Strip order is top-left, top-right, bottom-left, bottom-right, so the two triangles share
    // the diagonal.
    const Vector2 expected[4] = {Vector2(10, 20), Vector2(40, 20), Vector2(10, 60), Vector2(40, 60)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(GXRecorder::Matches(positions[i], GXCall::Position3f32, {expected[i].x, expected[i].y, 0.5f}))
            << GXRecorder::Describe(positions[i]);
        // Channels are scaled by 255 and truncated: 0.25 gives 63.75, sent as 63, and 0.5 gives
        // 127.5, sent as 127.
        EXPECT_TRUE(GXRecorder::Matches(colors[i], GXCall::Color4u8, {255, 0, 63, 127}))
            << GXRecorder::Describe(colors[i]);
    }
    // The layout was declared before the primitive: position and colour 0 only.
    const auto descs = Records(GXCall::SetVtxDesc);
    // Two descriptors, for position and colour, and the last one comes before Begin.
    ASSERT_EQ(2u, descs.size());
    EXPECT_LT(descs.back(), begin[0]);
}

TEST_F(Render2dTest, TexturedQuadSendsItsUvsInStripOrder) {
    Texture* texture = manager->LoadMissingTexture();
    ASSERT_NE(nullptr, texture);
    // The uvs are given clockwise, in corner order; strip order swaps the last two, as in the
    // first row of expected.
    Vector2 uvs[4] = {Vector2(0.1f, 0.2f), Vector2(0.3f, 0.2f), Vector2(0.3f, 0.4f), Vector2(0.1f, 0.4f)};
    GXRecorder::SetOn(true);
    render->RenderQuad(FRect(10, 20, 30, 40), texture, Color::WHITE, uvs, true);
    // Without uvs: the whole texture.
    render->RenderQuad(FRect(10, 20, 30, 40), texture, Color::WHITE, nullptr, true);
    // From a uv rectangle.
    render->RenderQuad(FRect(10, 20, 30, 40), texture, Color::WHITE, FRect(0.5f, 0.25f, 0.5f, 0.5f), true);
    GXRecorder::SetOn(false);
    // Released after drawing; the recorded calls already hold everything checked below.
    texture->RemoveReference();

    const auto texCoords = Records(GXCall::TexCoord2f32);
    ASSERT_EQ(12u, texCoords.size());
    const Vector2 expected[12] = {
        Vector2(0.1f, 0.2f), Vector2(0.3f, 0.2f), Vector2(0.1f, 0.4f), Vector2(0.3f, 0.4f),
        Vector2(0, 0),       Vector2(1, 0),       Vector2(0, 1),       Vector2(1, 1),
        Vector2(0.5f, 0.25f), Vector2(1, 0.25f),  Vector2(0.5f, 0.75f), Vector2(1, 0.75f),
    };
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(GXRecorder::Matches(texCoords[i], GXCall::TexCoord2f32, {expected[i].x, expected[i].y}))
            << i << ": " << GXRecorder::Describe(texCoords[i]);
    }
    // Position, colour and texture coordinate declared for each quad.
    EXPECT_EQ(9u, Records(GXCall::SetVtxDesc).size());
}

TEST_F(Render2dTest, LineIsTwoTrianglesAroundTheSegment) {
    GXRecorder::SetOn(true);
    // A 2 pixel wide segment along the x axis is offset by 1 on each side in y, giving six
    // vertices for two triangles.
    render->RenderLine(Vector2(0, 0), Vector2(10, 0), Color::WHITE, 2.0f);
    GXRecorder::SetOn(false);
    const auto begin = Records(GXCall::Begin);
    ASSERT_EQ(1u, begin.size());
    EXPECT_TRUE(GXRecorder::Matches(begin[0], GXCall::Begin, {GX_TRIANGLES, GX_VTXFMT1, 6}));
    const auto positions = Records(GXCall::Position3f32);
    ASSERT_EQ(6u, positions.size());
    const Vector2 expected[6] = {Vector2(0, 1),  Vector2(0, -1), Vector2(10, -1),
                                 Vector2(0, 1),  Vector2(10, -1), Vector2(10, 1)};
    for (int i = 0; i < 6; ++i) {
        const Vector2 p = PositionAt(positions[i]);
        EXPECT_NEAR(expected[i].x, p.x, 1e-5f) << i;
        EXPECT_NEAR(expected[i].y, p.y, 1e-5f) << i;
    }
}

TEST_F(Render2dTest, OpenBoxIsFourOnePixelEdgesInOnePass) {
    const int stack = RenderStatesStack::GetDepth();
    GXRecorder::SetOn(true);
    render->RenderBox(FRect(10, 10, 100, 50), Color::GREEN, false);
    GXRecorder::SetOn(false);
    // The depth is unchanged, so the four edges open and close their pass as a unit.
    EXPECT_EQ(stack, RenderStatesStack::GetDepth());
    const auto begin = Records(GXCall::Begin);
    ASSERT_EQ(4u, begin.size());
    const auto positions = Records(GXCall::Position3f32);
    // Six vertices per edge, as for a line, so 4 edges give 24, and positions[edge * 6] is each
    // edge's first vertex.
    ASSERT_EQ(24u, positions.size());
    // Each edge's first corner, widened by half a pixel: top, right, bottom, left.
    const Vector2 firsts[4] = {Vector2(10, 10.5f), Vector2(109.5f, 10), Vector2(10, 60.5f), Vector2(9.5f, 10)};
    for (int edge = 0; edge < 4; ++edge) {
        const Vector2 p = PositionAt(positions[edge * 6]);
        EXPECT_NEAR(firsts[edge].x, p.x, 1e-5f) << edge;
        EXPECT_NEAR(firsts[edge].y, p.y, 1e-5f) << edge;
    }

    GXRecorder::Clear();
    GXRecorder::SetOn(true);
    // Filled, the box is a single four-vertex strip.
    render->RenderBox(FRect(10, 10, 100, 50), Color::GREEN, true);
    GXRecorder::SetOn(false);
    ASSERT_EQ(1u, Records(GXCall::Begin).size());
    EXPECT_TRUE(GXRecorder::Matches(Records(GXCall::Begin)[0], GXCall::Begin, {GX_TRIANGLESTRIP, GX_VTXFMT1, 4}));
}

TEST_F(Render2dTest, FourCornerQuadAndTriangleKeepPerCornerColours) {
    const Vector2 corners[4] = {Vector2(0, 0), Vector2(8, 0), Vector2(8, 8), Vector2(0, 8)};
    const Color colors[4] = {Color::RED, Color::GREEN, Color::BLUE, Color::WHITE};
    GXRecorder::SetOn(true);
    render->RenderQuad(corners, nullptr, colors, nullptr, true, nullptr);
    render->RenderTriangle(corners, nullptr, colors, nullptr, true);
    GXRecorder::SetOn(false);
    const auto positions = Records(GXCall::Position3f32);
    const auto colorRecords = Records(GXCall::Color4u8);
    // The quad's four vertices plus the triangle's three make 7.
    ASSERT_EQ(7u, positions.size());
    ASSERT_EQ(7u, colorRecords.size());
    // The strip visits the corners 0, 1, 3, 2; the triangle goes in the order given.
    const int order[7] = {0, 1, 3, 2, 0, 1, 2};
    // Expected red, green and blue bytes for each corner colour; alpha is always 255.
    const int bytes[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int i = 0; i < 7; ++i) {
        const int c = order[i];
        EXPECT_TRUE(GXRecorder::Matches(positions[i], GXCall::Position3f32, {corners[c].x, corners[c].y, 0.0f}))
            << i << ": " << GXRecorder::Describe(positions[i]);
        EXPECT_TRUE(GXRecorder::Matches(colorRecords[i], GXCall::Color4u8, {bytes[c][0], bytes[c][1], bytes[c][2], 255}))
            << i << ": " << GXRecorder::Describe(colorRecords[i]);
    }
    // Null vertices draw nothing.
    GXRecorder::Clear();
    GXRecorder::SetOn(true);
    // A null vertex array must not even reach Begin.
    render->RenderQuad(nullptr, nullptr, colors, nullptr, true, nullptr);
    render->RenderTriangle(nullptr, nullptr, colors, nullptr, true);
    GXRecorder::SetOn(false);
    EXPECT_TRUE(Records(GXCall::Begin).empty());
}

TEST_F(Render2dTest, ColourChannelsOutsideTheByteRangeAreHeld) {
    GXRecorder::SetOn(true);
    // Out-of-range channels are clamped before conversion: 1.5 becomes 255 and -0.5 becomes 0,
    // while 0.5 truncates to 127.
    render->RenderQuad(FRect(0, 0, 4, 4), Color(1.5f, -0.5f, 0.5f, 1.0f));
    GXRecorder::SetOn(false);
    const auto colors = Records(GXCall::Color4u8);
    ASSERT_FALSE(colors.empty());
    EXPECT_TRUE(GXRecorder::Matches(colors[0], GXCall::Color4u8, {255, 0, 127, 255})) << GXRecorder::Describe(colors[0]);
}

// Pixels read back from the frame buffer after 2D drawing.
class Render2dPixelTest : public Render2dTest {
protected:
    void SetUp() override {
        Render2dTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // Opaque blue, so any pixel a draw leaves alone reads (0, 0, 255).
        ClearEfb({0, 0, 255, 255});
        GraphicsManager::Instance()->ForceStates();
    }

    // Shift 16 picks red, 8 green and 0 blue out of the packed ARGB value.
    static int Channel(u32 argb, int shift) { return int(argb >> shift & 0xFF); }

    // The default tolerance of 2 covers rounding in the blend and conversion.
    static void ExpectPixel(u16 x, u16 y, int r, int g, int b, int tolerance = 2) {
        u32 argb = 0;
        GXPeekARGB(x, y, &argb);
        EXPECT_LE(std::abs(Channel(argb, 16) - r), tolerance) << "red at " << x << ", " << y;
        EXPECT_LE(std::abs(Channel(argb, 8) - g), tolerance) << "green at " << x << ", " << y;
        EXPECT_LE(std::abs(Channel(argb, 0) - b), tolerance) << "blue at " << x << ", " << y;
    }
};

TEST_F(Render2dPixelTest, QuadCoversItsPixelsAndBlendsItsAlpha) {
    render->Begin(true, true);
    render->RenderQuad(FRect(100, 50, 40, 30), Color::WHITE);
    render->RenderQuad(FRect(200, 50, 40, 30), Color(1.0f, 0.0f, 0.0f, 0.5f));
    render->End();
    // Inside, and just outside each edge of the opaque quad.
    ExpectPixel(120, 65, 255, 255, 255);
    ExpectPixel(100, 50, 255, 255, 255);
    ExpectPixel(139, 79, 255, 255, 255);
    ExpectPixel(98, 65, 0, 0, 255);
    ExpectPixel(141, 65, 0, 0, 255);
    ExpectPixel(120, 48, 0, 0, 255);
    ExpectPixel(120, 81, 0, 0, 255);
    // Half red over blue.
    ExpectPixel(220, 65, 127, 0, 127, 3);
}

TEST_F(Render2dPixelTest, WhiteTexturedQuadShowsTheTextureUnchanged) {
    Texture* red = manager->LoadMissingTexture();
    ASSERT_NE(nullptr, red);
    // Going by the pixel expected below, this texture reads as pure red.
    render->RenderQuad(FRect(300, 100, 40, 40), red, Color::WHITE, nullptr, true);
    render->RenderQuad(FRect(400, 100, 40, 40), red, Color(1.0f, 1.0f, 1.0f, 0.5f), nullptr, true);
    // The colour modulates the texture: green times red is black.
    render->RenderQuad(FRect(500, 100, 40, 40), red, Color::GREEN, nullptr, true);
    // The same call without the texture shows the colour.
    render->RenderQuad(FRect(300, 200, 40, 40), nullptr, Color::GREEN, nullptr, true);
    red->RemoveReference();
    ExpectPixel(320, 120, 255, 0, 0);
    // Half alpha blends the red texture with the blue background, giving about 127 and 127.
    ExpectPixel(420, 120, 127, 0, 127, 3);
    ExpectPixel(520, 120, 0, 0, 0);
    ExpectPixel(320, 220, 0, 255, 0);
}

TEST_F(Render2dPixelTest, LineCoversItsWidth) {
    render->RenderLine(Vector2(300, 200), Vector2(340, 200), Color::GREEN, 4.0f);
    // A 4 pixel line centred on y = 200 covers 199 and 201, but not 195 or 205, which stay blue.
    ExpectPixel(320, 199, 0, 255, 0);
    ExpectPixel(320, 201, 0, 255, 0);
    ExpectPixel(320, 195, 0, 0, 255);
    ExpectPixel(320, 205, 0, 0, 255);
}

}  // namespace
