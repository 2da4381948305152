#pragma once
#include "Library/Util/Singleton.h"

#include <cstddef>
#include <vector>

class InputMapper;

// Game code asks here for the value of an action for a player. The first registered mapper
// that knows the action answers, so the game's general mapper, registered first, keeps every
// action it answers and the discipline mappers own the rest. The mappers are not owned.
class InputController : public Singleton<InputController> {
public:
    static constexpr size_t RESERVED_MAPPERS = 5;

    // The same mapper twice is listed twice.
    void RegisterInputMapper(InputMapper* mapper);
    // Removes the first entry; a mapper not listed draws a warning.
    void UnregisterInputMapper(InputMapper* mapper);
    // 0.0 when no mapper knows the action.
    float ReadInput(int input, int pad) const;
    // Last registered first.
    void Update(float deltaTime);
    void Exit();
    size_t GetMapperCount() const { return inputMapper.size(); }

    // Set by the game-state machine while the states update; answers do not depend on it.
    bool enabled = false;

private:
    friend class Singleton<InputController>;
    InputController();

    std::vector<InputMapper*> inputMapper;
};
