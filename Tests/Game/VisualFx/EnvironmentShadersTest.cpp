#include "Game/VisualFx/FadeTreeTechnique.h"
#include "Game/VisualFx/GateMarkerTechnique.h"
#include "Game/VisualFx/GroundTechnique.h"
#include "Game/VisualFx/SnowBlendTechnique.h"
#include "Library/Graphics/Techniques/CombinerStage.h"

#include "ShaderPictureTest.h"

#include "Library/Serialization/Parameters.h"
#include "Library/Util/TimeInfo.h"

#include <gtest/gtest.h>

namespace {

using RS = RenderStates;

constexpr uint32_t ENVIRONMENT_RED = 0xFFC00000;
constexpr uint32_t ENVIRONMENT_GREEN = 0xFF00C000;
constexpr uint32_t GREY = 0xFF808080;

// The quad's texture is split: texel columns 0-3 give `left`, 4-7 give `right`.
class EnvironmentShadersTest : public ShaderPictureTest {
protected:
    Texture* Halves(uint32_t left, uint32_t right) {
        return MakeTexture([=](int x, int) { return x < 4 ? left : right; });
    }

    // One quad of the vertex colour drawn through the technique over the background.
    uint32_t Picture(Technique& technique, const std::vector<Texture*>& maps, uint32_t rgba, float x = 0.0f,
                     uint32_t background = 0x0000FF) {
        Quad* quad = MakeQuad(FULL, 0.5f, rgba);
        BeginFrame(background);
        Draw(technique, maps, {quad});
        const uint32_t colour = ColourAt(x, 0.0f);
        EndFrame();
        return colour;
    }
};

// ---- Ground ----

// The second texture by the vertex alpha over the first, times the light map (doubled with
// "2x") and the shadow map when both are on, then the vertex colour doubled. Without a light
// map there is no shadow map either.
TEST_F(EnvironmentShadersTest, GroundBlendsByVertexAlphaThenLightAndShadowMaps) {
    const struct {
        bool lightMap, modulate2x, shadowMap;
        uint32_t rgba;
        uint32_t expected;
    } cases[] = {
        {false, false, false, 0x808080FF, 0x00C100}, {false, false, false, 0x80808000, 0xC10000},
        {true, false, false, 0x808080FF, 0x006000},  {true, true, false, 0x808080FF, 0x00C100},
        {true, false, true, 0x808080FF, 0x003000},   {false, false, true, 0x808080FF, 0x00C100},
    };
    std::vector<Texture*> maps{Solid(ENVIRONMENT_RED), Solid(ENVIRONMENT_GREEN), Solid(GREY), Solid(GREY)};
    for (const auto& c : cases) {
        GroundTechnique ground(c.lightMap, c.modulate2x, c.shadowMap);
        EXPECT_TRUE(NearColour(Picture(ground, maps, c.rgba), c.expected, 2))
            << c.lightMap << c.modulate2x << c.shadowMap << " " << std::hex << c.rgba;
    }
}

// The projector goes into the shadow map's texture matrix for the draw (with or without a
// light map) and the identity after it; without a shadow map that matrix is left alone.
TEST_F(EnvironmentShadersTest, GroundLoadsTheProjectorOnlyWithAShadowMap) {
    GraphicsManager* graphics = GraphicsManager::Instance();
    Matrix4 other = Matrix4::IDENTITY;
    other[3][0] = 0.5f;
    for (bool shadowMap : {false, true}) {
        graphics->SetTextureMatrix(other, 3);
        GroundTechnique ground(false, false, shadowMap);
        RenderStatesBuffer buffer;
        ground.Begin(&buffer);
        EXPECT_EQ(graphics->GetTextureMatrix(3)[3][0], shadowMap ? 0.0f : 0.5f);
        ground.End();
        buffer.Reset();
        EXPECT_EQ(graphics->GetTextureMatrix(3)[3][0], shadowMap ? 0.0f : 0.5f);
    }
    graphics->SetTextureMatrix(Matrix4::IDENTITY, 3);
}

TEST_F(EnvironmentShadersTest, GroundParametersSwitchItsMaps) {
    GroundTechnique ground(false, false, false);
    Parameters parameters(8);
    ground.InitParameters(parameters);
    for (const char* name : {"2x", "useLightMap", "shadowMap"}) {
        EXPECT_GE(parameters.FindParameterByName(name), 0) << name;
    }
    parameters.SetValue(parameters.FindParameterByName("useLightMap"), true);
    ground.ApplyParameters(parameters);
    std::vector<Texture*> maps{Solid(ENVIRONMENT_RED), Solid(ENVIRONMENT_GREEN), Solid(GREY)};
    EXPECT_TRUE(NearColour(Picture(ground, maps, 0x808080FF), 0x006000, 2));
}

// ---- Snow ----

// The snow texture (left: opaque white, right: clear) covers the base by its alpha; then the
// light map (128). With the vertex colour the base is multiplied or added signed.
TEST_F(EnvironmentShadersTest, SnowCoversTheBaseByItsAlpha) {
    const struct {
        bool useColor, useTexture, useLightMap, addSigned;
        float x;
        uint32_t expected;
    } cases[] = {
        {false, true, true, false, -0.4f, 0x808080}, {false, true, true, false, 0.4f, 0x603000},
        {true, true, false, false, 0.4f, 0x603000},  {true, true, false, true, 0.4f, 0xC16101},
        {true, true, false, false, -0.4f, 0xFFFFFF}, {true, false, false, false, 0.4f, 0x808080},
    };
    Texture* base = Solid(0xFFC06000);
    Texture* snow = Halves(0xFFFFFFFF, 0x00FFFFFF);
    Texture* lightMap = Solid(GREY);
    for (const auto& c : cases) {
        SnowBlendTechnique technique(c.useColor, c.useTexture, c.useLightMap, false, c.addSigned);
        EXPECT_TRUE(NearColour(Picture(technique, {base, snow, lightMap}, 0x808080FF, c.x), c.expected, 2))
            << c.useColor << c.useTexture << c.useLightMap << c.addSigned << " at " << c.x;
    }
}

// Without texture and colour the base stages stay as the outer states set them: here the
// texture alone (the light map's stage comes after the outer states' disabled stage 1, which
// ends the chain).
TEST_F(EnvironmentShadersTest, SnowWithNeitherTextureNorColourKeepsTheBaseStages) {
    SnowBlendTechnique technique(false, false, true, false, false);
    RenderStatesBuffer outer;
    CombinerStage::Color(&outer, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_TEXTURE);
    EXPECT_TRUE(NearColour(Picture(technique, {Solid(ENVIRONMENT_RED), Solid(GREY), Solid(GREY)}, 0x2050A0FF), 0xC00000, 2));
    outer.Reset();
}

// A quad wound the other way shows its back: culled unless "doubleSided".
TEST_F(EnvironmentShadersTest, DoubleSidedSnowShowsBackFaces) {
    Texture* white = Solid(0xFFFFFFFF);
    Quad* back = MakeQuad({0.8f, -0.8f, -0.8f, 0.8f}, 0.5f, 0xFFFFFFFF);
    for (bool doubleSided : {false, true}) {
        SnowBlendTechnique technique(false, true, false, false, false);
        Parameters parameters(8);
        technique.InitParameters(parameters);
        parameters.SetValue(parameters.FindParameterByName("doubleSided"), doubleSided);
        technique.ApplyParameters(parameters);
        BeginFrame(0x0000FF);
        Draw(technique, {white, white}, {back});
        EXPECT_TRUE(NearColour(ColourAt(0.0f, 0.0f), doubleSided ? 0xFFFFFF : 0x0000FF)) << doubleSided;
        EndFrame();
    }
}

// ---- Fading trees ----

// Only texels at or above the reference alpha lay depth, and only those receive colour.
TEST_F(EnvironmentShadersTest, FadingTreesDrawTheTexelsFromTheReferenceAlphaOn) {
    const struct {
        int reference;
        uint32_t leftTexel, rightTexel;
    } cases[] = {{128, 0xFF00C000, 0x6400C000}, {200, 0xFA00C000, 0x9600C000}};
    for (const auto& c : cases) {
        FadeTreeTechnique trees;
        Parameters parameters(8);
        parameters.AddParameter("ReferenceValue", c.reference);
        trees.ApplyParameters(parameters);
        Texture* leaves = Halves(c.leftTexel, c.rightTexel);
        EXPECT_TRUE(NearColour(Picture(trees, {leaves}, 0xFFFFFFFF, -0.4f), 0x00C000)) << c.reference;
        EXPECT_TRUE(NearColour(Picture(trees, {leaves}, 0xFFFFFFFF, 0.4f), 0x0000FF)) << c.reference;
    }
}

// Two overlapping leaves: the front one (its left half, red, in the middle) hides the back one
// (its right half, green, there). Faded, the middle shows the front leaf alone at the weight.
TEST_F(EnvironmentShadersTest, FadingTreesFadeAsOneLayer) {
    FadeTreeTechnique trees;
    Texture* leaves = Halves(0xFFFF0000, 0xFF00FF00);
    Quad* back = MakeQuad({-0.9f, -0.5f, 0.1f, 0.5f}, 0.7f, 0xFFFFFFFF);
    Quad* front = MakeQuad({-0.1f, -0.5f, 0.9f, 0.5f}, 0.3f, 0xFFFFFFFF);
    const struct {
        float weight;
        uint32_t middle;
    } cases[] = {{1.0f, 0xFF0000}, {0.5f, 0x7F0080}};
    for (const auto& c : cases) {
        BeginFrame(0x0000FF);
        Draw(trees, {leaves}, {back, front}, c.weight);
        EXPECT_TRUE(NearColour(ColourAt(0.0f, 0.0f), c.middle, 1)) << c.weight;
        EndFrame();
    }
}

TEST_F(EnvironmentShadersTest, FadingTreesMultiplyTheirLightMap) {
    FadeTreeTechnique trees;
    Parameters parameters(8);
    trees.InitParameters(parameters);
    EXPECT_EQ(parameters.GetValue<int>(parameters.FindParameterByName("ReferenceValue")), 128);
    parameters.SetValue(parameters.FindParameterByName("lightMap"), true);
    parameters.SetValue(parameters.FindParameterByName("2x"), true);
    trees.ApplyParameters(parameters);
    EXPECT_TRUE(NearColour(Picture(trees, {Solid(0xFF00C000), Solid(0xFF404040)}, 0xFFFFFFFF), 0x006000, 2));
}

// ---- Gate markers ----

class GateMarkerTest : public EnvironmentShadersTest {
protected:
    void TearDown() override {
        TimeInfo::Instance()->totalTime = savedTime;
        EnvironmentShadersTest::TearDown();
    }

