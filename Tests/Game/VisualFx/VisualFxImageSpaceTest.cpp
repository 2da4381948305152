/*
 * Tests the image-space effect singleton and its parameter objects: the defaults left by Init,
 * clamping and fading of the level parameters, how reading saved global and level settings back
 * changes the live faders and bloom strengths, joining the global cast, and the four corner
 * colours. The fixture calls Init before each test and takes the params object Init leaves on the
 * singleton, then calls Exit afterwards. The layout test checks the byte offsets that pack the
 * smaller render targets into the full-screen target's memory. The device test makes the real
 * targets on a headless renderer and destroys them in teardown.
 */
#include "Game/VisualFx/VisualFxImageSpace.h"

#include "HeadlessRendererTest.h"

#include "Game/VisualFx/ImageSpaceParameters.h"
#include "Library/Debug/Debug.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Graphics/wii/TextureHandle.h"
#include "Library/Main/CastManager.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tools/Settings/TextBufferFile.h"

#include "Tests/Support/FreshCast.h"

#include <gtest/gtest.h>

namespace {

using Local = ImageSpaceParameters::LocalParameters;
using Global = ImageSpaceParameters::GlobalParameters;

// Writes the object's settings and reads them back into it after reset() changed it.
bool Same(const Color& a, const Color& b) {
    // Exact float equality on all four channels, with no tolerance, so only colours built from the
    // same constants compare equal.
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

// Writes the object, lets the caller change it, and reads it back. Writer and reader pass the same
// name, so the reader finds the block the writer wrote.
template <class T, class Reset>
void RoundTrip(T* object, Reset reset) {
    TextBufferFile file;
    {
        // The braces end the writer before reset runs, so everything written is finished before
        // the file is rewound.
        AsciiSerializer writer(&file, true);
        object->Serialize(&writer, object->GetName());
    }
    // The changes made here tell values restored by the read apart from ones the read never
    // touched.
    reset();
    // Rewinds to the start so the reader sees the first setting written.
    file.Seek(0, 0);
    AsciiSerializer reader(&file, false);
    object->Serialize(&reader, object->GetName());
}

class VisualFxImageSpaceTest : public testing::Test {
protected:
    void SetUp() override {
        // Init must come before params is read, since the parameters are taken from the singleton
        // after it.
        imageSpace = VisualFxImageSpace::Instance();
        imageSpace->Init();
        params = imageSpace->params;
        ASSERT_NE(params, nullptr);
    }
    // Exit runs here even when the test has already called it, as the cast test does, so a second
    // Exit must leave nothing to fail.
    void TearDown() override { imageSpace->Exit(); }

    VisualFxImageSpace* imageSpace = nullptr;
    ImageSpaceParameters* params = nullptr;
};

TEST_F(VisualFxImageSpaceTest, TheParametersStartAtTheirDefaults) {
    const Local* const local = params->local;
    const Global* const global = params->global;
    EXPECT_STREQ(local->GetName(), "VisualFx|ImageSpaceLocal");
    EXPECT_STREQ(global->GetName(), "VisualFx|ImageSpaceGlobal");
    EXPECT_TRUE(local->enableHDR);
    EXPECT_EQ(local->bloomColor1.alpha, 0.0f);
    // The default threshold is 100 on a 0 to 255 scale, about 0.392.
    EXPECT_FLOAT_EQ(local->bloomThreshold, 100.0f / 255.0f);
    EXPECT_FLOAT_EQ(local->motionBlurIntensity.GetFadeValue(), 1.0f);
    EXPECT_TRUE(local->useMotionBlurMask);
    EXPECT_FLOAT_EQ(local->motionBlurMaskSize, 1.0f);
    EXPECT_FLOAT_EQ(global->maxShakeStrength, 0.0f);
    EXPECT_FLOAT_EQ(global->maxShakeOpacity, 1.0f);
    EXPECT_FALSE(global->turnOnGlobally);
    // The bloom strengths follow the colours' alphas from Init on.
    EXPECT_FLOAT_EQ(imageSpace->bloomAlpha1.GetFadeValue(), 0.0f);
    EXPECT_TRUE(Same(imageSpace->colors[2], Color::WHITE));
}

// Each coordinate is held to 0..1 on its own: x 1.5 becomes 1 and y -0.2 becomes 0, while 0.25 and
// 0.75 pass unchanged.
TEST_F(VisualFxImageSpaceTest, TheMaskPositionIsClampedToTheScreen) {
    params->SetMotionBlurMaskPosition(Vector2(1.5f, -0.2f));
    EXPECT_FLOAT_EQ(params->local->motionBlurMaskPosition.x, 1.0f);
    EXPECT_FLOAT_EQ(params->local->motionBlurMaskPosition.y, 0.0f);
    params->SetMotionBlurMaskPosition(Vector2(0.25f, 0.75f));
    EXPECT_FLOAT_EQ(params->local->motionBlurMaskPosition.x, 0.25f);
    EXPECT_FLOAT_EQ(params->local->motionBlurMaskPosition.y, 0.75f);
}

// The first argument scales the global maxima: 0.5 × 4 gives a strength of 2 and 0.5 × 0.8 gives
// an opacity of 0.4. The faders are expected halfway after Update(0.5) with 1.0 as the second
// argument: 1 + (2 − 1) × 0.5 = 1.5 and 1 + (0.4 − 1) × 0.5 = 0.7.
TEST_F(VisualFxImageSpaceTest, ShakeIsAShareOfTheGlobalLargestShake) {
    params->global->maxShakeStrength = 4.0f;
    params->global->maxShakeOpacity = 0.8f;
    params->SetScreenShake(0.5f, 1.0f);
    params->Update(0.5f);
    // Halfway from 1 (the faders' start) to 2 and to 0.4.
    EXPECT_FLOAT_EQ(params->local->shakeStrength.GetFadeValue(), 1.5f);
    EXPECT_FLOAT_EQ(params->local->shakeOpacity.GetFadeValue(), 0.7f);
    // A fade time of zero sets the value at once, with no Update needed.
    params->SetMotionBlurIntensity(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(params->local->motionBlurIntensity.GetFadeValue(), 0.0f);
}

// With turnOnGlobally read back as true, the shake faders take the maxima just read (3 and 0.5)
// with no Update.
TEST_F(VisualFxImageSpaceTest, ReadingGlobalSettingsThatShakeAllTheTimeShakesAtOnce) {
    Global* const global = params->global;
    global->turnOnGlobally = true;
    global->maxShakeStrength = 3.0f;
    global->maxShakeOpacity = 0.5f;
    RoundTrip(global, [&] {
        global->turnOnGlobally = false;
        global->maxShakeStrength = 0.0f;
        global->maxShakeOpacity = 0.0f;
    });
    EXPECT_TRUE(global->turnOnGlobally);
    EXPECT_FLOAT_EQ(params->local->shakeStrength.GetFadeValue(), 3.0f);
    EXPECT_FLOAT_EQ(params->local->shakeOpacity.GetFadeValue(), 0.5f);

    global->turnOnGlobally = false;
    // The reset does nothing, and the maxima 3 and 0.5 are still in place. Reading the settings
    // with turnOnGlobally off still drops both shake faders to 0.
    RoundTrip(global, [] {});
    EXPECT_FLOAT_EQ(params->local->shakeStrength.GetFadeValue(), 0.0f);
    EXPECT_FLOAT_EQ(params->local->shakeOpacity.GetFadeValue(), 0.0f);
}

// Reading level settings leaves the motion blur fader at 0 even though reset had set it to 0.6,
// and leaves the shake fader at 0. The bloom strengths take the colours' alphas: 0.75 from
// bloomColor1, and 0 from bloomColor2, which was never set.
TEST_F(VisualFxImageSpaceTest, ReadingLevelSettingsStopsTheFadersAndTakesTheBloomStrengths) {
    Local* const local = params->local;
    local->bloomColor1 = Color(1.0f, 0.5f, 0.25f, 0.75f);
    local->bloomThreshold = 0.5f;
    RoundTrip(local, [&] {
        local->bloomColor1 = Color::BLACK;
        local->bloomThreshold = 0.0f;
        local->motionBlurIntensity.SetFade(0.6f);
    });
    EXPECT_FLOAT_EQ(local->bloomColor1.alpha, 0.75f);
    EXPECT_FLOAT_EQ(local->bloomThreshold, 0.5f);
    EXPECT_FLOAT_EQ(local->motionBlurIntensity.GetFadeValue(), 0.0f);
    EXPECT_FLOAT_EQ(local->shakeStrength.GetFadeValue(), 0.0f);
    EXPECT_FLOAT_EQ(imageSpace->bloomAlpha1.GetFadeValue(), 0.75f);
    EXPECT_FLOAT_EQ(imageSpace->bloomAlpha2.GetFadeValue(), 0.0f);
}

TEST_F(VisualFxImageSpaceTest, TheGlobalParametersJoinAndLeaveTheGlobalCast) {
    CastManager* const casts = CastManager::Instance();
    // The "Global" cast is made fresh for this test and destroyed at its end, so no other test
    // depends on it.
    Cast* const global = CreateFreshCast("Global", "", Cast::GROUP_PERSISTENT);
    ASSERT_NE(global, nullptr);
    params->AddToGlobalCast();
    const CastMember* const member = global->FindMember("VisualFx|ImageSpaceGlobal", 0);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->object, params->global);
    // With no level loaded there is no "Level" cast to leave: nothing to report.
    const int errors = Debug::Instance()->GetErrorCount();
    // Exit both clears params and removes the global parameters from the cast. The unchanged error
    // count shows that leaving a missing "Level" cast is not reported as an error.
    imageSpace->Exit();
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors);
    EXPECT_EQ(imageSpace->params, nullptr);
    EXPECT_EQ(global->FindMember("VisualFx|ImageSpaceGlobal", 0), nullptr);
    casts->DestroyCast("Global", false, false);
}

TEST_F(VisualFxImageSpaceTest, ColoursAreSetAllFourAtOnce) {
    // SetColor sets all four corners. SetColorAlpha then changes only their alpha, keeping 0.5,
    // 0.25 and 1.0.
    imageSpace->SetColor(Color(0.5f, 0.25f, 1.0f, 0.5f));
    imageSpace->SetColorAlpha(0.125f);
    for (const Color& corner : imageSpace->colors) {
        EXPECT_TRUE(Same(corner, Color(0.5f, 0.25f, 1.0f, 0.125f)));
    }
    // Puts the singleton's corners back to white, the value the defaults test checks.
    imageSpace->SetColor(Color::WHITE);
}

TEST(VisualFxImageSpaceLayout, TheSmallTargetsShareTheFullScreenMemoryWithoutOverlap) {
    // For 640 × 480 the gaps between offsets are 76800, 76800, 19200, 4800, 76800 and 307200
    // bytes. These match 320×240, 320×240, 160×120, 80×60 and 320×240 texels at one byte each,
    // then 320×240 at four bytes.
    const VisualFxImageSpace::SharedOffsets offsets = VisualFxImageSpace::CalcSharedOffsets(640, 480);
    EXPECT_EQ(offsets.luminance, 0u);
    EXPECT_EQ(offsets.bloom, 76800u);
    EXPECT_EQ(offsets.bloom2, 153600u);
    EXPECT_EQ(offsets.bloom3, 172800u);
    EXPECT_EQ(offsets.particles, 177600u);
    EXPECT_EQ(offsets.waterRefraction, 254400u);
    EXPECT_EQ(offsets.halfScreen, 561600u);
    // The half-screen target (4 bytes a texel) ends inside the 640 x 480 x 4 bytes.
    EXPECT_LE(offsets.halfScreen + 320u * 240u * 4u, 640u * 480u * 4u);
    // Odd sizes are cut toward zero and every offset stays a multiple of 32.
    const VisualFxImageSpace::SharedOffsets odd = VisualFxImageSpace::CalcSharedOffsets(641, 479);
    for (unsigned int offset : {odd.bloom, odd.bloom2, odd.bloom3, odd.particles, odd.waterRefraction,
                                odd.halfScreen}) {
        EXPECT_EQ(offset % 32u, 0u) << offset;
    }
}

TEST(VisualFxImageSpaceTargets, NoTargetsWithoutTheGraphicsManager) {
    VisualFxImageSpace* const imageSpace = VisualFxImageSpace::Instance();
    // With no graphics manager set up, CreateRenderTargets does nothing: the flag stays false and
    // the target stays null.
    ASSERT_FALSE(GraphicsManager::Instance()->IsInitialized());
    imageSpace->CreateRenderTargets();
    EXPECT_FALSE(imageSpace->areRenderTargetsCreated);
    EXPECT_EQ(imageSpace->fullScreenTarget, nullptr);
}

// The targets made on the headless device.
class VisualFxImageSpaceDeviceTest : public HeadlessRendererTest {
protected:
    void SetUp() override {
        // The "<CP>" shortcut is set before the renderer starts and removed only after it stops.
        FileSystem::Instance()->SetShortcut("<CP>", "common", false);
        HeadlessRendererTest::SetUp();
    }
    void TearDown() override {
        // The targets are destroyed before the renderer they were made on is torn down.
        VisualFxImageSpace::Instance()->DestroyRenderTargets();
        HeadlessRendererTest::TearDown();
        FileSystem::Instance()->RemoveShortcut("<CP>");
    }

