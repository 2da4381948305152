#include "Game/GameStates/MainMenu/MainMenuState.h"

#include "Game/GameStates/MainMenu/MainMenuSubState.h"
#include "Library/Base/GenericFactory.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using States = MainMenuState::States;

TEST(MainMenuStateFactoryTest, TheHostIsMadeByItsNameWithAScreenForEveryReachableState) {
    std::unique_ptr<GameState> made(GenericFactory<GameState>::Instance()->Create("MainMenuState", false));
    auto* const host = dynamic_cast<MainMenuState*>(made.get());
    ASSERT_NE(host, nullptr);
    for (int s = 0; s < MainMenuState::STATE_COUNT; ++s) {
        const auto state = static_cast<States>(s);
        const bool reachable = state != MainMenuState::STATE_OPTIONS_BALANCE_BOARD && state != MainMenuState::STATE_NO_STATE;
        EXPECT_EQ(host->GetSubState(state) != nullptr, reachable) << s;
    }
    EXPECT_EQ(host->GetCurrentState(), MainMenuState::STATE_NO_STATE);
    EXPECT_EQ(host->GetTransition(), MainMenuState::TRANSITION_ENTER);
}

}  // namespace
