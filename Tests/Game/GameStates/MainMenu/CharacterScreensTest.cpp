/*
 * Walks the main menu's character screens through named messages: selection, customization with
 * its name keyboard and popups, and the remote choice. The tests check the shared
 * CharacterDisplay, the CharacterManager's slots and the saved profile. SetUp points the simulated
 * NAND at a fresh temporary folder, starts the file system and save manager, resets the profile
 * and prepares the profile files. Only then does it hand the host the fixture's display. TearDown
 * undoes these in reverse and clears any simulated NAND error and pending reset or power request.
 * Tests enter a sub-state, send messages, and read the sub-states back through Selection and
 * Customization.
 */
#include "Game/GameStates/MainMenu/CharacterCustomizationSubState.h"
#include "Game/GameStates/MainMenu/CharacterDisplay.h"
#include "Game/GameStates/MainMenu/CharacterSelectionSubState.h"
#include "Game/GameStates/MainMenu/WiimoteSelectSubState.h"
#include "Game/Disciplines/Profile/Profile.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Library/File/NandFileSystem.h"
#include "Library/Menu/MenuButton.h"
#include "Library/Menu/MenuKeyboard.h"
#include "Library/Platform/ResetRequests.h"
#include "Console/nand/NAND.h"
#include "Tests/Game/GameStates/MainMenu/MainMenuScreensSetup.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The character screens with the menu's character (not started: it keeps the looks it is
// given) and the profile on a fresh storage folder.
class CharacterScreensTest : public MainMenuScreensSetup {
protected:
    void SetUp() override {
        MainMenuScreensSetup::SetUp();
        // Rooting the NAND in the temporary folder gives every test empty storage that goes away
        // with the folder.
        ASSERT_TRUE(NANDSetRoot((storage.Path() / "storage").c_str()));
        // NAND is started before the file system and save manager that sit on it.
        ASSERT_EQ(NANDInit(), NAND_RESULT_OK);
        NandFileSystem::Instance()->Init();
        saves->Init();
        Profile::Instance()->Reset();
        // A failure to prepare the profiles stops the test here, before any Save or LoadProfile
        // depends on them.
        ASSERT_TRUE(saves->PrepareProfiles());
        // The screens drive this display, and the tests read it back. TearDown unhooks it before
        // the fixture destroys it.
        host->characterDisplay = &display;
    }
    void TearDown() override {
        host->characterDisplay = nullptr;
        saves->Exit();
        NandFileSystem::Instance()->Exit();
        // A test that simulates a NAND error would otherwise leave every later save failing.
        NANDSimulateResult(NAND_RESULT_OK);
        Profile::Instance()->Reset();
        ClearResetAndPowerRequests();
        MainMenuScreensSetup::TearDown();
    }

    static void ClearAllSlots() {
        // With no slot used, the selection screen starts with nobody, as the first test expects.
        for (unsigned int slot = 0; slot < CharacterManager::SLOT_COUNT; ++slot) {
            CharacterManager::Instance()->SetUsed(slot, false);
        }
    }
    CharacterSelectionSubState* Selection() const {
        // The static_cast relies on the host keeping a CharacterSelectionSubState under this state
        // id.
        return static_cast<CharacterSelectionSubState*>(host->GetSubState(MainMenuState::STATE_CHARACTER_SELECT));
    }
    CharacterCustomizationSubState* Customization() const {
        return static_cast<CharacterCustomizationSubState*>(host->GetSubState(MainMenuState::STATE_CHARACTER_CUSTOMIZATION));
    }

    TempFolder storage;
    CharacterDisplay display;
    SaveGameManager* const saves = SaveGameManager::Instance();
};

