#include "Game/VisualFx/VisualFxImageSpace.h"

#include "HeadlessRendererTest.h"

#include "Console/gx/GX.h"
#include "Console/gx/GXRecorder.h"
#include "Game/VisualFx/ImageSpaceParameters.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Image.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Math/Math.h"
#include "Library/Math/Random.h"
#include "Tests/Library/File/FileTestDisc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace {

using Local = ImageSpaceParameters::LocalParameters;

constexpr uint32_t RED = 0xFF0000;
constexpr uint32_t BLUE = 0x0000FF;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t DARK = 0x202020;
// Bloom reads brightness from red: green never blooms.
constexpr uint32_t GREEN = 0x00A000;

Color ColourOf(uint32_t rgb) {
    return Color(float(rgb >> 16 & 0xFF) / 255.0f, float(rgb >> 8 & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f,
                 1.0f);
}

testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance) {
    for (int shift : {16, 8, 0}) {
        const int a = int(actual >> shift & 0xFF);
        const int e = int(expected >> shift & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof(text), "0x%06X is not near 0x%06X", unsigned(actual), unsigned(expected));
            return testing::AssertionFailure() << text;
        }
    }
    return testing::AssertionSuccess();
}

int Red(uint32_t rgb) {
    return int(rgb >> 16 & 0xFF);
}

// Pictures drawn headless in frame-buffer pixels, run through the image-space pipeline and
// read back from the frame. Every effect starts switched off.
class ImageSpacePictureTest : public HeadlessRendererTest {
protected:
    void SetUp() override {
        FileSystem::Instance()->SetShortcut("<CP>", "common", false);
        HeadlessRendererTest::SetUp();
        if (!started) {
            return;
        }
        GraphicsManager::Instance()->SetVSync(false);
        ::Render2d::Instance()->Init();
        imageSpace = VisualFxImageSpace::Instance();
        imageSpace->Init();
        imageSpace->CreateRenderTargets();
        ASSERT_TRUE(imageSpace->areRenderTargetsCreated);
        local = imageSpace->params->local;
        local->motionBlurIntensity.SetFade(0.0f);
        local->shakeStrength.SetFade(0.0f);
        local->shakeOpacity.SetFade(0.0f);
        local->enableHDR = false;
        local->useMotionBlurMask = false;
        width = imageSpace->fullScreenTarget->GetWidth();
        height = imageSpace->fullScreenTarget->GetHeight();
    }
    void TearDown() override {
        if (imageSpace != nullptr) {
            GraphicsManager::Instance()->Sync();
            imageSpace->DestroyRenderTargets();
            imageSpace->Exit();
            ::Render2d::Instance()->Exit();
        }
        HeadlessRendererTest::TearDown();
        FileSystem::Instance()->RemoveShortcut("<CP>");
    }

    // One frame: cleared to the colour, the rectangles (x, y, w, h in pixels) drawn over it,
    // then the pipeline, all in one 2D pass.
    struct Patch {
        FRect rect;
        uint32_t rgb;
    };
    void DrawFrame(uint32_t background, const std::vector<Patch>& patches) {
        GraphicsManager* const graphics = GraphicsManager::Instance();
        ASSERT_TRUE(graphics->BeginRender());
        alignas(32) static u8 scratch[32];
        GXSetColorUpdate(GX_TRUE);
        // An opaque frame: the graphics stand-in keeps the frame's stored alpha in its copies.
        GXSetAlphaUpdate(GX_TRUE);
        GXSetCopyClear({u8(background >> 16), u8(background >> 8), u8(background), 255}, GX_MAX_Z24);
        GXCopyDisp(scratch, GX_TRUE);
        graphics->ForceStates();
        ::Render2d* const render = ::Render2d::Instance();
        render->Begin(true, true);
        for (const Patch& patch : patches) {
            render->RenderQuad(patch.rect, ColourOf(patch.rgb));
        }
        imageSpace->Render2d();
        render->End();
    }
    void EndFrame() {
        GraphicsManager::Instance()->Sync();
        GraphicsManager::Instance()->EndRender();
    }

    // The colour (0xRRGGBB) of the frame's pixel.
    static uint32_t PixelAt(int x, int y) {
        GraphicsManager::Instance()->Sync();
        u32 argb = 0;
        GXPeekARGB(u16(x), u16(y), &argb);
        return argb & 0x00FFFFFFu;
    }

    // The primitives begun since the record was last cleared; the record is emptied.
    static size_t RecordedPrimitives() {
        size_t count = 0;
        for (size_t i = 0; i < GXRecorder::Count(); ++i) {
            count += GXRecorder::CallAt(i) == GXCall::Begin ? 1 : 0;
        }
        GXRecorder::Clear();
        return count;
    }

