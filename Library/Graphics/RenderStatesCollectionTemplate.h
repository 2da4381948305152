#pragma once
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/RenderStatesCache.h"
#include "Library/Graphics/RenderStates.h"

#include <vector>

// A fixed list of state values (a material's), replayed into a buffer before drawing. Entries
// keep their insertion order; a state appears once per stage through Set, any number of times
// through Add. An entry naming no state or a stage the state does not have is reported and not
// stored.
template <class States, class Cache>
class RenderStatesCollectionTemplate {
public:
    using State = typename States::State;

    struct CollectionState {
        int state;
        RsValue value;
        // The texture stage.
        uint8_t index;
    };

    // The number of the first entry for that state and stage, or -1.
    int FindInternal(State state, unsigned char stage) const {
        for (size_t i = 0; i < states.size(); ++i) {
            if (states[i].state == int(state) && states[i].index == stage) {
                return int(i);
            }
        }
        return -1;
    }
    RsValue* Find(State state, unsigned char stage) {
        const int i = FindInternal(state, stage);
        return i >= 0 ? &states[size_t(i)].value : nullptr;
    }
    const RsValue* Find(State state, unsigned char stage) const {
        const int i = FindInternal(state, stage);
        return i >= 0 ? &states[size_t(i)].value : nullptr;
    }

    // Replaces the value of the entry for that state and stage, else appends one.
    void Set(State state, int value, unsigned char stage = 0) { Replace(state, RsValue::FromInt(value), stage); }
    void Set(State state, float value, unsigned char stage = 0) {
        Replace(state, RsValue::FromFloat(value), stage);
    }
    void Set(State state, const Color& value, unsigned char stage = 0) {
        Replace(state, RsValue::FromDWORD(Cache::PackColor(value)), stage);
    }
    void Set(State state, Texture* value, unsigned char stage = 0) {
        Replace(state, RsValue::FromTexture(value), stage);
    }

    // Appends, even when the state and stage are there already.
    void Add(State state, int value, unsigned char stage = 0) { Append(state, RsValue::FromInt(value), stage); }
    void Add(State state, float value, unsigned char stage = 0) { Append(state, RsValue::FromFloat(value), stage); }
    void Add(State state, const Color& value, unsigned char stage = 0) {
        Append(state, RsValue::FromDWORD(Cache::PackColor(value)), stage);
    }
    void Add(State state, Texture* value, unsigned char stage = 0) {
        Append(state, RsValue::FromTexture(value), stage);
    }

    // Sets every entry, in order, through the buffer (which then restores them on Reset).
    void SetBuffer(RenderStatesBufferTemplate<States, Cache>& buffer) const {
        for (const CollectionState& entry : states) {
            buffer.Set(State(entry.state), entry.value, entry.index);
        }
    }

    // SetBuffer into a buffer that may still hold another collection's entries: when those are
    // all it holds, newest on the stack, and name the same states and stages in the same order
    // as this collection's, they only take this collection's values (the values from before
    // them stay remembered); otherwise the buffer is reset and this collection set through it.
    // Materials set the same states (every stage's texture): restoring the previous values only
    // to replace them again at once would be work for nothing.
    void ReplaceIn(RenderStatesBufferTemplate<States, Cache>& buffer) const {
        if (!buffer.Holds(states)) {
            buffer.Reset();
            SetBuffer(buffer);
            return;
        }
        for (const CollectionState& entry : states) {
            buffer.Change(State(entry.state), entry.value, entry.index);
        }
    }

    size_t GetCount() const { return states.size(); }
    const CollectionState& GetEntry(size_t i) const { return states[i]; }
    void Clear() { states.clear(); }

    std::vector<CollectionState> states;

private:
    void Replace(State state, RsValue value, unsigned char stage) {
        const int i = FindInternal(state, stage);
        if (i >= 0) {
            states[size_t(i)].value = value;
            return;
        }
        Append(state, value, stage);
    }
    void Append(State state, RsValue value, unsigned char stage) {
        if (Cache::EntryIndex(state, stage) < 0) {
            return;
        }
        states.push_back(CollectionState{int(state), value, stage});
    }
};
