#pragma once
#include "Library/Util/Singleton.h"

// The registry of the level materials' render attributes by material id. So far only emptied
// as a state starts; the attributes and their registration come with the render attributes.
class MaterialAttributesManager : public Singleton<MaterialAttributesManager> {
public:
    // Empties the registry without destroying any attributes (the casts own them). Nothing
    // registers attributes yet, so there is nothing to forget.
    void Reset();

private:
    friend class Singleton<MaterialAttributesManager>;
    MaterialAttributesManager() = default;
};
