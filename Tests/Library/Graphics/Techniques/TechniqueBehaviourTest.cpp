/*
 * Tests what techniques do beyond their Begin states. A logging stub shows how CompositeTechnique
 * orders Begin, Pass, End and ApplyParameters over its members, which members it destroys, and how
 * it decides on alpha sorting. Further tests cover when single techniques ask for sorting, how
 * parameters with missing or present names are applied, and which keys FogTechnique serialises.
 * TechniqueDrawTest follows the effects of a draw: texture matrices moved by time or by Begin,
 * blending chosen per item, a light lent to the device, the projector's bias matrix and the GX
 * calls for spherical mapping.
 */
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Graphics/Techniques/AlphaTestTechnique.h"
#include "Library/Graphics/Techniques/BlendTechnique.h"
#include "Library/Graphics/Techniques/ColorTechnique.h"
#include "Library/Graphics/Techniques/CompositeTechnique.h"
#include "Library/Graphics/Techniques/FlatShadingTechnique.h"
#include "Library/Graphics/Techniques/FogTechnique.h"
#include "Library/Graphics/Techniques/LitVertexColorsTechnique.h"
#include "Library/Graphics/Techniques/ProjectTechnique.h"
#include "Library/Graphics/Techniques/SphericalEnvMappingTechnique.h"
#include "Library/Graphics/Techniques/UVScrollEnvMappingTechnique.h"
#include "Library/Graphics/Techniques/UVScrollingTechnique.h"
#include "Library/Math/Vector4.h"
#include "Library/Serialization/Parameters.h"
#include "Library/Util/TimeInfo.h"
#include "Tests/Library/Graphics/KeyedSerializer.h"
#include "Tests/Library/Graphics/RenderStatesGXTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using RS = RenderStates;

// Records what the composite asks of it into a shared log.
class BehaviourLoggingTechnique : public Technique {
public:
    // The log is held by reference and must outlive the technique; destroyed, when given, counts
    // how many times the destructor runs.
    BehaviourLoggingTechnique(const char* name, int passes, std::vector<std::string>& log, int* destroyed = nullptr)
        : Technique(passes), name(name), log(log), destroyed(destroyed) {}
    ~BehaviourLoggingTechnique() override {
        if (destroyed != nullptr) {
            ++*destroyed;
        }
    }
    // Every step answers true, so the composite goes on to the next member.
    bool Begin(RenderStatesBuffer*) override {
        log.push_back(std::string("begin ") + name);
        return true;
    }
    // Only the passes the composite asks for appear, so the log shows which members each pass
    // reaches.
    bool Pass(unsigned int pass, RenderStatesBuffer*) override {
        log.push_back(std::string("pass ") + std::to_string(pass) + " " + name);
        return true;
    }
    void End() override { log.push_back(std::string("end ") + name); }
    void ApplyParameters(const Parameters&) override { log.push_back(std::string("apply ") + name); }

    const char* name;
    std::vector<std::string>& log;
    int* destroyed;
};

TEST(CompositeTechniqueTest, RunsItsMembersInOrderAndEndsThemInReverse) {
    std::vector<std::string> log;
    CompositeTechnique composite;
    EXPECT_EQ(composite.GetPassCount(), 0);
    BehaviourLoggingTechnique twoPasses("a", 2, log);
    BehaviourLoggingTechnique onePass("b", 1, log);
    composite.Add(&twoPasses, false);
    composite.Add(&onePass, false);
    // The composite takes the largest member's pass count: 2 from members of 2 and 1.
    EXPECT_EQ(composite.GetPassCount(), 2);
    EXPECT_TRUE(composite.Begin(nullptr));
    composite.Pass(0, nullptr);
    composite.Pass(1, nullptr);
    composite.End();
    Parameters parameters(4);
    composite.ApplyParameters(parameters);
    // b has one pass, so pass 1 reaches only a. End runs from the last member back to the first,
    // and ApplyParameters runs from first to last.
    const std::vector<std::string> expected = {"begin a",  "begin b", "pass 0 a", "pass 0 b", "pass 1 a",
                                               "end b",    "end a",   "apply a",  "apply b"};
    EXPECT_EQ(log, expected);
}

