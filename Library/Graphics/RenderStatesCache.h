#pragma once
#include "Library/Debug/Debug.h"
#include "Library/Graphics/RenderStatesFwd.h"
#include "Library/Graphics/RsValue.h"
#include "Library/Util/Color.h"

#include <array>
#include <bit>
#include <cstdint>

// The global table of requested and applied render-state values. Setting a state stores the
// value and widens the dirty range; nothing reaches the hardware until Flush, which applies
// each changed state whose value differs from what the hardware holds, and then each flagged
// group of states once. `States` supplies the enumeration and the defaults, `Setter` the
// hardware calls. Only the thread that owns the graphics hardware may use it.
//
// Code outside the render-state system does not call Set directly: it goes through a
// RenderStatesBuffer or a RenderState so that the previous value comes back.
template <class States, class Setter>
class RenderStatesCache {
public:
    using State = typename States::State;

    struct InternalRenderState {
        // The value last applied; every bit set at start so that the first flush applies it.
        RsValue hardwareValue;
        // The value requested.
        RsValue value;
        uint8_t lockCount;
        bool isDirty;
        int state;
        // The texture stage.
        uint8_t index;
    };
    struct InternalGroupedRenderState {
        bool isDirty;
    };

    static constexpr int ENTRY_COUNT = States::ENTRY_COUNT;
    static constexpr int GROUP_COUNT = States::GROUP_COUNT;
    static constexpr uint32_t EMPTY_MIN = ~uint32_t(0);

    // A call naming no state, or a texture stage the state does not have (a simple state on any
    // stage but 0, a stage from 8 on), is reported and ignored.
    static void Set(State state, int value, unsigned char stage) { Store(state, RsValue::FromInt(value), stage); }
    static void Set(State state, float value, unsigned char stage) { Store(state, RsValue::FromFloat(value), stage); }
    static void Set(State state, const Color& value, unsigned char stage) {
        Store(state, RsValue::FromDWORD(PackColor(value)), stage);
    }
    static void Set(State state, Texture* value, unsigned char stage) {
        Store(state, RsValue::FromTexture(value), stage);
    }
    // The value as stored, whatever its kind: how buffers restore and collections replay values.
    static void Set(State state, RsValue value, unsigned char stage) { Store(state, value, stage); }

    // Set, for a state and stage the table has (a buffer changed it before), except when the
    // value is the requested one and the hardware holds it already: the flush would send nothing
    // for it, so it is not flagged either.
    static void ChangeUnlessApplied(int state, RsValue value, unsigned char stage) {
        const uint32_t entry = uint32_t(KnownEntryIndex(state, stage));
        const InternalRenderState& s = states[entry];
        if (s.value == value && s.hardwareValue == value) {
            return;
        }
        StoreEntry(entry, value);
    }

    // Locks nest; while a state is locked every Set of it is ignored.
    // The count has 8 bits: a 256th lock, or an unlock of an unlocked state, is reported and
    // ignored rather than wrapping round.
    static void Lock(State state, unsigned char stage) {
        const int entry = EntryIndex(state, stage);
        if (entry < 0) {
            return;
        }
        if (states[entry].lockCount == UINT8_MAX) {
            Error("Render state %d of stage %d locked too often", int(state), int(stage));
            return;
        }
        ++states[entry].lockCount;
    }
    static void Unlock(State state, unsigned char stage) {
        const int entry = EntryIndex(state, stage);
        if (entry < 0) {
            return;
        }
        if (states[entry].lockCount == 0) {
            Error("Render state %d of stage %d unlocked but not locked", int(state), int(stage));
            return;
        }
        --states[entry].lockCount;
    }

    // The requested value (not necessarily flushed yet); zero for a call naming no entry.
    static RsValue Get(State state, unsigned char stage) {
        const int entry = EntryIndex(state, stage);
        return entry >= 0 ? states[entry].value : RsValue::Zero();
    }
    static int GetInt(State state, unsigned char stage) { return Get(state, stage).asInt; }
    static Texture* GetTexture(State state, unsigned char stage) { return Get(state, stage).asTexture; }

