#pragma once
#include "Library/Graphics/RenderStatesCache.h"
#include "Library/Graphics/RenderStatesSetter.h"
#include "Library/Graphics/RenderStatesStack.h"
#include "Library/Graphics/RenderStates.h"

// A set of render-state changes that can be taken back: each Set remembers the value it
// replaces on the render-state stack, and Reset restores them all in reverse order. A state set
// twice through one buffer therefore ends at its value before the first set. Buffers share the
// stack with every other buffer and scoped state, so they are reset in the reverse order of
// their use. The destructor restores nothing: the owner resets.
//
// A change that cannot be remembered (the stack is full, or the call names no state) is
// reported and not made, so a reset never leaves a state changed.
template <class States, class Cache>
class RenderStatesBufferTemplate {
public:
    using State = typename States::State;

    RenderStatesBufferTemplate() = default;
    ~RenderStatesBufferTemplate() = default;
    RenderStatesBufferTemplate(const RenderStatesBufferTemplate&) = delete;
    RenderStatesBufferTemplate& operator=(const RenderStatesBufferTemplate&) = delete;

    void Set(State state, int value, unsigned char stage = 0) { Push(state, RsValue::FromInt(value), stage); }
    void Set(State state, float value, unsigned char stage = 0) { Push(state, RsValue::FromFloat(value), stage); }
    void Set(State state, const Color& value, unsigned char stage = 0) {
        Push(state, RsValue::FromDWORD(Cache::PackColor(value)), stage);
    }
    void Set(State state, Texture* value, unsigned char stage = 0) {
        Push(state, RsValue::FromTexture(value), stage);
    }
    // The value as stored, whatever its kind (collections replay their entries this way).
    void Set(State state, RsValue value, unsigned char stage = 0) { Push(state, value, stage); }

    // Restores every value this buffer changed, newest first.
    void Reset() {
        for (; numStates > 0; --numStates) {
            RenderStatesStack::StackState top;
            if (!RenderStatesStack::Pop(top)) {
                break;
            }
            Cache::Set(State(top.state), top.originalValue, top.index);
        }
        numStates = 0;
    }

    // Entries this buffer pushed and has not restored yet.
    int GetCount() const { return numStates; }

    // Whether this buffer's changes (made one after another, as buffers are used) are the newest
    // on the stack and name the states and stages of `entries` (`state`, `index`), in order.
    template <class Entries>
    bool Holds(const Entries& entries) const {
        if (size_t(numStates) != entries.size()) {
            return false;
        }
        if (numStates == 0) {
            return true;
        }
        if (RenderStatesStack::GetDepth() != depthAfterLastPush) {
            return false;
        }
        const RenderStatesStack::StackState* pushed = &RenderStatesStack::stack[depthAfterLastPush - numStates];
        for (const auto& entry : entries) {
            if (pushed->state != entry.state || pushed->index != entry.index) {
                return false;
            }
            ++pushed;
        }
        return true;
    }

    // A new value for a state this buffer has changed already: Reset still restores the value
    // from before its first change.
    void Change(State state, RsValue value, unsigned char stage) {
        Cache::ChangeUnlessApplied(int(state), value, stage);
    }

private:
    void Push(State state, RsValue value, unsigned char stage) {
        // The push happens even for a locked state, so that the reset stays balanced.
        if (Cache::EntryIndex(state, stage) < 0 ||
            !RenderStatesStack::Push(int(state), Cache::Get(state, stage), stage)) {
            return;
        }
        Cache::Set(state, value, stage);
        ++numStates;
        depthAfterLastPush = RenderStatesStack::GetDepth();
    }

    int numStates = 0;
    // The stack's depth right after this buffer's last change.
    int depthAfterLastPush = 0;
};
