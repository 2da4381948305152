#include "Game/Disciplines/Skiing/Characters/SkiingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/SleddingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/SnowboardingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/TobogganCharacter.h"
#include "Game/Disciplines/Skiing/Logics/BaseLogic.h"
#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Tests/Game/Disciplines/Skiing/Characters/RiderFixture.h"
#include "Tests/Game/Disciplines/Skiing/RiderFacePasses.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// A logic that makes the rider of the race under test.
class RiderLogic : public BaseLogic {
public:
    explicit RiderLogic(std::function<SkiingBaseCharacter*()> make) : BaseLogic(nullptr), make(std::move(make)) {}
    SkiingBaseCharacter* CreateCharacter() override { return make(); }

private:
    std::function<SkiingBaseCharacter*()> make;
};

// The riders' sets and libraries on the test disc and the face passes counted.
class SlopeRiderDrawTest : public RiderFixture {
protected:
    SlopeRiderDrawTest() : RiderFixture(BuildRiderFaceCounter) {}
};

// The race state draws its rider controller, which draws the rider over its shadow; the
// element containers leave the rider, also after a restart has reset it and dressed it again.
TEST_F(SlopeRiderDrawTest, OneFrameDrawsTheRiderOnce) {
    const struct {
        CompetitionType competition;
        std::function<SkiingBaseCharacter*()> make;
    } races[] = {
        {SKIING_SLALOM, [] { return new SkiingCharacter(); }},
        {SNOWBOARDING_SLALOM, [] { return new SnowboardingCharacter(); }},
        {SLEDDING_OBSTACLE_RACE, [] { return new SleddingCharacter(); }},
        {SLEDDING_TOBOGGAN, [] { return new TobogganCharacter(); }},
    };
    for (const auto& race : races) {
        SCOPED_TRACE(race.competition);
        Ride(race.competition);
        RiderLogic logic(race.make);
        SkiingCharacterController controller(&logic, nullptr);
        // As the race state holds its controller: out of the containers' passes, drawn by the
        // state's own Render.
        controller.SetStatus(GameElement::STATUS_NO_UPDATE | GameElement::STATUS_NO_RENDER, true);
        controller.ResetController(Vector3::ZERO, 0.0f);
        EXPECT_EQ(RiderHeadsInOneFrame(controller), 1);
        controller.ResetController(Vector3::ZERO, 0.0f);
        EXPECT_EQ(RiderHeadsInOneFrame(controller), 1);
    }
}

}  // namespace
