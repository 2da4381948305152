/*
 * Checks the ground indicator. Reading its settings rebuilds a flat grid model from its dimension
 * and offset, and Update moves a fade state machine forward in time. CurrentOpacity multiplies a
 * sine blink between two bounds by the fade, and Render hands that product to the ground
 * technique. A Technique subclass, built only for the ground type, records the opacity each draw
 * begins with in a global vector, which the drawing test clears before and after. The file ends
 * with the Snow placeholder, made by name through the element factory.
 */
#include "Game/GameElements/GroundIndicator.h"
#include "Game/GameElements/SnowDummy.h"

#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/Model.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/Technique.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Base/GenericFactory.h"
#include "Library/Math/Math.h"
#include "Tests/Library/GameElements/ElementTestSupport.h"
#include "Tests/Library/Graphics/KeyedSerializer.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The grid needs the renderer for its vertices.
class GroundIndicatorTest : public TextureTestSetupOn<ElementTestBase> {};

// The grid's corners as read back from its vertex stream.
std::vector<Vector3> GridCorners(const GroundIndicator& indicator) {
    std::vector<Vector3> corners;
    // Only the grid's first mesh is read. Its position stream is extracted as three floats per
    // vertex into one flat buffer, then regrouped into vectors.
    Mesh* const mesh = indicator.GetGrid()->GetMesh(0);
    AttributeStream* const positions = mesh->GetVertexUnit()->GetVertexStream(ATTRIBUTEUSAGE_POSITION, 0);
    const int count = positions->GetSize();
    std::vector<float> xyz(static_cast<size_t>(count) * 3);
    EXPECT_TRUE(positions->Extract(xyz.data(), AttributeDescription(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0),
                                   0, count));
    for (size_t v = 0; v < static_cast<size_t>(count); ++v) {
        corners.emplace_back(xyz[v * 3], xyz[v * 3 + 1], xyz[v * 3 + 2]);
    }
    return corners;
}

TEST_F(GroundIndicatorTest, TheGridIsAFlatTwoByTwoQuadOfTheDimensionAboutTheOffset) {
    GroundIndicator indicator;
    KeyedSerializer reader(false);
    reader.ints["ResolutionX"] = 5;
    reader.ints["ResolutionY"] = 7;
    indicator.dimension = Vector2(4.0f, 2.0f);
    indicator.offset = Vector2(1.0f, -1.0f);
    indicator.Serialize(&reader, "mark");
    EXPECT_EQ(indicator.resolution.x, 5);
    // The resolution comes from the reader, yet the grid below still has only four corners.
    EXPECT_EQ(indicator.resolution.y, 7);
    ASSERT_EQ(indicator.GetGrid()->GetMeshCount(), 1);
    std::vector<Vector3> corners = GridCorners(indicator);
    ASSERT_EQ(corners.size(), 4u);
    // Corners are sorted by x and then by z, so the check does not depend on the order the
    // vertices were written in.
    const auto byPlace = [](const Vector3& a, const Vector3& b) { return a.x != b.x ? a.x < b.x : a.z < b.z; };
    std::sort(corners.begin(), corners.end(), byPlace);
    // A dimension of 4 × 2 about the offset (1, -1) puts x from 1 - 2 to 1 + 2 and z from -1 - 1
    // to -1 + 1, all at height 0.
    const std::vector<Vector3> expected = {Vector3(-1.0f, 0.0f, -2.0f), Vector3(-1.0f, 0.0f, 0.0f),
                                           Vector3(3.0f, 0.0f, -2.0f), Vector3(3.0f, 0.0f, 0.0f)};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(NearVector(corners[i], expected[i])) << i;
    }
}

TEST_F(GroundIndicatorTest, FadesTakeOneSecondAndReverseFromWhereTheyStand) {
    GroundIndicator indicator;
    // Each step acts, then advances by its time. The mark starts faded in, and fading out for 0.25
    // twice reaches 0.5. Fading in from there gives 0.75, and another 0.5 stops at 1. A full
    // second out reaches 0, and a further fade out stays there. Fading in for 0.999 is still
    // fading, and SetFadedOut with no time jumps to 0.
    const struct {
        const char* action;
        float step;
        float opacity;
        GroundIndicator::FadeState state;
    } steps[] = {
        {"in", 0.5f, 1.0f, GroundIndicator::FADED_IN},      {"out", 0.25f, 0.75f, GroundIndicator::FADING_OUT},
        {"", 0.25f, 0.5f, GroundIndicator::FADING_OUT},     {"in", 0.25f, 0.75f, GroundIndicator::FADING_IN},
        {"", 0.5f, 1.0f, GroundIndicator::FADED_IN},        {"out", 1.0f, 0.0f, GroundIndicator::FADED_OUT},
        {"out", 0.5f, 0.0f, GroundIndicator::FADED_OUT},    {"in", 0.999f, 0.999f, GroundIndicator::FADING_IN},
        {"faded", 0.0f, 0.0f, GroundIndicator::FADED_OUT},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.action);
        const std::string action = step.action;
        if (action == "in") {
            indicator.FadeIn();
        } else if (action == "out") {
            indicator.FadeOut();
        } else if (action == "faded") {
            indicator.SetFadedOut();
        }
        indicator.Update(step.step);
        EXPECT_NEAR(indicator.fadeOpacity, step.opacity, 1e-5f);
        EXPECT_EQ(indicator.fadeState, step.state);
    }
}

TEST_F(GroundIndicatorTest, AFadeTowardsWhereTheMarkStandsChangesNothing) {
    GroundIndicator indicator;
    indicator.FadeIn();
    // The mark starts faded in, so fading in finishes at once. After SetFadedOut, fading out
    // likewise leaves it faded out at 0.
    EXPECT_EQ(indicator.fadeState, GroundIndicator::FADED_IN);
    indicator.SetFadedOut();
    indicator.FadeOut();
    EXPECT_EQ(indicator.fadeState, GroundIndicator::FADED_OUT);
    EXPECT_EQ(indicator.fadeOpacity, 0.0f);
}

