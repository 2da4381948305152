#pragma once
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/GameStates/MenuPortrait.h"
#include "Library/Input/InputController.h"
#include "Library/Input/InputMapper.h"
#include "Library/Main/PassThroughMenuLogic.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuText.h"
#include "Library/Message/MessageServer.h"
#include "Tests/Tools/MenuDemo/SampleMenusTestSetup.h"
#include "Tools/SampleDisc/SampleResultMenus.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

// The remotes as a test presses them: an action given on a remote for as long as it is set.
class PressedRemotes : public InputMapper {
public:
    float ReadInput(int input, int pad) override {
        const auto found = pressed.find({pad, input});
        return found != pressed.end() ? found->second : 0.0f;
    }
    void Update(float) override {}

    void Press(int remote, int action) { pressed[{remote, action}] = 1.0f; }
    void ReleaseAll() { pressed.clear(); }

    std::map<std::pair<int, int>, float> pressed;
};

// The sample disc's result menus and texts (English) with the menu manager started, four
// players on remotes 0 to 3 with the predefined characters, player 0 alone active, the event
// table without a current event, and remotes a test presses.
class OverlayTestSetup : public SampleMenusTestSetup {
protected:
    void SetUp() override {
        SampleMenusTestSetup::SetUp();
        std::string error;
        ASSERT_TRUE(SampleResultMenus::Write(disc.Root(), error)) << error;
        UseTexts(0);
        MenuItem::RegisterItemClass<MenuPortrait>();
        PassThroughMenuLogic::Register();
        menus->Init();
        menus->enableSound = false;
        Cursors::Instance()->Init();
        InputController::Instance()->RegisterInputMapper(&remotes);
        ResetPlayers();
        CharacterManager::Instance()->ResetCharacterManager();
        EventLogic::Instance()->Init();
    }
    void TearDown() override {
        InputController::Instance()->UnregisterInputMapper(&remotes);
        menus->UnloadAllMenus();
        menus->enableSound = true;
        menus->Exit();
        Cursors::Instance()->Exit();
        ResetPlayers();
        CharacterManager::Instance()->ResetCharacterManager();
        EventLogic::Instance()->Init();
        TextManager::Instance()->Exit();
        SampleMenusTestSetup::TearDown();
    }

public:
    // The players in their defaults, four remotes connected and assigned.
    static void ResetPlayers() {
        PlayerLogic* const players = PlayerLogic::Instance();
        players->SetToDefault();
        const bool connected[PlayerLogic::CHANNEL_COUNT] = {true, true, true, true};
        players->CalcWiimoteAssignments(connected);
        players->InitState();
    }

protected:

    // Humans 0 to count - 1, all of them active, with these scores.
    static void Players(std::initializer_list<float> scores) {
        PlayerLogic* const players = PlayerLogic::Instance();
        players->SetHumanPlayerCount(static_cast<int>(scores.size()));
        int player = 0;
        for (const float score : scores) {
            players->SetActive(player, true);
            players->SetScore(player++, score);
        }
    }

    static int Message(const char* name) { return MessageServer::Instance()->GetMessageId(name); }

    // The text an item shows, or "<none>" without such a text item.
    static std::string Shown(const MenuItem* parent, const char* item) {
        const MenuText* const text = parent != nullptr ? dynamic_cast<const MenuText*>(parent->GetChild(item)) : nullptr;
        return text != nullptr ? text->GetDisplayText().c_str() : "<none>";
    }
    static bool Visible(const MenuItem* item) { return item != nullptr && item->GetBoolState(MenuItem::STATE_VISIBLE); }
    static bool Visible(const Menu* menu, const char* item) { return Visible(menu->GetItem(item)); }
    static bool Enabled(const Menu* menu, const char* item) {
        const MenuItem* const found = menu->GetItem(item);
        return found != nullptr && found->GetBoolState(MenuItem::STATE_ENABLED);
    }
    static std::string Text(int id) { return TextManager::Instance()->GetText(id, 0); }
    bool IsUp(const char* menu) const {
        const Menu* const loaded = menus->GetMenu(menu, false);
        return loaded != nullptr && menus->IsMenuVisible(loaded);
    }

    MenuManager* const menus = MenuManager::Instance();
    PressedRemotes remotes;
};
