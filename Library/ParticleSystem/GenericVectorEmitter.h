#pragma once
#include "Library/Base/Object.h"

#include "Library/Math/Vector3.h"

#include <vector>

class VectorEmitter;

// A list of vector emitters: entry 0 is the one from the settings; further entries are
// secondary emitters that an owner places in the list (tagged with its identifier), keeps
// alive with MarkEmitterAsAlive while they should emit, and that expire on their own after
// the life the particle system gives them.
class GenericVectorEmitter : public Object {
public:
    struct EmitterInfo {
        VectorEmitter* emitter = nullptr;  // owned
        // Seconds since the entry was last marked alive; DEAD once expired.
        float aliveTimer = 0.0f;
        // May be chosen by ChooseRandomEnabledEmitterIndex.
        bool enabled = true;
    };
    static constexpr float DEAD = -1.0f;

    // Takes ownership; null gives a point at the origin.
    explicit GenericVectorEmitter(VectorEmitter* emitter = nullptr);
    ~GenericVectorEmitter() override;
    GenericVectorEmitter(const GenericVectorEmitter&) = delete;
    GenericVectorEmitter& operator=(const GenericVectorEmitter&) = delete;

    void Serialize(Serializer* serializer, const char* name) override;

    // Deletes every entry's emitter; the list becomes exactly one live entry holding emitter
    // (null: a point at the origin).
    void Set(VectorEmitter* emitter);
    // Appends a secondary entry, alive and enabled: a point at the origin tagged with the
    // identifier, which its owner may replace or move through Get.
    void AddEmitter(void* identifier);
    // Among the secondary entries, deletes the first whose emitter carries the identifier;
    // entry 0 is never removed; no match, no change.
    void DeleteEmitter(void* identifier);

    // Entry i's emitter; i must lie below GetCount().
    VectorEmitter* Get(int i) const { return emitters[static_cast<std::size_t>(i)].emitter; }
    int GetCount() const { return static_cast<int>(emitters.size()); }
    // The identifier of entry i's emitter; null for an index out of range.
    void* GetOwner(int i) const;
    EmitterInfo& GetInfo(int i) { return emitters[static_cast<std::size_t>(i)]; }
    // One draw of entry i's emitter.
    Vector3 Create(unsigned int i);
    void MarkEmitterAsAlive(int i) { emitters[static_cast<std::size_t>(i)].aliveTimer = 0.0f; }
    // Ages the entries by deltaTime and expires those maxLifeTime after their last marking
    // (secondary entries are removed, entry 0 only marked dead); with maxLifeTime 0 nothing
    // ages. True while any entry is alive.
    bool Update(float deltaTime, float maxLifeTime);
    // Entry 0 when it is the only one; any entry while entry 0 lives and the flag is false;
    // otherwise a secondary one.
    int ChooseRandomEmitterIndex(bool secondaryOnly) const;
    // An enabled entry (from 1 on when entry 0 is dead or the flag is set), or -1 when none is.
    int ChooseRandomEnabledEmitterIndex(bool secondaryOnly) const;
    // The list takes the other's length and, entry by entry, its timers and emitters (new ones
    // of the same kinds and values); the enabled flags stay.
    void Refresh(GenericVectorEmitter& other);

private:
    void Clear();
    bool IsDead(std::size_t i) const { return emitters[i].aliveTimer == DEAD; }

    std::vector<EmitterInfo> emitters;
};