    // Quadrants: red top left, green top right, blue bottom left, white bottom right.
    Texture* Quadrants() {
        return MakeTexture([](int x, int y) {
            const uint32_t colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
            return colours[(y < 4 ? 0 : 2) + (x < 4 ? 0 : 1)];
        });
    }
    static void Set(GateMarkerTechnique& marker, const Color& tint, int source, int destination) {
        Parameters parameters(8);
        marker.InitParameters(parameters);
        parameters.SetValue(parameters.FindParameterByName("blendColor"), tint);
        parameters.AddParameter("sourceBlend", source);
        parameters.AddParameter("destinationBlend", destination);
        marker.ApplyParameters(parameters);
    }
    // The screen point of texture coordinates (u, v) on the full quad.
    static float X(float u) { return -0.8f + 1.6f * u; }
    static float Y(float v) { return 0.8f - 1.6f * v; }

    const float savedTime = TimeInfo::Instance()->totalTime;
};

// At 2.5 s the texture has moved by (0.25, 0.25) (two texels): texel centres sample the texel
// two right and two down, wrapping at the edge.
TEST_F(GateMarkerTest, TheTextureScrollsWithTheRunningTime) {
    GateMarkerTechnique marker;
    Set(marker, Color::WHITE, RS::BLEND_SOURCEALPHA, RS::BLEND_ONE);
    Texture* texture = Quadrants();
    Quad* quad = MakeQuad(FULL, 0.5f, 0xFFFFFFFF);
    const struct {
        float time, u, v;
        uint32_t expected;
    } cases[] = {{0.0f, 0.3125f, 0.0625f, 0xFF0000}, {2.5f, 0.3125f, 0.0625f, 0x00FF00},
                 {2.5f, 0.0625f, 0.3125f, 0x0000FF}, {2.5f, 0.9375f, 0.9375f, 0xFF0000}};
    for (const auto& c : cases) {
        TimeInfo::Instance()->totalTime = c.time;
        BeginFrame(0x000000);
        Draw(marker, {texture}, {quad});
        EXPECT_TRUE(NearColour(ColourAt(X(c.u), Y(c.v)), c.expected, 2)) << c.time << " " << c.u << " " << c.v;
        EndFrame();
    }
    EXPECT_EQ(GraphicsManager::Instance()->GetTextureMatrix(0)[2][0], 0.0f);
}

// The tint colours the texture; the blend factors are the parameters' (additive by default).
TEST_F(GateMarkerTest, TheTintAndTheBlendFactorsComeFromTheParameters) {
    TimeInfo::Instance()->totalTime = 0.0f;
    Texture* white = Solid(0xFFFFFFFF);
    const struct {
        int source, destination;
        float weight;
        uint32_t expected;
    } cases[] = {{RS::BLEND_SOURCEALPHA, RS::BLEND_ONE, 1.0f, 0xFFC040},
                 {RS::BLEND_SOURCEALPHA, RS::BLEND_ONE, 0.5f, 0xBF8040},
                 {RS::BLEND_ONE, RS::BLEND_ZERO, 0.5f, 0xFF8000}};
    for (const auto& c : cases) {
        GateMarkerTechnique marker;
        Set(marker, Color(1.0f, 0.5f, 0.0f, 0.0f), c.source, c.destination);
        Quad* quad = MakeQuad(FULL, 0.5f, 0xFFFFFFFF);
        BeginFrame(0x404040);
        Draw(marker, {white}, {quad}, c.weight);
        EXPECT_TRUE(NearColour(ColourAt(0.0f, 0.0f), c.expected, 2)) << c.source << " " << c.weight;
        EndFrame();
    }
}

}  // namespace
