/*
 * Loads the sample disc's system message box and storage error box through the menu manager and
 * checks, in each of five languages, what they show and how they answer. SetUp registers both menu
 * logics before the manager's Init and turns sound off; TearDown puts back every static the popups
 * touch, because the tests change them and later tests share them. The system message test records
 * the answer through a callback object; the storage error test makes profile deletion fail with a
 * deleter whose result the storageFine flag sets.
 */
#include "Game/GameStates/SaveLoadErrorMenuLogic.h"
#include "Game/GameStates/SystemMessageState.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Library/Main/MainProgram.h"
#include "Library/Main/SystemPopupMessage.h"
#include "Library/Main/SystemPopupMessageCallback.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuManager.h"
#include "Library/PopupMessage/PopupMessage.h"
#include "Library/Text/TextManager.h"
#include "Tests/Tools/MenuDemo/SampleMenusTestSetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Appends the popup result at the moment the box closes, one entry per close, so a test tells a
// single answer from none or several.
class AnswerRecorder : public SystemPopupMessageCallback {
public:
    void OnPopupClosed() override { results.push_back(SystemPopupMessage::popupResult); }
    std::vector<int> results;
};

// Read by DeleteProfile, the deleter handed to PopupMessage: false makes a deletion fail; TearDown
// sets it back to true.
bool storageFine = true;
bool DeleteProfile() {
    return storageFine;
}

// The sample disc's boxes read from their files by the menu manager, with the theme and the
// sample texts in each language.
class SampleBoxMenusTest : public SampleMenusTestSetup {
protected:
    void SetUp() override {
        SampleMenusTestSetup::SetUp();
        SaveLoadErrorMenuLogic::Register();
        SystemMessageState::Register();
        manager->Init();
        manager->enableSound = false;
        Cursors::Instance()->Init();
    }
    void TearDown() override {
        const std::vector<GameState::ParamEntry> none;
        // Clears any error state a popup left holding the game.
        MainProgram::Instance()->SetErrorState(nullptr, none);
        SystemPopupMessage::systemMessageShow = false;
        SystemPopupMessage::CleanUp();
        SystemPopupMessage::callbackObj = nullptr;
        SystemPopupMessage::popupType = SystemPopupMessage::TYPE_OKONLY;
        SystemPopupMessage::popupResult = PopupMessage::RESULT_NONE_YET;
        PopupMessage::CleanUp();
        PopupMessage::SetProfileDeleter(nullptr);
        SaveGameManager::Instance()->fileSystemError = false;
        storageFine = true;
        manager->UnloadAllMenus();
        manager->enableSound = true;
        manager->Exit();
        // The storage error's logic hid them.
        Cursors::Instance()->ShowCursors(true);
        Cursors::Instance()->Exit();
        TextManager::Instance()->Exit();
        SampleMenusTestSetup::TearDown();
    }

    bool IsShown(const char* name) const { return manager->IsMenuVisible(manager->GetMenu(name, false)); }
    // Shown means both visible and enabled, so a hidden button and a disabled one both fail.
    static bool Shows(const MenuItem* item) {
        return item->GetBoolState(MenuItem::STATE_VISIBLE) && item->GetBoolState(MenuItem::STATE_ENABLED);
    }

    MenuManager* const manager = MenuManager::Instance();
};