    // Applies the changed states, then the flagged groups (which read the requested values).
    // Only the flagged entries of the range are visited, in ascending order: a material sets
    // the texture of all eight stages, so the range spans nearly the whole table at every draw
    // while a handful of its entries changed.
    static void Flush() {
        if (minDirtyIndex != EMPTY_MIN) {
            for (uint32_t word = minDirtyIndex / 64; word <= maxDirtyIndex / 64 && word < DIRTY_WORDS; ++word) {
                while (dirtyBits[word] != 0) {
                    const uint32_t entry = word * 64 + uint32_t(std::countr_zero(dirtyBits[word]));
                    InternalRenderState& s = states[entry];
                    ClearDirty(entry);
                    if (s.value != s.hardwareValue) {
                        Setter::ApplySingleState(s.state, s.value, s.index);
                        s.hardwareValue = s.value;
                    }
                }
            }
        }
        ResetDirtyRange();
        FlushGroups();
    }

    // Applies every state and every group, whatever the flags: after code drew behind the
    // cache's back.
    static void ForceFlush() {
        for (uint32_t entry = 0; entry < uint32_t(ENTRY_COUNT); ++entry) {
            InternalRenderState& s = states[entry];
            Setter::ApplySingleState(s.state, s.value, s.index);
            s.hardwareValue = s.value;
            ClearDirty(entry);
        }
        ResetDirtyRange();
        for (int group = 0; group < GROUP_COUNT; ++group) {
            Setter::ApplyGroupedState(group);
            groupedStates[group].isDirty = false;
        }
        ResetGroupRange();
    }

    // Re-applies the combiner and coordinate states of the first `stageCount` stages (at most
    // all eight) and the groups up to the highest flagged one: after code set texture stages up
    // through the graphics library directly.
    static void ForceFlushTextureStages(unsigned int stageCount) {
        if (stageCount > unsigned(States::STAGE_COUNT)) {
            stageCount = States::STAGE_COUNT;
        }
        const int end = States::SIMPLE_COUNT + States::COMPLEX_COUNT * int(stageCount);
        for (int entry = States::SIMPLE_COUNT; entry < end; ++entry) {
            InternalRenderState& s = states[entry];
            if (s.state >= States::COMBINER_COLOROP && s.state <= States::COMBINER_TRANSFORM) {
                Setter::ApplySingleState(s.state, s.value, s.index);
                s.hardwareValue = s.value;
                ClearDirty(uint32_t(entry));
            }
        }
        ResetDirtyRange();
        for (uint32_t group = 0; group <= maxDirtyGroupIndex && group < uint32_t(GROUP_COUNT); ++group) {
            Setter::ApplyGroupedState(int(group));
            groupedStates[group].isDirty = false;
        }
        ResetGroupRange();
    }

    // Names the entries, writes the defaults and puts them all on the hardware.
    static void InitDefaults() {
        for (int entry = 0; entry < ENTRY_COUNT; ++entry) {
            InternalRenderState& s = states[entry];
            if (entry < States::SIMPLE_COUNT) {
                s.state = entry;
                s.index = 0;
            } else {
                s.state = States::SIMPLE_COUNT + (entry - States::SIMPLE_COUNT) % States::COMPLEX_COUNT;
                s.index = uint8_t((entry - States::SIMPLE_COUNT) / States::COMPLEX_COUNT);
            }
        }
        States::template InitDefaults<RenderStatesCache>();
        Flush();
    }

    // Marks a group for the next flush; the setter does this as states are applied, the
    // device when the projection (fog) or a light (lighting) changes. Other numbers are ignored.
    static void FlagGroup(int group) {
        if (group < 0 || group >= GROUP_COUNT) {
            return;
        }
        groupedStates[group].isDirty = true;
        if (uint32_t(group) < minDirtyGroupIndex || minDirtyGroupIndex == EMPTY_MIN) {
            minDirtyGroupIndex = uint32_t(group);
        }
        if (uint32_t(group) > maxDirtyGroupIndex) {
            maxDirtyGroupIndex = uint32_t(group);
        }
    }

