#pragma once
#include <cstddef>
#include <vector>

// Places particles at points that follow their owners: one emitter per owner (an element, a
// model's bone, ...), kept in a list. So far each emitter is its owner only; the emitting
// positions and rates come with the particle systems.
class GenericVectorEmitter {
public:
    // Attaches a new emitter for owner at the end of the list.
    void AddEmitter(void* owner);
    // Deletes the emitter attached to owner and takes it off the list. The first entry is the
    // system's own and is never considered; nothing when no other entry has that owner.
    void DeleteEmitter(void* owner);

    std::size_t GetEmitterCount() const { return owners.size(); }
    // Null for an index out of range.
    void* GetOwner(std::size_t index) const { return index < owners.size() ? owners[index] : nullptr; }

private:
    std::vector<void*> owners;
};
