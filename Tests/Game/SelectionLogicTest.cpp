/*
 * Drives two menu logics through MenuMessages. SelectionLogic fills a shown menu's FOOTER variable
 * from the text table when a stage, tournament or event is selected. SaveLoadErrorMenuLogic sets
 * up the file-system error box and formats its body. OnMenuMessage returns 1 for a message it
 * handles and 0 for one it passes on. MenuManager, TextManager, SaveGameManager and Cursors are
 * singletons that outlive each test, so every test exits or restores what it changed.
 */
#include "Game/GameStates/SaveLoadErrorMenuLogic.h"
#include "Game/GameStates/SelectionLogic.h"

#include "Game/SaveGame/SaveGameManager.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Message/MessageServer.h"
#include "Library/Text/TextManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A shown selection screen and the descriptions of stage 3 and tournament 2.
class SelectionLogicTest : public testing::Test {
protected:
    // The menu is created, marked loaded and shown immediately before any message is sent. Text
    // lines are id;text pairs, and stage 3 and tournament 2 show the texts under 12313 and 12502.
    void SetUp() override {
        manager->Init();
        manager->enableSound = false;
        menu = manager->CreateNewActiveMenu(String("Selection"));
        manager->SetMenuLoaded(menu);
        manager->ShowMenu("Selection", MenuManager::OPEN_IMMEDIATELY, false);
        const std::string texts = "12313;Stage three\n12502;Tournament two\n";
        TextManager::Instance()->AddText(texts.data(), texts.size());
    }
    // Unloads the menus before the manager exits and drops the added texts, so the next test does
    // not see this test's menu or texts.
    void TearDown() override {
        manager->UnloadAllMenus();
        manager->enableSound = true;
        manager->Exit();
        TextManager::Instance()->Exit();
    }

    // The parameter travels in MenuMessage::data, and the message name is turned into its id
    // through the MessageServer.
    int Send(const char* name, const char* parameter) {
        MenuMessage message;
        message.data = parameter;
        return logic.OnMenuMessage(MessageServer::Instance()->GetMessageId(name), &message);
    }

    MenuManager* const manager = MenuManager::Instance();
    Menu* menu = nullptr;
    SelectionLogic logic;
};

TEST_F(SelectionLogicTest, TheFooterDescribesTheStageOrTournamentAndClears) {
    struct Case {
        const char* message;
        const char* parameter;
        const char* footer;
    };
    const Case cases[] = {
        {"SelectStage", "3", "Stage three"},
        {"SelectTournament", "2", "Tournament two"},
        {"ClearFooter", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Send(c.message, c.parameter), 1) << c.message;
        // ClearFooter with an empty parameter empties the footer instead of leaving the tournament
        // text.
        EXPECT_STREQ(menu->GetVariable(SelectionLogic::FOOTER), c.footer) << c.message;
    }
}

// The competition whose first event belongs to stage three.
int StageThreeCompetition() {
    return 1;
}

TEST_F(SelectionLogicTest, AnEventNamesItsStageOnlyWhileTheMainMenuGivesItsCompetition) {
    // Without a competition source, SelectEvent is still handled but leaves the footer as it was.
    menu->SetVariable(SelectionLogic::FOOTER, "as it was");
    EXPECT_EQ(Send("SelectEvent", "0"), 1);
    EXPECT_STREQ(menu->GetVariable(SelectionLogic::FOOTER), "as it was");

    // The source is set through the class rather than this instance, so it is reset right after
    // the send to keep later tests from seeing it.
    SelectionLogic::SetCompetitionSource(&StageThreeCompetition);
    EXPECT_EQ(Send("SelectEvent", "0"), 1);
    SelectionLogic::SetCompetitionSource(nullptr);
    EXPECT_STREQ(menu->GetVariable(SelectionLogic::FOOTER), "Stage three");
}

TEST_F(SelectionLogicTest, OtherMessagesGoOnToTheNextLogic) {
    EXPECT_EQ(Send("Anything", ""), 0);
    // A known message name counts as handled even with a null message.
    EXPECT_EQ(logic.OnMenuMessage(MessageServer::Instance()->GetMessageId("SelectStage"), nullptr), 1);
}

}  // namespace

namespace {

TEST(SaveLoadErrorMenuLogic, TheBoxHoldsTheGameHidesTheCursorsAndIsFilled) {
    MenuManager* const manager = MenuManager::Instance();
    manager->Init();
    Menu* const menu = manager->CreateNewActiveMenu(String(SaveLoadErrorMenuLogic::MENU_NAME));
    manager->SetMenuLoaded(menu);
    const std::string texts = "44;Back to the console\n";
    TextManager::Instance()->AddText(texts.data(), texts.size());
    SaveLoadErrorMenuLogic logic;
    // InitFileSystemError sets SaveGameManager's file-system flag, hides the cursors, turns rumble
    // off for this menu and fills %return% with text 44.
    EXPECT_EQ(logic.OnMenuMessage(MessageServer::Instance()->GetMessageId("InitFileSystemError"), nullptr), 1);
    EXPECT_TRUE(SaveGameManager::Instance()->fileSystemError);
    EXPECT_FALSE(Cursors::Instance()->showCursors);
    EXPECT_FALSE(menu->allowRumble);
    EXPECT_STREQ(menu->GetVariable("%return%"), "Back to the console");
    EXPECT_EQ(logic.OnMenuMessage(MessageServer::Instance()->GetMessageId("Other"), nullptr), 0);
    // These singletons outlive the test, so the flag, the cursors, the texts and the menus are put
    // back by hand.
    SaveGameManager::Instance()->fileSystemError = false;
    Cursors::Instance()->ShowCursors(true);
    TextManager::Instance()->Exit();
    manager->UnloadAllMenus();
    manager->Exit();
}

TEST(SaveLoadErrorMenuLogic, TheBodyTakesItsNumberAndNothingElseOfTheText) {
    struct Case {
        const char* text;
        int number;
        const char* body;
    };
    const Case cases[] = {
        {"Free %d blocks.", 12, "Free 12 blocks."},
        {"No number.", 3, "No number."},
        {"%s and %n stay, %d is 5, %d stays", 5, "%s and %n stay, 5 is 5, %d stays"},
        {"", 1, ""},
    };
    for (const Case& c : cases) {
        // Only the first %d is replaced by the number; other specifiers and any later %d are
        // copied as they stand, and an empty text stays empty.
        EXPECT_STREQ(SaveLoadErrorMenuLogic::FormatBody(c.text, c.number).c_str(), c.body) << c.text;
    }
}

}  // namespace
