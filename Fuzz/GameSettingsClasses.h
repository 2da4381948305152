#pragma once
#include <memory>

class Object;

// The objects the game's states make and file in their casts before reading a settings file,
// found by the class a file's "OBJECT START" block names: the game-settings fuzz target makes
// one for every such block that the kind of file it reads did not make, so that every class the
// disc's settings files fill is read whatever the file. The classes that "DYNAMIC OBJECT START"
// blocks make are registered with the factories as the game's start-up registers them.
class GameSettingsClasses {
public:
    // A new object (owned) or one the game keeps for the whole run (shared); neither for a
    // class the game does not fill from its settings files.
    struct Made {
        std::unique_ptr<Object> owned;
        Object* shared = nullptr;
    };

    static Made Make(const char* className);
    // The element classes the game's start-up registers, so that files can make them by name.
    static void RegisterElements();
};