    // A mask of the target's size whose alpha is 0 left of the middle and 255 right of it.
    Texture* HalfMask() {
        Image image;
        image.Create(8, 8, FORMAT_A8R8G8B8, true, PALETTEFORMAT_NONE);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                unsigned char* const out = image.GetPixels() + y * image.GetStride() + x * 4;
                out[0] = x < 4 ? 0 : 255;
                out[1] = out[2] = out[3] = 255;
            }
        }
        return TextureManager::Instance()->Create(std::vector<Image*>{&image});
    }

    FileTestDisc disc;
    VisualFxImageSpace* imageSpace = nullptr;
    Local* local = nullptr;
    int width = 0;
    int height = 0;
};

// The previous frame is red, this one blue.
TEST_F(ImageSpacePictureTest, MotionBlurBlendsInThePreviousFrame) {
    struct Case {
        float intensity;
        uint32_t expected;
        size_t primitives;
    };
    const Case cases[] = {
        {Math::FLOAT_EPSILON, BLUE, 0},  // too weak to be drawn at all
        {2.0f * Math::FLOAT_EPSILON, BLUE, 1},
        {0.5f, 0x800080, 1},
        {1.0f, RED, 1},
    };
    for (const Case& c : cases) {
        local->motionBlurIntensity.SetFade(0.0f);
        DrawFrame(RED, {});
        EndFrame();
        local->motionBlurIntensity.SetFade(c.intensity);
        GXRecorder::Clear();
        GXRecorder::SetOn(true);
        DrawFrame(BLUE, {});
        GXRecorder::SetOn(false);
        EXPECT_EQ(RecordedPrimitives(), c.primitives) << c.intensity;
        EXPECT_TRUE(Near(PixelAt(width / 2, height / 2), c.expected, 3)) << c.intensity;
        EndFrame();
    }
}

TEST_F(ImageSpacePictureTest, TheMaskLeavesItsClearPartSharp) {
    imageSpace->motionBlurMask->RemoveReference();
    imageSpace->motionBlurMask = HalfMask();
    local->useMotionBlurMask = true;
    struct Case {
        Vector2 position;
        float size;
        int x;
        uint32_t expected;
    };
    // The mask's centre sits at the position; its left half is clear.
    const Case cases[] = {
        {{0.5f, 0.5f}, 1.0f, width / 8, BLUE},
        {{0.5f, 0.5f}, 1.0f, width * 7 / 8, RED},
        {{0.0f, 0.5f}, 1.0f, width / 8, RED},
        {{1.0f, 0.5f}, 1.0f, width * 7 / 8, BLUE},
        {{0.5f, 0.5f}, 0.5f, width / 8, BLUE},
        {{0.5f, 0.5f}, 0.5f, width * 5 / 8, RED},
    };
    for (const Case& c : cases) {
        imageSpace->params->SetMotionBlurMaskPosition(c.position);
        imageSpace->params->SetMotionBlurMaskSize(c.size);
        local->motionBlurIntensity.SetFade(0.0f);
        DrawFrame(RED, {});
        EndFrame();
        local->motionBlurIntensity.SetFade(1.0f);
        DrawFrame(BLUE, {});
        EXPECT_TRUE(Near(PixelAt(c.x, height / 2), c.expected, 3))
            << c.position.x << " " << c.size << " at " << c.x;
        EndFrame();
    }
}

TEST_F(ImageSpacePictureTest, ShakeAtOpacityZeroDrawsNothingAndDrawsNoRandomNumbers) {
    local->shakeStrength.SetFade(50.0f);
    local->shakeOpacity.SetFade(0.0f);
    Random::Seed(7);
    const float left = float(width / 2);
    DrawFrame(BLUE, {{FRect(0.0f, 0.0f, left, float(height)), RED}});
    EXPECT_EQ(PixelAt(width / 2 - 2, height / 2), RED);
    EXPECT_EQ(PixelAt(width / 2 + 2, height / 2), BLUE);
    EndFrame();
    const int next = Random::Int();
    Random::Seed(7);
    EXPECT_EQ(Random::Int(), next);
}

TEST_F(ImageSpacePictureTest, AnOpaqueShakeMovesTheWholePicture) {
    // A seed whose first draw moves the picture right by at least 10 pixels.
    const float strength = 40.0f;
    int seed = 1;
    float dx = 0.0f;
    for (;; ++seed) {
        Random::Seed(seed);
        dx = strength * 2.0f * (float(Random::Int()) * Random::INV_RAND_MAX_FLOAT - 0.5f);
        if (dx >= 10.0f) {
            break;
        }
    }
    Random::Seed(seed);
    local->shakeStrength.SetFade(strength);
    local->shakeOpacity.SetFade(1.0f);
    const float left = float(width / 2);
    DrawFrame(BLUE, {{FRect(0.0f, 0.0f, left, float(height)), RED}});
    // The red half now reaches past the middle by dx.
    EXPECT_EQ(Red(PixelAt(width / 2 + int(dx / 2.0f), height / 2)), 255);
    EXPECT_EQ(Red(PixelAt(width / 2 + int(dx) + 4, height / 2)), 0);
    EndFrame();
}

