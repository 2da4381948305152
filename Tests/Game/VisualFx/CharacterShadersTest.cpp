#include "Game/VisualFx/CharacterOverlayTechnique.h"
#include "Game/VisualFx/HairTechnique.h"

#include "ShaderPictureTest.h"

#include "Library/Graphics/Lighting/Light.h"
#include "Library/Serialization/Parameters.h"

#include <gtest/gtest.h>

namespace {

constexpr ShaderPictureTest::Rect MIDDLE{-0.3f, -0.3f, 0.3f, 0.3f};

// A white light travelling away from the viewer: faces towards the viewer are lit fully,
// faces turned away not at all.
class CharacterShadersTest : public ShaderPictureTest {
protected:
    void SetUp() override {
        ShaderPictureTest::SetUp();
        if (!started) {
            return;
        }
        light.Enable(true);
        light.SetType(Light::LIGHTTYPE_DIRECTIONAL);
        light.direction = Vector3(0.0f, 0.0f, 1.0f);
        GraphicsManager::Instance()->SetActiveLight(0, &light);
    }

    static void SetTint(HairTechnique& hair, const Color& tint) {
        Parameters parameters(4);
        parameters.AddParameter("Color", tint);
        hair.ApplyParameters(parameters);
    }

    Light light;
};

// The body: a dark part (turned away from the light) filling the frame behind a lit white part
// in the middle. Fading, the middle shows the lit part alone over the background, as one layer.
TEST_F(CharacterShadersTest, TheOverlayFadesTheFrontMostSurfaceOnly) {
    CharacterOverlayTechnique overlay(Color::BLACK, Color::WHITE, false, false, false);
    Texture* white = Solid(0xFFFFFFFF);
    Quad* back = MakeQuad(FULL, 0.7f, 0xFFFFFFFF, Vector3(0.0f, 0.0f, 1.0f));
    Quad* front = MakeQuad(MIDDLE, 0.3f, 0xFFFFFFFF);
    const struct {
        float weight;
        uint32_t middle;
        uint32_t outside;
    } cases[] = {{1.0f, 0xFFFFFF, 0x000000}, {0.5f, 0x7F7FFF, 0x000080}};
    for (const auto& c : cases) {
        BeginFrame(0x0000FF);
        Draw(overlay, {white}, {back, front}, c.weight);
        EXPECT_TRUE(NearColour(ColourAt(0.0f, 0.0f), c.middle, 1)) << "weight " << c.weight;
        EXPECT_TRUE(NearColour(ColourAt(0.6f, 0.6f), c.outside, 1)) << "weight " << c.weight;
        EndFrame();
    }
}

// A light map on texture 1 modulates the lit body, doubled when asked.
TEST_F(CharacterShadersTest, TheOverlaysLightMapModulatesTheBody) {
    const struct {
        bool modulate2x;
        uint32_t expected;
    } cases[] = {{false, 0x404040}, {true, 0x808080}};
    Texture* white = Solid(0xFFFFFFFF);
    Texture* lightMap = Solid(0xFF404040);
    Quad* quad = MakeQuad(FULL, 0.5f, 0xFFFFFFFF);
    for (const auto& c : cases) {
        CharacterOverlayTechnique overlay(Color::BLACK, Color::WHITE, true, c.modulate2x, false);
        BeginFrame(0x0000FF);
        Draw(overlay, {white, lightMap}, {quad});
        EXPECT_TRUE(NearColour(ColourAt(0.0f, 0.0f), c.expected)) << "2x " << c.modulate2x;
        EndFrame();
    }
}

TEST_F(CharacterShadersTest, PassesBeyondTheSecondSetNothing) {
    CharacterOverlayTechnique overlay(Color::BLACK, Color::WHITE, false, false, false);
    RenderStatesBuffer buffer;
    EXPECT_TRUE(overlay.Pass(2, &buffer));
    EXPECT_EQ(buffer.GetCount(), 0);
    EXPECT_EQ(overlay.GetPassCount(), 2);
}

// The hair's texture is doubled by the light and tinted; the tint's alpha blends it, at full
// opacity too; an opaque tint at full opacity does not blend.
TEST_F(CharacterShadersTest, HairIsTintedAndBlendedByTheColourParameter) {
    HairTechnique hair(Color::BLACK, Color::WHITE, false, false, false);
    Texture* grey = Solid(0xFF404040);
    Quad* quad = MakeQuad(FULL, 0.5f, 0xFFFFFFFF);
    const struct {
        Color tint;
        uint32_t expected;
    } cases[] = {{Color(1.0f, 0.0f, 0.0f, 1.0f), 0x800000}, {Color(1.0f, 0.0f, 0.0f, 0.5f), 0x400080},
                 {Color(0.5f, 1.0f, 0.0f, 1.0f), 0x408000}};
    for (const auto& c : cases) {
        SetTint(hair, c.tint);
        BeginFrame(0x0000FF);
        Draw(hair, {grey}, {quad});
        EXPECT_TRUE(NearColour(ColourAt(0.0f, 0.0f), c.expected)) << c.tint.green << " " << c.tint.alpha;
        EndFrame();
    }
}

// Each item of a fading model is blended with the tint's alpha times the blend weight.
TEST_F(CharacterShadersTest, FadingHairGivesEveryItemTheSameFadedTint) {
    HairTechnique hair(Color::BLACK, Color::WHITE, false, false, false);
    SetTint(hair, Color(1.0f, 0.0f, 0.0f, 0.8f));
    Texture* white = Solid(0xFFFFFFFF);
    std::vector<Quad*> items;
    for (float left : {-0.9f, -0.3f, 0.3f}) {
        items.push_back(MakeQuad({left, -0.2f, left + 0.5f, 0.2f}, 0.5f, 0xFFFFFFFF));
    }
    BeginFrame(0x0000FF);
    Draw(hair, {white}, items, 0.5f);
    // Alpha 0.4: 102 of 255.
    for (float x : {-0.65f, -0.05f, 0.55f}) {
        EXPECT_TRUE(NearColour(ColourAt(x, 0.0f), 0x660099, 1)) << x;
    }
    EndFrame();
    // The stored tint did not change: at full weight the hair is back to 0.8.
    BeginFrame(0x0000FF);
    Draw(hair, {white}, {items[0]});
    EXPECT_TRUE(NearColour(ColourAt(-0.65f, 0.0f), 0xCC0033, 1));
    EndFrame();
}

TEST_F(CharacterShadersTest, HairDeclaresItsColour) {
    HairTechnique hair(Color::BLACK, Color(0.25f, 0.5f, 0.75f, 1.0f), false, false, false);
    Parameters parameters(4);
    hair.InitParameters(parameters);
    const int id = parameters.FindParameterByName("Color");
    ASSERT_GE(id, 0);
    EXPECT_FLOAT_EQ(parameters.GetValue<Color>(id).green, 0.5f);
    // A table without it leaves the colour.
    Parameters empty(4);
    hair.ApplyParameters(empty);
    Parameters again(4);
    hair.InitParameters(again);
    EXPECT_FLOAT_EQ(again.GetValue<Color>(again.FindParameterByName("Color")).blue, 0.75f);
}

}  // namespace
