#pragma once
#include "Library/Graphics/Techniques/TechniqueManager.h"

class Technique;

// The game's side of the techniques: the technique types the technique manager builds from the
// game's own shaders, and the technique and render-attribute classes that settings files name
// by class. The game's callbacks register both at every start-up.
class GameTechniques {
public:
    // Gives the technique manager its builder, and enters the named classes in the technique
    // and object factories (once: a later start-up finds them there).
    static void Register();

    // The technique of one of the game's types, or null for any other type.
    static Technique* Build(TechniqueManager::TechniqueType type);
};
