/*
 * Shows the front menu's numbered logo items one at a time, started by the Init message and
 * advanced by a countdown in Update, then switches to the next state after the last logo.
 */
#include "Library/Main/LogoScreenLogic.h"
#include "Library/Main/MainProgram.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Message/MessageServer.h"

#include <cstdio>
#include <vector>

namespace {

// The front menu's logo of that index; null when there is none.
MenuItem* Logo(int index) {
    const Menu* const front = MenuManager::Instance()->GetFrontMenu();
    if (front == nullptr || index < 0) {
        return nullptr;
    }
    // "Logo" with any int fits in 32 characters, so the name is never cut.
    char name[32];
    std::snprintf(name, sizeof(name), "Logo%d", index);
    return front->GetItem(name);
}

}  // namespace

void LogoScreenLogic::Register() {
    RegisterLogicClass<LogoScreenLogic>();
}

int LogoScreenLogic::OnMenuMessage(int message, void*) {
    if (message != MessageServer::Instance()->GetMessageId("Init")) {
        return 0;
    }
    DisplayNext();
    return 1;
}

void LogoScreenLogic::Update(float deltaTime) {
    // A zero timer means no logo is counting down, as before Init and after the switch.
    if (timer <= 0.0f) {
        return;
    }
    timer -= deltaTime;
    if (timer <= 0.0f) {
        timer = 0.0f;
        DisplayNext();
    }
}

void LogoScreenLogic::DisplayNext() {
    if (MenuItem* const shown = Logo(actualImage)) {
        shown->SetBoolState(MenuItem::STATE_VISIBLE, false, false);
    }
    // From -1 the first call shows Logo0, and Logo(-1) finds nothing to hide.
    ++actualImage;
    if (MenuItem* const next = Logo(actualImage)) {
        next->SetBoolState(MenuItem::STATE_VISIBLE, true, false);
        timer = LOGO_TIME;
        return;
    }
    // The next state is entered without parameters.
    const std::vector<GameState::ParamEntry> noParams;
    MainProgram::Instance()->Switch(NEXT_STATE, noParams);
}
