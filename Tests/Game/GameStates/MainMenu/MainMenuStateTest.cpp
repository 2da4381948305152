/*
 * Tests the main-menu host over the sample disc's menus and an empty storage folder. Covered are
 * the screen and theme it opens with, how screens hand over through the enter, done and leave
 * transitions, which messages it takes or drops, and the backdrop's panorama, clouds and theme
 * cross-fades. Each test makes its own host with Enter, so Init reads or creates profiles in the
 * temp storage. Hosts are driven with Frame and Settle and fed messages the way a front menu's
 * items send them. Case loops exit and drop each host and run one menu frame before the next
 * Enter; the last tests call MainMenuSubState's static message parsing without a host.
 */
#include "Game/GameStates/MainMenu/MainMenuState.h"

#include "Console/nand/NAND.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/Disciplines/Profile/Profile.h"
#include "Game/GameStates/MainMenu/CharacterDisplay.h"
#include "Game/GameStates/MainMenu/MainMenuSubState.h"
#include "Game/GameStates/MainMenu/QuickplayEventSelectSubState.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Library/Base/GenericFactory.h"
#include "Library/Debug/Debug.h"
#include "Library/File/NandFileSystem.h"
#include "Library/Main/MainProgram.h"
#include "Library/Main/PassThroughMenuLogic.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Message/MessageServer.h"
#include "Library/PopupMessage/PopupMessage.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/MenuDemo/SampleMenusTestSetup.h"
#include "Tools/SampleDisc/SampleCharacterMenus.h"
#include "Tools/SampleDisc/SampleMainMenus.h"
#include "Tools/SampleDisc/SampleMenuXml.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using Host = MainMenuState;
using States = MainMenuState::States;
using MenuColor = MenuHelper::MenuColor;

// One frame at sixty a second, so Settle's cap of 60 frames is one second of menu time.
constexpr float MENU_FRAME = 1.0f / 60.0f;

TEST(MainMenuStateFactoryTest, TheHostIsMadeByItsNameWithAScreenForEveryReachableState) {
    // Made through the game-state factory by its name, so a failed lookup shows up as the null the
    // next assert rejects.
    std::unique_ptr<GameState> made(GenericFactory<GameState>::Instance()->Create("MainMenuState", false));
    auto* const host = dynamic_cast<MainMenuState*>(made.get());
    ASSERT_NE(host, nullptr);
    for (int s = 0; s < Host::STATE_COUNT; ++s) {
        const auto state = static_cast<States>(s);
        // Only the balance-board options and the no-state placeholder lack a screen; STATE_COUNT
        // itself is never probed since the loop stops below it.
        const bool reachable = state != Host::STATE_OPTIONS_BALANCE_BOARD && state != Host::STATE_NO_STATE;
        EXPECT_EQ(host->GetSubState(state) != nullptr, reachable) << s;
    }
    // Before Init the host is in no state, yet its transition already reads as entering.
    EXPECT_EQ(host->GetCurrentState(), Host::STATE_NO_STATE);
    EXPECT_EQ(host->GetTransition(), Host::TRANSITION_ENTER);
}

