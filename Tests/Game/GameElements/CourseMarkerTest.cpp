/*
 * Checks the course marker's stripe. A spline is laid through points, and UpdatePolyStripe samples
 * it into pairs of side vertices in polyStripe, with coordinates in polyStripeUvs.
 * BuildStripeVertices then turns those pairs into a triangle strip or into separate quads,
 * depending on useTriStrip. Each stripe test lays the spline before updating, and updates again
 * after changing a setting that shapes the stripe. The last test reads markers from level text
 * through LevelSettingsCast, so their stripes come from loading alone.
 */
#include "CourseElementTestSupport.h"

#include "Tests/Support/BareDiscipline.h"
#include "Game/GameElements/CourseMarker.h"
#include "Library/GameElements/EditableSpline.h"

#include <vector>

namespace {

// Lays the marker's spline through the points (the first one is the element's position).
void LaySpline(EditableSplineElement& element, const std::vector<Vector3>& points) {
    EditableSpline& spline = *element.GetSpline();
    spline.Clear();
    for (size_t i = 0; i < points.size(); ++i) {
        // Each node goes in after the one before it, so the first call passes -1; the point is
        // then set at its new index i.
        spline.InsertNode(static_cast<int>(i) - 1);
        spline.SetPoint(static_cast<unsigned int>(i), points[i]);
    }
}

class CourseMarkerTest : public ElementTestBase {};

TEST_F(CourseMarkerTest, TwoPointsOfFourSubdivisionsMakeTenVerticesAsAStripOrFourQuads) {
    CourseMarker marker;
    LaySpline(marker, {{0.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f}});
    marker.UpdatePolyStripe();
    // One segment cut into four gives five samples with two side vertices each: 5 × 2 = 10.
    ASSERT_EQ(marker.polyStripe.size(), 10u);
    // Strip mode: every vertex once, so 10 - 2 triangles.
    EXPECT_EQ(marker.BuildStripeVertices().size(), 10u);
    marker.useTriStrip = false;
    // In quad mode there are four quads of four vertices each.
    EXPECT_EQ(marker.BuildStripeVertices().size(), 4u * 4u);
    EXPECT_EQ(marker.GetPriority(), 2);
}

TEST_F(CourseMarkerTest, WithoutGroundTheStripeLiesLevelAtTheSplinesHeightPlusItsOffset) {
    CourseMarker marker;
    LaySpline(marker, {{0.0f, 3.0f, 0.0f}, {8.0f, 3.0f, 0.0f}});
    marker.UpdatePolyStripe();
    ASSERT_EQ(marker.polyStripe.size(), 10u);
    for (size_t sample = 0; sample < 5; ++sample) {
        SCOPED_TRACE(sample);
        const float x = 2.0f * static_cast<float>(sample);
        // Samples fall every 8 / 4 = 2 units along x. Even indices lie on the +z side and odd ones
        // on the -z side, all 0.1 above the spline.
        EXPECT_TRUE(NearVector(marker.polyStripe[2 * sample], Vector3(x, 3.1f, 0.2f), 1e-3f));
        EXPECT_TRUE(NearVector(marker.polyStripe[2 * sample + 1], Vector3(x, 3.1f, -0.2f), 1e-3f));
    }
}

TEST_F(CourseMarkerTest, ASinglePointMakesNoStripe) {
    CourseMarker marker;
    LaySpline(marker, {{1.0f, 0.0f, 0.0f}});
    marker.UpdatePolyStripe();
    // One point makes no segment, and Render is then called on the empty stripe.
    EXPECT_TRUE(marker.polyStripe.empty());
    EXPECT_TRUE(marker.BuildStripeVertices().empty());
    marker.Render();
}

TEST_F(CourseMarkerTest, DecoupledCoordinatesRunUpAndDownAlongAStripAndOnAlongQuads) {
    CourseMarker marker;
    LaySpline(marker, {{0.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f}});
    marker.decoupleUvs = true;
    marker.uvDensity = 1.5f;
    marker.UpdatePolyStripe();
    // Coordinates run x / 8 × 1.5, giving 0, 0.375, 0.75, 1.125 and 1.5. In strip mode the two
    // past 1 are reflected back, giving 0.875 and 0.5.
    const std::vector<float> mirrored = {0.0f, 0.375f, 0.75f, 1.0f - 0.125f, 1.0f - 0.5f};
    ASSERT_EQ(marker.polyStripeUvs.size(), mirrored.size());
    for (size_t i = 0; i < mirrored.size(); ++i) {
        EXPECT_NEAR(marker.polyStripeUvs[i], mirrored[i], 1e-4f) << i;
    }
    marker.useTriStrip = false;
    marker.UpdatePolyStripe();
    // In quad mode the last coordinate keeps its unreflected 1.5.
    EXPECT_NEAR(marker.polyStripeUvs.back(), 1.5f, 1e-4f);
}

TEST_F(CourseMarkerTest, AfterTheRaceTheBiasDropsToAThousandth) {
    CourseMarker marker;
    marker.depthBias = 0.02f;
    EXPECT_FLOAT_EQ(marker.CurrentDepthBias(), 0.02f);
    // A discipline in its starting phase leaves the set bias in place; only the post-game phase
    // lowers it.
    BareDiscipline discipline;
    EXPECT_FLOAT_EQ(marker.CurrentDepthBias(), 0.02f);
    discipline.phase = DisciplineState::PHASE_POSTGAME;
    EXPECT_FLOAT_EQ(marker.CurrentDepthBias(), 0.001f);
}

TEST_F(CourseMarkerTest, ABobsledMarkerWithoutItsTrackLiesOnTheSnowLikeAnyOther) {
    CourseMarker marker;
    LaySpline(marker, {{0.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f}});
    marker.bobSledMode = true;
    marker.UpdatePolyStripe();
    ASSERT_EQ(marker.polyStripe.size(), 10u);
    // This is the same first vertex as without bobsled mode: 0.1 above the spline and 0.2 to the
    // side.
    EXPECT_TRUE(NearVector(marker.polyStripe[0], Vector3(0.0f, 0.1f, 0.2f), 1e-3f));
}

TEST_F(CourseMarkerTest, ALevelFileCreatesMarkersByClassName) {
    const std::string text = LevelSettingsCast::Block(
        "CourseMarker", "RaceLine",
        "\"Texture\" \"\"\n\"Breadth\" 0.5\n\"Subdivs per segment\" 2\n\"mirroring\" 0\n"
        "[EditableSplineElement] \"RaceLine\"\n{\n\"Spline Point Count\" 3\n\"Point 1\" 0.0 0.0 0.0\n"
        "\"Point 2\" 0.0 0.0 10.0\n\"Point 3\" 0.0 0.0 20.0\n}\n\"BobsledMode\" 1\n") +
                             LevelSettingsCast::Block("CourseMarker", "Dense", "\"Texture\" \"\"\n\"Subdivs per segment\" 100000000\n");
    LevelSettingsCast level(text);
    const CourseMarker* const line = level.Find<CourseMarker>("RaceLine");
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->breadth, 0.5f);
    EXPECT_FALSE(line->useTriStrip);
    EXPECT_TRUE(line->bobSledMode);
    // Two segments of two subdivisions give 2 × 2 + 1 = 5 samples, each with two vertices.
    EXPECT_EQ(line->polyStripe.size(), 2u * (2u * 2u + 1u));
    EXPECT_FALSE(line->GetStatus(GameElement::STATUS_TRANSPARENT));
    EXPECT_FALSE(line->GetStatus(GameElement::STATUS_HIDE_WHEN_CULLED));

    const CourseMarker* const dense = level.Find<CourseMarker>("Dense");
    ASSERT_NE(dense, nullptr);
    // The hundred-million subdivision count read from the file is not kept, and the count stays at
    // 4.
    EXPECT_EQ(dense->subDivisionCount, 4) << "an implausible subdivision count is not believed";
}

}  // namespace
