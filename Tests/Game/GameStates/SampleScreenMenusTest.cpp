/*
 * Shows the sample disc's logo menu and selection screen through the menu manager with their
 * logics registered, and checks the logo timing, the captions and the footer text in each
 * language. SetUp and TearDown both switch the main program to an empty next game, so the logo
 * test can see that none is asked for until the last logo ends, and none carries over to later
 * tests.
 */
#include "Game/GameStates/SelectionLogic.h"
#include "Library/Main/LogoScreenLogic.h"
#include "Library/Main/MainProgram.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuText.h"
#include "Library/Text/TextManager.h"
#include "Tests/Tools/MenuDemo/SampleMenusTestSetup.h"
#include "Tools/SampleDisc/SampleTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The sample disc's logo menu and selection screen read from their files by the menu manager,
// with their logics.
class SampleScreenMenusTest : public SampleMenusTestSetup {
protected:
    void SetUp() override {
        SampleMenusTestSetup::SetUp();
        LogoScreenLogic::Register();
        SelectionLogic::Register();
        manager->Init();
        manager->enableSound = false;
        Cursors::Instance()->Init();
        // Leaves the next game empty, which the logo test reads before its second logo ends.
        MainProgram::Instance()->Switch("", {});
    }
    void TearDown() override {
        MainProgram::Instance()->Switch("", {});
        manager->UnloadAllMenus();
        manager->enableSound = true;
        manager->Exit();
        Cursors::Instance()->Exit();
        TextManager::Instance()->Exit();
        SampleMenusTestSetup::TearDown();
    }

    Menu* Show(const char* name) {
        manager->ShowMenu(name, MenuManager::OPEN_IMMEDIATELY, false);
        return manager->GetMenu(name, false);
    }
    // The named item must be a MenuText; the cast is not checked.
    static String Shown(const Menu* menu, const char* text) {
        return static_cast<const MenuText*>(menu->GetItem(text))->GetDisplayText();
    }
    static bool Visible(const Menu* menu, const char* item) {
        return menu->GetItem(item)->GetBoolState(MenuItem::STATE_VISIBLE);
    }

    MenuManager* const manager = MenuManager::Instance();
};

TEST_F(SampleScreenMenusTest, EachLogoStaysFiveSecondsThenTheMainMenuIsAskedForByName) {
    UseTexts(0);
    Menu* const menu = Show(SampleMenus::LOGO_MENU);
    ASSERT_NE(menu, nullptr);
    // The show event started the sequence: the first logo only.
    EXPECT_TRUE(Visible(menu, "Logo0"));
    EXPECT_FALSE(Visible(menu, "Logo1"));
    // 4.9 s is still within the first logo's five seconds.
    manager->Update(4.9f);
    EXPECT_TRUE(Visible(menu, "Logo0"));
    // This step brings the time to 5.1 s, past five, so the first logo gives way to the second.
    manager->Update(0.2f);
    EXPECT_FALSE(Visible(menu, "Logo0"));
    EXPECT_TRUE(Visible(menu, "Logo1"));
    EXPECT_STREQ(MainProgram::Instance()->GetNextGame().c_str(), "");
    // 10.1 s in all, past the second logo's five seconds, so the logic now asks for the next state
    // by name.
    manager->Update(5.0f);
    EXPECT_FALSE(Visible(menu, "Logo1"));
    EXPECT_STREQ(MainProgram::Instance()->GetNextGame().c_str(), LogoScreenLogic::NEXT_STATE);
}

TEST_F(SampleScreenMenusTest, TheLogosAreCaptionedInEachLanguage) {
    for (int language = 0; language < 5; ++language) {
        UseTexts(language);
        Menu* const menu = Show(SampleMenus::LOGO_MENU);
        ASSERT_NE(menu, nullptr) << language;
        for (int i = 0; i < SampleTexts::LOGO_COUNT; ++i) {
            const std::string caption = "Logo" + std::to_string(i) + "Caption";
            const char* const expected = TextManager::Instance()->GetText(SampleTexts::LOGO_FIRST + i, 0);
            // Keeps an empty text from matching an empty caption.
            EXPECT_STRNE(expected, "") << language;
            EXPECT_STREQ(Shown(menu, caption.c_str()).c_str(), expected) << language << " " << caption;
        }
        manager->UnloadAllMenus();
    }
}

TEST_F(SampleScreenMenusTest, TheFooterDescribesTheSelectedStageOrTournamentInEachLanguage) {
    struct Case {
        const char* button;
        int footer;
    };
    // Stage2, Tournament1 and back to Stage1, so every selection changes the footer from the one
    // before, including a return between stages.
    const Case cases[] = {
        {"Stage2", SelectionLogic::STAGE_TEXTS + 2},
        {"Tournament1", SelectionLogic::TOURNAMENT_TEXTS + 1},
        {"Stage1", SelectionLogic::STAGE_TEXTS + 1},
    };
    for (int language = 0; language < 5; ++language) {
        UseTexts(language);
        Menu* const menu = Show(SampleMenus::SELECTION_MENU);
        ASSERT_NE(menu, nullptr) << language;
        // The show event selected the first stage.
        EXPECT_STREQ(Shown(menu, "Footer").c_str(), TextManager::Instance()->GetText(SelectionLogic::STAGE_TEXTS, 0));
        for (const Case& c : cases) {
            menu->Select(c.button, false);
            const char* const expected = TextManager::Instance()->GetText(c.footer, 0);
            // Keeps an empty text from matching an empty footer.
            EXPECT_STRNE(expected, "") << language << " " << c.button;
            EXPECT_STREQ(Shown(menu, "Footer").c_str(), expected) << language << " " << c.button;
        }
        // Unloaded so the next language shows the menu anew and its show event selects the first
        // stage again.
        manager->UnloadAllMenus();
    }
}

}  // namespace
