/*
 * A test state that draws alignment guides: the full screen in black, the title-safe area in
 * white, and a red square anchored at the middle. The state also toggles the "Test" menu. Init
 * shows the menu, Update closes or reopens it on each press of the toggle action, and Exit only
 * forgets the pointer.
 */
#include "Game/GameStates/Align2dTestState.h"

#include "Game/GameStates/TestStateInput.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Util/Color.h"

namespace {

// A 50 by 50 square from -25 to 25 on each axis, so middle-centre anchoring centres it on the
// screen's middle.
constexpr FRect SQUARE = {-25.0f, -25.0f, 50.0f, 50.0f};

}  // namespace

// The program creates the state by its class name.
static FactoryRegister<GameState, Align2dTestState> align2dTestStateRegistration(Align2dTestState::CLASS_NAME);

bool Align2dTestState::Init() {
    if (!BaseState::Init()) {
        return false;
    }
    menu = MenuManager::Instance()->ShowMenu(MENU, 0, false);
    return true;
}

// The pointer is cleared without closing the menu.
bool Align2dTestState::Exit() {
    menu = nullptr;
    return BaseState::Exit();
}

// menu doubles as the shown flag: a press closes the menu when it is held and reopens it when it
// is null.
bool Align2dTestState::Update(float deltaTime) {
    BaseState::Update(deltaTime);
    if (!TestStateInput::Pressed(TOGGLE_ACTION)) {
        return true;
    }
    MenuManager* const menus = MenuManager::Instance();
    if (menu != nullptr) {
        menus->CloseMenu(MENU, CLOSE_FLAGS, false);
        menu = nullptr;
    } else {
        menu = menus->ShowMenu(MENU, 0, false);
    }
    return true;
}

bool Align2dTestState::Render2d() {
    BaseState::Render2d();
    ::Render2d* const render2d = ::Render2d::Instance();
    render2d->RenderQuad(Align2d::fullscreenRect, Color::BLACK);
    render2d->RenderQuad(Align2d::safeArea, Color::WHITE);
    // The square is converted from anchored coordinates and then corrected for the screen ratio,
    // so it stays square on wide screens.
    const FRect square = Align2d::ConvertRect(SQUARE, Align2d::ANCHOR_MIDDLE_CENTER, true, true);
    render2d->RenderQuad(Align2d::CorrectRatio(square), Color::RED);
    return true;
}
