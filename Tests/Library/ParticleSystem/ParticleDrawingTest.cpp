#include "Console/gx/GXRecorder.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/RenderStatesCache.h"
#include "Library/Graphics/wii/RenderImmediate.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/ParticleSystem/FloatEmitterFactory.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"
#include "Tests/Console/gx/HeadlessGXTest.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"
#include "Tests/Library/Graphics/wii/RecordedCalls.h"

#include <gtest/gtest.h>

namespace {

// Particles drawn on the headless device inside a 2D pass (pixels, top left down), lying in
// the screen's plane, with the texture manager's red stand-in texture.
class ParticleDrawingTest : public TextureTestSetupOn<HeadlessGXTest> {
protected:
    void SetUp() override {
        TextureTestSetupOn<HeadlessGXTest>::SetUp();
        if (IsSkipped()) {
            return;
        }
        Render2d::Instance()->Init();
        ClearEfb({0, 0, 0, 255});
        GraphicsManager::Instance()->ForceStates();
        const Color colors[4] = {Color::WHITE, Color::WHITE, Color::WHITE, Color::WHITE};
        system.numParticles = 8;
        system.lifeTimeEmitter.Set(FloatEmitterFactory::CreateConstantEmitter(1.0f));
        system.sizeEmitter.Set(FloatEmitterFactory::CreateConstantEmitter(20.0f));
        system.Create(String(), String(), colors, 0.1f, 0.1f);
        system.texture = manager->LoadMissingTexture();
        system.particleOrientation = FastParticleSystem::ORIENTATION_Z_AXIS;
        system.zTest = false;
    }
    void TearDown() override {
        GXRecorder::SetOn(false);
        GXRecorder::Clear();
        if (!IsSkipped()) {
            system.Destroy();
            Render2d::Instance()->Exit();
            GraphicsManager::Instance()->Sync();
        }
        TextureTestSetupOn<HeadlessGXTest>::TearDown();
    }

    void Spawn(float x, float y) {
        FastParticle* const p = system.CreateParticle();
        ASSERT_NE(p, nullptr);
        p->positionX = x;
        p->positionY = y;
        p->positionZ = 0.0f;
    }

    void Draw() {
        Render2d::Instance()->Begin(true, true);
        system.Render();
        Render2d::Instance()->End();
        GraphicsManager::Instance()->Sync();
    }

