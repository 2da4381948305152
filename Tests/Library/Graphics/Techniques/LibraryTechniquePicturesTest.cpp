#include "Library/Graphics/Techniques/SphericalEnvMappingTechnique.h"
#include "Library/Graphics/Techniques/UVScrollEnvMappingTechnique.h"
#include "Tests/Game/VisualFx/ShaderPictureTest.h"

#include <gtest/gtest.h>

namespace {

class LibraryTechniquePicturesTest : public ShaderPictureTest {};

// The environment map (left half green, right half blue) reflects on the base (red) where the
// mask's alpha is 0: a quad whose normal leans right looks up the right half, one leaning left
// the left half; where the mask's alpha is 255 the base shows.
TEST_F(LibraryTechniquePicturesTest, SphericalEnvironmentMapFollowsTheNormalUnderTheMask) {
    if (!started) {
        GTEST_SKIP();
    }
    Texture* base = Solid(0xFFFF0000u);
    Texture* environment = MakeTexture([](int x, int) { return x < 4 ? 0xFF00FF00u : 0xFF0000FFu; });
    Texture* reflective = Solid(0x00000000u);
    Texture* matt = Solid(0xFF000000u);
    Quad* right = MakeQuad({-1.0f, -1.0f, 0.0f, 1.0f}, 0.5f, 0xFFFFFFFFu, Vector3(0.8f, 0.0f, -0.6f));
    Quad* left = MakeQuad({0.0f, -1.0f, 1.0f, 1.0f}, 0.5f, 0xFFFFFFFFu, Vector3(-0.8f, 0.0f, -0.6f));
    SphericalEnvMappingTechnique technique;

    BeginFrame(0x000000);
    Draw(technique, {base, reflective, environment}, {right});
    Draw(technique, {base, matt, environment}, {left});
    EndFrame();
    EXPECT_TRUE(NearColour(ColourAt(-0.5f, 0.0f), 0x0000FF));
    EXPECT_TRUE(NearColour(ColourAt(0.5f, 0.0f), 0xFF0000));

    BeginFrame(0x000000);
    Draw(technique, {base, reflective, environment}, {left});
    EndFrame();
    EXPECT_TRUE(NearColour(ColourAt(0.5f, 0.0f), 0x00FF00));
}

// The scrolling environment (left half green, right half blue) shows where the mask's alpha is
// 0; each frame moves it by its speed, here half the texture: the left quarter of the screen
// turns from green to blue.
TEST_F(LibraryTechniquePicturesTest, ScrollingEnvironmentMovesEachFrameUnderTheMask) {
    if (!started) {
        GTEST_SKIP();
    }
    Texture* base = Solid(0xFFFF0000u);
    Texture* environment = MakeTexture([](int x, int) { return x < 4 ? 0xFF00FF00u : 0xFF0000FFu; });
    Quad* screen = MakeQuad({-1.0f, -1.0f, 1.0f, 1.0f}, 0.5f, 0xFFFFFFFFu);
    UVScrollEnvMappingTechnique technique;

    BeginFrame(0x000000);
    Draw(technique, {base, Solid(0x00000000u), environment}, {screen});
    EndFrame();
    EXPECT_TRUE(NearColour(ColourAt(-0.5f, 0.0f), 0x00FF00));

    technique.linearSpeed = Vector2(0.5f, 0.0f);
    BeginFrame(0x000000);
    Draw(technique, {base, Solid(0x00000000u), environment}, {screen});
    EndFrame();
    EXPECT_TRUE(NearColour(ColourAt(-0.5f, 0.0f), 0x0000FF));

    // Where the mask is opaque the base stays.
    BeginFrame(0x000000);
    Draw(technique, {base, Solid(0xFF000000u), environment}, {screen});
    EndFrame();
    EXPECT_TRUE(NearColour(ColourAt(-0.5f, 0.0f), 0xFF0000));
}

}  // namespace
