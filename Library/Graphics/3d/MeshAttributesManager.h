#pragma once
#include "Library/Graphics/3d/ModelAttributes.h"
#include "Library/Util/ConstCharHashTable.h"
#include "Library/Util/HashTable.h"
#include "Library/Util/PointerCalcHash.h"
#include "Library/Util/Singleton.h"

class Mesh;
class MeshAttributes;

// The registry of the level meshes' render attributes by name, by mesh and by their model's
// attributes. It never owns the attributes (the casts do; they unregister themselves as they
// go); it owns the per-model sets. Each table holds at most 1024 entries: more are reported
// and left out.
class MeshAttributesManager : public Singleton<MeshAttributesManager> {
public:
    static constexpr unsigned SLOT_COUNT = 1024;
    using MeshAttributesSet = ModelAttributes::MeshAttributesSet;

    ~MeshAttributesManager() override;

    // Null when none.
    MeshAttributes* GetAttributes(const char* meshID) const;
    MeshAttributes* GetAttributes(Mesh* mesh) const;
    // The set of the model's mesh attributes, null when it has none.
    MeshAttributesSet* GetAttributes(ModelAttributes* model) const;
    // The attributes of the id bound to the mesh, made (with their model's attributes) when
    // there are none: in the cast castName when addCastMember, else only named.
    MeshAttributes* CreateMeshAttributes(const char* meshID, Mesh* mesh, bool addCastMember, const char* castName);
    // After reading: by name unless the name is taken, by mesh, and into the model's set.
    void RegisterAttributes(MeshAttributes* attributes);
    // Removes their entries by name and mesh and takes them out of their model's set.
    void UnregisterAttributes(MeshAttributes* attributes);
    // Puts the mesh attributes into the model's set (once).
    void AddModelToMeshAttr(ModelAttributes* model, MeshAttributes* meshAttr);
    // Forgets the mesh; its attributes stay, found by name.
    void OnMeshDeleted(Mesh* mesh);
    // Drops the model's set; its members forget the model.
    void OnModelAttributesDeleted(ModelAttributes* model);
    // Forgets the previous state's attributes (the casts own them); they forget their models,
    // whose sets go.
    void Reset();

    u32 GetCount() const { return attributes.GetSize(); }

private:
    friend class Singleton<MeshAttributesManager>;
    MeshAttributesManager();

    using MeshTable = HashTable<Mesh*, MeshAttributes*, PointerCalcHash<Mesh*>>;
    using ModelTable = HashTable<ModelAttributes*, MeshAttributesSet*, PointerCalcHash<ModelAttributes*>>;

    // Enters mesh -> attributes unless the mesh is entered already.
    void AddMesh(Mesh* mesh, MeshAttributes* meshAttr);
    // Resolves the model and puts the attributes into its set, which updates the model's box.
    void JoinModel(MeshAttributes* meshAttr);
    void ClearModelSets();

    ConstCharHashTable<MeshAttributes*> attributes;
    MeshTable meshToAttributes;
    ModelTable modelToMeshAttributes;
};
