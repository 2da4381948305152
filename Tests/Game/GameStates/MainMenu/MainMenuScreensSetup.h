#pragma once
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/GameStates/MainMenu/MainMenuState.h"
#include "Game/GameStates/MainMenu/EventPictures.h"
#include "Game/GameStates/MainMenu/MainMenuSubState.h"
#include "Library/File/DataFileSystem.h"
#include "Library/Debug/Debug.h"
#include "Library/Main/MainCallbacks.h"
#include "Library/Main/MainProgram.h"
#include "Game/GameStates/SelectionLogic.h"
#include "Library/Main/PassThroughMenuLogic.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Menu/MenuText.h"
#include "Library/Message/MessageServer.h"
#include "Tests/Tools/MenuDemo/SampleMenusTestSetup.h"
#include "Tools/SampleDisc/SampleCharacterMenus.h"
#include "Tools/SampleDisc/SampleMainMenus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The last game-state switch asked of the program object, as its callbacks hear it: the
// state's name and its parameters.
class StateSwitchRecorder : public MainCallbacks {
public:
    void OnStateSwitch(const char* name, const std::vector<GameState::ParamEntry>& params) override {
        state = name != nullptr ? name : "";
        parameters = params;
    }
    // The value of the parameter of that name, or "<none>".
    std::string Parameter(const char* name) const {
        for (const GameState::ParamEntry& entry : parameters) {
            if (entry.name == name) {
                return entry.value.c_str();
            }
        }
        return "<none>";
    }

    std::string state;
    std::vector<GameState::ParamEntry> parameters;
};

// A main-menu host, not started as a game state, over the sample disc's screen menus, with the
// event table, the players and the character slots in their defaults. Screens are entered
// through the host and fed the messages their menu items send.
class MainMenuScreensSetup : public SampleMenusTestSetup {
protected:
    using States = MainMenuState::States;

    void SetUp() override {
        SampleMenusTestSetup::SetUp();
        std::string error;
        ASSERT_TRUE(SampleCharacterMenus::Write(disc.Root(), error)) << error;
        // The top screen stops the game without its buttons: every way back up leads there.
        disc.Write("common/Menu/Screens/MainMenu.xml", SampleMainMenus::MainMenuXml());
        UseTexts(0);
        PassThroughMenuLogic::Register();
        SelectionLogic::Register();
        menus->Init();
        menus->enableSound = false;
        Cursors::Instance()->Init();
        MainProgram::Instance()->Switch("", {});
        // Made after the switch above: it records the screens' switches alone.
        switches = std::make_unique<StateSwitchRecorder>();
        EventLogic::Instance()->Init();
        PlayerLogic::Instance()->SetToDefault();
        CharacterManager::Instance()->ResetCharacterManager();
        host = std::make_unique<MainMenuState>();
    }

    void TearDown() override {
        ResetHost(nullptr);
        // Every screen that was left has given back the archives it mounted.
        for (const char* archive : {EventPictures::BIG_SCREENSHOT_ARCHIVE, EventPictures::LONG_SCREENSHOT_ARCHIVE}) {
            EXPECT_FALSE(DataFileSystem::Instance()->Close(archive, false)) << archive;
        }
        switches.reset();
        MainProgram::Instance()->SetCallbacks(callbacks);
        MainProgram::Instance()->Switch("", {});
        // The event logic, the players and the slots are the program's: leave them as found.
        EventLogic* const events = EventLogic::Instance();
        events->SetCurrentStageEvent(0, 0);
        events->SetCurrentTournamentEvent(0, 0);
        events->ClearCustomTournament();
        events->SetCurrentEvent(nullptr);
        PlayerLogic::Instance()->SetToDefault();
        CharacterManager::Instance()->ResetCharacterManager();
        menus->UnloadAllMenus();
        menus->enableSound = true;
        menus->Exit();
        Cursors::Instance()->Exit();
        TextManager::Instance()->Exit();
        SampleMenusTestSetup::TearDown();
    }

    // Leaves the screens the host has in front or on the way (as its exit does), then puts
    // another host in its place (or none).
    void ResetHost(std::unique_ptr<MainMenuState> next) {
        for (States state : {host->GetCurrentState(), host->GetNextState()}) {
            if (MainMenuSubState* const screen = host->GetSubState(state)) {
                screen->LeaveState(MainMenuState::STATE_NO_STATE);
            }
        }
        host = std::move(next);
    }
    void NewHost() {
        ResetHost(std::make_unique<MainMenuState>());
        menus->UnloadAllMenus();
    }

    // The first screen of the menu, as the host opens it, in front and taking input.
    void Enter(States state) {
        host->Switch(state);
        Settle();
    }

    // Runs frames until the screen in front takes input (or a switch has nowhere to go).
    void Settle() {
        for (int frame = 0; frame < 60 && host->GetTransition() != MainMenuState::TRANSITION_DONE; ++frame) {
            menus->Update(0.1f);
            host->Update(0.1f);
        }
    }

    // Runs frames of the menus and the host.
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            menus->Update(0.1f);
            host->Update(0.1f);
        }
    }

    // A message of the front menu's items with its parameter, as the host gets it.
    bool Send(const char* name, const char* parameter = "") {
        MenuMessage message;
        message.data = parameter;
        return host->OnMessage(MessageServer::Instance()->GetMessageId(name), &message);
    }

    // Sends and lets the switch it starts run through to the next screen.
    void SendAndSettle(const char* name, const char* parameter = "") {
        Send(name, parameter);
        Settle();
    }

    Menu* Shown(const char* menu) const {
        Menu* const found = menus->GetMenu(menu, false);
        return found != nullptr && menus->IsMenuVisible(found) ? found : nullptr;
    }

    static MenuItem* Item(const Menu* menu, const char* name) {
        return menu != nullptr ? menu->GetItem(name) : nullptr;
    }

    static bool Visible(const Menu* menu, const char* name) {
        const MenuItem* const item = Item(menu, name);
        return item != nullptr && item->GetBoolState(MenuItem::STATE_VISIBLE);
    }

    static bool Enabled(const Menu* menu, const char* name) {
        const MenuItem* const item = Item(menu, name);
        return item != nullptr && item->GetBoolState(MenuItem::STATE_ENABLED);
    }

    static String TextOf(const Menu* menu, const char* name) {
        const auto* const text = dynamic_cast<const MenuText*>(Item(menu, name));
        return text != nullptr ? text->GetDisplayText() : String("<none>");
    }

    static int Warnings() { return Debug::Instance()->GetWarningCount(); }

    // The main menu was left for the discipline of that event, on the event's own level.
    void ExpectSwitchTo(const DisciplineEvent* event) const {
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(switches->state, DisciplineEvent::GameStateOfCompetition(event->competitionType));
        EXPECT_FALSE(event->level.IsEmpty());
        EXPECT_EQ(switches->Parameter("level"), event->level.c_str());
    }

    std::unique_ptr<MainMenuState> host;
    MenuManager* const menus = MenuManager::Instance();
    // The program's own callbacks, put back after the recorder.
    MainCallbacks* const callbacks = MainProgram::Instance()->GetCallbacks();
    std::unique_ptr<StateSwitchRecorder> switches;
};
