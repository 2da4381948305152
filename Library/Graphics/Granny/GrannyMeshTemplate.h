#pragma once
#include "Library/Base/Object.h"
#include "Library/Gr2Reader/Gr2Structures.h"
#include "Library/Graphics/3d/AttributeType.h"
#include "Library/Graphics/3d/VertexDescriptor.h"

#include <vector>

class AttributeStream;
class Batch;
class GrannyMaterial;
class GrannyMesh;
class Mesh;
class VertexUnit;

// What every drawn copy of a stored mesh shares: its name (after the first colon), its
// materials (one per triangle group), the index stream and the draw batches.
class GrannyMeshTemplate : public Object {
public:
    explicit GrannyMeshTemplate(const Gr2Mesh* mesh);
    ~GrannyMeshTemplate() override;
    GrannyMeshTemplate(const GrannyMeshTemplate&) = delete;
    GrannyMeshTemplate& operator=(const GrannyMeshTemplate&) = delete;

    // A name of a stored mesh with everything up to and including its first colon removed.
    static const char* StripName(const char* storedName);

    GrannyMesh* CreateGrannyMesh();
    Mesh* CreateMesh(bool createIndexBuffer, bool createBatches, bool createDefaultMaterials) const;
    Mesh* CreateMesh(const VertexDescriptor& descriptor, bool createIndexBuffer, bool createBatches,
                     bool createDefaultMaterials) const;

    int GetIndexCount() const;
    const void* GetIndices() const;
    AttributeType GetIndexFormat() const;
    // The shared index stream with one more reference for the caller.
    AttributeStream* CreateIndexBuffer() const;
    void OnIndexBufferDestroyed() const { indexBuffer = nullptr; }

    void GetVertexDescriptor(VertexDescriptor& descriptor) const;
    const DataTypeDefinition* GetVertexType() const;
    int GetVertexCount() const;
    const void* GetVertices() const;
    void StripVertexDescriptor(const VertexDescriptor& source, VertexDescriptor& target, bool deformerFriendly) const;
    void StripVertexDescriptor(VertexDescriptor& descriptor, bool deformerFriendly) const;
    VertexUnit* CreateVertexUnit(const VertexDescriptor& targetDescriptor) const;

    int GetTriangleGroupCount() const;
    int GetTriangleGroupMaterialIndex(int index) const;
    void GetTriangleGroup(int index, int& firstTriangle, int& triangleCount) const;
    // True when the whole mesh follows one bone: it has at most one bone binding.
    bool IsRigid() const;

    void AddMaterial(GrannyMaterial* material) { materialBindings.push_back(material); }
    int GetMaterialCount() const { return static_cast<int>(materialBindings.size()); }
    GrannyMaterial* GetMaterial(int i) const { return materialBindings[static_cast<unsigned>(i)]; }

    int GetBoneBindingCount() const;
    const char* GetBoneBindingBoneName(int i) const;

    void AddBatch(Batch* batch, unsigned int index);
    Batch* GetBatch(unsigned int index) const { return index < batches.size() ? batches[index] : nullptr; }

    const Gr2Mesh* GetGrannyMesh() const { return grannyMesh; }
    bool IsTwoSided() const { return disableBackfaceCull; }

private:
    const Gr2Mesh* grannyMesh;
    std::vector<GrannyMaterial*> materialBindings;
    mutable AttributeStream* indexBuffer = nullptr;
    std::vector<Batch*> batches;
    bool disableBackfaceCull = false;
};