    // The table entry of a state of a stage, or -1 (reported) when there is none.
    static int EntryIndex(State state, unsigned char stage) {
        const int s = int(state);
        if (s < 0 || s >= States::STATE_COUNT) {
            Error("Render state %d does not exist", s);
            return -1;
        }
        if (s < States::SIMPLE_COUNT ? stage != 0 : stage >= States::STAGE_COUNT) {
            Error("Render state %d has no texture stage %d", s, int(stage));
            return -1;
        }
        return KnownEntryIndex(s, stage);
    }
    // The table entry of a state of a stage that EntryIndex has accepted.
    static int KnownEntryIndex(int state, unsigned char stage) { return state + States::COMPLEX_COUNT * int(stage); }

    // 0xAARRGGBB, each channel the float channel x 255 truncated (kept within 0 ... 255).
    static uint32_t PackColor(const Color& color) {
        return uint32_t(ToByte(color.alpha)) << 24 | uint32_t(ToByte(color.red)) << 16 |
               uint32_t(ToByte(color.green)) << 8 | uint32_t(ToByte(color.blue));
    }

    // Built before first use: every hardware value with every bit set, no flags.
    static std::array<InternalRenderState, ENTRY_COUNT> states;
    static constinit inline std::array<InternalGroupedRenderState, GROUP_COUNT> groupedStates{};
    // Inclusive ranges that may hold dirty entries and groups; empty is EMPTY_MIN .. 0.
    static constinit inline uint32_t minDirtyIndex = EMPTY_MIN;
    static constinit inline uint32_t maxDirtyIndex = 0;
    static constinit inline uint32_t minDirtyGroupIndex = EMPTY_MIN;
    // Bit i: entry i is flagged (its isDirty), so that a flush finds the flagged entries of
    // a wide range without reading the others.
    static constexpr uint32_t DIRTY_WORDS = (uint32_t(ENTRY_COUNT) + 63) / 64;
    static constinit inline std::array<uint64_t, DIRTY_WORDS> dirtyBits{};
    static constinit inline uint32_t maxDirtyGroupIndex = 0;

private:
    static void Store(State state, RsValue value, unsigned char stage) {
        const int entry = EntryIndex(state, stage);
        if (entry < 0) {
            return;
        }
        StoreEntry(uint32_t(entry), value);
    }
    static void StoreEntry(uint32_t entry, RsValue value) {
        InternalRenderState& s = states[entry];
        if (s.lockCount != 0) {
            return;
        }
        s.value = value;
        s.isDirty = true;
        dirtyBits[entry / 64] |= uint64_t(1) << (entry % 64);
        if (entry > maxDirtyIndex) {
            maxDirtyIndex = entry;
        }
        if (entry < minDirtyIndex) {
            minDirtyIndex = entry;
        }
    }

    static void ClearDirty(uint32_t entry) {
        states[entry].isDirty = false;
        dirtyBits[entry / 64] &= ~(uint64_t(1) << (entry % 64));
    }

    static void FlushGroups() {
        if (minDirtyGroupIndex != EMPTY_MIN) {
            for (uint32_t group = minDirtyGroupIndex; group <= maxDirtyGroupIndex; ++group) {
                if (groupedStates[group].isDirty) {
                    Setter::ApplyGroupedState(int(group));
                    groupedStates[group].isDirty = false;
                }
            }
        }
        ResetGroupRange();
    }

    static void ResetDirtyRange() {
        minDirtyIndex = EMPTY_MIN;
        maxDirtyIndex = 0;
    }
    static void ResetGroupRange() {
        minDirtyGroupIndex = EMPTY_MIN;
        maxDirtyGroupIndex = 0;
    }

    static uint8_t ToByte(float channel) {
        const float scaled = channel * 255.0f;
        if (!(scaled > 0.0f)) {
            return 0;
        }
        if (scaled >= 255.0f) {
            return 255;
        }
        return uint8_t(scaled);
    }

    static constexpr std::array<InternalRenderState, ENTRY_COUNT> StartTable() {
        std::array<InternalRenderState, ENTRY_COUNT> table{};
        for (InternalRenderState& s : table) {
            s.hardwareValue = RsValue{.bits = ~uint64_t(0)};
            s.value = RsValue{.bits = 0};
        }
        return table;
    }
};


template <class States, class Setter>
constinit std::array<typename RenderStatesCache<States, Setter>::InternalRenderState,
                     RenderStatesCache<States, Setter>::ENTRY_COUNT>
    RenderStatesCache<States, Setter>::states = RenderStatesCache<States, Setter>::StartTable();
