/*
 * Exercises the main menu's controls choice and remote assignment screens through the helpers of
 * MainMenuScreensSetup. Each case sets the mode on the PlayerLogic singleton, enters a screen with
 * Enter and drives it with Send messages. It then checks the pending state from GetNextState and,
 * after Settle, the current one. NewHost starts a case on a fresh host, so the loops over case
 * tables call it first. The remote assignment test runs once for each of the two names its
 * continue button may carry, and for the second name it rewrites the sample menu file on the disc.
 */
#include "Game/GameStates/MainMenu/SelectControlsSubState.h"
#include "Game/GameStates/MainMenu/WiimoteSelectSubState.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Menu/MenuImage.h"
#include "Tests/Game/GameStates/MainMenu/MainMenuScreensSetup.h"
#include "Tools/SampleDisc/SampleMenuXml.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ControlScreensTest : public MainMenuScreensSetup {
protected:
    // BalanceBoardInput is reached through Instance(), so a board activated by one test would stay
    // active in the next; it is switched off before the base fixture's own teardown.
    void TearDown() override {
        BalanceBoardInput::Instance()->Deactivate();
        MainMenuScreensSetup::TearDown();
    }
};

// useBalanceBoard is set true first so that the remote choice is seen clearing it. The next state
// is checked twice, pending and then current after Settle, so a transition that is requested but
// never taken fails. Career goes to its stage select, quickplay to its event select and
// multiplayer to the remote assignment.
TEST_F(ControlScreensTest, TheRemoteLeadsOnByTheGameMode) {
    const struct {
        GameMode mode;
        States next;
    } cases[] = {{GAMEMODE_1P_CAREER, MainMenuState::STATE_CAREER_STAGE_SELECT},
                 {GAMEMODE_1P_QUICKPLAY, MainMenuState::STATE_QUICKPLAY_EVENT_SELECT},
                 {GAMEMODE_MULTIPLAYER, MainMenuState::STATE_WIIMOTE_SELECT}};
    for (const auto& c : cases) {
        NewHost();
        PlayerLogic::Instance()->gameMode = c.mode;
        PlayerLogic::Instance()->useBalanceBoard = true;
        Enter(MainMenuState::STATE_SELECT_CONTROLS);
        ASSERT_NE(Shown(SelectControlsSubState::MENU), nullptr);
        EXPECT_TRUE(Send("ChooseWiimote"));
        EXPECT_FALSE(PlayerLogic::Instance()->useBalanceBoard);
        EXPECT_EQ(host->GetNextState(), c.next) << c.mode;
        Settle();
        EXPECT_EQ(host->GetCurrentState(), c.next) << c.mode;
    }
}

// The board is activated once and stays active for both halves, since TearDown runs only at the
// end. In quickplay the board choice applies at once. In multiplayer it opens BOARD_POPUP and
// leaves the next state at STATE_NO_STATE until ConfirmBalanceBoard, after which each of the three
// human players holds remote 0.
TEST_F(ControlScreensTest, AnActiveBoardIsTakenAtOnceAndInMultiplayerAfterTheQuestionWithEveryoneOnRemoteZero) {
    BalanceBoardInput::Instance()->Activate();
    PlayerLogic::Instance()->gameMode = GAMEMODE_1P_QUICKPLAY;
    Enter(MainMenuState::STATE_SELECT_CONTROLS);
    EXPECT_TRUE(Send("ChooseWbc"));
    EXPECT_TRUE(PlayerLogic::Instance()->useBalanceBoard);
    EXPECT_EQ(host->GetNextState(), MainMenuState::STATE_QUICKPLAY_EVENT_SELECT);

    NewHost();
    PlayerLogic* const players = PlayerLogic::Instance();
    players->gameMode = GAMEMODE_MULTIPLAYER;
    players->useBalanceBoard = false;
    players->SetHumanPlayerCount(3);
    Enter(MainMenuState::STATE_SELECT_CONTROLS);
    EXPECT_TRUE(Send("ChooseWbc"));
    EXPECT_NE(Shown(SelectControlsSubState::BOARD_POPUP), nullptr);
    EXPECT_EQ(host->GetNextState(), MainMenuState::STATE_NO_STATE);
    EXPECT_TRUE(Send("ConfirmBalanceBoard"));
    EXPECT_TRUE(players->useBalanceBoard);
    EXPECT_EQ(host->GetNextState(), MainMenuState::STATE_MULTIPLAYER_MODE_SELECT);
    for (int player = 0; player < 3; ++player) {
        EXPECT_EQ(players->GetWiiMote(player), 0) << player;
    }
}

// The popup is checked only after ten frames. Cancelling leaves the next state empty and the
// controls screen working, so its Back still leads to character select in multiplayer.
TEST_F(ControlScreensTest, CancellingTheBoardQuestionStaysWithTheChoice) {
    PlayerLogic::Instance()->gameMode = GAMEMODE_MULTIPLAYER;
    Enter(MainMenuState::STATE_SELECT_CONTROLS);
    Send("ChooseWbc");
    EXPECT_TRUE(Send("CancelBalanceBoard"));
    Frames(10);
    EXPECT_EQ(Shown(SelectControlsSubState::BOARD_POPUP), nullptr);
    EXPECT_EQ(host->GetNextState(), MainMenuState::STATE_NO_STATE);
    EXPECT_TRUE(Send("Back"));
    EXPECT_EQ(host->GetNextState(), MainMenuState::STATE_CHARACTER_SELECT);
}