    FileTestDisc disc;
};

TEST_F(VisualFxImageSpaceDeviceTest, TargetsAreSizedFromTheFrameAndShareItsMemory) {
    VisualFxImageSpace* const imageSpace = VisualFxImageSpace::Instance();
    imageSpace->CreateRenderTargets();
    ASSERT_TRUE(imageSpace->areRenderTargetsCreated);
    GraphicsManager* const graphics = GraphicsManager::Instance();
    const RenderTarget* frame = graphics->GetRenderTarget();
    // When no render target is bound, the sizes come from the framebuffer's target.
    if (frame == nullptr) {
        frame = graphics->GetFramebufferRenderTarget();
    }
    ASSERT_NE(frame, nullptr);
    const int w = frame->GetWidth();
    const int h = frame->GetHeight();
    struct Case {
        RenderTarget* target;
        int width;
        int height;
    };
    // Sizes use integer division, so odd frame sizes round down, as in CalcSharedOffsets.
    const Case cases[] = {
        {imageSpace->videoWallTarget, w, h},          {imageSpace->fullScreenTarget, w, h},
        {imageSpace->luminanceTarget, w / 2, h / 2},  {imageSpace->bloomTarget, w / 2, h / 2},
        {imageSpace->bloomTarget2, w / 4, h / 4},     {imageSpace->bloomTarget3, w / 8, h / 8},
        {imageSpace->particlesTarget, w / 2, h / 2},  {imageSpace->waterRefractionTarget, w / 2, h / 2},
        {imageSpace->halfScreenTarget, w / 2, h / 2}, {imageSpace->motionBlurTarget, w / 2, h / 2},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.target, nullptr);
        EXPECT_EQ(c.target->GetWidth(), c.width);
        EXPECT_EQ(c.target->GetHeight(), c.height);
        EXPECT_NE(c.target->GetTexture(), nullptr);
    }
    // The luminance target lies at the start of the full-screen target's memory.
    const auto* const full = static_cast<TextureHandle*>(imageSpace->fullScreenTarget->GetTexture()->GetHandle());
    const auto* const luminance = static_cast<TextureHandle*>(imageSpace->luminanceTarget->GetTexture()->GetHandle());
    // Both handles point at the same buffer, consistent with the luminance offset of 0.
    EXPECT_EQ(luminance->buffer, full->buffer);
    const auto* const bloom3 = static_cast<TextureHandle*>(imageSpace->bloomTarget3->GetTexture()->GetHandle());
    // The bloom3 texture starts at exactly the byte offset computed for this frame size.
    EXPECT_EQ(bloom3->buffer - full->buffer,
              static_cast<std::ptrdiff_t>(VisualFxImageSpace::CalcSharedOffsets(w, h).bloom3));
    // A missing mask becomes the missing texture; the pipeline still has one.
    EXPECT_NE(imageSpace->motionBlurMask, nullptr);

    imageSpace->CreateVerticesForRenderTarget(imageSpace->halfScreenTarget);
    // Vertex 2 is the far corner, at the half-screen target's size in pixels. The UVs start at 0,
    // and u at that corner lies in (0, 1].
    EXPECT_EQ(imageSpace->vertices[2], Vector2(float(w / 2), float(h / 2)));
    EXPECT_EQ(imageSpace->uvs[0], Vector2(0.0f, 0.0f));
    EXPECT_GT(imageSpace->uvs[2].x, 0.0f);
    EXPECT_LE(imageSpace->uvs[2].x, 1.0f);

    // Destroying clears the flag and every pointer, including the mask, so a later
    // CreateRenderTargets starts from nothing.
    imageSpace->DestroyRenderTargets();
    EXPECT_FALSE(imageSpace->areRenderTargetsCreated);
    EXPECT_EQ(imageSpace->fullScreenTarget, nullptr);
    EXPECT_EQ(imageSpace->halfScreenTarget, nullptr);
    EXPECT_EQ(imageSpace->motionBlurMask, nullptr);
}

}  // namespace
