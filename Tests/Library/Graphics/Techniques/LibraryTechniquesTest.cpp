/*
 * Checks, case by case, the render states that each library technique's Begin writes into the
 * buffer it is handed. A BeginCase pairs a factory with a list of Expected entries. Int, Float and
 * Colour build single states, ColorStage and AlphaStage build a combiner stage, and Join chains
 * them. The parameterised test first pushes a poison buffer that sets every listed state to a
 * different value, so a pass can only come from Begin writing it; after End and the buffer's
 * Reset, the cache must hold the poisoned values again. Only listed states are checked, and
 * anything else a technique writes is left unconstrained.
 */
#include "Library/Graphics/Techniques/AlphaBlendTechnique.h"
#include "Library/Graphics/Techniques/AlphaTechnique.h"
#include "Library/Graphics/Techniques/AlphaTestTechnique.h"
#include "Library/Graphics/Techniques/BlendTechnique.h"
#include "Library/Graphics/Techniques/ColorTechnique.h"
#include "Library/Graphics/Techniques/FlatShadingTechnique.h"
#include "Library/Graphics/Techniques/FogTechnique.h"
#include "Library/Graphics/Techniques/LitVertexColorsTechnique.h"
#include "Library/Graphics/Techniques/ProjectTechnique.h"
#include "Library/Graphics/Techniques/SphericalEnvMappingTechnique.h"
#include "Library/Graphics/Techniques/TextureFadeTechnique.h"
#include "Library/Graphics/Techniques/UVScrollEnvMappingTechnique.h"
#include "Library/Graphics/Techniques/ZTechnique.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Tests/Library/Graphics/RenderStatesGXTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace {

using RS = RenderStates;

// One state a technique's Begin must leave: the value as the cache stores it.
struct Expected {
    // Names the render state; the helpers use stage 0 for states that belong to no stage.
    RS::State state;
    int stage;
    // Compared through asDWORD, so ints, floats and packed colours are all checked bit for bit.
    RsValue value;
};

