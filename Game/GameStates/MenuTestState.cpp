/*
 * A menu-viewing state made by name through the factory. It keeps its init parameters until Init,
 * and then opens any listed menu named by a "menu " parameter. Update either moves through the
 * list or, while a menu is shown, waits for the close action. Open and Close switch between the
 * two states and keep menu and selection in step.
 */
#include "Game/GameStates/MenuTestState.h"

#include "Game/GameStates/TestStateInput.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Util/Color.h"

#include <cstring>

namespace {

constexpr float LIST_TOP = 100.0f;
constexpr float LINE_HEIGHT = 20.0f;

}  // namespace

// The program creates the state by its class name.
static FactoryRegister<GameState, MenuTestState> menuTestStateRegistration(MenuTestState::CLASS_NAME);

// Init reads the parameters later, so a copy is kept here.
void MenuTestState::SetInitParameters(const std::vector<ParamEntry>& params) {
    BaseState::SetInitParameters(params);
    initParams = params;
}

bool MenuTestState::Init() {
    if (!BaseState::Init()) {
        return false;
    }
    state = STATE_SELECT_MENU;
    selection = 0;
    // Every match opens its menu, so when several parameters match, the last one is the one left
    // selected.
    for (const ParamEntry& param : initParams) {
        if (std::strcmp(param.name.c_str(), MENU_PARAMETER) != 0) {
            continue;
        }
        for (std::size_t i = 0; i < menuNames.size(); ++i) {
            if (menuNames[i] == param.value) {
                Open(static_cast<int>(i));
            }
        }
    }
    return true;
}

bool MenuTestState::Exit() {
    // A menu is only closed if one is open, so leaving from the list does not call CloseMenu.
    if (menu != nullptr) {
        Close();
    }
    return BaseState::Exit();
}

bool MenuTestState::Update(float deltaTime) {
    BaseState::Update(deltaTime);
    if (state == STATE_SELECT_MENU) {
        UpdateSelection();
    } else if (TestStateInput::Pressed(CLOSE_ACTION)) {
        Close();
    }
    return true;
}

// With an empty list there is nothing to move to or open.
void MenuTestState::UpdateSelection() {
    const int count = static_cast<int>(menuNames.size());
    if (count == 0) {
        return;
    }
    if (TestStateInput::Pressed(DOWN_ACTION)) {
        selection = (selection + 1) % count;
    } else if (TestStateInput::Pressed(UP_ACTION)) {
        selection = (selection + count - 1) % count;
    } else if (TestStateInput::Pressed(OPEN_ACTION)) {
        Open(selection);
    }
}

// The selection is set first because Close later finds the menu to close by menuNames[selection].
void MenuTestState::Open(int index) {
    selection = index;
    menu = MenuManager::Instance()->ShowMenu(menuNames[static_cast<std::size_t>(index)].c_str(), 0, false);
    state = STATE_SHOW_MENU;
}

void MenuTestState::Close() {
    MenuManager::Instance()->CloseMenu(menuNames[static_cast<std::size_t>(selection)].c_str(), CLOSE_FLAGS, false);
    menu = nullptr;
    state = STATE_SELECT_MENU;
}

bool MenuTestState::Render2d() {
    BaseState::Render2d();
    ::Render2d::Instance()->RenderQuad(Align2d::fullscreenRect, Color::WHITE);
    if (state == STATE_SELECT_MENU) {
        DrawNames();
    }
    return true;
}

// PushStyle and PopStyle keep the font and colour changes from reaching later text. Entry i is
// drawn at y = 100 + 20 i, so the third entry sits at 140, and the selected entry is red.
void MenuTestState::DrawNames() const {
    TextDisplay* const display = TextDisplay::Instance();
    display->PushStyle();
    display->SetFont("normal");
    for (std::size_t i = 0; i < menuNames.size(); ++i) {
        const Color colour = static_cast<int>(i) == selection ? Color::RED : Color::BLACK;
        display->fontStyle.textColor[0] = colour;
        display->fontStyle.textColor[1] = colour;
        display->Draw(menuNames[i].c_str(), 0.0f, LIST_TOP + LINE_HEIGHT * static_cast<float>(i));
    }
    display->PopStyle();
}
