#include "Game/Disciplines/Skiing/Characters/SkiingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/SleddingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/SnowboardingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/TobogganCharacter.h"
#include "Game/Disciplines/Skiing/Logics/SkiingLogic.h"
#include "Game/Disciplines/Skiing/Logics/SleddingLogic.h"
#include "Game/Disciplines/Skiing/Logics/SnowboardingLogic.h"
#include "Tests/Game/Disciplines/Skiing/RiderTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class SlopeHarnessTest : public SlopeFixture {};

// The race state makes the logic of the event's discipline; the controller asks it for the
// rider.
std::unique_ptr<BaseLogic> LogicOf(DisciplineType discipline) {
    switch (discipline) {
        case DISCIPLINE_SNOWBOARDING:
            return std::make_unique<SnowboardingLogic>(nullptr);
        case DISCIPLINE_SLEDDING:
            return std::make_unique<SleddingLogic>(nullptr);
        default:
            return std::make_unique<SkiingLogic>(nullptr);
    }
}

TEST_F(SlopeHarnessTest, EachRaceLogicGivesTheControllerItsRider) {
    const struct {
        CompetitionType competition;
        bool (*isRider)(const SkiingBaseCharacter*);
    } races[] = {
        {SKIING_SLALOM, [](const SkiingBaseCharacter* c) { return dynamic_cast<const SkiingCharacter*>(c) != nullptr; }},
        {SKIING_DOWNHILL, [](const SkiingBaseCharacter* c) { return dynamic_cast<const SkiingCharacter*>(c) != nullptr; }},
        {SNOWBOARDING_SUPER_G,
         [](const SkiingBaseCharacter* c) { return dynamic_cast<const SnowboardingCharacter*>(c) != nullptr; }},
        {SLEDDING_OBSTACLE_RACE,
         [](const SkiingBaseCharacter* c) { return dynamic_cast<const SleddingCharacter*>(c) != nullptr; }},
        // The tube race rides a toboggan rider.
        {SLEDDING_TOBOGGAN,
         [](const SkiingBaseCharacter* c) { return dynamic_cast<const TobogganCharacter*>(c) != nullptr; }},
    };
    for (const auto& race : races) {
        const DisciplineType discipline = DisciplineEvent::DiscplineOfCompetition(race.competition);
        SetEvent(discipline, race.competition);
        const std::unique_ptr<BaseLogic> raceLogic = LogicOf(discipline);
        SkiingCharacterController rider(raceLogic.get(), &skiingSettings);
        EXPECT_TRUE(race.isRider(rider.character)) << CompetitionName(race.competition);
    }
}

}  // namespace
