/*
 * Tests two menu logics against the real menu manager and program singletons. The fixture builds
 * an active "Logos" menu with two hidden logos before each test and unloads it after. The logo
 * screen logic starts on an "Init" message and is then driven by Update time steps. It reveals
 * each logo in turn and finally asks the program for the next state, which GetNextGame reports. A
 * Switch with an empty name, made around each test, leaves GetNextGame empty again. The
 * pass-through logic declines every message by returning 0.
 */
#include "Library/Main/LogoScreenLogic.h"
#include "Library/Main/PassThroughMenuLogic.h"

#include "Library/Main/MainProgram.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Message/MessageServer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A shown menu "Logos" with two hidden logos, front of the screen.
class LogoScreenLogicTest : public testing::Test {
protected:
    void SetUp() override {
        manager->Init();
        // Sound stays off for the fixture's life and is turned back on in TearDown.
        manager->enableSound = false;
        menu = manager->CreateNewActiveMenu(String("Logos"));
        for (const char* name : {"Logo0", "Logo1"}) {
            MenuItem* const logo = new MenuItem();
            logo->SetName(name);
            logo->SetMenu(menu);
            // Hidden from the start, so each test can see the logic reveal them one at a time.
            logo->SetBoolState(MenuItem::STATE_VISIBLE, false, false);
            menu->GetRootItem()->AddChild(logo);
        }
        manager->SetMenuLoaded(menu);
        manager->ShowMenu("Logos", MenuManager::OPEN_IMMEDIATELY, false);
        // Clears any next state left by an earlier test, so the GetNextGame checks start from "".
        program->Switch("", {});
    }
    void TearDown() override {
        program->Switch("", {});
        manager->UnloadAllMenus();
        manager->enableSound = true;
        manager->Exit();
    }

    bool Visible(const char* name) const { return menu->GetItem(name)->GetBoolState(MenuItem::STATE_VISIBLE); }

    MenuManager* const manager = MenuManager::Instance();
    MainProgram* const program = MainProgram::Instance();
    Menu* menu = nullptr;
    LogoScreenLogic logic;
};

TEST_F(LogoScreenLogicTest, EachLogoStaysFiveSecondsThenTheMainMenuFollows) {
    EXPECT_EQ(logic.OnMenuMessage(MessageServer::Instance()->GetMessageId("Other"), nullptr), 0);
    EXPECT_FALSE(Visible("Logo0"));
    EXPECT_EQ(logic.OnMenuMessage(MessageServer::Instance()->GetMessageId("Init"), nullptr), 1);
    EXPECT_TRUE(Visible("Logo0"));
    // 4.9 s keeps Logo0 shown; the next 0.2 s brings the total to 5.1 s, past the five-second
    // mark.
    logic.Update(4.9f);
    EXPECT_TRUE(Visible("Logo0"));
    logic.Update(0.2f);
    EXPECT_FALSE(Visible("Logo0"));
    EXPECT_TRUE(Visible("Logo1"));
    EXPECT_STREQ(program->GetNextGame().c_str(), "");
    // One 5.0 s step is enough for the last logo, after which the logic requests NEXT_STATE.
    logic.Update(5.0f);
    EXPECT_FALSE(Visible("Logo1"));
    EXPECT_STREQ(program->GetNextGame().c_str(), LogoScreenLogic::NEXT_STATE);
    // Over: no timer runs any more.
    program->Switch("", {});
    logic.Update(10.0f);
    EXPECT_STREQ(program->GetNextGame().c_str(), "");
}

TEST_F(LogoScreenLogicTest, AMenuWithoutLogosGoesStraightToTheMainMenu) {
    // With "Logos" unloaded, DisplayNext finds no logo to show and requests NEXT_STATE at once.
    manager->UnloadAllMenus();
    logic.DisplayNext();
    EXPECT_STREQ(program->GetNextGame().c_str(), LogoScreenLogic::NEXT_STATE);
}

TEST(PassThroughMenuLogic, EveryMessageGoesOnToTheOtherLogics) {
    PassThroughMenuLogic logic;
    // A return of 0 leaves the message to the other logics.
    EXPECT_EQ(logic.OnMenuMessage(MessageServer::Instance()->GetMessageId("Anything"), nullptr), 0);
}

}  // namespace
