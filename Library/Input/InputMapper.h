#pragma once
#include "Library/Base/Object.h"

// Translates numbered game actions into readings of the remotes or the balance board for one
// player. The input controller asks the registered mappers in turn.
class InputMapper : public Object {
public:
    // The answer for an action the mapper does not handle; any other value, 0 included, is an
    // answer.
    static constexpr float NOT_FOUND = -999999.0f;

    virtual void Init() {}
    virtual bool StartInput(const char* name) {
        (void)name;
        return false;
    }
    virtual bool StopInput(const char* name) {
        (void)name;
        return false;
    }
    virtual float ReadInput(int input, int pad) = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void ResetFlags() {}
};