TEST_F(GroundIndicatorTest, TheOpacityBlinksBetweenItsBoundsTimesTheFade) {
    GroundIndicator indicator;
    indicator.blinkSpeed = 2.0f;
    // The expected values fit bounds of 0.5 and 1, with opacity = (0.75 + 0.25 × sin(2 × time)) ×
    // fade. At π/4, sin(π/2) = 1 gives 1; at 3π/4, sin(3π/2) = -1 gives 0.5; the last case halves
    // 1 through the fade.
    const struct {
        float time;
        float fade;
        float opacity;
    } cases[] = {{0.0f, 1.0f, 0.75f}, {Math::PI / 4.0f, 1.0f, 1.0f}, {3.0f * Math::PI / 4.0f, 1.0f, 0.5f},
                 {Math::PI / 4.0f, 0.5f, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        indicator.totalTime = c.time;
        indicator.fadeOpacity = c.fade;
        EXPECT_NEAR(indicator.CurrentOpacity(), c.opacity, 1e-5f);
    }
}

TEST_F(GroundIndicatorTest, ThePropsKeysComeFirstThenTheMarksOwn) {
    GroundIndicator indicator;
    KeyedSerializer writer(true);
    indicator.Serialize(&writer, "mark");
    ASSERT_GE(writer.keys.size(), 3u);
    EXPECT_EQ(writer.keys[0], "[GroundIndicator");
    EXPECT_EQ(writer.keys[1], "[Prop");
    // The search starts past the two openings. The Prop section's closing bracket sits just before
    // the mark's first own key.
    const auto propEnd = std::find(writer.keys.begin() + 2, writer.keys.end(), "Texture");
    ASSERT_NE(propEnd, writer.keys.end());
    EXPECT_EQ(*(propEnd - 1), "]");
    const std::vector<std::string> own = {"Texture",  "Dimension",  "ResolutionX", "ResolutionY", "Offset",
                                          "MinOpacity", "MaxOpacity", "BlinkSpeed",  "]"};
    EXPECT_EQ(std::vector<std::string>(propEnd, writer.keys.end()), own);
}

// The opacities the ground technique was begun with.
std::vector<float> drawnOpacities;

class OpacityTechnique : public Technique {
public:
    OpacityTechnique() : Technique(1) {}
    // Records the blend weight each draw begins with, which the test reads as the drawn opacity.
    bool Begin(RenderStatesBuffer*) override {
        drawnOpacities.push_back(blendWeight);
        return true;
    }
    bool Pass(unsigned int, RenderStatesBuffer*) override { return true; }
    void End() override {}
};

// Only the ground type gets a technique; every other type is built as null.
Technique* BuildGroundOnly(TechniqueManager::TechniqueType type) {
    return type == TechniqueManager::TT_GROUND ? new OpacityTechnique() : nullptr;
}

TEST_F(GroundIndicatorTest, TheMarkIsDrawnWhereThePropStandsAtItsBlinkingFadedOpacity) {
    TechniqueManager* const techniques = TechniqueManager::Instance();
    techniques->SetShaderBuilder(BuildGroundOnly);
    techniques->Init();
    drawnOpacities.clear();
    {
        GroundIndicator indicator;
        indicator.techniqueType = TechniqueManager::TT_GROUND;
        indicator.indicatorOpacity = 0.5f;
        indicator.fadeOpacity = 0.5f;
        indicator.SetPosition(Vector3(3.0f, 0.0f, 4.0f));
        indicator.Render();
        // Fade 0.5 × blink 0.75 (half-way between 0.5 and 1 at time 0) × 0.5.
        EXPECT_EQ(drawnOpacities, std::vector<float>{0.1875f});
        // After drawing, the grid's matrix carries the prop's position.
        EXPECT_TRUE(NearVector(indicator.GetGrid()->GetMatrix().GetTranslation(), Vector3(3.0f, 0.0f, 4.0f)));
    }
    // The manager comes from Instance() and outlives this test, so it is exited and its builder
    // unset, and the global record is emptied.
    techniques->Exit();
    techniques->SetShaderBuilder(nullptr);
    drawnOpacities.clear();
}

// An editor's view of the settings.
class EditorView : public KeyedSerializer {
public:
    using KeyedSerializer::KeyedSerializer;
    // Reporting that it is not writing to disk is what makes the placeholder add its deletion
    // request.
    bool IsSerializingToDisk() const override { return false; }
};

TEST(SnowDummyTest, LevelsCreateThePlaceholderByTheNameSnowAndEditorsAreAskedToDeleteIt) {
    SnowDummy::Register();
    // Even after a second registration, the factory makes the element under the name Snow.
    SnowDummy::Register();
    std::unique_ptr<GameElement> element(GenericFactory<GameElement>::Instance()->Create("Snow", false));
    ASSERT_NE(element, nullptr);
    EXPECT_NE(dynamic_cast<SnowDummy*>(element.get()), nullptr);
    element->Update(1.0f);
    element->Render();
    KeyedSerializer disk(true);
    element->Serialize(&disk, "Snow");
    // Written to disk, the placeholder has no keys of its own.
    EXPECT_EQ(disk.keys, (std::vector<std::string>{"[Snow", "]"}));
    EditorView editor(true);
    element->Serialize(&editor, "Snow");
    EXPECT_EQ(editor.keys, (std::vector<std::string>{"[Snow", "DELETE ME", "PLEASE", "]"}));
}

}  // namespace
