/*
 * Checks a slalom gate built on the pole models that the fixture writes to the sample disc.
 * LoadPoles gives a gate the blue pole model, rebuilds it and puts it at the origin. The tests
 * then check where the poles stand, how much the poles widen the gate's ends, which moves hit a
 * pole, and where a two-gate course draws its two marker colours. TearDown empties the shared
 * element container before the base fixture's own teardown runs.
 */
#include "Game/Disciplines/Skiing/SkiingCourse.h"
#include "Game/Disciplines/Skiing/SkiingGate.h"
#include "Library/GameElements/GameElementContainer.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Tests/Library/GameElements/ElementTestSupport.h"
#include "Tests/Library/Graphics/Granny/GrannyTestFiles.h"
#include "Tools/SampleDisc/SampleGateModels.h"

#include <string>

namespace {

// Gates on the sample disc's pole models.
class SkiingGateModelTest : public GrannyFileSetup {
protected:
    void SetUp() override {
        GrannyFileSetup::SetUp();
        std::string error;
        // The pole models must be on the disc before any gate loads them. If they cannot be
        // written, the test stops here and the error text gives the reason.
        ASSERT_TRUE(SampleGateModels::Write(disc.Root(), error)) << error;
    }
    void TearDown() override {
        // The gates and courses here create game elements, so the container singleton is emptied
        // before the base fixture tears down.
        GameElementContainer::Instance()->Destroy();
        GrannyFileSetup::TearDown();
    }

    // A gate of the blue poles, 10 units wide, at the origin.
    static void LoadPoles(SkiingGate& gate) {
        gate.modelName = "<CP>/Props/meshes/sm_Slalomgate_blue01.gr2";
        // A new modelName only takes effect through Destroy followed by Create, which rebuilds the
        // left and right pole models from it.
        gate.Destroy();
        gate.Create();
        gate.SetPosition(Vector3::ZERO);
    }
};

TEST_F(SkiingGateModelTest, ThePolesStandAtTheGatesEndsAndWidenItsLineByHalfTheirPosts) {
    SkiingGate gate;
    LoadPoles(gate);
    ASSERT_NE(gate.modelLeft, nullptr);
    ASSERT_NE(gate.modelRight, nullptr);
    EXPECT_NEAR(gate.modelWidthLeft, SampleGateModels::POLE_WIDTH, 1e-4f);
    EXPECT_NEAR(gate.modelWidthRight, SampleGateModels::POLE_WIDTH, 1e-4f);
    // The gate is 10 units wide, so its left pole stands at +5 and its right pole at -5.
    EXPECT_TRUE(NearVector(gate.GetGateMatrix(true).GetTranslation(), Vector3(5.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(NearVector(gate.GetGateMatrix(false).GetTranslation(), Vector3(-5.0f, 0.0f, 0.0f)));
    // The left end lies half a post outside the left pole: 5 + POLE_WIDTH / 2 = 5.05, which needs
    // a POLE_WIDTH of 0.1.
    EXPECT_TRUE(NearVector(gate.GetLeftEnd(), Vector3(5.05f, 0.0f, 0.0f)));
}

TEST_F(SkiingGateModelTest, AMoveThroughAPoleHitsItAndOneBetweenThePolesDoesNot) {
    SkiingGate gate;
    LoadPoles(gate);
    // A move at height 1 from z = 2 to z = -2 along x = 5 runs through the left pole. The next
    // check does the same through the right pole at x = -5.
    EXPECT_TRUE(gate.TestCollision(Vector3(5.0f, 1.0f, 2.0f), Vector3(5.0f, 1.0f, -2.0f)));
    EXPECT_TRUE(gate.TestCollision(Vector3(-5.0f, 1.0f, 2.0f), Vector3(-5.0f, 1.0f, -2.0f)));
    EXPECT_FALSE(gate.TestCollision(Vector3(0.0f, 1.0f, 2.0f), Vector3(0.0f, 1.0f, -2.0f)));
    // The start and end of this move are the same point inside the pole, and a move of zero length
    // is expected to hit nothing.
    EXPECT_FALSE(gate.TestCollision(Vector3(5.0f, 1.0f, 0.0f), Vector3(5.0f, 1.0f, 0.0f))) << "no move";
    // A gate without a model has no poles to hit.
    SkiingGate bare;
    EXPECT_FALSE(bare.TestCollision(Vector3(5.0f, 1.0f, 2.0f), Vector3(5.0f, 1.0f, -2.0f)));
}

} // namespace

namespace {

// Where each colour's marker was drawn last: the draw order is the next gate, then the
// current one, each at its left and then its right pole.
TEST_F(SkiingGateModelTest, MarkerColoursAlternateAlongTheCourseAndInvertingSwapsOnlyThem) {
    // The whole course is built twice, once with inverted marker colours and once without, so that
    // both cases start from a fresh course.
    for (const bool invert : {false, true}) {
        SCOPED_TRACE(invert);
        SkiingCourse course;
        course.gateCount = 2;
        course.DestroyGates();
        // Setting gateCount only takes effect on rebuilding: DestroyGates and then CreateGates
        // make the two gates and the two markers checked below.
        course.CreateGates();
        ASSERT_NE(course.markers[0], nullptr);
        ASSERT_NE(course.markers[1], nullptr);
        for (unsigned int i = 0; i < 2; ++i) {
            LoadPoles(*course.GetGate(i));
            // Gate i is placed at z = -20 * i, so gate 0 is at the origin and gate 1 is 20 units
            // down the course.
            course.SetSubPosition(Vector3(0.0f, 0.0f, -20.0f * static_cast<float>(i)), i);
        }
        course.invertMarkerColors = invert;
        course.RenderMarkers();
        // While showMarkers is off, RenderMarkers does not move marker 0, so it stays at its
        // initial zero translation.
        EXPECT_TRUE(NearVector(course.markers[0]->GetMatrix().GetTranslation(), Vector3::ZERO)) << "hidden: not drawn";
        course.showMarkers = true;
        course.RenderMarkers();
        const Vector3 currentRight(-5.0f, 0.0f, 0.0f);
        const Vector3 nextRight(-5.0f, 0.0f, -20.0f);
        // Each marker keeps the place where it was drawn last, and the right pole of the current
        // gate is drawn last. Inverting only swaps which marker index holds which position.
        EXPECT_TRUE(NearVector(course.markers[invert ? 1 : 0]->GetMatrix().GetTranslation(), currentRight));
        EXPECT_TRUE(NearVector(course.markers[invert ? 0 : 1]->GetMatrix().GetTranslation(), nextRight));
        // The poles keep their models.
        EXPECT_STREQ(course.GetGate(1)->modelName.c_str(), "<CP>/Props/meshes/sm_Slalomgate_blue01.gr2");
    }
}

} // namespace