TEST(CompositeTechniqueTest, SortsWhenForcedOrWhenAMemberFades) {
    std::vector<std::string> log;
    CompositeTechnique composite;
    BehaviourLoggingTechnique first("a", 1, log);
    BehaviourLoggingTechnique second("b", 1, log);
    composite.Add(&first, false);
    composite.Add(&second, false);
    EXPECT_FALSE(composite.NeedsAlphaSorting());
    // One member below full weight is enough to make the composite sort.
    second.SetBlendWeight(0.5f);
    EXPECT_TRUE(composite.NeedsAlphaSorting());
    // The composite's weight reaches every member.
    composite.SetBlendWeight(1.0f);
    EXPECT_EQ(first.GetBlendWeight(), 1.0f);
    EXPECT_EQ(second.GetBlendWeight(), 1.0f);
    // Weight 1 on every member clears the sorting again, and forceAlphaSorting then sorts
    // regardless of weight.
    EXPECT_FALSE(composite.NeedsAlphaSorting());
    composite.forceAlphaSorting = true;
    EXPECT_TRUE(composite.NeedsAlphaSorting());
}

TEST(CompositeTechniqueTest, DestroysOnlyTheMembersItOwns) {
    std::vector<std::string> log;
    int destroyed = 0;
    BehaviourLoggingTechnique borrowed("borrowed", 1, log, &destroyed);
    {
        CompositeTechnique composite;
        composite.Add(new BehaviourLoggingTechnique("owned", 1, log, &destroyed), true);
        composite.Add(&borrowed, false);
        // A null member is not added, so the count stays at two.
        composite.Add(nullptr, true);
        EXPECT_EQ(composite.techniques.size(), 2u);
    }
    // Only the owned member is destroyed with the composite; borrowed is declared outside the
    // block and is destroyed later, after this check.
    EXPECT_EQ(destroyed, 1);
}

TEST(TechniqueSortingTest, AColourFadedBelowFullWeightIsSorted) {
    ColorTechnique technique(Color(1.0f, 1.0f, 1.0f, 0.8f), false);
    technique.SetBlendWeight(0.5f);
    // Colour alpha 0.8 times weight 0.5 gives 0.4, below 1.
    EXPECT_TRUE(technique.NeedsAlphaSorting());
    technique.SetBlendWeight(1.0f);
    // At full weight the colour's own alpha of 0.8 does not make the technique sort.
    EXPECT_FALSE(technique.NeedsAlphaSorting());
    // The scrolling and mapping techniques draw in place whatever their weight.
    UVScrollingTechnique scrolling;
    UVScrollEnvMappingTechnique scrollingEnvironment;
    SphericalEnvMappingTechnique environment;
    for (Technique* never : {static_cast<Technique*>(&scrolling), static_cast<Technique*>(&scrollingEnvironment),
                             static_cast<Technique*>(&environment)}) {
        never->SetBlendWeight(0.2f);
        EXPECT_FALSE(never->NeedsAlphaSorting());
    }
}

TEST(TechniqueParametersTest, AMissingNameLeavesTheFieldAsItWas) {
    BlendTechnique technique(false, true, false, true, false);
    Parameters without(8);
    without.AddParameter("doubleSided", true);
    // The only name given is doubleSided, so modulate2x keeps its constructed value.
    technique.ApplyParameters(without);
    EXPECT_TRUE(technique.modulate2x);
    EXPECT_TRUE(technique.doubleSided);

    Parameters with(8);
    // InitParameters writes the current fields out under their names, 2x among them with its value
    // true.
    technique.InitParameters(with);
    EXPECT_GE(with.FindParameterByName("useVertexColor"), 0);
    const int id = with.FindParameterByName("2x");
    ASSERT_GE(id, 0);
    EXPECT_TRUE(with.GetValue<bool>(id));
    with.AddParameter("2x", false);
    // Once 2x is present and false, ApplyParameters reads it.
    technique.ApplyParameters(with);
    EXPECT_FALSE(technique.modulate2x);
}

TEST(TechniqueParametersTest, ColourTechniqueReadsNothingWithoutItsColour) {
    ColorTechnique technique;
    Parameters parameters(8);
    parameters.AddParameter("useTexture", true);
    // With no color entry the technique reads nothing, not even useTexture.
    technique.ApplyParameters(parameters);
    EXPECT_FALSE(technique.useTexture);
    parameters.AddParameter("color", Color::RED);
    technique.ApplyParameters(parameters);
    EXPECT_TRUE(technique.useTexture);
    EXPECT_EQ(technique.color.green, 0.0f);
}

