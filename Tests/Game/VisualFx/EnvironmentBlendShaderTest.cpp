#include "Game/VisualFx/EnvironmentBlendShader.h"

#include "ShaderPictureTest.h"

#include "Game/VisualFx/ShaderStates.h"
#include "Library/Graphics/Techniques/CombinerStage.h"
#include "Library/Base/GenericFactory.h"
#include "Library/Serialization/Parameters.h"

#include <gtest/gtest.h>

namespace {

using RS = RenderStates;
using Type = EnvironmentBlendShader::EnvironmentBlendShaderType;


class EnvironmentBlendShaderTest : public ShaderPictureTest {
protected:
    static void SetDoubled(EnvironmentBlendShader& shader, bool doubled) {
        Parameters parameters(4);
        parameters.AddParameter("2x", doubled);
        shader.ApplyParameters(parameters);
    }

    // Red, green and blue of 192, and a light map of 128 whose alpha is 128.
    std::vector<Texture*> Maps(Type type) {
        std::vector<Texture*> maps{Solid(0xFFC00000), Solid(0xFF00C000)};
        if (type == EnvironmentBlendShader::EBST_TVC) {
            maps.push_back(Solid(0xFF0000C0));
        }
        maps.push_back(Solid(0x80808080));
        return maps;
    }

    // Draws one quad of the vertex colour through the shader, over blue.
    uint32_t Picture(EnvironmentBlendShader& shader, uint32_t rgba, float weight = 1.0f) {
        std::vector<Texture*> maps = Maps(shader.GetType());
        Quad* quad = MakeQuad(FULL, 0.5f, rgba);
        BeginFrame(0x0000FF);
        Draw(shader, maps, {quad}, weight);
        const uint32_t colour = ColourAt(0.0f, 0.0f);
        EndFrame();
        return colour;
    }
};

TEST_F(EnvironmentBlendShaderTest, TheFactoryMakesTheThreeTextureKind) {
    Technique* made = GenericFactory<Technique>::Instance()->Create("EnvironmentBlendShader", false);
    auto* shader = dynamic_cast<EnvironmentBlendShader*>(made);
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->GetType(), EnvironmentBlendShader::EBST_TVC);
    Parameters parameters(4);
    shader->InitParameters(parameters);
    const int id = parameters.FindParameterByName("2x");
    ASSERT_GE(id, 0);
    EXPECT_FALSE(parameters.GetValue<bool>(id));
    delete made;
}

// The vertex red, green and blue weigh the three textures; the light map multiplies the mix,
// doubled with "2x".
TEST_F(EnvironmentBlendShaderTest, ThreeTexturesAreWeightedByTheVertexColour) {
    const struct {
        uint32_t rgba;
        bool doubled;
        uint32_t expected;
    } cases[] = {
        {0xFF0000FF, false, 0x600000}, {0xFF0000FF, true, 0xC10000}, {0x808000FF, false, 0x303000},
        {0x808000FF, true, 0x606000},  {0x0000FFFF, false, 0x000060}, {0xFFFFFFFF, true, 0xC1C1C1},
    };
    EnvironmentBlendShader shader(EnvironmentBlendShader::EBST_TVC);
    for (const auto& c : cases) {
        SetDoubled(shader, c.doubled);
        EXPECT_TRUE(NearColour(Picture(shader, c.rgba), c.expected, 2))
            << std::hex << c.rgba << " 2x " << c.doubled;
    }
}

// The vertex alpha mixes two textures, the light map multiplies the mix.
TEST_F(EnvironmentBlendShaderTest, TwoTexturesAreMixedByTheVertexAlpha) {
    const struct {
        uint32_t rgba;
        uint32_t expected;
    } cases[] = {{0xFFFFFFFF, 0x600000}, {0xFFFFFF00, 0x006000}, {0x000000FF, 0x600000}};
    EnvironmentBlendShader shader(EnvironmentBlendShader::EBST_TVA);
    for (const auto& c : cases) {
        EXPECT_TRUE(NearColour(Picture(shader, c.rgba), c.expected, 2)) << std::hex << c.rgba;
    }
}

// Faded to one half, the terrain blends by 127/255 times the light map's alpha (128): a quarter.
TEST_F(EnvironmentBlendShaderTest, FadingBlendsByTheFadeTimesTheLightMapsAlpha) {
    for (Type type : {EnvironmentBlendShader::EBST_TVC, EnvironmentBlendShader::EBST_TVA}) {
        EnvironmentBlendShader shader(type);
        EXPECT_TRUE(NearColour(Picture(shader, 0xFF0000FF, 0.5f), 0x1800BF, 2)) << "type " << type;
        EXPECT_TRUE(NearColour(Picture(shader, 0xFF0000FF, 1.0f), 0x600000, 2)) << "type " << type;
    }
}

// A probe drawn after the terrain: the vertex colour through the cache's stages, its alpha the
// constant of stage 3, blended.
class ConstantThreeProbe : public Technique {
public:
    ConstantThreeProbe() : Technique(1) {}
    bool Begin(RenderStatesBuffer* buffer) override {
        ShaderStates::Both(buffer, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_COLOR);
        for (unsigned char stage = 1; stage < 3; ++stage) {
            ShaderStates::Both(buffer, stage, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_CURRENT);
        }
        CombinerStage::Color(buffer, 3, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_CURRENT);
        CombinerStage::Alpha(buffer, 3, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_CONSTANT);
        CombinerStage::StandardBlending(buffer);
        return true;
    }
};

// After the terrain the cache's own stages draw again, with the constant colours it holds,
// also after a faded two-texture terrain, whose fade went into a constant beyond its stages.
TEST_F(EnvironmentBlendShaderTest, TheNextDrawUsesTheCachesStagesAndConstantsAgain) {
    for (Type type : {EnvironmentBlendShader::EBST_TVC, EnvironmentBlendShader::EBST_TVA}) {
        EnvironmentBlendShader shader(type);
        std::vector<Texture*> maps = Maps(type);
        Quad* terrain = MakeQuad({-0.9f, -0.5f, -0.1f, 0.5f}, 0.5f, 0xFF0000FF);
        Quad* next = MakeQuad({0.1f, -0.5f, 0.9f, 0.5f}, 0.5f, 0x00FF00FF);
        BeginFrame(0x0000FF);
        Draw(shader, maps, {terrain}, 0.5f);
        ConstantThreeProbe probe;
        Draw(probe, {}, {next});
        EXPECT_TRUE(NearColour(ColourAt(0.5f, 0.0f), 0x00FF00, 1)) << "type " << type;
        EndFrame();
    }
}

}  // namespace
