#pragma once
#include "Library/Graphics/RenderObject.h"
#include "Library/Math/Frustum.h"
#include "Library/Math/Vector3.h"
#include "Library/Memory/MovableMemory.h"
#include "Library/Streaming/Resource.h"
#include "Library/Threads/CriticalSection.h"
#include "Library/Util/String.h"

#include <utility>
#include <vector>

class AABB;
class AttributeStream;
class BaseMaterial;
class MaterialAttributes;
class Mesh;
class MeshAttributes;
class ModelAttributes;
class TriangleTreeCallback;

// The drawable form of one streamed level model file: a tree of models whose meshes use the
// loaded image in place, the file's materials (held by the top model), optional frustum
// culling, and triangle queries through the meshes' triangle trees. The level's sectors load
// one per sector through StreamingModelManager; the same class also serves as a plain
// container that is filled with meshes and materials taken from other models.
class StreamingModel : public RenderObject, public Resource, public MovableMemory {
public:
    // Where a stream made over the image has its data: the image start plus the offset.
    struct DataOffsets {
        AttributeStream* stream;
        u32 offset;
    };

    StreamingModel(const String& uniqueName, unsigned int dataLength, const char* texturePath, bool ownsMaterials);
    // Leaves the render queue and the manager (which frees the image) before the data goes.
    ~StreamingModel() override;

    // Frees what the model holds and reads the image into it. A null dataPtr reads the
    // model's own movable block. False (the model left empty) when the importer refused it.
    void OnDataLoaded(u8* dataPtr, u32 dataLength) override;
    bool LoadImage(u8* dataPtr, u32 dataLength);

    // Deletes children and meshes, the materials when owned, and forgets the stream offsets.
    void FreeData();
    // Forgets the meshes without deleting them (for meshes other objects own).
    void ClearMeshes() { meshes.clear(); }

    // Also makes room for the mesh's batches' material attributes, found as they first draw.
    void AddMesh(Mesh* mesh);
    void AddMaterial(BaseMaterial* material) { materials.push_back(material); }
    void AddChild(StreamingModel* child) { children.push_back(child); }
    void SetMaterialCountHint(unsigned int n);
    void ReserveDataOffsets(unsigned int n);
    // Null for an index past the list.
    BaseMaterial* GetMaterial(unsigned int i) const { return i < materials.size() ? materials[i] : nullptr; }
    void SaveDataOffset(AttributeStream* stream, unsigned int offset) { streamDataOffsets.push_back({stream, offset}); }
    const String& GetUniqueName() const { return uniqueName; }
    const String& GetTexturePath() const { return texturePath; }

    // Appends the own meshes, then the children's, depth first.
    void GetMeshes(std::vector<Mesh*>& out) const;
    const std::vector<Mesh*>& GetOwnMeshes() const { return meshes; }
    const std::vector<BaseMaterial*>& GetMaterials() const { return materials; }
    const std::vector<StreamingModel*>& GetChildren() const { return children; }
    const std::vector<DataOffsets>& GetDataOffsets() const { return streamDataOffsets; }

    // Children take the model's resource state and update.
    void Update(float dt) override;
    void SetCameraPosition(const Vector3& position);
    void SetCullingFrustum(const Frustum& frustum);
    void EnableFrustumCulling(bool enable);
    const Vector3& GetCameraPosition() const { return currentCameraPos; }
    bool IsFrustumCullingEnabled() const { return frustumCullingEnabled; }

    // True once every material of the tree has all its textures loaded or failed; cached once
    // true.
    bool AreTexturesReady();

    // Submits every visible batch of the tree to the render queue under the model's matrix.
    void Render() override;
    bool IsMeshVisible(Mesh* mesh, ModelAttributes* modelAttributes, MeshAttributes* meshAttributes) const;
    void RenderMesh(Mesh* mesh, ModelAttributes* modelAttributes, MeshAttributes* meshAttributes,
                    BaseMaterial* overrideMaterial);
    // The attributes named "<mesh attributes' name>|<material name>", cached once found.
    MaterialAttributes* GetMaterialAttributes(MeshAttributes* meshAttributes, BaseMaterial* material);

    // The children's triangles first, then those of each own mesh with a triangle tree.
    void GetTrianglesInBox(const AABB& box, TriangleTreeCallback* callback);

private:
    static MaterialAttributes* FindMaterialAttributes(const char* meshName, const char* materialName);

    std::vector<Mesh*> meshes;
    String uniqueName;
    std::vector<BaseMaterial*> materials;
    std::vector<StreamingModel*> children;
    String texturePath;
    Vector3 currentCameraPos = Vector3::ZERO;
    std::vector<DataOffsets> streamDataOffsets;
    bool texturesAreReady = false;
    // The material attributes found so far, sorted by mesh attributes and material. The room
    // for one a batch is taken with the mesh, so that a mesh coming into view in a frame
    // allocates nothing.
    struct FoundMaterialAttributes {
        std::pair<MeshAttributes*, BaseMaterial*> key;
        MaterialAttributes* attributes;
    };
    std::vector<FoundMaterialAttributes> materialToAttributes;
    size_t materialPairRoom = 0;
    bool ownsMaterials;
    bool frustumCullingEnabled = false;
    Frustum currentCameraFrustum;
    CriticalSection lock;
};
