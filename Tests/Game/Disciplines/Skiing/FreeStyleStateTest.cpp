#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Skiing/FreeStyleState.h"
#include "Library/Base/GenericFactory.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The events switch to the freestyle by the class name their competition names. (Making one
// here also brings the state's file, which registers it, into the test program.)
TEST(FreeStyleStateFactory, BothFreestyleCompetitionsStartTheStateByItsClassName) {
    const FreeStyleState own;
    EXPECT_FALSE(own.hasCountdown) << "the jump starts without a countdown";
    for (const CompetitionType competition : {SKIING_FREESTYLE, SNOWBOARDING_FREESTYLE}) {
        const char* const name = DisciplineEvent::GameStateOfCompetition(competition);
        std::unique_ptr<GameState> made(GenericFactory<GameState>::Instance()->Create(name, true));
        ASSERT_NE(made, nullptr) << name;
        EXPECT_STREQ(made->GetClassName(), "FreeStyleState");
    }
}

}  // namespace