// The sample disc's main menus over an empty storage folder, the players at their defaults.
class MainMenuStateTest : public SampleMenusTestSetup {
protected:
    void SetUp() override {
        SampleMenusTestSetup::SetUp();
        std::string error;
        // All main menus come from SampleMainMenus; from the character menus only the event select
        // is copied below.
        ASSERT_TRUE(SampleMainMenus::Write(disc.Root(), error)) << error;
        // The event select, where a game mode left in quickplay leads, stops the game without
        // its buttons.
        for (const auto& [name, xml] : SampleCharacterMenus::Menus()) {
            // Every other character menu is skipped, so a screen that needs one of them finds no
            // menu on the disc.
            if (name == QuickplayEventSelectSubState::MENU) {
                disc.Write("common/Menu/Screens/" + name + ".xml", xml);
            }
        }
        UseTexts(0);
        PassThroughMenuLogic::Register();
        menus->Init();
        menus->enableSound = false;
        Cursors::Instance()->Init();
        // The storage root must be set before the save manager starts, so Init sees a folder with
        // no profiles unless a test writes one first.
        ASSERT_TRUE(NANDSetRoot(storage.Path().c_str()));
        ASSERT_EQ(NANDInit(), NAND_RESULT_OK);
        NandFileSystem::Instance()->Init();
        SaveGameManager::Instance()->Init();
        Profile::Instance()->Reset();
        PlayerLogic::Instance()->SetToDefault();
        // An empty switch, so that GetNextGame later names only what a test's messages asked for.
        MainProgram::Instance()->Switch("", {});
    }
    void TearDown() override {
        if (host != nullptr) {
            // Exit runs before the host is dropped: the ownership test shows that Exit is what
            // releases the character display.
            host->Exit();
            host.reset();
        }
        // The damaged-profile test leaves a popup raised; it is cleared here.
        PopupMessage::CleanUp();
        MainProgram::Instance()->Switch("", {});
        PlayerLogic::Instance()->SetToDefault();
        SaveGameManager::Instance()->Exit();
        NandFileSystem::Instance()->Exit();
        Profile::Instance()->Reset();
        menus->UnloadAllMenus();
        menus->enableSound = true;
        menus->Exit();
        Cursors::Instance()->Exit();
        TextManager::Instance()->Exit();
        SampleMenusTestSetup::TearDown();
    }

    // Init picks the first screen from the players' game mode, so a test sets the mode before
    // calling this.
    void Enter() {
        host = std::make_unique<MainMenuState>();
        ASSERT_TRUE(host->Init());
    }
    // Frames of the host and the menus until the screen in front takes input (at most a second).
    void Settle() {
        // Stops early once the transition is done; after 60 frames it gives up without failing, so
        // callers assert the transition where it matters.
        for (int frame = 0; frame < 60 && host->GetTransition() != Host::TRANSITION_DONE; ++frame) {
            Frame(MENU_FRAME);
        }
    }
    void Frame(float dt) {
        // The host is stepped before the menus in each frame.
        host->Update(dt);
        menus->Update(dt);
    }
    // Answers whether the host took the message; the parameter rides in the message's data as an
    // item's would.
    bool Send(const char* message, const char* parameter = "") {
        MenuMessage data;
        data.data = parameter;
        return host->OnMessage(MessageServer::Instance()->GetMessageId(message), &data);
    }
    // A screen's move from the settled screen; answers the screen entered.
    States Move(const char* message) {
        // If the destination screen's menu is not on the disc, the current state is still read
        // once the old menu has gone.
        Send(message);
        Settle();
        return host->GetCurrentState();
    }
    bool Shown(const char* menu) const { return menus->IsMenuVisible(menus->GetMenu(menu, false)); }
    MenuImage* Theme(int colour, const char* image) const {
        // Picks the colour's theme item in the backdrop through the THEMES table, indexed by the
        // colour, then the named layer in it; null when that layer is not an image.
        MenuItem* const theme = host->GetBackgroundMenu()->GetItem(SampleMainMenus::THEMES[colour]);
        return dynamic_cast<MenuImage*>(theme->GetChild(image));
    }

    MenuManager* const menus = MenuManager::Instance();
    PlayerLogic* const players = PlayerLogic::Instance();
    TempFolder storage;
    std::unique_ptr<MainMenuState> host;
};

struct FirstScreenCase {
    GameMode mode;
    MultiplayerMode multiplayer;
    States screen;
    MenuColor colour;
};

