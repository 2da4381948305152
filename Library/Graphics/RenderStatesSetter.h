#pragma once
#include "Library/Graphics/RsValue.h"

// Puts render states on the hardware for the cache's flush: a state that maps to one hardware
// call is sent at once, the others flag their group, and each flagged group is sent whole.
class RenderStatesSetter {
public:
    // `state` is a RenderStates::State; numbers above the last state do nothing.
    static void ApplySingleState(int state, RsValue value, unsigned char stage);
    static void ApplyGroupedState(int group);

    // The depth-compare location last sent (true: before texturing).
    static bool zCompLoc;
};
