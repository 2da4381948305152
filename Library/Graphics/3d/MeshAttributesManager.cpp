/*
 * Indexes mesh attributes three ways: by name, by mesh pointer, and as sets keyed by the model's
 * attributes. CreateMeshAttributes and RegisterAttributes fill all three tables.
 * UnregisterAttributes, OnMeshDeleted and OnModelAttributesDeleted remove entries as objects go.
 * Each table is built with SLOT_COUNT slots, so every add is checked against its capacity, and a
 * failed add is reported through Error. Only the per-model sets are allocated and deleted here.
 */
#include "Library/Graphics/3d/MeshAttributesManager.h"

#include "Library/Debug/Debug.h"
#include "Library/Graphics/3d/MeshAttributes.h"
#include "Library/Graphics/3d/ModelAttributesManager.h"
#include "Library/Platform/AllocScope.h"
#include "Library/Serialization/CastAccess.h"
#include "Library/Util/HashTableIter.h"

using NameTable = ConstCharHashTable<MeshAttributes*>;

MeshAttributesManager::MeshAttributesManager()
    : attributes(SLOT_COUNT), meshToAttributes(SLOT_COUNT), modelToMeshAttributes(SLOT_COUNT) {}

// The sets are the only memory the manager owns, and their members must stop pointing at models
// whose sets disappear.
MeshAttributesManager::~MeshAttributesManager() {
    ClearModelSets();
}

MeshAttributes* MeshAttributesManager::GetAttributes(const char* meshID) const {
    const u32 slot = attributes.Find(meshID);
    return slot != NameTable::NOT_FOUND ? attributes.At(slot).element : nullptr;
}

MeshAttributes* MeshAttributesManager::GetAttributes(Mesh* mesh) const {
    MeshAttributes* const* found = meshToAttributes.Get(mesh);
    return found != nullptr ? *found : nullptr;
}

MeshAttributesManager::MeshAttributesSet* MeshAttributesManager::GetAttributes(ModelAttributes* model) const {
    MeshAttributesSet* const* found = modelToMeshAttributes.Get(model);
    return found != nullptr ? *found : nullptr;
}

MeshAttributes* MeshAttributesManager::CreateMeshAttributes(const char* meshID, Mesh* mesh, bool addCastMember,
                                                            const char* castName) {
    // An existing id is rebound to the new mesh rather than duplicated. AddMesh keeps any earlier
    // mapping for that mesh.
    if (MeshAttributes* existing = GetAttributes(meshID)) {
        existing->SetMesh(mesh);
        AddMesh(mesh, existing);
        JoinModel(existing);
        return existing;
    }
    MeshAttributes* created = nullptr;
    {
        // The scope lasts only for the allocation, so the object is counted in the level class
        // instance group and later allocations are not.
        const AllocScope scope({.group = ALLOCGROUP_LEVEL_CLASS_INSTANCES});
        created = new MeshAttributes();
    }
    // The name must be set before CalcModelAttrName, which derives the model's name from it.
    created->SetName(meshID);
    ModelAttributesManager::Instance()->CreateModelAttributes(created->CalcModelAttrName(), true, castName);
    const CastAccess* casts = CastAccess::Installed();
    // Cast membership happens only when requested, when casts are installed and when the named
    // cast exists; otherwise the attributes are only named.
    Cast* cast = addCastMember && casts != nullptr ? casts->GetCast(castName) : nullptr;
    if (cast != nullptr) {
        casts->AddMember(cast, created, meshID, true, false);
    }
    created->SetMesh(mesh);
    if (!attributes.Add(created->GetName(), created)) {
        Error("MeshAttributes [%s] not registered: the registry is full (%u entries)\n", meshID,
              attributes.GetTabSize());
    }
    AddMesh(mesh, created);
    JoinModel(created);
    return created;
}

void MeshAttributesManager::RegisterAttributes(MeshAttributes* meshAttr) {
    const char* name = meshAttr->GetName();
    // A name already registered, for example by CreateMeshAttributes before a read, is left alone,
    // and neither the mesh nor the model table is touched.
    if (name == nullptr || attributes.Find(name) != NameTable::NOT_FOUND) {
        return;
    }
    if (!attributes.Add(name, meshAttr)) {
        Error("MeshAttributes [%s] not registered: the registry is full (%u entries)\n", name,
              attributes.GetTabSize());
        return;
    }
    AddMesh(meshAttr->mesh, meshAttr);
    if (meshAttr->modelAttributes != nullptr) {
        AddModelToMeshAttr(meshAttr->modelAttributes, meshAttr);
        meshAttr->modelAttributes->UpdateChildren();
    }
}