TEST(TechniqueParametersTest, AlphaTestReferenceFromItsParameter) {
    AlphaTestTechnique technique;
    Parameters parameters(4);
    technique.ApplyParameters(parameters);
    // With no ReferenceValue entry, the default of 128 stays.
    EXPECT_EQ(technique.referenceValue, 128);
    technique.InitParameters(parameters);
    const int id = parameters.FindParameterByName("ReferenceValue");
    ASSERT_GE(id, 0);
    EXPECT_EQ(parameters.GetValue<int>(id), 128);
    parameters.AddParameter("ReferenceValue", 30);
    technique.ApplyParameters(parameters);
    EXPECT_EQ(technique.referenceValue, 30);
}

// Settings give the fog its colour and distances; whether it is on stays the maker's.
TEST(FogTechniqueTest, SerialisesColourAndDistancesButNotTheSwitch) {
    FogTechnique fog(1.0f, 2.0f, Color::BLACK, true);
    // Is filled by hand with the value to hand back for each key, and records every key it is
    // asked for in keys.
    KeyedSerializer reader(false);
    reader.colors["color"] = Color::RED;
    reader.floats["start distance"] = 100.0f;
    reader.floats["end distance"] = 900.0f;
    reader.bools["enable"] = false;
    fog.Serialize(&reader, "Fog");
    EXPECT_EQ(fog.color.red, 1.0f);
    EXPECT_EQ(fog.color.green, 0.0f);
    EXPECT_EQ(fog.start, 100.0f);
    EXPECT_EQ(fog.end, 900.0f);
    // The reader offered enable as false, but Serialize never asks for it, so the constructor's
    // true stays.
    EXPECT_TRUE(fog.enable);
    // The bracketed entries open and close the section named after the technique.
    const std::vector<std::string> keys = {"[Fog Technique", "color", "start distance", "end distance", "]"};
    EXPECT_EQ(reader.keys, keys);
}

class TechniqueDrawTest : public RenderStatesGXTest {
protected:
    void TearDown() override {
        // Resets both matrices so the scrolling tests cannot leak into later tests, even when they
        // fail part-way.
        GraphicsManager::Instance()->SetTextureMatrix(Matrix4::IDENTITY, 0);
        GraphicsManager::Instance()->SetTextureMatrix(Matrix4::IDENTITY, 2);
        RenderStatesGXTest::TearDown();
    }
};

// "LinearSpeed" (0.1, 0) at game time 10 s moves the coordinates by (1, 0); End puts the
// matrix back.
TEST_F(TechniqueDrawTest, ScrollingFollowsTheGameTime) {
    UVScrollingTechnique technique;
    Parameters parameters(4);
    technique.InitParameters(parameters);
    parameters.AddParameter("LinearSpeed", Vector2(0.1f, 0.0f));
    technique.ApplyParameters(parameters);
    TimeInfo* time = TimeInfo::Instance();
    // The time is saved and put back right after Begin, which reads it then, so other tests keep
    // the real game time.
    const float gameTime = time->gameTime;
    time->gameTime = 10.0f;
    RenderStatesBuffer buffer;
    technique.Begin(&buffer);
    time->gameTime = gameTime;
    // A speed of 0.1 per second for 10 s gives a translation of 1 in s.
    const Matrix4& matrix = GraphicsManager::Instance()->GetTextureMatrix(0);
    // Coordinates are rows (s, t, 1).
    EXPECT_NEAR(matrix[2][0], 1.0f, 1e-6f);
    EXPECT_NEAR(matrix[2][1], 0.0f, 1e-6f);
    // Begin switches stage 0 to take its coordinates through the matrix.
    EXPECT_EQ(StatesCache::GetInt(RS::COMBINER_TRANSFORM, 0), RenderDevice::TRANSFORM_MATRIX);
    technique.End();
    buffer.Reset();
    // After End and the buffer's Reset, the translation is back to 0.
    EXPECT_EQ(GraphicsManager::Instance()->GetTextureMatrix(0)[2][0], 0.0f);
}

