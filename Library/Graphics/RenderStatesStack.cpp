/*
 * Stores the shared stack's array and top index and implements push, pop and top over them. Push
 * checks the index against CAPACITY before writing, and pop checks for an empty stack before
 * reading, so a refused call reports an error and leaves the stack as it was.
 */
#include "Library/Graphics/RenderStatesStack.h"

#include "Library/Debug/Debug.h"

namespace {

// Marks every entry as never pushed (state -1) once, when this unit's statics are set up.
struct UnusedEntries {
    UnusedEntries() {
        for (RenderStatesStack::StackState& entry : RenderStatesStack::stack) {
            entry.state = -1;
            entry.originalValue = RsValue::Zero();
            entry.index = 0;
        }
    }
};

}  // namespace

RenderStatesStack::StackState RenderStatesStack::stack[RenderStatesStack::CAPACITY];
int RenderStatesStack::stackIndex = -1;

// After the array's own (zero) initialisation in this unit.
static const UnusedEntries unusedEntries;

bool RenderStatesStack::Push(int state, RsValue originalValue, uint8_t stage) {
    // With CAPACITY 2048 the last accepted push fills index 2047; at stackIndex 2047 the check,
    // 2048 >= 2048, refuses.
    if (stackIndex + 1 >= CAPACITY) {
        Error("Render-state stack full (%d entries): state %d of stage %d not changed", CAPACITY, state,
              int(stage));
        return false;
    }
    ++stackIndex;
    StackState& entry = stack[stackIndex];
    entry.state = state;
    entry.originalValue = originalValue;
    entry.index = stage;
    return true;
}

bool RenderStatesStack::Pop(StackState& out) {
    if (stackIndex < 0) {
        Error("Render-state stack empty: more states restored than were set");
        return false;
    }
    out = stack[stackIndex];
    --stackIndex;
    return true;
}

RenderStatesStack::StackState* RenderStatesStack::Top() {
    return stackIndex >= 0 ? &stack[stackIndex] : nullptr;
}
