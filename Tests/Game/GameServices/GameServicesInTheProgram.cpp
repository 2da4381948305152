#include "Tests/Library/Main/StateTestSupport.h"

#include "Game/GameServices.h"

// These tests run the program with the game's own services, registered as the game's callbacks
// register them at every start-up.
void StateTest::RegisterServices(ProgramSteps& steps, GameHooks& hooks) {
    GameServices::Register(steps, hooks);
}