// The pipeline draws in immediate mode behind the render device's back, so the next mesh
// draw must send its vertex format again; that holds even when no effect drew anything.
TEST_F(ImageSpacePictureTest, TheNextMeshDrawSendsItsVertexFormatAgain) {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    RenderDevice* const device = graphics->GetRenderDevice();
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(graphics->BeginRender());
    graphics->ForceStates();
    device->SetForceVertexUnitUpdate(false);
    imageSpace->Render2d();
    EXPECT_TRUE(device->GetForceVertexUnitUpdate());
    EndFrame();
}

// A white square on a dark frame, with a small green patch inside the quarter of the frame that
// bloom borrows as its work area.
class BloomPictureTest : public ImageSpacePictureTest {
protected:
    void DrawScene() {
        const float cx = float(width / 2);
        const float cy = float(height / 2);
        DrawFrame(DARK, {{FRect(cx - 20.0f, cy - 20.0f, 40.0f, 40.0f), WHITE}, {FRect(40.0f, 40.0f, 20.0f, 20.0f), GREEN}});
    }
    void SetBloom(float alpha) { SetLevels(Color(1.0f, 1.0f, 1.0f, alpha), {1, 2, 3}); }
    // The tint on the levels named (1 finest .. 3 coarsest); the others add nothing.
    void SetLevels(const Color& tint, std::initializer_list<int> levels) {
        local->enableHDR = true;
        Color* const colours[] = {&local->bloomColor1, &local->bloomColor2, &local->bloomColor3};
        for (Color* colour : colours) {
            *colour = Color(1.0f, 1.0f, 1.0f, 0.0f);
        }
        for (int level : levels) {
            *colours[level - 1] = tint;
        }
        imageSpace->ResetFaders();
    }
    // Beside the square, and far from it.
    uint32_t Beside() { return PixelAt(width / 2 + 26, height / 2); }
    uint32_t Far() { return PixelAt(width / 8, height * 7 / 8); }
};

TEST_F(BloomPictureTest, WithTheDefaultAlphasBloomAddsNothing) {
    local->enableHDR = true;
    ASSERT_EQ(local->bloomColor1.alpha, 0.0f);
    DrawScene();
    EXPECT_EQ(Beside(), DARK);
    EXPECT_EQ(Far(), DARK);
    EXPECT_EQ(PixelAt(width / 2, height / 2), WHITE);
    // The work area is put back as it was.
    EXPECT_EQ(PixelAt(50, 50), GREEN);
    EXPECT_EQ(PixelAt(20, 20), DARK);
    EXPECT_EQ(PixelAt(width / 2 - 30, height / 2 - 30), DARK);
    EndFrame();
}

// Bloom of no strength is not worked out at all: the frame costs the same draws as without it.
TEST_F(BloomPictureTest, BloomOfNoStrengthDrawsNoPass) {
    GXRecorder::Clear();
    GXRecorder::SetOn(true);
    DrawScene();
    GXRecorder::SetOn(false);
    const size_t without = RecordedPrimitives();
    EndFrame();
    SetLevels(Color(1.0f, 1.0f, 1.0f, 0.0f), {1, 2, 3});
    GXRecorder::SetOn(true);
    DrawScene();
    GXRecorder::SetOn(false);
    EXPECT_EQ(RecordedPrimitives(), without);
    EndFrame();
    SetBloom(0.5f);
    GXRecorder::SetOn(true);
    DrawScene();
    GXRecorder::SetOn(false);
    EXPECT_GT(RecordedPrimitives(), without);
    EndFrame();
}

TEST_F(BloomPictureTest, BrightPartsGlowIntoTheirSurroundings) {
    SetBloom(1.0f);
    DrawScene();
    const uint32_t beside = Beside();
    EXPECT_GT(Red(beside), Red(DARK) + 20) << std::hex << beside;
    // Grey in, grey out: the levels are luminance tinted white.
    EXPECT_TRUE(Near(beside, (beside >> 16 & 0xFF) * 0x010101u, 2));
    EXPECT_TRUE(Near(Far(), DARK, 2));
    EXPECT_EQ(PixelAt(width / 2, height / 2), WHITE);
    EXPECT_TRUE(Near(PixelAt(50, 50), GREEN, 2));
    EndFrame();
}