Expected Int(RS::State state, int stage, int value) {
    return {state, stage, RsValue::FromInt(value)};
}
// Float states are global here, so the stage is fixed at 0.
Expected Float(RS::State state, float value) {
    return {state, 0, RsValue::FromFloat(value)};
}
Expected Colour(RS::State state, int stage, const Color& value) {
    // The cache keeps a colour packed, so the expectation packs it the same way.
    return {state, stage, RsValue::FromDWORD(StatesCache::PackColor(value))};
}
// A combiner's operation and arguments; an argument of -1 is not checked.
std::vector<Expected> ColorStage(int stage, int op, int arg1 = -1, int arg2 = -1) {
    // The operation is always checked; each argument is checked only when given.
    std::vector<Expected> out{Int(RS::COMBINER_COLOROP, stage, op)};
    if (arg1 >= 0) {
        out.push_back(Int(RS::COMBINER_COLORARG1, stage, arg1));
    }
    if (arg2 >= 0) {
        out.push_back(Int(RS::COMBINER_COLORARG2, stage, arg2));
    }
    return out;
}
std::vector<Expected> AlphaStage(int stage, int op, int arg1 = -1, int arg2 = -1) {
    std::vector<Expected> out{Int(RS::COMBINER_ALPHAOP, stage, op)};
    if (arg1 >= 0) {
        out.push_back(Int(RS::COMBINER_ALPHAARG1, stage, arg1));
    }
    if (arg2 >= 0) {
        out.push_back(Int(RS::COMBINER_ALPHAARG2, stage, arg2));
    }
    return out;
}
// Concatenates in order; the order does not matter to the test, which checks each entry on its
// own.
std::vector<Expected> Join(std::initializer_list<std::vector<Expected>> parts) {
    std::vector<Expected> out;
    for (const auto& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// Short names that keep the table rows readable.
constexpr int OFF = RS::COMBINEROP_DISABLE;
constexpr int SELECT = RS::COMBINEROP_SELECTARG1;
constexpr int MODULATE = RS::COMBINEROP_MODULATE;
constexpr int CURRENT = RS::COMBINERARG_CURRENT;
constexpr int COLOR = RS::COMBINERARG_COLOR;
constexpr int TEXTURE = RS::COMBINERARG_TEXTURE;
constexpr int CONSTANT = RS::COMBINERARG_CONSTANT;

std::vector<Expected> StandardBlending() {
    // Turns blending on, with source alpha and inverse source alpha as the factors.
    return {Int(RS::ALPHA_BLENDING, 0, 1), Int(RS::SOURCE_BLEND, 0, RS::BLEND_SOURCEALPHA),
            Int(RS::DESTINATION_BLEND, 0, RS::BLEND_INVSOURCEALPHA)};
}
std::vector<Expected> LinearFilters(int stage) {
    // Sets the minification, magnification and mip filters of one sampler stage.
    return {Int(RS::SAMPLER_MINFILTER, stage, RS::FILTER_LINEAR), Int(RS::SAMPLER_MAGFILTER, stage, RS::FILTER_LINEAR),
            Int(RS::SAMPLER_MIPFILTER, stage, RS::FILTER_LINEAR)};
}

struct BeginCase {
    const char* name;
    // Holds a factory rather than an object, so each run builds a fresh technique and the table
    // itself holds no technique state.
    std::function<std::unique_ptr<Technique>()> make;
    std::vector<Expected> states;
};

// Lets googletest print a case as its name, since the factory and state list would print as raw
// bytes.
void PrintTo(const BeginCase& c, std::ostream* out) {
    *out << c.name;
}

template <class T, class... Args>
std::function<std::unique_ptr<Technique>()> Make(Args... args) {
    // Copies the arguments into the lambda, so each call constructs a new T from the same values.
    return [=] { return std::unique_ptr<Technique>(new T(args...)); };
}

std::unique_ptr<Technique> ColorAdded() {
    // addColor, useVertexColors and doubleSided are not constructor arguments, so they are set
    // afterwards.
    auto technique = std::make_unique<ColorTechnique>(Color::WHITE, true);
    technique->addColor = true;
    technique->useVertexColors = true;
    technique->doubleSided = true;
    return technique;
}

std::unique_ptr<Technique> Faded(std::unique_ptr<Technique> technique, float weight) {
    // Applied before Begin, so Begin sees the faded weight.
    technique->SetBlendWeight(weight);
    return technique;
}

std::unique_ptr<Technique> ProjectOnStage1() {
    auto technique = std::make_unique<ProjectTechnique>();
    // Uses stage 1, so the expectations sit on stage 1, and the combiner there modulates the
    // texture with the current colour.
    technique->Init(1, nullptr, Matrix4::IDENTITY);
    return technique;
}

// Neighbouring cases change one setting to show what decides a state. The two LitVertexColours
// cases without forced blending differ only in the colour's alpha, 1 or 0.5, and blending follows
// it. The two UVScroll cases differ only in weight, and at 0.5 stages 1 and 2 are switched off.
const BeginCase BEGIN_CASES[] = {
    {"AlphaTestOnly", Make<AlphaTechnique>(true, false),
     {Int(RS::ALPHA_TEST, 0, 1), Int(RS::ALPHA_COMPARE, 0, RS::COMPARE_GREATEREQUAL), Int(RS::ALPHA_REFERENCE, 0, 128),
      Int(RS::ALPHA_BLENDING, 0, 0)}},
    {"AlphaBlendingOnly", Make<AlphaTechnique>(false, true),
     Join({{Int(RS::ALPHA_TEST, 0, 0)}, StandardBlending()})},
    {"BlendColourAndTextureAddSigned", Make<BlendTechnique>(true, true, false, false, true),
     Join({ColorStage(0, RS::COMBINEROP_ADD_SIGNED, COLOR, TEXTURE), AlphaStage(0, MODULATE, COLOR, TEXTURE),
           ColorStage(1, OFF), AlphaStage(1, OFF), {Int(RS::ALPHA_BLENDING, 0, 1), Int(RS::ALPHA_TEST, 0, 0)}})},
    {"BlendTextureWithDoubledLightMap", Make<BlendTechnique>(false, true, true, true, false),
     Join({ColorStage(0, SELECT, TEXTURE), AlphaStage(0, SELECT, TEXTURE), LinearFilters(0), LinearFilters(1),
           ColorStage(1, RS::COMBINEROP_MODULATE_2X, CURRENT, TEXTURE), AlphaStage(1, OFF), ColorStage(2, OFF),
           AlphaStage(2, OFF), {Int(RS::ALPHA_BLENDING, 0, 1), Int(RS::ALPHA_TEST, 0, 0)}})},
    {"BlendColourOnly", Make<BlendTechnique>(true, false, false, false, false),
     Join({ColorStage(0, SELECT, COLOR), AlphaStage(0, SELECT, COLOR), ColorStage(1, OFF), AlphaStage(1, OFF),
           {Int(RS::ALPHA_BLENDING, 0, 0), Int(RS::ALPHA_TEST, 0, 0)}})},
    {"ColourAddedToTextureTimesVertexColour", ColorAdded,
     Join({{Int(RS::CULLING, 0, 0)}, ColorStage(0, RS::COMBINEROP_ADD, CONSTANT, TEXTURE), AlphaStage(0, SELECT, CONSTANT),
           ColorStage(1, MODULATE, CURRENT, COLOR), AlphaStage(1, OFF), {Colour(RS::COMBINER_CONSTANT, 0, Color::WHITE)},
           StandardBlending()})},
    // Colour alpha 0.8 at weight 0.5: constant alpha 0.4.
    {"ColourFadedByItsWeight",
     [] { return Faded(std::make_unique<ColorTechnique>(Color(1.0f, 0.0f, 0.0f, 0.8f), false), 0.5f); },
     Join({ColorStage(0, SELECT, CONSTANT), AlphaStage(0, SELECT, CONSTANT), ColorStage(1, OFF), AlphaStage(1, OFF),
           {Colour(RS::COMBINER_CONSTANT, 0, Color(1.0f, 0.0f, 0.0f, 0.4f))}, StandardBlending()})},
    {"FlatShading", Make<FlatShadingTechnique>(),
     Join({{Int(RS::LIGHTING, 0, 1), Colour(RS::AMBIENT, 0, Color(30, 30, 30, 255))}, ColorStage(0, SELECT, COLOR),
           AlphaStage(0, SELECT, CONSTANT), {Colour(RS::COMBINER_CONSTANT, 0, Color::WHITE)}, ColorStage(1, OFF),
           AlphaStage(1, OFF)})},
    {"Fog", Make<FogTechnique>(5.0f, 50.0f, Color::RED, true),
     {Int(RS::FOG, 0, 1), Colour(RS::FOG_COLOR, 0, Color::RED), Float(RS::FOG_START, 5.0f), Float(RS::FOG_END, 50.0f)}},
    {"LitVertexColoursBlendingAlways", Make<LitVertexColorsTechnique>(Color::BLACK, Color::WHITE, false, false, false, true),
     Join({{Int(RS::LIGHTING, 0, 1)}, ColorStage(0, RS::COMBINEROP_MODULATE_2X, COLOR, TEXTURE),
           AlphaStage(0, MODULATE, CONSTANT, TEXTURE), ColorStage(1, OFF), AlphaStage(1, OFF), LinearFilters(0),
           {Colour(RS::COMBINER_CONSTANT, 0, Color::WHITE), Int(RS::ALPHA_TEST, 0, 0)}, StandardBlending()})},
    {"LitVertexColoursTranslucentBlends",
     Make<LitVertexColorsTechnique>(Color::BLACK, Color(1.0f, 1.0f, 1.0f, 0.5f), false, false, false, false),
     StandardBlending()},
    {"LitVertexColoursOpaqueDoesNotBlend",
     Make<LitVertexColorsTechnique>(Color::BLACK, Color::WHITE, false, false, false, false),
     {Int(RS::ALPHA_BLENDING, 0, 0)}},
    {"ProjectOnALaterStage", ProjectOnStage1,
     Join({ColorStage(1, MODULATE, TEXTURE, CURRENT),
           {Int(RS::SAMPLER_ADDRESSU, 1, RS::ADDRESS_CLAMP), Int(RS::SAMPLER_ADDRESSV, 1, RS::ADDRESS_CLAMP),
            Int(RS::COMBINER_TEXCOORDSOURCE, 1, RenderDevice::TEXCOORDSOURCE_GENERATED),
            Int(RS::COMBINER_TRANSFORM, 1, RenderDevice::TRANSFORM_PROJECTIVE),
            Int(RS::SAMPLER_MAGFILTER, 1, RS::FILTER_LINEAR), Int(RS::SAMPLER_MINFILTER, 1, RS::FILTER_LINEAR)}})},
    {"SphericalEnvironmentMapping", Make<SphericalEnvMappingTechnique>(),
     Join({ColorStage(0, SELECT, TEXTURE), AlphaStage(0, OFF), ColorStage(1, SELECT, CURRENT),
           AlphaStage(1, SELECT, TEXTURE), ColorStage(2, RS::COMBINEROP_BLENDCURRENTALPHA, CURRENT, TEXTURE),
           AlphaStage(2, OFF),
           {Int(RS::SAMPLER_ADDRESSU, 2, RS::ADDRESS_WRAP), Int(RS::SAMPLER_ADDRESSV, 2, RS::ADDRESS_WRAP),
            Int(RS::ALPHA_BLENDING, 0, 0)}})},
    // Opacity 0.5: the constant's alpha.
    {"TextureFadeWithVertexColour", [] { return Faded(std::make_unique<TextureFadeTechnique>(true), 0.5f); },
     Join({ColorStage(0, MODULATE, TEXTURE, COLOR), AlphaStage(0, MODULATE, TEXTURE, CONSTANT), ColorStage(1, OFF),
           AlphaStage(1, OFF), StandardBlending(), {Colour(RS::COMBINER_CONSTANT, 0, Color(1.0f, 1.0f, 1.0f, 0.5f))}})},
    {"UVScrollEnvironmentAtFullWeight", Make<UVScrollEnvMappingTechnique>(),
     Join({ColorStage(0, SELECT, TEXTURE), AlphaStage(0, SELECT, CONSTANT), ColorStage(1, SELECT, CURRENT),
           AlphaStage(1, MODULATE, TEXTURE), ColorStage(2, RS::COMBINEROP_BLENDCURRENTALPHA, CURRENT, TEXTURE),
           AlphaStage(2, OFF),
           {Int(RS::COMBINER_TEXCOORDSOURCE, 0, 0), Int(RS::COMBINER_TEXCOORDSOURCE, 1, 0),
            Int(RS::COMBINER_TEXCOORDSOURCE, 2, 0), Int(RS::COMBINER_TRANSFORM, 2, RenderDevice::TRANSFORM_MATRIX),
            Int(RS::SAMPLER_ADDRESSU, 2, RS::ADDRESS_WRAP), Int(RS::SAMPLER_ADDRESSV, 2, RS::ADDRESS_WRAP)}})},
    {"UVScrollEnvironmentFadedDropsTheEnvironment",
     [] { return Faded(std::make_unique<UVScrollEnvMappingTechnique>(), 0.5f); },
     Join({ColorStage(0, SELECT, TEXTURE), AlphaStage(0, SELECT, CONSTANT), ColorStage(1, OFF), AlphaStage(1, OFF),
           ColorStage(2, OFF), AlphaStage(2, OFF),
           {Int(RS::COMBINER_TEXCOORDSOURCE, 0, 0), Int(RS::COMBINER_TEXCOORDSOURCE, 1, 0)}})},
    {"DepthTestedNotWritten", Make<ZTechnique>(true, false), {Int(RS::ZTEST, 0, 1), Int(RS::ZWRITE, 0, 0)}},
    {"AlphaBlend", Make<AlphaBlendTechnique>(), {Int(RS::ALPHA_BLENDING, 0, 1), Int(RS::ALPHA_TEST, 0, 0)}},
    {"AlphaTestAt128", Make<AlphaTestTechnique>(),
     {Int(RS::ALPHA_TEST, 0, 1), Int(RS::ALPHA_COMPARE, 0, RS::COMPARE_GREATEREQUAL), Int(RS::ALPHA_REFERENCE, 0, 128)}},
};

// Adds the BeginCase parameter to the shared render-state fixture.
class TechniqueBeginTest : public RenderStatesGXTest, public testing::WithParamInterface<BeginCase> {};

// Every expected state is first set to something else, so that each one is seen written by
// Begin; all of them come back once the drawer resets its buffer.
TEST_P(TechniqueBeginTest, SetsItsStatesInTheBufferItIsHanded) {
    const BeginCase& c = GetParam();
    RenderStatesBuffer poison;
    for (const Expected& e : c.states) {
        // XOR with 0x5A always changes some low bits, so no poisoned value equals its expectation;
        // for example, an expected 1 is poisoned as 0x5B and 128 as 0xDA.
        poison.Set(e.state, RsValue::FromDWORD(e.value.asDWORD ^ 0x5Au), static_cast<unsigned char>(e.stage));
    }
    std::vector<RsValue> before;
    for (const Expected& e : c.states) {
        // Read after the poison buffer has set them, so these are the values the reset must bring
        // back.
        before.push_back(StatesCache::Get(e.state, static_cast<unsigned char>(e.stage)));
    }
    std::unique_ptr<Technique> technique = c.make();
    RenderStatesBuffer buffer;
    // Begin must report success for every case in the table.
    EXPECT_TRUE(technique->Begin(&buffer));
    for (const Expected& e : c.states) {
        EXPECT_EQ(StatesCache::Get(e.state, static_cast<unsigned char>(e.stage)).asDWORD, e.value.asDWORD)
            << "state " << int(e.state) << " stage " << e.stage;
    }
    technique->End();
    // End comes first and the buffer's Reset after it, and it is the Reset that undoes Begin's
    // writes.
    buffer.Reset();
    for (size_t i = 0; i < c.states.size(); ++i) {
        const Expected& e = c.states[i];
        EXPECT_EQ(StatesCache::Get(e.state, static_cast<unsigned char>(e.stage)).asDWORD, before[i].asDWORD);
    }
    // Reset last, after the buffer pushed above it, so the poison buffer's own writes are undone
    // after that buffer's.
    poison.Reset();
}

// Names the instances after the cases; googletest needs these names unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, TechniqueBeginTest, testing::ValuesIn(BEGIN_CASES),
                         [](const testing::TestParamInfo<BeginCase>& info) { return std::string(info.param.name); });

}  // namespace
