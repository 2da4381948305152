/*
 * Checks the state that the error popup's factory name creates. Once registered, the generic
 * factory makes it, and each update advances the menu manager's update count by exactly one. It
 * declines a "Back" message and a "reset" system message, and both render calls report success.
 */
#include "Game/GameStates/SystemMessageState.h"

#include "Library/Base/GenericFactory.h"
#include "Library/Main/MainProgram.h"
#include "Library/Main/SystemPopupMessage.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Message/MessageServer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// What the system message installs in place of the game: the menus go on, the rest holds.
TEST(SystemMessageState, RunsOnlyTheMenusAndTakesNoMessage) {
    // Registers the state with the factory so the Create below finds it by the popup's state name.
    SystemMessageState::Register();
    std::unique_ptr<GameState> state(
        GenericFactory<GameState>::Instance()->Create(SystemPopupMessage::ERROR_STATE_NAME, false));
    ASSERT_NE(state, nullptr);
    EXPECT_STREQ(state->GetClassName(), "SystemMessageState");
    MenuManager* const menus = MenuManager::Instance();
    const unsigned int updates = menus->GetUpdateCount();
    EXPECT_TRUE(state->Update(0.1f));
    EXPECT_EQ(menus->GetUpdateCount(), updates + 1);
    EXPECT_FALSE(state->OnMessage(MessageServer::Instance()->GetMessageId("Back"), nullptr));
    EXPECT_FALSE(state->SystemMessage("reset", nullptr, nullptr));
    EXPECT_TRUE(state->Render());
    EXPECT_TRUE(state->Render2d());
}

}  // namespace