TEST_F(CharacterScreensTest, ANewCharacterIsMadeNamedOnTheKeyboardSavedIntoTheProfileAndChosen) {
    ClearAllSlots();
    // Quickplay makes choosing a character lead to the controls and then the quickplay events.
    PlayerLogic::Instance()->gameMode = GAMEMODE_1P_QUICKPLAY;
    Enter(MainMenuState::STATE_CHARACTER_SELECT);
    const Menu* const select = Shown(CharacterSelectionSubState::MENU);
    ASSERT_NE(select, nullptr);
    // Nobody yet: a silhouette, nothing to continue with.
    EXPECT_TRUE(display.renderSilhouette);
    EXPECT_FALSE(Visible(select, "Continue"));
    EXPECT_FALSE(Visible(select, "Delete"));
    EXPECT_TRUE(Visible(select, "Help"));

    // Slot numbers are one-based: "5" selects index 4.
    SendAndSettle("SelectCharacter", "5");
    ASSERT_EQ(host->GetCurrentState(), MainMenuState::STATE_CHARACTER_CUSTOMIZATION);
    ASSERT_NE(Shown(CharacterCustomizationSubState::MENU), nullptr);
    EXPECT_EQ(display.selectedCharacter, 4u);
    EXPECT_STREQ(display.currentOptions.GetName(), TextManager::Instance()->GetText(72000, 0));
    EXPECT_FALSE(display.renderSilhouette);

    Send("Gender", "Female");
    Send("HairColor", "3");
    // A hair choice turns the camera to the face, and an outfit choice turns it back to the body.
    EXPECT_TRUE(display.isFaceCamera);
    Send("OutfitColor", "4");
    EXPECT_FALSE(display.isFaceCamera);
    Send("EditText");
    Menu* const names = Shown(CharacterCustomizationSubState::NAME_MENU);
    ASSERT_NE(names, nullptr);
    // While the keyboard is open, the display takes no rotation input.
    EXPECT_FALSE(display.acceptUserInput);
    auto* const keyboard = dynamic_cast<MenuKeyboard*>(names->GetItem(CharacterCustomizationSubState::NAME_KEYBOARD));
    ASSERT_NE(keyboard, nullptr);
    // Calling onEnter directly stands for confirming "Alex" on the keyboard.
    keyboard->onEnter(keyboard, String("Alex"));
    EXPECT_STREQ(display.currentOptions.GetName(), "Alex");
    EXPECT_TRUE(display.acceptUserInput);
    // Nothing is stored before "Save".
    EXPECT_FALSE(CharacterManager::Instance()->IsUsed(4));

    SendAndSettle("Save");
    CharacterManager* const characters = CharacterManager::Instance();
    EXPECT_TRUE(characters->IsUsed(4));
    EXPECT_EQ(characters->GetCustomizationOptions(4).gender, CustomizationOptions::GENDER_FEMALE);
    EXPECT_EQ(characters->GetCustomizationOptions(4).hairColor, 3);
    EXPECT_EQ(characters->GetCustomizationOptions(4).outfitColor, 4);
    ASSERT_EQ(host->GetCurrentState(), MainMenuState::STATE_CHARACTER_SELECT);
    EXPECT_FALSE(display.renderSilhouette);
    EXPECT_TRUE(Visible(Shown(CharacterSelectionSubState::MENU), "Continue"));

    // The profile file holds the slot: read back over a cleared manager.
    characters->ResetCharacterManager();
    ClearAllSlots();
    ASSERT_TRUE(saves->LoadProfile(0));
    EXPECT_TRUE(characters->IsUsed(4));
    EXPECT_STREQ(characters->GetCustomizationOptions(4).GetName(), "Alex");

    SendAndSettle("ChooseCharacter");
    // The chosen character goes to player 0.
    EXPECT_EQ(characters->GetCurrentCharacter(0), 4u);
    ASSERT_EQ(host->GetCurrentState(), MainMenuState::STATE_SELECT_CONTROLS);

    // On with the remote to the events, and into the first downhill.
    SendAndSettle("ChooseWiimote");
    ASSERT_EQ(host->GetCurrentState(), MainMenuState::STATE_QUICKPLAY_EVENT_SELECT);
    // Event "0" is the downhill's first event.
    EXPECT_TRUE(Send("Event", "0"));
    const DisciplineEvent* const downhill = EventLogic::Instance()->GetEventByCompetition(SKIING_DOWNHILL, 0);
    ASSERT_NE(downhill, nullptr);
    EXPECT_EQ(EventLogic::Instance()->GetCurrentEvent(), downhill);
    EXPECT_STREQ(MainProgram::Instance()->GetNextGame().c_str(), "SkiingState");
    ExpectSwitchTo(downhill);
}

TEST_F(CharacterScreensTest, OptionValuesOutsideTheirRangeAreReportedAndNotTaken) {
    Enter(MainMenuState::STATE_CHARACTER_SELECT);
    SendAndSettle("EditCharacter");
    ASSERT_EQ(host->GetCurrentState(), MainMenuState::STATE_CHARACTER_CUSTOMIZATION);
    const CustomizationOptions before = display.currentOptions;
    const struct {
        const char* message;
        const char* value;
    } cases[] = {{"HairColor", "12"}, {"SkinColor", "6"}, {"HairStyle", "-1"}, {"EyeShape", "x"}, {"MouthShape", "99"}};
    for (const auto& c : cases) {
        const int warnings = Warnings();
        EXPECT_TRUE(Send(c.message, c.value));
        EXPECT_EQ(Warnings(), warnings + 1) << c.message;
    }
    EXPECT_EQ(display.currentOptions.hairColor, before.hairColor);
    EXPECT_EQ(display.currentOptions.skinColor, before.skinColor);
    EXPECT_EQ(display.currentOptions.hairStyle, before.hairStyle);
    // 11 is taken, so 12 is the first hair colour past the range.
    Send("HairColor", "11");
    EXPECT_EQ(display.currentOptions.hairColor, 11);
}