TEST_F(BloomPictureTest, NothingPassesAThresholdOfOne) {
    SetBloom(1.0f);
    local->bloomThreshold = 1.0f;
    DrawScene();
    EXPECT_EQ(Beside(), DARK);
    EndFrame();
}

TEST_F(BloomPictureTest, TheTintColoursTheGlow) {
    SetBloom(1.0f);
    local->bloomColor1 = Color(1.0f, 0.0f, 0.0f, 1.0f);
    local->bloomColor2 = Color(1.0f, 0.0f, 0.0f, 1.0f);
    local->bloomColor3 = Color(1.0f, 0.0f, 0.0f, 1.0f);
    DrawScene();
    const uint32_t beside = Beside();
    EXPECT_GT(Red(beside), Red(DARK) + 20) << std::hex << beside;
    EXPECT_EQ(int(beside >> 8 & 0xFF), 0x20);
    EXPECT_EQ(int(beside & 0xFF), 0x20);
    EndFrame();
}

// Each level on its own adds its glow in its own tint, and the coarser the level the farther
// the glow reaches past the square's edge (distances in pixels).
TEST_F(BloomPictureTest, EachLevelGlowsOnItsOwnAsFarAsItReaches) {
    const struct {
        int level;
        int reached;
        int beyond;
    } cases[] = {{1, 2, 8}, {2, 8, 20}, {3, 20, 40}};
    for (const auto& c : cases) {
        SetLevels(Color(1.0f, 0.0f, 0.0f, 1.0f), {c.level});
        DrawScene();
        const uint32_t reached = PixelAt(width / 2 + 20 + c.reached, height / 2);
        EXPECT_GT(Red(reached), Red(DARK) + 10) << "level " << c.level << std::hex << " 0x" << reached;
        EXPECT_EQ(int(reached >> 8 & 0xFF), 0x20) << "level " << c.level;
        EXPECT_TRUE(Near(PixelAt(width / 2 + 20 + c.beyond, height / 2), DARK, 2)) << "level " << c.level;
        EndFrame();
    }
}

// The bright pass raises the brightness above the threshold to the eighth power: inside a
// large patch of 192 (0.753), the finest level adds 0.753^8 = 0.103, that is 26.
TEST_F(BloomPictureTest, TheBrightPassTakesTheEighthPower) {
    SetLevels(Color(1.0f, 1.0f, 1.0f, 1.0f), {1});
    local->bloomThreshold = 0.0f;
    const float cx = float(width / 2);
    const float cy = float(height / 2);
    DrawFrame(DARK, {{FRect(cx - 80.0f, cy - 80.0f, 160.0f, 160.0f), 0xC0C0C0}});
    EXPECT_TRUE(Near(PixelAt(width / 2, height / 2), 0xDADADA, 3));
    EndFrame();
}

// Each level blurs its own target with four taps around every texel: half a texel apart at
// the finest level, one and a half at the middle one, two at the coarsest.
TEST_F(BloomPictureTest, EachLevelTapsAtItsOwnDistance) {
    SetBloom(1.0f);
    GXRecorder::Clear();
    GXRecorder::SetOn(true);
    DrawScene();
    GXRecorder::SetOn(false);
    EndFrame();
    // A blur quad: each vertex sends its position and then four coordinates.
    std::vector<Vector2> firstTaps;
    for (size_t i = 0; i + 6 < GXRecorder::Count(); ++i) {
        bool fourTaps = GXRecorder::CallAt(i) == GXCall::Begin && GXRecorder::CallAt(i + 1) == GXCall::Position3f32 &&
                        GXRecorder::CallAt(i + 6) == GXCall::Position3f32;
        for (size_t tap = i + 2; tap < i + 6; ++tap) {
            fourTaps = fourTaps && GXRecorder::CallAt(tap) == GXCall::TexCoord2f32;
        }
        if (fourTaps) {
            const auto args = GXRecorder::ArgsAt(i + 2);
            firstTaps.emplace_back(args[0].Float(), args[1].Float());
        }
    }
    GXRecorder::Clear();
    // The first vertex's texture coordinate is (0, 0): its first tap lies at minus the offset.
    const struct {
        float texels;
        int divisor;
    } levels[] = {{0.5f, 2}, {1.5f, 4}, {2.0f, 8}};
    ASSERT_EQ(firstTaps.size(), std::size(levels));
    for (size_t level = 0; level < std::size(levels); ++level) {
        const float x = -levels[level].texels / float(width / levels[level].divisor);
        const float y = -levels[level].texels / float(height / levels[level].divisor);
        EXPECT_FLOAT_EQ(firstTaps[level].x, x) << "level " << level + 1;
        EXPECT_FLOAT_EQ(firstTaps[level].y, y) << "level " << level + 1;
    }
}

}  // namespace
