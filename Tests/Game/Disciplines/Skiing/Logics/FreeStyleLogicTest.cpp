#include "Game/Disciplines/Skiing/Logics/FreeStyleLogic.h"

#include "Game/Disciplines/Skiing/Characters/BoardingFreeStyleCharacter.h"
#include "Game/Disciplines/Skiing/Characters/SkiingFreeStyleCharacter.h"
#include "Library/Debug/Debug.h"
#include "Tests/Game/Disciplines/Skiing/Characters/RiderFixture.h"
#include "Tools/SampleDisc/SampleFreeStyleAnimations.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The crowd's excitement follows the points relative to the reference score, within 0..1, and
// drops to nothing on a crash until the crash is cleared.
TEST(FreeStyleLogic, TheCrowdFollowsThePointsRelativeToTheReferenceAndFallsSilentOnACrash) {
    FreeStyleLogic logic(nullptr);
    logic.SetReferencePoints(1000);
    const struct {
        int points;
        float excitement;
    } cases[] = {{0, 0.0f}, {250, 0.25f}, {1000, 1.0f}, {4000, 1.0f}, {-50, 0.0f}};
    for (const auto& [points, excitement] : cases) {
        logic.SetPoints(points);
        EXPECT_FLOAT_EQ(logic.GetExcitement(), excitement) << points;
    }
    logic.SetPoints(500);
    logic.SetCrashed(true);
    EXPECT_FLOAT_EQ(logic.GetExcitement(), 0.0f);
    logic.SetPoints(800);
    EXPECT_FLOAT_EQ(logic.GetExcitement(), 0.0f) << "points after a crash leave the crowd silent";
    logic.SetCrashed(false);
    EXPECT_FLOAT_EQ(logic.GetExcitement(), 0.8f);
    logic.Reset();
    EXPECT_EQ(logic.points, 0);
    EXPECT_FALSE(logic.crashed);
}

// A reference of 0 or less would make the excitement infinite or NaN: it is reported and read
// as one point.
TEST(FreeStyleLogic, AReferenceOfNothingIsReportedAndReadAsOnePoint) {
    for (const int reference : {0, -20}) {
        FreeStyleLogic logic(nullptr);
        const int warnings = Debug::Instance()->GetWarningCount();
        logic.SetReferencePoints(reference);
        EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 1);
        EXPECT_EQ(logic.refPoints, 1);
        logic.SetPoints(0);
        EXPECT_FLOAT_EQ(logic.GetExcitement(), 0.0f);
        logic.SetCrashed(false);
        EXPECT_FLOAT_EQ(logic.GetExcitement(), 0.0f);
    }
}

class FreeStyleLogicRiders : public RiderFixture {
protected:
    void SetUp() override {
        RiderFixture::SetUp();
        std::string error;
        ASSERT_TRUE(SampleFreeStyleAnimations::Write(disc.Root(), error)) << error;
    }
};

// The rider of the mode: the skier's or the snowboarder's freestyle figure.
TEST_F(FreeStyleLogicRiders, EachModeMakesItsOwnFreestyleRider) {
    FreeStyleLogic logic(nullptr);
    logic.mode = FreeStyleLogic::MODE_SKIING;
    std::unique_ptr<SkiingBaseCharacter> skier(logic.CreateCharacter());
    EXPECT_NE(dynamic_cast<SkiingFreeStyleCharacter*>(skier.get()), nullptr);
    logic.mode = FreeStyleLogic::MODE_BOARDING;
    std::unique_ptr<SkiingBaseCharacter> boarder(logic.CreateCharacter());
    EXPECT_NE(dynamic_cast<BoardingFreeStyleCharacter*>(boarder.get()), nullptr);
    logic.mode = static_cast<FreeStyleLogic::Modes>(7);
    EXPECT_EQ(logic.CreateCharacter(), nullptr);
}

}  // namespace
