#pragma once
#include "Library/Util/Singleton.h"

// The registry of the meshes' render attributes by name, by mesh and by owning model. So far
// only emptied as a state starts; the attributes and their registration come with the meshes.
class MeshAttributesManager : public Singleton<MeshAttributesManager> {
public:
    // Forgets the attributes of the previous state without touching them (the casts own them).
    // Nothing registers attributes yet, so there is nothing to forget.
    void Reset();

private:
    friend class Singleton<MeshAttributesManager>;
    MeshAttributesManager() = default;
};