TEST_F(SampleBoxMenusTest, TheSystemMessageOpensOverAHeldGameAndClosesWithItsAnswer) {
    // Languages 0 to 4, each loading its own texts.
    for (int language = 0; language < 5; ++language) {
        UseTexts(language);
        const char* const text = TextManager::Instance()->GetText(2, 0);
        AnswerRecorder recorder;
        // Set before the message is displayed so that closing it reaches the recorder.
        SystemPopupMessage::callbackObj = &recorder;
        SystemPopupMessage::DisplaySystemMessage(text);
        ASSERT_TRUE(IsShown(SystemPopupMessage::MENU_NAME)) << language;
        Menu* const menu = manager->GetMenu(SystemPopupMessage::MENU_NAME, false);
        EXPECT_STREQ(menu->GetVariable("%message%"), text);
        // Shown without buttons, over the error state that holds the game.
        EXPECT_FALSE(Shows(menu->GetItem("okButton")));
        EXPECT_FALSE(Shows(menu->GetItem("cancelButton")));
        GameState* const held = MainProgram::Instance()->GetErrorState();
        ASSERT_NE(held, nullptr) << language;
        EXPECT_STREQ(held->GetClassName(), SystemPopupMessage::ERROR_STATE_NAME);
        EXPECT_TRUE(held->Update(0.1f));
        SystemPopupMessage::HideSystemMessage();
        // Exactly one answer, and it is OK, though the box showed no buttons.
        EXPECT_EQ(recorder.results, std::vector<int>{PopupMessage::RESULT_OK});
        EXPECT_EQ(MainProgram::Instance()->GetErrorState(), nullptr);
        EXPECT_FALSE(SystemPopupMessage::systemMessageShow);
        // The recorder is local to this iteration; the static pointer is cleared before it is
        // destroyed so none is left pointing at it.
        SystemPopupMessage::callbackObj = nullptr;
        // Unloaded so the next language starts with no menu loaded.
        manager->UnloadAllMenus();
    }
}

TEST_F(SampleBoxMenusTest, AFailedDeletionOpensTheStorageErrorFilledInEachLanguage) {
    PopupMessage::SetProfileDeleter(&DeleteProfile);
    // Set once for every language: each deletion below goes through DeleteProfile and fails.
    storageFine = false;
    for (int language = 0; language < 5; ++language) {
        UseTexts(language);
        PopupMessage::SendMessage(PopupMessage::DELETE_PROFILE);
        ASSERT_TRUE(IsShown(SaveLoadErrorMenuLogic::MENU_NAME)) << language;
        Menu* const menu = manager->GetMenu(SaveLoadErrorMenuLogic::MENU_NAME, false);
        // Its show event ran its logic: the game held, the box filled from the database.
        EXPECT_TRUE(SaveGameManager::Instance()->fileSystemError);
        TextManager* const texts = TextManager::Instance();
        EXPECT_STREQ(menu->GetVariable("%MessageBoxTitle%"), texts->GetText(SaveGameManager::ERROR_TITLE_TEXT_ID, 0));
        // Only checked as not empty; which body text is chosen is not pinned here.
        EXPECT_STRNE(menu->GetVariable("%MessageBoxBody%"), "");
        EXPECT_STREQ(menu->GetVariable("%return%"), texts->GetText(SaveLoadErrorMenuLogic::TEXT_RETURN, 0));
        // Guards the comparison above from passing with two empty strings.
        EXPECT_STRNE(menu->GetVariable("%return%"), "");
        // The answer: the return button, selected, leaves for the console's menu.
        const MenuItem* const button = menu->GetItem("returnButton");
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->GetBoolState(MenuItem::STATE_SELECTED));
        EXPECT_STREQ(button->GetEventMessage(MenuItem::ET_CONFIRMED).c_str(), "OnReturn");
        // The bodies that carry a number take it where the box formats it.
        for (const int body : {SaveGameManager::ERROR_MESSAGE_TEXT_ID + 1, SaveGameManager::ERROR_MESSAGE_TEXT_ID + 2}) {
            const std::string formatted = SaveLoadErrorMenuLogic::FormatBody(texts->GetText(body, 0), 12).c_str();
            EXPECT_NE(formatted.find("12"), std::string::npos) << formatted;
            EXPECT_EQ(formatted.find('%'), std::string::npos) << formatted;
        }
        // Reset per language so the next failed deletion must set it again.
        SaveGameManager::Instance()->fileSystemError = false;
        manager->UnloadAllMenus();
    }
}

}  // namespace