TEST_F(MainMenuStateTest, TheFirstScreenAndThemeFollowTheGameModeTheMenuWasLeftIn) {
    // Each row is a game mode and multiplayer mode the menu was left in, with the screen and theme
    // colour the next host must open on.
    const FirstScreenCase cases[] = {
        {GAMEMODE_NONE_SET, MULTIPLAYERMODE_QUICKPLAY, Host::STATE_MAIN, MenuHelper::MC_GREY},
        {GAMEMODE_1P_CAREER, MULTIPLAYERMODE_QUICKPLAY, Host::STATE_CAREER_STAGE_SELECT, MenuHelper::MC_BLUE},
        {GAMEMODE_1P_QUICKPLAY, MULTIPLAYERMODE_QUICKPLAY, Host::STATE_QUICKPLAY_EVENT_SELECT, MenuHelper::MC_ORANGE},
        {GAMEMODE_MULTIPLAYER, MULTIPLAYERMODE_QUICKPLAY, Host::STATE_QUICKPLAY_EVENT_SELECT, MenuHelper::MC_RED},
        {GAMEMODE_MULTIPLAYER, MULTIPLAYERMODE_CUSTOM_TOURNAMENT, Host::STATE_MULTIPLAYER_CUSTOM_TOURNAMENT, MenuHelper::MC_RED},
        {GAMEMODE_MULTIPLAYER, MULTIPLAYERMODE_PREDEFINED_TOURNAMENT, Host::STATE_MULTIPLAYER_PREDEFINED_TOURNAMENT,
         MenuHelper::MC_RED},
        {GAMEMODE_CREDITS, MULTIPLAYERMODE_QUICKPLAY, Host::STATE_OPTIONS, MenuHelper::MC_GREEN},
    };
    for (const FirstScreenCase& c : cases) {
        // The modes are set on the shared players before Enter, since Init reads them.
        players->gameMode = c.mode;
        players->multiplayerMode = c.multiplayer;
        Enter();
        EXPECT_EQ(host->GetCurrentState(), c.screen) << c.mode << " " << c.multiplayer;
        EXPECT_EQ(host->GetCurrentColor(), c.colour) << c.mode;
        // No cross-fade and the panorama where it starts.
        EXPECT_EQ(host->GetOldColorAlpha(), 0.0f) << c.mode;
        EXPECT_EQ(host->GetPanPos(), Host::START_PAN_POS);
        EXPECT_EQ(host->GetTargetPanPos(), Host::START_PAN_POS);
        // The credits lead back to the options once; then the mode is cleared.
        if (c.mode == GAMEMODE_CREDITS) {
            // The credits mode is spent on this one entry, so the following host opens on the top
            // menu again.
            EXPECT_EQ(players->gameMode, GAMEMODE_NONE_SET);
        }
        host->Exit();
        host.reset();
        // One menu frame after dropping the host, before the next case makes a new one.
        menus->Update(MENU_FRAME);
    }
}

TEST_F(MainMenuStateTest, AnEmptyStorageFolderGetsANewProfileAtEntry) {
    // Storage is empty here, so Init has no profile to read.
    Enter();
    SaveGameManager* const saves = SaveGameManager::Instance();
    EXPECT_EQ(saves->GetStatus(), STATUS_OK);
    // The file is written, yet the slot still reports unused rather than corrupted, and no popup
    // is raised.
    EXPECT_EQ(saves->GetProfileStatus(0), SaveGameManager::PROFILE_UNUSED);
    // The home directory's first character is dropped before joining; if that character were a
    // root separator, joining it would discard the storage path.
    EXPECT_TRUE(std::filesystem::exists(storage.Path() / std::string(NAND_HOME_DIR).substr(1) / "pf_bt1_1.sav"));
    EXPECT_FALSE(Shown(PopupMessage::MENU_NAME));
    EXPECT_TRUE(Shown(SampleMainMenus::MAIN_MENU));
}

