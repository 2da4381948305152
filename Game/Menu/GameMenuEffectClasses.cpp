/*
 * Registers each of the game's four menu-effect types, under its CLASS_NAME, in both the
 * MenuEffect and Object factories through RegisterOnce. NAMES lists the same class names in the
 * same order.
 */
#include "Game/Menu/GameMenuEffectClasses.h"

#include "Game/Menu/MenuBlobEffect.h"
#include "Game/Menu/MenuButtonEffect.h"
#include "Game/Menu/MenuSkiMoveEffect.h"
#include "Game/Menu/MenuTextEffect.h"
#include "Library/Base/FactoryRegister.h"

namespace {

template <typename T>
void RegisterEffect() {
    FactoryRegister<MenuEffect, T>::RegisterOnce(T::CLASS_NAME);
    FactoryRegister<Object, T>::RegisterOnce(T::CLASS_NAME);
}

}  // namespace

// This list must be kept in step with Register; CLASS_COUNT fixes its length at four.
const char* const GameMenuEffectClasses::NAMES[CLASS_COUNT] = {
    MenuSkiMoveEffect::CLASS_NAME,
    MenuBlobEffect::CLASS_NAME,
    MenuTextEffect::CLASS_NAME,
    MenuButtonEffect::CLASS_NAME,
};

void GameMenuEffectClasses::Register() {
    RegisterEffect<MenuSkiMoveEffect>();
    RegisterEffect<MenuBlobEffect>();
    RegisterEffect<MenuTextEffect>();
    RegisterEffect<MenuButtonEffect>();
}
