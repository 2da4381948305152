#pragma once

// The library's menu effects by class name: menu files create their effects through the
// Object factory, the game's code through the menu-effect factory.
class MenuEffectClasses {
public:
    // Registers every library effect in both factories; a second call changes nothing.
    static void Register();
    // The class names registered, for the tools and tests that list them.
    static constexpr int CLASS_COUNT = 8;
    static const char* const NAMES[CLASS_COUNT];
};