TEST_F(MainMenuStateTest, ADamagedProfileRaisesTheDeletionQuestionOverTheFirstScreen) {
    // Profiles are prepared first so the file exists, then overwritten with bytes that cannot be
    // read as a profile.
    ASSERT_TRUE(SaveGameManager::Instance()->PrepareProfiles());
    TempFolder::WriteFile(storage.Path() / std::string(NAND_HOME_DIR).substr(1) / "pf_bt1_1.sav", "broken");
    Enter();
    EXPECT_EQ(SaveGameManager::Instance()->GetProfileStatus(0), SaveGameManager::PROFILE_CORRUPTED);
    EXPECT_TRUE(Shown(PopupMessage::MENU_NAME));
    // The popup over the first screen is the profile-deletion question, not a general error.
    EXPECT_EQ(PopupMessage::popupType, PopupMessage::TYPE_DELETE_PROFILE);
}

TEST_F(MainMenuStateTest, AScreenTakesMessagesOnlyOnceItsMenuIsInFrontAndTheOldOneHasGone) {
    Enter();
    // Right after Init the first screen is still entering, so its menu's messages are refused.
    EXPECT_EQ(host->GetTransition(), Host::TRANSITION_ENTER);
    // Still entering: dropped.
    EXPECT_FALSE(Send("Multiplayer"));
    Settle();
    ASSERT_EQ(host->GetTransition(), Host::TRANSITION_DONE);
    EXPECT_TRUE(Send("Multiplayer"));
    // A taken message starts the leave at once and queues the next screen, while the current state
    // stays on the top menu.
    EXPECT_EQ(host->GetTransition(), Host::TRANSITION_LEAVE);
    EXPECT_EQ(host->GetNextState(), Host::STATE_PLAYERCOUNT);
    // The top menu stays in front while it closes; what arrives meanwhile is dropped.
    EXPECT_EQ(host->GetCurrentState(), Host::STATE_MAIN);
    EXPECT_FALSE(Send("Options"));
    // Back is dropped as well during the leave, so it cannot reverse a move already under way.
    EXPECT_FALSE(Send(MainMenuSubState::BACK_MESSAGE));
    Settle();
    EXPECT_EQ(host->GetCurrentState(), Host::STATE_PLAYERCOUNT);
    // Once settled the queue is empty and only the new screen's menu is shown.
    EXPECT_EQ(host->GetNextState(), Host::STATE_NO_STATE);
    EXPECT_TRUE(Shown(SampleMainMenus::PLAYER_COUNT_MENU));
    EXPECT_FALSE(Shown(SampleMainMenus::MAIN_MENU));
}

TEST_F(MainMenuStateTest, TheDebugMenuIsReachedEvenDuringATransition) {
    Enter();
    // Sent while the first screen is still entering, unlike every other message.
    EXPECT_TRUE(Send("DebugMenu"));
    EXPECT_STREQ(MainProgram::Instance()->GetNextGame().c_str(), "DebugMenuState");
}

struct MoveCase {
    States from;
    const char* message;
    States to;
};

// The moves between the screens built so far and the ones they lead to; a move to a screen
// whose menu is not on the disc yet is judged once the old menu has gone.
TEST_F(MainMenuStateTest, TheScreensLeadWhereTheirMessagesSay) {
    // Each row starts from one screen, sends one message and names the screen that must follow.
    const MoveCase cases[] = {
        {Host::STATE_MAIN, "Career", Host::STATE_CHARACTER_SELECT},
        {Host::STATE_MAIN, "QuickPlay", Host::STATE_CHARACTER_SELECT},
        {Host::STATE_MAIN, "Multiplayer", Host::STATE_PLAYERCOUNT},
        {Host::STATE_MAIN, "Options", Host::STATE_OPTIONS},
        {Host::STATE_MAIN, "Credits", Host::STATE_CREDITS},
        {Host::STATE_PLAYERCOUNT, "PlayerCount_3", Host::STATE_CHARACTER_SELECT},
        {Host::STATE_PLAYERCOUNT, MainMenuSubState::BACK_MESSAGE, Host::STATE_MAIN},
        {Host::STATE_MULTIPLAYER_MODE_SELECT, "Quickplay", Host::STATE_QUICKPLAY_EVENT_SELECT},
        {Host::STATE_MULTIPLAYER_MODE_SELECT, "CustomTournament", Host::STATE_MULTIPLAYER_CUSTOM_TOURNAMENT},
        {Host::STATE_MULTIPLAYER_MODE_SELECT, "PredefinedTournament", Host::STATE_MULTIPLAYER_PREDEFINED_TOURNAMENT},
        {Host::STATE_MULTIPLAYER_MODE_SELECT, MainMenuSubState::BACK_MESSAGE, Host::STATE_SELECT_CONTROLS},
    };
    for (const MoveCase& c : cases) {
        // Defaults give no game mode, so each Enter opens on the top menu.
        players->SetToDefault();
        Enter();
        Settle();
        if (c.from != Host::STATE_MAIN) {
            // Screens other than the top menu are reached by switching directly rather than
            // through their usual path.
            host->Switch(c.from);
            Settle();
        }
        ASSERT_EQ(host->GetCurrentState(), c.from) << c.message;
        ASSERT_EQ(host->GetTransition(), Host::TRANSITION_DONE) << c.message;
        // Move settles after sending, so the state read is the screen that followed.
        EXPECT_EQ(Move(c.message), c.to) << c.from << " " << c.message;
        host->Exit();
        host.reset();
        menus->Update(MENU_FRAME);
    }
}

