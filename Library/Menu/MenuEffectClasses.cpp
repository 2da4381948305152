/*
 * Registers the eight library effect classes under the names in NAMES, each in both the MenuEffect
 * and the Object factory, so that menu files and game code can create them by name.
 */
#include "Library/Menu/MenuEffectClasses.h"

#include "Library/Base/FactoryRegister.h"
#include "Library/Menu/MenuColorPulseEffect.h"
#include "Library/Menu/MenuEffectGroup.h"
#include "Library/Menu/MenuFadeEffect.h"
#include "Library/Menu/MenuKeyboardScaleEffect.h"
#include "Library/Menu/MenuMoveEffect.h"
#include "Library/Menu/MenuRotationEffect.h"
#include "Library/Menu/MenuScaleEffect.h"
#include "Library/Menu/MenuWobbleEffect.h"

namespace {

template <typename T>
void RegisterEffect(const char* className) {
    FactoryRegister<MenuEffect, T>::RegisterOnce(className);
    FactoryRegister<Object, T>::RegisterOnce(className);
}

}  // namespace

// Names are paired with classes in Register only by index, so reordering this list without
// changing Register would register classes under the wrong names.
const char* const MenuEffectClasses::NAMES[CLASS_COUNT] = {
    "MenuFadeEffect",  "MenuColorPulseEffect",    "MenuMoveEffect",   "MenuRotationEffect",
    "MenuScaleEffect", "MenuKeyboardScaleEffect", "MenuWobbleEffect", "MenuEffectGroup",
};

void MenuEffectClasses::Register() {
    RegisterEffect<MenuFadeEffect>(NAMES[0]);
    RegisterEffect<MenuColorPulseEffect>(NAMES[1]);
    RegisterEffect<MenuMoveEffect>(NAMES[2]);
    RegisterEffect<MenuRotationEffect>(NAMES[3]);
    RegisterEffect<MenuScaleEffect>(NAMES[4]);
    RegisterEffect<MenuKeyboardScaleEffect>(NAMES[5]);
    RegisterEffect<MenuWobbleEffect>(NAMES[6]);
    RegisterEffect<MenuEffectGroup>(NAMES[7]);
}
