#pragma once
#include "Library/Util/ConstCharHashTable.h"
#include "Library/Util/Singleton.h"

class BaseMaterial;
class MaterialAttributes;
class Mesh;

// The registry of the level materials' render attributes by material id. It never owns them:
// the casts do, and attributes unregister themselves as they go. Keys point at the
// attributes' own names, so registering allocates nothing per entry; attributes renamed while
// registered are registered anew through ChangeMaterialID.
class MaterialAttributesManager : public Singleton<MaterialAttributesManager> {
public:
    static constexpr unsigned SLOT_COUNT = 4096;

    ~MaterialAttributesManager() override;

    // The attributes registered under the id, or null.
    MaterialAttributes* GetAttributes(const char* materialID) const;
    // The attributes of the id, made when there are none: registered attributes take the
    // material and mesh (and find their batch anew); new ones are added to the cast castName
    // under the id when addCastMember, else only named after it, and registered.
    MaterialAttributes* CreateMaterialAttributes(const char* materialID, BaseMaterial* material, Mesh* mesh,
                                                 bool addCastMember, const char* castName);
    // Under their name, unless that name is registered already; unnamed attributes and a
    // full registry are reported and not registered.
    void RegisterAttributes(MaterialAttributes* attributes);
    // Removes the attributes' entry, when there is one that holds them.
    void UnregisterAttributes(MaterialAttributes* attributes);
    // Registers the attributes again under their current name unless newMaterialID is the key
    // they are registered under; nothing for attributes that are not registered.
    void ChangeMaterialID(MaterialAttributes* _attributes, const char* newMaterialID);
    // Empties the registry without destroying any attributes (the casts own them).
    void Reset();

    u32 GetCount() const { return attributes.GetSize(); }

private:
    friend class Singleton<MaterialAttributesManager>;
    MaterialAttributesManager();

    // Adds the entry, reporting a full registry.
    void Add(MaterialAttributes* _attributes);
    u32 FindSlotOf(const MaterialAttributes* _attributes) const;

    ConstCharHashTable<MaterialAttributes*> attributes;
};
