#pragma once
#include "Library/Graphics/RenderStatesCache.h"
#include "Library/Graphics/RenderStatesSetter.h"
#include "Library/Graphics/RenderStatesStack.h"
#include "Library/Graphics/RenderStates.h"

// One render state changed for the lifetime of this object: the constructor remembers the
// current value on the render-state stack and sets the new one, the destructor puts the
// remembered value back. Scoped states and buffers share the stack, so they end in the
// reverse order of their start. A change that cannot be remembered (full stack, or a call
// naming no state) is reported and not made; the destructor then has nothing to restore.
template <class States, class Cache>
class RenderStateTemplate {
public:
    using State = typename States::State;

    RenderStateTemplate(State state, int value, unsigned char stage = 0) {
        if (Cache::EntryIndex(state, stage) < 0 ||
            !RenderStatesStack::Push(int(state), Cache::Get(state, stage), stage)) {
            return;
        }
        pushed = true;
        Cache::Set(state, value, stage);
    }
    virtual ~RenderStateTemplate() {
        if (!pushed) {
            return;
        }
        RenderStatesStack::StackState top;
        if (RenderStatesStack::Pop(top)) {
            Cache::Set(State(top.state), top.originalValue, top.index);
        }
    }
    RenderStateTemplate(const RenderStateTemplate&) = delete;
    RenderStateTemplate& operator=(const RenderStateTemplate&) = delete;

private:
    bool pushed = false;
};
