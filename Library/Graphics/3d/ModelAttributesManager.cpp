/*
 * Maps names to model attributes it does not own. Attributes register themselves when read or made
 * here, and they unregister in their destructor. A lookup by mesh goes through the mesh
 * attributes' registry to the model attributes they point at.
 */
#include "Library/Graphics/3d/ModelAttributesManager.h"

#include "Library/Debug/Debug.h"
#include "Library/Graphics/3d/MeshAttributes.h"
#include "Library/Graphics/3d/MeshAttributesManager.h"
#include "Library/Graphics/3d/ModelAttributes.h"
#include "Library/Platform/AllocScope.h"
#include "Library/Serialization/CastAccess.h"
#include "Library/Util/String.h"

using Table = ConstCharHashTable<ModelAttributes*>;

ModelAttributesManager::ModelAttributesManager() : attributes(SLOT_COUNT) {}

ModelAttributes* ModelAttributesManager::GetAttributes(const char* modelID) const {
    const u32 slot = attributes.Find(modelID);
    return slot != Table::NOT_FOUND ? attributes.At(slot).element : nullptr;
}

ModelAttributes* ModelAttributesManager::GetAttributes(Mesh* mesh) const {
    const MeshAttributes* meshAttributes = MeshAttributesManager::Instance()->GetAttributes(mesh);
    return meshAttributes != nullptr ? meshAttributes->modelAttributes : nullptr;
}

void ModelAttributesManager::CreateModelAttributes(const String& modelID, bool addCastMember, const char* castName) {
    // An existing entry of that name wins, and no second object is made.
    if (GetAttributes(modelID.c_str()) != nullptr) {
        return;
    }
    ModelAttributes* created = nullptr;
    {
        // The scope ends at the closing brace, so only this allocation is charged to the level
        // instance group.
        const AllocScope scope({.group = ALLOCGROUP_LEVEL_CLASS_INSTANCES});
        created = new ModelAttributes();
    }
    const CastAccess* casts = CastAccess::Installed();
    // Without the flag, an installed cast access or a cast of that name, the attributes get only
    // their name.
    Cast* cast = addCastMember && casts != nullptr ? casts->GetCast(castName) : nullptr;
    if (cast != nullptr) {
        casts->AddMember(cast, created, modelID.c_str(), true, false);
    } else {
        // Outside a cast the attributes are still found by their name.
        created->SetName(modelID.c_str());
    }
    RegisterAttributes(created);
}

void ModelAttributesManager::RegisterAttributes(ModelAttributes* _attributes) {
    const char* name = _attributes->GetName();
    // A nameless object can't be looked up, and a taken name keeps its first holder, so both cases
    // are skipped quietly.
    if (name == nullptr || attributes.Find(name) != Table::NOT_FOUND) {
        return;
    }
    if (!attributes.Add(name, _attributes)) {
        Error("ModelAttributes [%s] not registered: the registry is full (%u entries)\n", name, attributes.GetTabSize());
    }
}

void ModelAttributesManager::UnregisterAttributes(ModelAttributes* _attributes) {
    const u32 slot = attributes.Find(_attributes->GetName());
    // Only an entry pointing at this very object is removed, so an unregistered namesake can't
    // take out the holder's entry.
    if (slot != Table::NOT_FOUND && attributes.At(slot).element == _attributes) {
        attributes.Remove(slot);
    }
}

void ModelAttributesManager::Reset() {
    // Clears only the table, so each object's later destructor finds no entry of its own and
    // removes nothing.
    attributes.Clear();
}
