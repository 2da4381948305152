/*
 * Checks that an animated prop read from settings drives the animation tracker its number picks.
 * The fixture writes a rig file holding only geometry and an animation file holding only motion,
 * and Settings builds the prop's text around a tracker number, a speed and a speed variation. With
 * number 1 the model's one tracker runs at the base speed; 0 or 2 leave that tracker idle and the
 * prop drives none.
 */
#include "Game/GameElements/AnimatedProp.h"
#include "Library/GameElements/GameElementContainer.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Tests/Library/GameElements/ElementTestSupport.h"
#include "Tests/Library/Graphics/Granny/GrannyTestFiles.h"

#include <string>

namespace {

class AnimatedPropModelTest : public GrannyFileSetup {
protected:
    void SetUp() override {
        GrannyFileSetup::SetUp();
        Put("common/Models/Rig.gr2", Write(GeometryOnly()));
        Put("wii/Animations/Turn.gr2", Write(AnimationOnly()));
    }
    void TearDown() override {
        GameElementContainer::Instance()->Destroy();
        GrannyFileSetup::TearDown();
    }

    static std::string Settings(int tracker, float speed, float variation) {
        return "[AnimatedProp] \"\"\n{\n[Prop] \"\"\n{\n\"modelName\" \"<CP>/Models/Rig.gr2\"\n}\n"
               "[Animation] \"\"\n{\n\"animationName\" \"<CP>/Animations/Turn.gr2\"\n\"AnimationTracker\" " +
               std::to_string(tracker) + "\n\"AnimationSpeed\" " + std::to_string(speed) + "\n\"SpeedVariation\" " +
               std::to_string(variation) + "\n}\n}\n";
    }
};

TEST_F(AnimatedPropModelTest, TheNamedTrackerLoopsAtTheBaseSpeedWithoutVariation) {
    AnimatedProp prop;
    ReadSettings(prop, Settings(1, 0.5f, 0.0f));
    ASSERT_NE(prop.model, nullptr);
    AnimationTracker* const tracker = prop.GetDrivenTracker();
    ASSERT_NE(tracker, nullptr);
    EXPECT_TRUE(tracker->IsActive());
    const float before = tracker->GetLocalClock();
    prop.Update(0.2f);
    // At speed 0.5 and no variation, a 0.2 s update moves the tracker's clock 0.2 × 0.5 = 0.1.
    EXPECT_NEAR(tracker->GetLocalClock() - before, 0.1f, 1e-4f);
}

TEST_F(AnimatedPropModelTest, ATrackerNumberBeyondTheModelsTrackersStartsNothing) {
    for (int tracker : {0, 2}) {
        SCOPED_TRACE(tracker);
        AnimatedProp prop;
        ReadSettings(prop, Settings(tracker, 0.5f, 0.3f));
        ASSERT_NE(prop.model, nullptr);
        EXPECT_EQ(prop.GetDrivenTracker(), nullptr);
        // The model still has its single tracker; only the choice of it failed.
        ASSERT_EQ(prop.model->GetAnimationTrackerCount(), 1u);
        EXPECT_FALSE(prop.model->GetAnimationTracker(0u)->IsActive());
    }
}

}  // namespace