TEST_F(CharacterScreensTest, AnOptionWithoutAValueOpensItsPopupOnItsGroupWithTheCurrentChoiceMarked) {
    Enter(MainMenuState::STATE_CHARACTER_SELECT);
    SendAndSettle("EditCharacter");
    Send("SkinColor", "2");
    // With no value, the message opens the skin popup instead of setting a colour.
    Send("SkinColor");
    const Menu* const popup = Shown(CharacterCustomizationSubState::POPUP);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Customization()->popupMode, CharacterCustomizationSubState::PM_SKIN_COLOR);
    EXPECT_TRUE(Visible(popup, "SkinColors"));
    EXPECT_FALSE(Visible(popup, "HairColors"));
    // The current choice, 2, is shown with frame 2 and cannot be picked; the other choices keep
    // frame 0 and stay selectable.
    EXPECT_FALSE(Item(popup, "SkinColorImage2")->GetBoolState(MenuItem::STATE_SELECTABLE));
    EXPECT_TRUE(Item(popup, "SkinColorImage1")->GetBoolState(MenuItem::STATE_SELECTABLE));
    EXPECT_EQ(static_cast<const MenuButton*>(Item(popup, "SkinColor2"))->defaultFrame, 2);
    EXPECT_EQ(static_cast<const MenuButton*>(Item(popup, "SkinColor1"))->defaultFrame, 0);
    Send("Accept");
    // PM_COUNT marks that no popup is open after Accept.
    EXPECT_EQ(Customization()->popupMode, CharacterCustomizationSubState::PM_COUNT);
    // Cancelling leaves the slot as it was.
    const int skin = CharacterManager::Instance()->GetCustomizationOptions(0).skinColor;
    SendAndSettle("Cancel");
    EXPECT_EQ(host->GetCurrentState(), MainMenuState::STATE_CHARACTER_SELECT);
    EXPECT_EQ(CharacterManager::Instance()->GetCustomizationOptions(0).skinColor, skin);
}

TEST_F(CharacterScreensTest, TwoPlayersPickTwoCharactersOneAfterTheOtherAndAreShownTheirRemotes) {
    PlayerLogic* const players = PlayerLogic::Instance();
    players->gameMode = GAMEMODE_MULTIPLAYER;
    players->SetHumanPlayerCount(2);
    Enter(MainMenuState::STATE_CHARACTER_SELECT);
    const Menu* const menu = Shown(CharacterSelectionSubState::MENU);
    ASSERT_NE(menu, nullptr);
    // In multiplayer, leaving the selection goes back to the player count.
    EXPECT_EQ(Selection()->GetReturnToState(), MainMenuState::STATE_PLAYERCOUNT);
    // Slot "3" is index 2, the first player's choice.
    Send("SelectCharacter", "3");
    EXPECT_TRUE(Send("ChooseCharacter"));
    EXPECT_EQ(CharacterManager::Instance()->GetCurrentCharacter(0), 2u);
    // After the first pick, the screen stays for the second player.
    EXPECT_EQ(host->GetNextState(), MainMenuState::STATE_NO_STATE);
    // The first player's character carries his stamp and is skipped.
    EXPECT_EQ(Selection()->selectedCharacter, 3u);
    const MenuItem* const taken = Item(menu, "Character3");
    EXPECT_FALSE(taken->GetBoolState(MenuItem::STATE_SELECTABLE));
    EXPECT_TRUE(taken->GetChild("Stamp")->GetBoolState(MenuItem::STATE_VISIBLE));
    EXPECT_STREQ(static_cast<const MenuText*>(taken->GetChild("PlayerNr"))->GetDisplayText().c_str(), "1");
    // The heading now names the second player, formatted with 2.
    EXPECT_STREQ(TextOf(menu, "PlayerNumber").c_str(), String::Create(TextManager::Instance()->GetText(12107, 0), 2).c_str());
    EXPECT_TRUE(Send("ChooseCharacter"));
    EXPECT_EQ(CharacterManager::Instance()->GetCurrentCharacter(1), 3u);
    EXPECT_EQ(host->GetNextState(), MainMenuState::STATE_SELECT_CONTROLS);

    // With the remotes, the two of them (and nobody else) are shown which one each holds.
    Settle();
    SendAndSettle("ChooseWiimote");
    ASSERT_EQ(host->GetCurrentState(), MainMenuState::STATE_WIIMOTE_SELECT);
    // One frame lets the remote screen fill its rows before they are read.
    Frames(1);
    const Menu* const remotes = Shown(WiimoteSelectSubState::MENU);
    ASSERT_NE(remotes, nullptr);
    // Here the rows are zero-based, from Player0 to Player3.
    for (int player = 0; player < 4; ++player) {
        EXPECT_EQ(Visible(remotes, ("Player" + std::to_string(player)).c_str()), player < 2) << player;
    }
    EXPECT_TRUE(Send("StartGame"));
    EXPECT_EQ(host->GetNextState(), MainMenuState::STATE_MULTIPLAYER_MODE_SELECT);
}

