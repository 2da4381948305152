#pragma once
#include "Library/Util/Singleton.h"

// The registry of the models' render attributes by name. So far only emptied as a state
// starts; the attributes and their registration come with the models.
class ModelAttributesManager : public Singleton<ModelAttributesManager> {
public:
    // Forgets the attributes of the previous state without touching them (the casts own them).
    // Nothing registers attributes yet, so there is nothing to forget.
    void Reset();

private:
    friend class Singleton<ModelAttributesManager>;
    ModelAttributesManager() = default;
};