TEST_F(MainMenuStateTest, TheTopMenuSetsTheModesAndStartsOverWhenEntered) {
    // Three humans are set before entry to show that entering the top menu puts the count back to
    // one.
    players->SetHumanPlayerCount(3);
    Enter();
    // Entering the top menu put the players back to their defaults.
    EXPECT_EQ(players->GetHumanPlayerCount(), 1);
    Settle();
    Move("Multiplayer");
    EXPECT_EQ(players->gameMode, GAMEMODE_MULTIPLAYER);
    // The player-count message's digit becomes the human count: PlayerCount_4 gives four players.
    EXPECT_EQ(Move("PlayerCount_4"), Host::STATE_CHARACTER_SELECT);
    EXPECT_EQ(players->GetHumanPlayerCount(), 4);
    // Back to the top menu by a direct switch; then Career sets the single-player career mode.
    host->Switch(Host::STATE_MAIN);
    Settle();
    Move("Career");
    EXPECT_EQ(players->gameMode, GAMEMODE_1P_CAREER);
}

TEST_F(MainMenuStateTest, TheMultiplayerModeIsSetButItsMessagesCountAsNotHandled) {
    Enter();
    Settle();
    host->Switch(Host::STATE_MULTIPLAYER_MODE_SELECT);
    Settle();
    // The message answers not handled, yet the modes are set and the switch is queued.
    EXPECT_FALSE(Send("PredefinedTournament"));
    EXPECT_EQ(players->gameMode, GAMEMODE_MULTIPLAYER);
    EXPECT_EQ(players->multiplayerMode, MULTIPLAYERMODE_PREDEFINED_TOURNAMENT);
    EXPECT_EQ(host->GetNextState(), Host::STATE_MULTIPLAYER_PREDEFINED_TOURNAMENT);
}

TEST_F(MainMenuStateTest, BackOnTheTopMenuIsNotHandled) {
    Enter();
    Settle();
    // The top menu has nowhere to go back to: no transition starts and the panorama stays at its
    // start.
    EXPECT_FALSE(Send(MainMenuSubState::BACK_MESSAGE));
    EXPECT_EQ(host->GetTransition(), Host::TRANSITION_DONE);
    EXPECT_EQ(host->GetTargetPanPos(), Host::START_PAN_POS);
}

TEST_F(MainMenuStateTest, TheOptionsOpenTheCreditsStateAndComeBackToThemAfterwards) {
    Enter();
    Settle();
    Move("Options");
    // The credits are a separate program state, so the host asks the program to switch to
    // CreditsState and marks the credits mode; the first-screen test shows that mode leads the
    // next host back to the options.
    EXPECT_TRUE(Send("ShowCredits"));
    EXPECT_STREQ(MainProgram::Instance()->GetNextGame().c_str(), "CreditsState");
    EXPECT_EQ(players->gameMode, GAMEMODE_CREDITS);
    // Highscores stays inside the host and moves to the highscore select.
    EXPECT_EQ(Move("ShowHighscores"), Host::STATE_OPTIONS_HIGHSCORE_SELECT);
}

