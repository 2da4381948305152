#pragma once
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

class Level;

// The game world: the level being played and everything streamed around it. So far what the
// game element container reads (which level is active) and the rules that recognise the names
// of level-of-detail sectors.
class World : public Singleton<World> {
public:
    // The level being played; null while none is loaded (the container then updates nothing).
    Level* activeLevel = nullptr;

    // Whether a sector name marks one level of detail of a group: at least 6 characters ending
    // in a digit, the digit preceded by 'L' or by "_LOD" (letters in any case).
    static bool IsLodName(const char* name);
    // The id that the levels of detail of one group share: the name without its digit and
    // without the names of its parents (everything up to the last '|'). Empty for a name that
    // is no level-of-detail name.
    static String GetLodId(const char* name, bool& isLodName);

private:
    friend class Singleton<World>;
    World() = default;
};