    FastParticleSystem system;
};

TEST_F(ParticleDrawingTest, EachLiveParticleIsOneQuadOfFourVertices) {
    Spawn(100.0f, 100.0f);
    Spawn(200.0f, 100.0f);
    Spawn(300.0f, 100.0f);
    system.GetParticle(1)->timer = 0.0f;
    const int zTest = StatesCache::GetInt(RenderStates::ZTEST, 0);
    GXRecorder::Clear();
    GXRecorder::SetOn(true);
    Draw();
    GXRecorder::SetOn(false);
    const auto begins = RecordedCalls::Of(GXCall::Begin);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_TRUE(GXRecorder::Matches(begins[0], GXCall::Begin, {GX_QUADS, GX_VTXFMT1, 8})) << GXRecorder::Describe(begins[0]);
    EXPECT_EQ(RecordedCalls::Count(GXCall::Position3f32), 8u);
    EXPECT_EQ(RecordedCalls::Count(GXCall::Color4u8), 8u);
    EXPECT_EQ(RecordedCalls::Count(GXCall::TexCoord2f32), 8u);
    // The states are the buffer's only while drawing.
    EXPECT_EQ(StatesCache::GetInt(RenderStates::ZTEST, 0), zTest);
}

TEST_F(ParticleDrawingTest, QuadsReachTheFrameAsFilledDiamonds) {
    Spawn(320.0f, 240.0f);
    Draw();
    const u32 inside = PeekArgb(320, 240) & 0xFFFFFF;
    EXPECT_GT(inside >> 16 & 0xFF, 200u);
    EXPECT_GT(PeekArgb(332, 240) >> 16 & 0xFF, 200u);
    EXPECT_GT(PeekArgb(320, 228) >> 16 & 0xFF, 200u);
    // The corners lie on the axes: the square's own corner region stays clear.
    EXPECT_EQ(PeekArgb(337, 257) & 0xFFFFFF, 0u);
    EXPECT_EQ(PeekArgb(360, 240) & 0xFFFFFF, 0u);
}

TEST_F(ParticleDrawingTest, NothingIsDrawnWithoutTextureOrLiveParticles) {
    GXRecorder::Clear();
    GXRecorder::SetOn(true);
    Draw();
    system.activeParticles = 3;
    Draw();
    Spawn(10.0f, 10.0f);
    Texture* const texture = system.texture;
    system.texture = nullptr;
    Draw();
    system.texture = texture;
    GXRecorder::SetOn(false);
    EXPECT_EQ(RecordedCalls::Count(GXCall::Begin), 0u);
}

// A quad without alpha, weighted by its alpha over the frame and writing no depth, leaves the
// frame as it was: such quads are left out (fading systems are mostly made of them); under
// any other blend, or with depth writes, they still change the frame and are drawn.
TEST_F(ParticleDrawingTest, QuadsThatCannotChangeTheFrameAreLeftOut) {
    using RS = RenderStates;
    // Transparent at birth: the first particle, just born, has no alpha; the others, half way
    // through their lives, are opaque.
    const Color colors[4] = {Color(1.0f, 1.0f, 1.0f, 0.0f), Color::WHITE, Color::WHITE, Color::WHITE};
    system.CreateColorTable(colors, 0.1f, 0.1f);
    Spawn(100.0f, 100.0f);
    Spawn(200.0f, 100.0f);
    Spawn(300.0f, 100.0f);
    system.GetParticle(1)->timer = 0.5f;
    system.GetParticle(2)->timer = 0.5f;
    ASSERT_EQ(system.ParticleColor(*system.GetParticle(0)) & 0xFFu, 0u);
    const struct {
        RS::Blend source;
        RS::Blend destination;
        bool zWrite;
        float opacity;
        unsigned int quads;
    } cases[] = {
        {RS::BLEND_SOURCEALPHA, RS::BLEND_INVSOURCEALPHA, false, 1.0f, 2},
        {RS::BLEND_SOURCEALPHA, RS::BLEND_ONE, false, 1.0f, 2},
        {RS::BLEND_SOURCEALPHA, RS::BLEND_INVSOURCEALPHA, false, 0.0f, 0},
        {RS::BLEND_SOURCEALPHA, RS::BLEND_INVSOURCEALPHA, true, 1.0f, 3},
        {RS::BLEND_SOURCEALPHA, RS::BLEND_ZERO, false, 1.0f, 3},
        {RS::BLEND_ONE, RS::BLEND_ONE, false, 1.0f, 3},
        {RS::BLEND_ONE, RS::BLEND_INVSOURCEALPHA, false, 1.0f, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << " " << c.destination << " zWrite " << c.zWrite << " opacity "
                                        << c.opacity);
        system.blendSrc = c.source;
        system.blendDest = c.destination;
        system.zWrite = c.zWrite;
        system.opacity = c.opacity;
        GXRecorder::Clear();
        GXRecorder::SetOn(true);
        Draw();
        GXRecorder::SetOn(false);
        EXPECT_EQ(RecordedCalls::Count(GXCall::Position3f32), 4u * c.quads);
        EXPECT_EQ(RecordedCalls::Count(GXCall::Begin), c.quads > 0 ? 1u : 0u);
    }
}

// What the rule above rests on, seen in the frame: drawn all the same (through the owners'
// path, which leaves none out), a quad without alpha keeps the pixels under it where its alpha
// weighs it in, and clears them where the destination is dropped.
TEST_F(ParticleDrawingTest, AQuadWithoutAlphaKeepsTheFrameOnlyUnderAlphaBlending) {
    const Color clear(1.0f, 1.0f, 1.0f, 0.0f);
    const Color colors[4] = {clear, clear, clear, clear};
    system.CreateColorTable(colors, 0.1f, 0.1f);
    Spawn(320.0f, 240.0f);
    const struct {
        RenderStates::Blend destination;
        u32 pixel;
    } cases[] = {{RenderStates::BLEND_INVSOURCEALPHA, 0x285078u}, {RenderStates::BLEND_ONE, 0x285078u},
                 {RenderStates::BLEND_ZERO, 0u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.destination);
        system.blendDest = c.destination;
        ClearEfb({40, 80, 120, 255});
        Render2d::Instance()->Begin(true, true);
        RenderStatesBuffer states;
        system.SetRenderStates(states);
        GraphicsManager::Instance()->FlushRenderStates();
        RenderImmediate::SetVertexFormat(Render2d::Vertex3f_ColorRGBA8_TexCoord2f);
        system.RenderParticles(system.BuildRotation());
        states.Reset();
        Render2d::Instance()->End();
        GraphicsManager::Instance()->Sync();
        EXPECT_EQ(PeekArgb(320, 240) & 0xFFFFFF, c.pixel);
    }
}

}  // namespace

namespace {

TEST_F(ParticleDrawingTest, TheRampIsTheLuminanceOfTheTexturesFirstRow) {
    // Grey levels along the first row, a different colour below it.
    Bytes picture;
    for (std::uint32_t y = 0; y < 4; ++y) {
        for (std::uint32_t x = 0; x < 8; ++x) {
            const std::uint8_t grey = y == 0 ? static_cast<std::uint8_t>(30 * x) : 255;
            picture.insert(picture.end(), {grey, y == 0 ? grey : std::uint8_t(0), grey, 255});
        }
    }
    Put("common/ramp.tga", Tga(picture, 8, 4));
    system.CreateVelocityRamp(String("<CP>/ramp.tga"));
    ASSERT_EQ(system.numVelocityRampEntries, 8u);
    for (unsigned int i = 0; i < 8; ++i) {
        EXPECT_NEAR(system.velocityRamp[i], 30.0f * i / 255.0f, 1e-4f) << i;
    }
    const int errors = Errors();
    system.CreateVelocityRamp(String("<CP>/none.tga"));
    EXPECT_EQ(system.numVelocityRampEntries, 0u);
    EXPECT_EQ(Errors(), errors);
}

}  // namespace
