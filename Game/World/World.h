#pragma once
#include "Library/Util/Singleton.h"

class Level;

// The game world: the level being played and everything streamed around it. So far only what
// the game element container reads: which level is active.
class World : public Singleton<World> {
public:
    // The level being played; null while none is loaded (the container then updates nothing).
    Level* activeLevel = nullptr;

private:
    friend class Singleton<World>;
    World() = default;
};