// The back target can depend on the mode: character select goes to the player count in multiplayer
// but to the main screen in career.
TEST_F(ControlScreensTest, EachScreenGoesBackToItsBackTarget) {
    const struct {
        GameMode mode;
        States screen;
        States back;
    } cases[] = {
        {GAMEMODE_1P_CAREER, MainMenuState::STATE_CAREER_STAGE_SELECT, MainMenuState::STATE_SELECT_CONTROLS},
        {GAMEMODE_MULTIPLAYER, MainMenuState::STATE_WIIMOTE_SELECT, MainMenuState::STATE_SELECT_CONTROLS},
        {GAMEMODE_1P_QUICKPLAY, MainMenuState::STATE_SELECT_CONTROLS, MainMenuState::STATE_CHARACTER_SELECT},
        {GAMEMODE_MULTIPLAYER, MainMenuState::STATE_CHARACTER_SELECT, MainMenuState::STATE_PLAYERCOUNT},
        {GAMEMODE_1P_CAREER, MainMenuState::STATE_CHARACTER_SELECT, MainMenuState::STATE_MAIN},
        {GAMEMODE_1P_CAREER, MainMenuState::STATE_CHARACTER_CUSTOMIZATION, MainMenuState::STATE_CHARACTER_SELECT},
    };
    for (const auto& c : cases) {
        NewHost();
        PlayerLogic::Instance()->gameMode = c.mode;
        Enter(c.screen);
        EXPECT_TRUE(Send("Back")) << c.screen;
        EXPECT_EQ(host->GetNextState(), c.back) << c.screen;
        Settle();
        EXPECT_EQ(host->GetCurrentState(), c.back) << c.screen;
    }
}

// The remote assignment's continue button goes by either name; the sample menu uses one.
class RemoteAssignmentTest : public ControlScreensTest, public ::testing::WithParamInterface<const char*> {};

// For a name other than CONTINUE, the first name="Continue" in the sample remote menu is renamed
// and the screen is written back to the disc before entering, so the screen must find its button
// under the other name. The button is then disabled by hand, and one Update(0.1f) must enable and
// select it. With three humans, only rows Player0 to Player2 are visible.
TEST_P(RemoteAssignmentTest, EachPlayerSeesHisRemoteAndContinueLeadsToTheModeSelect) {
    const std::string name = GetParam();
    if (name != WiimoteSelectSubState::CONTINUE) {
        std::string xml;
        // If several entries match, the last one's document is kept; an empty result fails the
        // ASSERT below because the search finds nothing.
        for (const auto& [menu, document] : SampleCharacterMenus::Menus()) {
            if (menu == WiimoteSelectSubState::MENU) {
                xml = document;
            }
        }
        const std::string from = "name=\"Continue\"";
        ASSERT_NE(xml.find(from), std::string::npos);
        xml.replace(xml.find(from), from.size(), "name=\"" + name + "\"");
        std::string error;
        ASSERT_TRUE(SampleMenuXml::WriteScreen(disc.Root(), WiimoteSelectSubState::MENU, xml, error)) << error;
    }
    PlayerLogic* const players = PlayerLogic::Instance();
    players->gameMode = GAMEMODE_MULTIPLAYER;
    players->SetHumanPlayerCount(3);
    Enter(MainMenuState::STATE_WIIMOTE_SELECT);
    const Menu* const menu = Shown(WiimoteSelectSubState::MENU);
    ASSERT_NE(menu, nullptr);
    // Disabled by the file: the screen's update enables it.
    Item(menu, name.c_str())->SetBoolState(MenuItem::STATE_ENABLED, false, false);
    host->Update(0.1f);
    EXPECT_TRUE(Enabled(menu, name.c_str()));
    EXPECT_TRUE(Item(menu, name.c_str())->GetBoolState(MenuItem::STATE_SELECTED));
    // The menu's fifth row is the debug screen's alone.
    for (int player = 0; player < 5; ++player) {
        const std::string item = "Player" + std::to_string(player);
        EXPECT_EQ(Visible(menu, item.c_str()), player < 3) << player;
        if (player < 3) {
            const int remote = players->GetWiiMote(player);
            const auto* const own = dynamic_cast<const MenuImage*>(
                Item(menu, item.c_str())->GetChild(("Number" + std::to_string(remote)).c_str()));
            const auto* const other = dynamic_cast<const MenuImage*>(
                Item(menu, item.c_str())->GetChild(("Number" + std::to_string((remote + 1) % 4)).c_str()));
            ASSERT_NE(own, nullptr);
            ASSERT_NE(other, nullptr);
            EXPECT_EQ(own->currentFrame, WiimoteSelectSubState::FRAME_ASSIGNED) << player;
            EXPECT_EQ(other->currentFrame, WiimoteSelectSubState::FRAME_OTHER) << player;
        }
    }
    EXPECT_TRUE(Send("StartGame"));
    EXPECT_EQ(host->GetNextState(), MainMenuState::STATE_MULTIPLAYER_MODE_SELECT);
}

INSTANTIATE_TEST_SUITE_P(BothNames, RemoteAssignmentTest,
                         ::testing::Values(WiimoteSelectSubState::CONTINUE, WiimoteSelectSubState::CONTINUE_BUTTON));

}  // namespace