// The options screen has its menu on the disc, with a button for each of its moves: without
// it the player would face an empty backdrop.
TEST_F(MainMenuStateTest, TheOptionsScreenOffersItsFourMovesAndBack) {
    Enter();
    Settle();
    ASSERT_EQ(Move("Options"), Host::STATE_OPTIONS);
    ASSERT_TRUE(Shown(SampleMainMenus::OPTIONS_MENU));
    const Menu* const options = menus->GetMenu(SampleMainMenus::OPTIONS_MENU, false);
    // Each button of the options screen must exist in its menu; Back must then return to the top
    // menu.
    for (const char* button : {"Audio", "Highscores", "BalanceBoard", "Credits", "Back"}) {
        EXPECT_NE(options->GetItem(button), nullptr) << button;
    }
    EXPECT_EQ(Move(MainMenuSubState::BACK_MESSAGE), Host::STATE_MAIN);
}

TEST_F(MainMenuStateTest, ThePanoramaStepsForwardWithEveryMoveAndBackOnTheWayBack) {
    Enter();
    Settle();
    Move("Multiplayer");
    // One move forward puts the target one step past the start.
    EXPECT_FLOAT_EQ(host->GetTargetPanPos(), Host::START_PAN_POS + Host::PAN_STEP);
    // A move that skips screens is still a step forward.
    host->Switch(Host::STATE_OPTIONS);
    Settle();
    EXPECT_FLOAT_EQ(host->GetTargetPanPos(), Host::START_PAN_POS + 2 * Host::PAN_STEP);
    Move(MainMenuSubState::BACK_MESSAGE);
    // Back takes one step off the target.
    EXPECT_FLOAT_EQ(host->GetTargetPanPos(), Host::START_PAN_POS + Host::PAN_STEP);
}

TEST_F(MainMenuStateTest, ThePanoramaMovesAtAQuarterPerSecondThenSlowsDownWithoutOvershoot) {
    Enter();
    // The target is moved on by hand, without settling, so the panorama starts from rest.
    host->ForwardPanorama();
    // The first half of the step at full speed takes a second.
    for (int frame = 0; frame < 60; ++frame) {
        Frame(MENU_FRAME);
    }
    // At 0.25 per second, 60 frames of 1/60 s cover 0.25.
    EXPECT_NEAR(host->GetPanPos(), Host::START_PAN_POS + 0.25f, 1e-3f);
    // Within a quarter of the target, the speed is the distance left per second: the rest
    // shrinks by a factor of e each second.
    for (int frame = 0; frame < 60; ++frame) {
        Frame(MENU_FRAME);
    }
    // Once within a quarter of the target the speed equals the distance left, so after one more
    // second 0.25·e^-1 ≈ 0.092 remains; the tolerance covers the error of stepping by frames.
    EXPECT_NEAR(host->GetTargetPanPos() - host->GetPanPos(), 0.25f * std::exp(-1.0f), 3e-3f);
    for (int frame = 0; frame < 600; ++frame) {
        Frame(MENU_FRAME);
        // Each of ten more seconds of frames is checked so that the position never passes the
        // target.
        ASSERT_LE(host->GetPanPos(), host->GetTargetPanPos());
    }
    EXPECT_NEAR(host->GetPanPos(), host->GetTargetPanPos(), 1e-2f);
    // The panorama's picture follows: one texture width, offset by the position.
    MenuImage* const bottom = Theme(MenuHelper::MC_GREY, "bottom");
    const float width = static_cast<float>(bottom->GetTexture()->GetWidth());
    // The picture's offset is the position times the texture width: a position of 0.5 on a
    // 1024-wide texture gives an x of 512.
    EXPECT_NEAR(bottom->GetFrame(0)->uvRect.x, host->GetPanPos() * width, 1e-2f);
    EXPECT_FLOAT_EQ(bottom->GetFrame(0)->uvRect.width, width);
}

