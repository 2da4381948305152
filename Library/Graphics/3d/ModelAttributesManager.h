#pragma once
#include "Library/Util/ConstCharHashTable.h"
#include "Library/Util/Singleton.h"

class Mesh;
class ModelAttributes;
class String;

// The registry of the models' render attributes by name. It never owns them: the casts do,
// and attributes unregister themselves as they go. The first object registered under a name
// keeps it.
class ModelAttributesManager : public Singleton<ModelAttributesManager> {
public:
    static constexpr unsigned SLOT_COUNT = 1024;

    // By name; null when none.
    ModelAttributes* GetAttributes(const char* modelID) const;
    // The model attributes of the mesh's attributes; null when either is missing.
    ModelAttributes* GetAttributes(Mesh* mesh) const;
    // Makes attributes of that name unless they exist: in the cast castName when
    // addCastMember, else only named.
    void CreateModelAttributes(const String& modelID, bool addCastMember, const char* castName);
    // Under their name unless it is taken; a full registry is reported.
    void RegisterAttributes(ModelAttributes* attributes);
    // Removes their own entry, when they hold one.
    void UnregisterAttributes(ModelAttributes* attributes);
    // Forgets the attributes of the previous state without touching them (the casts own them).
    void Reset();

    u32 GetCount() const { return attributes.GetSize(); }

private:
    friend class Singleton<ModelAttributesManager>;
    ModelAttributesManager();

    ConstCharHashTable<ModelAttributes*> attributes;
};