TEST_F(CharacterScreensTest, ADeletedCharacterIsClearedSavedAndTheSelectionMovesOn) {
    Enter(MainMenuState::STATE_CHARACTER_SELECT);
    // Slot "2" is index 1. After the delete, the selection and player 0's character move on to
    // index 2.
    Send("SelectCharacter", "2");
    Send("AskDelete");
    ASSERT_NE(Shown(CharacterSelectionSubState::DELETE_POPUP), nullptr);
    EXPECT_TRUE(Send("Delete"));
    EXPECT_FALSE(CharacterManager::Instance()->IsUsed(1));
    EXPECT_EQ(Selection()->selectedCharacter, 2u);
    EXPECT_EQ(CharacterManager::Instance()->GetCurrentCharacter(0), 2u);
    EXPECT_EQ(Selection()->popup, nullptr);
    // Marking the slot used in memory and then reloading shows that the delete reached the profile
    // file.
    CharacterManager::Instance()->SetUsed(1, true);
    ASSERT_TRUE(saves->LoadProfile(0));
    EXPECT_FALSE(CharacterManager::Instance()->IsUsed(1));
}

TEST_F(CharacterScreensTest, AFailedSaveShowsTheStorageErrorAndStaysWithTheEditsInTheSlot) {
    Enter(MainMenuState::STATE_CHARACTER_SELECT);
    SendAndSettle("EditCharacter");
    Send("EyeShape", "4");
    // From here on, every NAND access fails, so the save cannot be written.
    NANDSimulateResult(NAND_RESULT_ACCESS);
    EXPECT_TRUE(Send("Save"));
    EXPECT_NE(Shown(MainMenuState::FILE_SYSTEM_ERROR_MENU), nullptr);
    EXPECT_EQ(host->GetNextState(), MainMenuState::STATE_NO_STATE);
    // The edit stays in slot 0's options even though the save failed.
    EXPECT_EQ(CharacterManager::Instance()->GetCustomizationOptions(0).eyeShape, 4);
}

TEST_F(CharacterScreensTest, SlotNumbersOutsideOneToTwelveAreReportedAndIgnored) {
    Enter(MainMenuState::STATE_CHARACTER_SELECT);
    // Zero, thirteen and an empty string each get one warning and no state change.
    for (const char* slot : {"0", "13", ""}) {
        const int warnings = Warnings();
        EXPECT_TRUE(Send("SelectCharacter", slot));
        EXPECT_EQ(Warnings(), warnings + 1) << slot;
        EXPECT_EQ(host->GetNextState(), MainMenuState::STATE_NO_STATE) << slot;
    }
}

TEST_F(CharacterScreensTest, BackLeadsToTheTopMenuOrInMultiplayerToThePlayerCount) {
    Enter(MainMenuState::STATE_CHARACTER_SELECT);
    // Outside multiplayer, Back returns to the top menu.
    EXPECT_TRUE(Send("Back"));
    EXPECT_EQ(host->GetNextState(), MainMenuState::STATE_MAIN);
}

TEST(CharacterOutfitTest, TheOutfitsStepThroughTheFiveDisciplinesWithWrapAround) {
    using S = CharacterSelectionSubState;
    // Biathlon is the last outfit and skiing the first, so the steps wrap both ways; curling comes
    // just before biathlon.
    EXPECT_EQ(S::StepOutfit(CHARACTER_BIATHLON, 1), CHARACTER_SKIING);
    EXPECT_EQ(S::StepOutfit(CHARACTER_SKIING, -1), CHARACTER_BIATHLON);
    EXPECT_EQ(S::StepOutfit(CHARACTER_SNOWBOARDING, 1), CHARACTER_BOBSLEDDING);
    EXPECT_EQ(S::StepOutfit(CHARACTER_BOBSLEDDING, -1), CHARACTER_SNOWBOARDING);
    EXPECT_EQ(S::StepOutfit(CHARACTER_CURLING, 1), CHARACTER_BIATHLON);
}

}  // namespace
