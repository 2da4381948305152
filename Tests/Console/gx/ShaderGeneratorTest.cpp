#include "Console/gx/ShaderGenerator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// One stage sampling map 0 through coordinate 0 with colour channel 0 and one texture
// coordinate generated from the first texture coordinate by a 2x4 matrix: the inputs are
// the test's to choose.
ShaderKey GeneratorTestKey(const u8 colorIn[4], const u8 alphaIn[4]) {
    ShaderKey key;
    std::memset(&key, 0, sizeof(key));
    key.numTexGens = 1;
    key.numChans = 1;
    key.numTevStages = 1;
    key.texGenType[0] = GX_TG_MTX2x4;
    key.texGenSrc[0] = GX_TG_TEX0;
    key.alphaComp[0] = key.alphaComp[1] = GX_ALWAYS;
    ShaderKey::Stage& stage = key.stages[0];
    stage.texCoord = GX_TEXCOORD0;
    stage.texMap = GX_TEXMAP0;
    stage.channel = GX_COLOR0A0;
    for (int i = 0; i < 4; ++i) {
        stage.colorIn[i] = colorIn[i];
        stage.alphaIn[i] = alphaIn[i];
        stage.rasSwap[i] = stage.texSwap[i] = u8(i);
    }
    return key;
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// A texture or a rasterised colour that no input of a stage takes costs the software rasteriser
// a sample or an interpolation per pixel for nothing: the program has neither.
TEST(ShaderGeneratorTest, OnlyTheInputsAStageTakesAreSampledAndPassed) {
    const struct {
        const char* name;
        u8 colorIn[4];
        u8 alphaIn[4];
        bool samples;
        bool passesColor;
    } cases[] = {
        {"texture times colour", {GX_CC_ZERO, GX_CC_TEXC, GX_CC_RASC, GX_CC_ZERO},
         {GX_CA_ZERO, GX_CA_TEXA, GX_CA_RASA, GX_CA_ZERO}, true, true},
        {"colour only", {GX_CC_RASC, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO},
         {GX_CA_RASA, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO}, false, true},
        {"texture alpha only", {GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_C0},
         {GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_TEXA}, true, false},
        {"texture alpha as a colour", {GX_CC_TEXA, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO},
         {GX_CA_KONST, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO}, true, false},
        {"raster alpha as a colour", {GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_RASA},
         {GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_A0}, false, true},
        {"registers and constants", {GX_CC_C0, GX_CC_KONST, GX_CC_HALF, GX_CC_ONE},
         {GX_CA_A0, GX_CA_KONST, GX_CA_ZERO, GX_CA_APREV}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ShaderKey key = GeneratorTestKey(c.colorIn, c.alphaIn);
        const std::string fragment = ShaderGenerator::FragmentSource(key);
        const std::string vertex = ShaderGenerator::VertexSource(key);
        EXPECT_EQ(Contains(fragment, "texture("), c.samples);
        EXPECT_EQ(Contains(fragment, "in vec2 pTex0;"), c.samples);
        EXPECT_EQ(Contains(vertex, "pTex0"), c.samples);
        EXPECT_EQ(Contains(fragment, "in vec4 pColor0;"), c.passesColor);
        EXPECT_EQ(Contains(vertex, "pColor0"), c.passesColor);
    }
}

// A coordinate whose third component stays 1 (a 2x4 matrix, or a normalised one brought back by
// the post-transform) passes as two components and is sampled as it is; the others keep the
// third and are divided by it per pixel.
TEST(ShaderGeneratorTest, OnlyCoordinatesThatCanBeProjectedAreDividedPerPixel) {
    const u8 colorIn[4] = {GX_CC_ZERO, GX_CC_TEXC, GX_CC_RASC, GX_CC_ZERO};
    const u8 alphaIn[4] = {GX_CA_ZERO, GX_CA_TEXA, GX_CA_RASA, GX_CA_ZERO};
    const struct {
        u8 type;
        u8 normalize;
        u8 post;
        bool projected;
    } cases[] = {
        {GX_TG_MTX2x4, 0, 0, false}, {GX_TG_MTX2x4, 0, 1, false}, {GX_TG_MTX2x4, 1, 1, false},
        {GX_TG_MTX2x4, 1, 0, true},  {GX_TG_MTX3x4, 0, 0, true},  {GX_TG_MTX3x4, 1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " normalise " << int(c.normalize) << " post " << int(c.post));
        ShaderKey key = GeneratorTestKey(colorIn, alphaIn);
        key.texGenType[0] = c.type;
        key.texGenNormalize[0] = c.normalize;
        key.texGenPost[0] = c.post;
        const std::string fragment = ShaderGenerator::FragmentSource(key);
        const std::string vertex = ShaderGenerator::VertexSource(key);
        EXPECT_EQ(Contains(fragment, "in vec3 pTex0;"), c.projected);
        EXPECT_EQ(Contains(fragment, "in vec2 pTex0;"), !c.projected);
        EXPECT_EQ(Contains(fragment, "pTex0.z"), c.projected);
        EXPECT_EQ(Contains(vertex, "pTex0 = vTex[0].xy;"), !c.projected);
    }
}

// Every input a vertex program declares is fetched for every vertex, and every uniform kept is
// bound at each draw that changes it: a program declares only what its body reads. The
// texture-times-colour stage reads the vertex colour and the first coordinate; lighting adds the
// normal and the lights, a coordinate made from the normal the normal alone, and a stage of
// registers alone no vertex attribute but the position.
TEST(ShaderGeneratorTest, AProgramDeclaresOnlyTheInputsAndUniformsItReads) {
    const u8 textureTimesColour[2][4] = {{GX_CC_ZERO, GX_CC_TEXC, GX_CC_RASC, GX_CC_ZERO},
                                         {GX_CA_ZERO, GX_CA_TEXA, GX_CA_RASA, GX_CA_ZERO}};
    const u8 registersAlone[2][4] = {{GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_C0},
                                     {GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_A0}};
    enum Variant { Plain, Lit, FromNormal, Registers };
    const struct {
        const char* name;
        Variant variant;
        std::vector<const char*> declared;
        std::vector<const char*> absent;
    } cases[] = {
        {"texture times colour", Plain, {"in vec3 aPos;", "in vec4 aClr0;", "in vec2 aTex0;", "uniform vec4 uTexMtx[24];"},
         {"aNrm", "aClr1", "aTex1", "uNrmMtx", "uPostMtx", "uLightPos", "uMat", "uAmb"}},
        {"lit", Lit, {"in vec3 aNrm;", "uniform vec3 uNrmMtx[3];", "uniform vec3 uLightPos[8];", "uniform vec4 uAmb[2];"},
         {"aClr0", "aClr1", "uPostMtx"}},
        {"coordinates from the normal", FromNormal, {"in vec3 aNrm;", "uniform vec4 uTexMtx[24];"},
         {"aTex0", "uNrmMtx", "uLightPos"}},
        {"registers alone", Registers, {"in vec3 aPos;", "uniform vec4 uPosMtx[3];", "uniform mat4 uProj;"},
         {"aNrm", "aClr0", "aTex0", "uTexMtx", "uMat", "uTex"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& inputs = c.variant == Registers ? registersAlone : textureTimesColour;
        ShaderKey key = GeneratorTestKey(inputs[0], inputs[1]);
        // Colour and alpha 0 from the vertex colour.
        key.channel[0][2] = key.channel[2][2] = GX_SRC_VTX;
        if (c.variant == Lit) {
            // Colour 0 lit by light 0 from register material and ambient; alpha 0 the material's.
            key.channel[2][2] = GX_SRC_REG;
            key.channel[0][0] = 1;
            key.channel[0][1] = GX_SRC_REG;
            key.channel[0][2] = GX_SRC_REG;
            key.channel[0][3] = GX_DF_CLAMP;
            key.channel[0][4] = 1;
        } else if (c.variant == FromNormal) {
            key.texGenSrc[0] = GX_TG_NRM;
        }
        const std::string program = ShaderGenerator::VertexSource(key) + ShaderGenerator::FragmentSource(key);
        for (const char* declaration : c.declared) {
            EXPECT_TRUE(Contains(program, declaration)) << declaration;
        }
        for (const char* name : c.absent) {
            EXPECT_FALSE(Contains(program, name)) << name;
        }
    }
}

}  // namespace