// The scroll advances by its speed once each Begin, whatever the time, and is kept.
TEST_F(TechniqueDrawTest, EnvironmentScrollAdvancesOncePerBegin) {
    UVScrollEnvMappingTechnique technique;
    technique.linearSpeed = Vector2(0.25f, 0.5f);
    for (int frame = 1; frame <= 2; ++frame) {
        RenderStatesBuffer buffer;
        technique.Begin(&buffer);
        const Matrix4& matrix = GraphicsManager::Instance()->GetTextureMatrix(2);
        // Frame 1 gives (0.25, 0.5) and frame 2 gives (0.5, 1.0), so the offset adds up across
        // Begins without any time passing.
        EXPECT_FLOAT_EQ(matrix[2][0], 0.25f * float(frame));
        EXPECT_FLOAT_EQ(matrix[2][1], 0.5f * float(frame));
        technique.End();
        buffer.Reset();
    }
    // Faded, the environment is not drawn and does not scroll.
    technique.SetBlendWeight(0.5f);
    RenderStatesBuffer buffer;
    technique.Begin(&buffer);
    // The value is still 0.5 from frame 2, because the faded Begin did not advance it.
    EXPECT_FLOAT_EQ(technique.uv.x, 0.5f);
    RenderStatesBuffer item;
    // Per-item states go into their own buffer, which is reset before End and before the outer
    // buffer's Reset.
    technique.PreRender(&item);
    EXPECT_EQ(StatesCache::GetInt(RS::ALPHA_BLENDING, 0), 1);
    // The constant is white with the weight of 0.5 as its alpha.
    EXPECT_EQ(StatesCache::Get(RS::COMBINER_CONSTANT, 0).asDWORD,
              StatesCache::PackColor(Color(1.0f, 1.0f, 1.0f, 0.5f)));
    item.Reset();
    technique.End();
    buffer.Reset();
}

// With blending left to the vertex colour, an opaque colour draws unblended until the weight
// drops below 1; then each item blends with the colour's alpha times the weight.
TEST_F(TechniqueDrawTest, LitVertexColoursBlendOnlyOnceFaded) {
    LitVertexColorsTechnique technique(Color::BLACK, Color::WHITE, false, false, false, false);
    RenderStatesBuffer buffer;
    technique.Begin(&buffer);
    RenderStatesBuffer item;
    technique.PreRender(&item);
    // Opaque white at full weight draws without blending.
    EXPECT_EQ(StatesCache::GetInt(RS::ALPHA_BLENDING, 0), 0);
    item.Reset();
    technique.SetBlendWeight(0.5f);
    technique.PreRender(&item);
    EXPECT_EQ(StatesCache::GetInt(RS::ALPHA_BLENDING, 0), 1);
    // The constant carries the colour's alpha of 1 times the weight of 0.5.
    EXPECT_EQ(StatesCache::Get(RS::COMBINER_CONSTANT, 0).asDWORD,
              StatesCache::PackColor(Color(1.0f, 1.0f, 1.0f, 0.5f)));
    item.Reset();
    // Resetting the item buffer restores the value the outer buffer set at Begin.
    EXPECT_EQ(StatesCache::GetInt(RS::ALPHA_BLENDING, 0), 0);
    buffer.Reset();
}

// The light is in slot 0 only between Begin and End.
TEST_F(TechniqueDrawTest, FlatShadingLendsItsLightForTheDraw) {
    FlatShadingTechnique technique;
    const Light* light = technique.GetLight();
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(light->enabled);
    EXPECT_EQ(light->type, Light::LIGHTTYPE_DIRECTIONAL);
    // 0.57735 is 1 / sqrt(3), so x and y are equal parts of a unit vector.
    EXPECT_NEAR(light->direction.x, 0.57735f, 1e-5f);
    EXPECT_NEAR(light->direction.y, 0.57735f, 1e-5f);
    // Ambient red is 10 on the 0 to 255 scale.
    EXPECT_NEAR(light->ambient.red, 10.0f / 255.0f, 1e-6f);
    RenderStatesBuffer buffer;
    technique.Begin(&buffer);
    EXPECT_EQ(Device().GetLight(0), light);
    technique.End();
    buffer.Reset();
    // End and the buffer's Reset leave slot 0 empty again.
    EXPECT_EQ(Device().GetLight(0), nullptr);
}