TEST_F(MainMenuStateTest, TheCloudsShowHalfTheirPictureAndDrift) {
    Enter();
    auto* const clouds = dynamic_cast<MenuImage*>(host->GetBackgroundMenu()->GetItem("Clouds"));
    ASSERT_NE(clouds, nullptr);
    // One frame of a whole second moves the clouds by 0.005.
    Frame(1.0f);
    const float width = static_cast<float>(clouds->GetTexture()->GetWidth());
    // The clouds' frame spans half the texture, and its offset is the drift times the full width.
    EXPECT_FLOAT_EQ(clouds->GetFrame(0)->uvRect.width, 0.5f * width);
    EXPECT_NEAR(host->GetCloudsPos(), 0.005f, 1e-6f);
    EXPECT_NEAR(clouds->GetFrame(0)->uvRect.x, 0.005f * width, 1e-3f);
}

TEST_F(MainMenuStateTest, AThemeChangeCrossFadesFromTheOldThemeInHalfASecond) {
    Enter();
    // The helper's menu colour changes at once; the fade is only on the host's backdrop.
    host->SwitchMenuColor(MenuHelper::MC_RED);
    EXPECT_EQ(MenuHelper::Instance()->GetMenuColor(), MenuHelper::MC_RED);
    Frame(0.25f);
    // The fade takes 0.5 s, so a quarter second in, the old theme's alpha has fallen from 1 to
    // 0.5.
    EXPECT_FLOAT_EQ(host->GetOldColorAlpha(), 0.5f);
    EXPECT_TRUE(Theme(MenuHelper::MC_RED, "top")->GetBoolState(MenuItem::STATE_VISIBLE));
    // The new theme is drawn on layer 1 over the old one on layer 0, and themes in neither role
    // stay hidden.
    EXPECT_EQ(Theme(MenuHelper::MC_RED, "top")->zLayer, 1);
    EXPECT_FLOAT_EQ(Theme(MenuHelper::MC_GREY, "bottom")->color.alpha, 0.5f);
    EXPECT_EQ(Theme(MenuHelper::MC_GREY, "bottom")->zLayer, 0);
    EXPECT_FALSE(Theme(MenuHelper::MC_BLUE, "top")->GetBoolState(MenuItem::STATE_VISIBLE));
    // A second change within the fade fades out the theme just chosen, from the start.
    host->SwitchMenuColor(MenuHelper::MC_GREEN);
    // The red theme, only half faded in, becomes the old one at full alpha, so the fade starts
    // over.
    EXPECT_EQ(host->GetOldColor(), MenuHelper::MC_RED);
    EXPECT_FLOAT_EQ(host->GetOldColorAlpha(), 1.0f);
    Frame(0.5f);
    // A full half second later the red theme is hidden.
    EXPECT_FALSE(Theme(MenuHelper::MC_RED, "top")->GetBoolState(MenuItem::STATE_VISIBLE));
    // The same theme again starts no fade.
    host->SwitchMenuColor(MenuHelper::MC_GREEN);
    // Choosing the theme already shown leaves no old theme to fade.
    EXPECT_FLOAT_EQ(host->GetOldColorAlpha(), 0.0f);
}

TEST_F(MainMenuStateTest, TheHostOwnsTheMenuCharacterInItsCustomizationCast) {
    Enter();
    ASSERT_NE(host->characterDisplay, nullptr);
    // The display exists from entry but stays inactive until a screen uses it.
    EXPECT_FALSE(host->characterDisplay->IsActive());
    host->Exit();
    // Exit clears the pointer, so the host is the one that lets go of the display.
    EXPECT_EQ(host->characterDisplay, nullptr);
    host.reset();
}

