#pragma once

// The game's own menu effects by class name, registered beside the library's: menu files
// create them through the Object factory, the game's code through the menu-effect factory.
class GameMenuEffectClasses {
public:
    // Registers every game effect in both factories; a second call changes nothing.
    static void Register();
    // The class names registered, for the tools and tests that list them.
    static constexpr int CLASS_COUNT = 4;
    static const char* const NAMES[CLASS_COUNT];
};