// The projector's clip space lands on the texture with v pointing down: clip (-1, 1) is
// texel (0, 0) and clip (1, -1) is (1, 1).
TEST(ProjectTechniqueTest, BiasMapsClipSpaceOntoTheTexture) {
    ProjectTechnique technique;
    technique.Init(2, nullptr, Matrix4::IDENTITY);
    // Init's first argument is the stage; oldStage -1 means no stage had been set before.
    EXPECT_EQ(technique.stage, 2);
    EXPECT_EQ(technique.oldStage, -1);
    // With an identity projector only the bias acts: x' = 0.5x + 0.5 and y' = -0.5y + 0.5, so (-1,
    // 1) gives (0, 0).
    const Vector4 topLeft = technique.projectorMatrix * Vector4(-1.0f, 1.0f, 0.0f, 1.0f);
    const Vector4 bottomRight = technique.projectorMatrix * Vector4(1.0f, -1.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(topLeft.x, 0.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 0.0f);
    EXPECT_FLOAT_EQ(bottomRight.x, 1.0f);
    EXPECT_FLOAT_EQ(bottomRight.y, 1.0f);
    // Moving to stage 3 keeps the previous stage in oldStage.
    technique.SetTextureStage(3, nullptr, false);
    EXPECT_EQ(technique.oldStage, 2);
    EXPECT_EQ(technique.stage, 3);
}

// Per item the environment coordinate is generated from the normal through the normal matrix
// of the model-view (texture matrix 0), normalised, then spherically mapped; PostRender hands
// the three stages back to the render-state cache, which sends its own generators again.
TEST_F(TechniqueDrawTest, SphericalMappingProgramsTheThirdCoordinate) {
    GraphicsManager* graphics = GraphicsManager::Instance();
    // Pushed so that the scale and view set here are popped off at the end.
    graphics->PushMatrix(MATRIXSTACK_WORLD);
    graphics->PushMatrix(MATRIXSTACK_VIEW);
    graphics->SetMatrix(Matrix4::CreateScale(2.0f, 2.0f, 2.0f), MATRIXSTACK_WORLD);
    graphics->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_VIEW);
    SphericalEnvMappingTechnique technique;
    RenderStatesBuffer buffer;
    technique.Begin(&buffer);
    // Cleared so that only PreRender's calls are counted.
    GXRecorder::Clear();
    technique.PreRender(nullptr);
    // Coordinate 2 comes from the normal through texture matrix 0, normalised (the 1), and then
    // goes through post-transform matrix 0.
    EXPECT_EQ(CountOf(GXCall::SetTexCoordGen2, {2, GX_TG_MTX3x4, GX_TG_NRM, GX_TEXMTX0, 1, GX_PTTEXMTX0}), 1u) << Log();
    // Three coordinates are generated, and stage 2 samples map 2 with coordinate 2 and no colour
    // channel.
    EXPECT_GE(CountOf(GXCall::SetNumTexGens, {3}), 1u);
    EXPECT_GE(CountOf(GXCall::SetTevOrder, {2, 2, 2, GX_COLOR_NULL}), 1u);
    bool normalMatrix = false;
    bool sphereMap = false;
    for (size_t i = 0; i < GXRecorder::Count(); ++i) {
        if (GXRecorder::CallAt(i) != GXCall::LoadTexMtxImm) {
            continue;
        }
        const auto args = GXRecorder::ArgsAt(i);
        // The last argument names the matrix slot; the first twelve are a 3 x 4 matrix by rows, so
        // entries 0, 5 and 10 are its diagonal.
        if (args[12].Int() == GX_TEXMTX0) {
            // The inverse transpose of a scale by 2 halves; the hardware's z points the other way.
            normalMatrix = args[0].Float() == 0.5f && args[5].Float() == 0.5f && args[10].Float() == -0.5f;
        } else if (args[12].Int() == GX_PTTEXMTX0) {
            // Entries 0 and 3 scale and shift s, entries 5 and 7 flip and shift t, and entry 11
            // puts 1 into the third coordinate.
            sphereMap = args[0].Float() == 0.5f && args[3].Float() == 0.5f && args[5].Float() == -0.5f &&
                        args[7].Float() == 0.5f && args[11].Float() == 1.0f;
        }
    }
    EXPECT_TRUE(normalMatrix) << Log();
    EXPECT_TRUE(sphereMap) << Log();
    GXRecorder::Clear();
    technique.PostRender();
    // Flush sends what the cache holds, and coordinate 2 goes back to plain texture coordinate 2
    // through identity matrices.
    StatesCache::Flush();
    EXPECT_EQ(CountOf(GXCall::SetTexCoordGen2, {2, GX_TG_MTX2x4, GX_TG_TEX0 + 2, GX_IDENTITY, 0, GX_PTIDENTITY}), 1u)
        << Log();
    technique.End();
    buffer.Reset();
    // Popped in the opposite order to the pushes.
    graphics->PopMatrix(MATRIXSTACK_VIEW);
    graphics->PopMatrix(MATRIXSTACK_WORLD);
}

}  // namespace