TEST_F(MainMenuStateTest, ASwitchToAScreenThatDoesNotExistIsReportedAndIgnored) {
    Enter();
    Settle();
    // The balance-board options have no screen, and the last two values name no screen at all.
    for (const States missing : {Host::STATE_OPTIONS_BALANCE_BOARD, Host::STATE_NO_STATE, Host::STATE_COUNT}) {
        const int warnings = Debug::Instance()->GetWarningCount();
        host->Switch(missing);
        // Each bad switch adds exactly one warning and changes neither the screen, the transition
        // nor the panorama.
        EXPECT_EQ(Debug::Instance()->GetWarningCount() - warnings, 1) << missing;
        EXPECT_EQ(host->GetTransition(), Host::TRANSITION_DONE) << missing;
        EXPECT_EQ(host->GetCurrentState(), Host::STATE_MAIN) << missing;
        EXPECT_EQ(host->GetTargetPanPos(), Host::START_PAN_POS) << missing;
    }
}

TEST_F(MainMenuStateTest, WithoutItsBackdropTheMenuIsReportedAndGoesOn) {
    // The backdrop's menu file is removed before Init, so loading it fails.
    std::filesystem::remove(disc.Root() / SampleMenuXml::SCREENS_FOLDER / "MainBackgroundMenu.xml");
    const int warnings = Debug::Instance()->GetWarningCount();
    Enter();
    EXPECT_GT(Debug::Instance()->GetWarningCount(), warnings);
    // A one-second frame then a settle show the menu still reaches its first screen and moves on
    // as usual.
    Frame(1.0f);
    Settle();
    EXPECT_EQ(host->GetTransition(), Host::TRANSITION_DONE);
    EXPECT_EQ(Move("Multiplayer"), Host::STATE_PLAYERCOUNT);
}

struct IndexCase {
    // Each row holds a parameter and a count of items, whether ReadIndex takes it, and the index
    // it must leave.
    const char* parameter;
    int count;
    bool taken;
    int index;
};

TEST(MainMenuSubStateTest, AMessageParameterOutsideItsRangeIsReportedAndIgnored) {
    const IndexCase cases[] = {
        {"0", 12, true, 0}, {"11", 12, true, 11}, {"12", 12, false, -1}, {"-1", 12, false, -1},
        {"", 12, false, -1}, {"x", 12, false, -1},  {"3x", 12, false, -1}, {"99999999999999999999", 12, false, -1},
    };
    for (const IndexCase& c : cases) {
        MenuMessage message;
        message.data = c.parameter;
        int index = -1;
        const int warnings = Debug::Instance()->GetWarningCount();
        EXPECT_EQ(MainMenuSubState::ReadIndex(&message, c.count, index), c.taken) << c.parameter;
        EXPECT_EQ(index, c.index) << c.parameter;
        // Each refusal adds exactly one warning; a taken index adds none.
        EXPECT_EQ(Debug::Instance()->GetWarningCount() - warnings, c.taken ? 0 : 1) << c.parameter;
    }
    int index = -1;
    // A null message is refused outright.
    EXPECT_FALSE(MainMenuSubState::ReadIndex(nullptr, 4, index));
}

TEST(MainMenuSubStateTest, NumberedMessagesAreMatchedByTheirDigit) {
    MessageServer* const server = MessageServer::Instance();
    int index = -1;
    // The digit after the prefix counts from one, so PlayerCount_3 gives index 2.
    EXPECT_TRUE(MainMenuSubState::TestMsg("PlayerCount_", server->GetMessageId("PlayerCount_3"), 4, index));
    EXPECT_EQ(index, 2);
    // A digit past the count, here 5 of 4, does not match; nor does a message without the prefix.
    EXPECT_FALSE(MainMenuSubState::TestMsg("PlayerCount_", server->GetMessageId("PlayerCount_5"), 4, index));
    EXPECT_FALSE(MainMenuSubState::TestMsg("PlayerCount_", server->GetMessageId("Career"), 4, index));
}

}  // namespace