void MeshAttributesManager::UnregisterAttributes(MeshAttributes* meshAttr) {
    const u32 slot = attributes.Find(meshAttr->GetName());
    // The name slot is cleared only if it holds this object, so another attributes object with the
    // same name keeps its entry.
    if (slot != NameTable::NOT_FOUND && attributes.At(slot).element == meshAttr) {
        attributes.Remove(slot);
    }
    if (meshAttr->mesh != nullptr && GetAttributes(meshAttr->mesh) == meshAttr) {
        meshToAttributes.Remove(meshAttr->mesh);
    }
    if (meshAttr->modelAttributes != nullptr) {
        if (MeshAttributesSet* set = GetAttributes(meshAttr->modelAttributes)) {
            set->erase(meshAttr);
        }
    }
}

void MeshAttributesManager::AddModelToMeshAttr(ModelAttributes* model, MeshAttributes* meshAttr) {
    if (MeshAttributesSet* set = GetAttributes(model)) {
        set->insert(meshAttr);
        return;
    }
    // The capacity is checked before adding, because a model needs a new set and the table cannot
    // grow past its slots.
    if (modelToMeshAttributes.GetSize() >= modelToMeshAttributes.GetTabSize()) {
        Error("MeshAttributes [%s]: no room for another model (%u entries)\n", meshAttr->GetName(),
              modelToMeshAttributes.GetTabSize());
        return;
    }
    // The new set starts with this member and is owned by the manager until
    // OnModelAttributesDeleted or ClearModelSets deletes it.
    modelToMeshAttributes.Add(model, new MeshAttributesSet{meshAttr});
}

void MeshAttributesManager::OnMeshDeleted(Mesh* mesh) {
    // Only the mesh-to-attributes mapping goes; the attributes' own mesh pointer is not changed
    // here.
    meshToAttributes.Remove(mesh);
}

void MeshAttributesManager::OnModelAttributesDeleted(ModelAttributes* model) {
    MeshAttributesSet* set = GetAttributes(model);
    if (set == nullptr) {
        return;
    }
    for (MeshAttributes* member : *set) {
        // Only members that still point at this model are detached.
        if (member->modelAttributes == model) {
            member->modelAttributes = nullptr;
        }
    }
    modelToMeshAttributes.Remove(model);
    delete set;
}

void MeshAttributesManager::Reset() {
    attributes.Clear();
    meshToAttributes.Clear();
    ClearModelSets();
}

void MeshAttributesManager::AddMesh(Mesh* mesh, MeshAttributes* meshAttr) {
    // The first attributes entered for a mesh win; later ones for the same mesh are ignored.
    if (mesh == nullptr || meshToAttributes.Contains(mesh)) {
        return;
    }
    if (meshToAttributes.GetSize() >= meshToAttributes.GetTabSize()) {
        Error("MeshAttributes [%s]: no room for another mesh (%u entries)\n", meshAttr->GetName(),
              meshToAttributes.GetTabSize());
        return;
    }
    meshToAttributes.Add(mesh, meshAttr);
}

void MeshAttributesManager::JoinModel(MeshAttributes* meshAttr) {
    meshAttr->UpdateModelAttributes();
    if (meshAttr->modelAttributes != nullptr) {
        AddModelToMeshAttr(meshAttr->modelAttributes, meshAttr);
        // UpdateChildren runs after the insertion, so the model sees its new member.
        meshAttr->modelAttributes->UpdateChildren();
    }
}

void MeshAttributesManager::ClearModelSets() {
    for (MeshAttributesSet* set : modelToMeshAttributes.GetValueArray()) {
        // Without its set a model deleted later could not reach its members, which would go
        // on pointing at it: they forget it now.
        for (MeshAttributes* member : *set) {
            // The lookup relies on the table still holding every set during the loop, which is why
            // it is cleared only afterwards.
            if (member->modelAttributes != nullptr && GetAttributes(member->modelAttributes) == set) {
                member->modelAttributes = nullptr;
            }
        }
        delete set;
    }
    // Clearing last keeps the lookups in the loop above valid while the sets are deleted.
    modelToMeshAttributes.Clear();
}
