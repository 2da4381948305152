/*
 * Keeps a fixed-size hash table from material id to attributes, keyed by the attributes' own name
 * strings. CreateMaterialAttributes reuses registered attributes, or makes new ones, puts them in
 * a cast or names them, and registers them. Attributes also register when read and unregister when
 * destroyed. ChangeMaterialID moves an entry after a rename. Lookups by name hash; the lookup by
 * pointer walks every slot.
 */
#include "Library/Graphics/MaterialAttributesManager.h"

#include "Library/Debug/Debug.h"
#include "Library/Graphics/MaterialAttributes.h"
#include "Library/Platform/AllocScope.h"
#include "Library/Serialization/CastAccess.h"
#include "Library/Util/ConstCharHashTableIter.h"

#include <cstring>

using Table = ConstCharHashTable<MaterialAttributes*>;

// The table is sized once to SLOT_COUNT; Add reports when it is full.
MaterialAttributesManager::MaterialAttributesManager() : attributes(SLOT_COUNT) {}

MaterialAttributesManager::~MaterialAttributesManager() = default;

MaterialAttributes* MaterialAttributesManager::GetAttributes(const char* materialID) const {
    const u32 slot = attributes.Find(materialID);
    return slot != Table::NOT_FOUND ? attributes.At(slot).element : nullptr;
}

MaterialAttributes* MaterialAttributesManager::CreateMaterialAttributes(const char* materialID, BaseMaterial* material,
                                                                        Mesh* mesh, bool addCastMember,
                                                                        const char* castName) {
    if (MaterialAttributes* existing = GetAttributes(materialID)) {
        // The mesh is cleared first, so SetMaterial only resets the index to NO_BATCH instead of
        // searching the old mesh. SetMesh then finds the batch for the new pair.
        existing->SetMesh(nullptr);
        existing->SetMaterial(material);
        existing->SetMesh(mesh);
        return existing;
    }
    MaterialAttributes* created = nullptr;
    {
        // Only this allocation is accounted to level class instances; the scope closes before the
        // setters run.
        const AllocScope scope({.group = ALLOCGROUP_LEVEL_CLASS_INSTANCES});
        created = new MaterialAttributes();
    }
    created->SetMaterial(material);
    created->SetMesh(mesh);
    const CastAccess* casts = CastAccess::Installed();
    // When no cast access is installed, or the named cast is not found, the attributes are named
    // instead.
    Cast* cast = addCastMember && casts != nullptr ? casts->GetCast(castName) : nullptr;
    if (cast != nullptr) {
        casts->AddMember(cast, created, materialID, true, false);
    } else {
        // Outside a cast the attributes are still found by their id.
        created->SetName(materialID);
    }
    // Added after naming or casting, because the key is read from the attributes' name.
    Add(created);
    return created;
}

void MaterialAttributesManager::RegisterAttributes(MaterialAttributes* _attributes) {
    const char* name = _attributes->GetName();
    if (name == nullptr) {
        Warning("MaterialAttributes without a name are not registered\n");
        return;
    }
    // The first registration under a name wins; later attributes of the same name are skipped
    // without a report.
    if (attributes.Find(name) == Table::NOT_FOUND) {
        Add(_attributes);
    }
}

void MaterialAttributesManager::UnregisterAttributes(MaterialAttributes* _attributes) {
    const u32 slot = attributes.Find(_attributes->GetName());
    // Another object of the same name may hold the entry: it stays.
    if (slot != Table::NOT_FOUND && attributes.At(slot).element == _attributes) {
        attributes.Remove(slot);
    }
}

void MaterialAttributesManager::ChangeMaterialID(MaterialAttributes* _attributes, const char* newMaterialID) {
    // Found by pointer, not by name, because the name may already be the new one.
    const u32 slot = FindSlotOf(_attributes);
    if (slot == Table::NOT_FOUND) {
        return;
    }
    // The key is the name the attributes had when registered; once they are renamed it points
    // at freed text and is not read.
    const char* key = attributes.At(slot).key;
    // Equal pointers mean there was no rename, so the key text is still live; only then is it
    // compared.
    if (key == _attributes->GetName() && newMaterialID != nullptr && std::strcmp(key, newMaterialID) == 0) {
        return;
    }
    attributes.Remove(slot);
    // Attributes renamed to null stay unregistered.
    if (_attributes->GetName() != nullptr) {
        Add(_attributes);
    }
}

void MaterialAttributesManager::Reset() {
    // Attributes keep their names, so RegisterAttributes can add them back later.
    attributes.Clear();
}

void MaterialAttributesManager::Add(MaterialAttributes* _attributes) {
    // A failed add leaves the attributes unregistered, so GetAttributes answers null for their id.
    if (!attributes.Add(_attributes->GetName(), _attributes)) {
        Error("MaterialAttributes [%s] not registered: the registry is full (%u entries)\n",
              _attributes->GetName() ? _attributes->GetName() : "", attributes.GetTabSize());
    }
}

u32 MaterialAttributesManager::FindSlotOf(const MaterialAttributes* _attributes) const {
    // Visits the occupied slots in table order; the index it returns serves At and Remove.
    for (ConstCharHashTableIter<MaterialAttributes*> it(attributes); it.IsValid(); it.Next()) {
        if (it.GetElement() == _attributes) {
            return it.GetIndex();
        }
    }
    return Table::NOT_FOUND;
}
