/*
 * Registers a game state whose every update only advances the menu manager and returns true.
 */
#include "Game/GameStates/SystemMessageState.h"

#include "Library/Base/FactoryRegister.h"
#include "Library/Menu/MenuManager.h"

void SystemMessageState::Register() {
    FactoryRegister<GameState, SystemMessageState>::RegisterOnce(CLASS_NAME);
}

bool SystemMessageState::Update(float deltaTime) {
    MenuManager::Instance()->Update(deltaTime);
    return true;
}
