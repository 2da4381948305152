#pragma once
#include "Library/Graphics/RsValue.h"

#include <cstdint>

// The one stack on which render-state buffers and scoped states keep the values they replaced.
// Buffers and scoped states share it, so they must be reset or destroyed in the reverse order
// of their use. Pushing onto a full stack or popping an empty one is reported and refused;
// nothing is ever written outside the array.
class RenderStatesStack {
public:
    struct StackState {
        // -1 in an entry never pushed.
        int state;
        RsValue originalValue;
        // The texture stage.
        uint8_t index;
    };

    static constexpr int CAPACITY = 2048;

    // False, with an error report, when the stack is full.
    static bool Push(int state, RsValue originalValue, uint8_t stage);
    // Removes the top entry into `out`; false, with an error report, when the stack is empty.
    static bool Pop(StackState& out);
    // The top entry, or null when the stack is empty.
    static StackState* Top();
    // Entries outstanding.
    static int GetDepth() { return stackIndex + 1; }

    static StackState stack[CAPACITY];
    // The index of the top entry; -1 when empty.
    static int stackIndex;
};
