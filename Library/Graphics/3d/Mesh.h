#pragma once
#include "Library/Graphics/3d/PrimitiveType.h"
#include "Library/Graphics/3d/VertexDescriptor.h"
#include "Library/Math/AABB.h"
#include "Library/Math/Sphere.h"
#include "Library/Util/String.h"

#include <vector>

class AttributeStream;
class BaseMaterial;
class Batch;
class Technique;
class TriangleTree;
class VertexUnit;

// Drawable geometry: a vertex unit, an index stream and the batches in drawing order, each a
// display list over a range of the indices with the material it is drawn with. Drawing binds
// unit and stream once and calls each batch's list; streamed level models instead hand the
// bags one by one to the render queue.
class Mesh {
public:
    // One batch and the material it is drawn with.
    struct BatchBag {
        Batch* batch;
        bool doDeleteBatch;
        int startIndex;
        int primitiveCount;  // 0 or less: skipped when drawing
        BaseMaterial* material;  // may be null
        bool doDeleteMaterial;
    };

    // Takes ownership of the unit and takes over the caller's reference to the index stream;
    // both may be null.
    Mesh(VertexUnit* vu, AttributeStream* indexStream);
    // Tells the mesh-attribute registry first, so that no lookup by this mesh outlives it.
    virtual ~Mesh();

    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Draws every bag when the mesh is visible; the technique brackets each batch.
    virtual void Render(Technique* technique) const;
    // Draws the first batchCount bags.
    virtual void Render(unsigned long batchCount, Technique* technique) const;
    // Recomputes box and sphere from the positions when they are stale.
    virtual void ComputeBoundingVolumes();

    VertexUnit* GetVertexUnit() const { return vu; }
    AttributeStream* GetIndexStream() const { return is; }
    // The unit's layout, or the one set for a mesh whose vertex data lives elsewhere.
    const VertexDescriptor& GetVuDesc() const;
    void SetVuDescriptor(const VertexDescriptor& descriptor) { vuDescriptor = descriptor; }

    void ReserveBatches(unsigned int n);
    // Builds a display list over the indices (the temporary stream when given, which stays the
    // caller's, else the mesh's own) and appends its bag; false, with nothing appended, when
    // the device refuses the list.
    bool AddBatch(int baseVertexIndex, int minIndex, int numVertices, int startIndex, int primitiveCount,
                  BaseMaterial* mat, bool ownsMaterial, AttributeStream* temporaryIndexStream,
                  PrimitiveType primitiveType, bool syncFlush);
    // Appends a bag for a batch made elsewhere; the mesh takes the material, not the batch.
    void AddBatch(Batch* batch, BaseMaterial* material);
    unsigned GetBatchCount() const { return unsigned(batches.size()); }
    // Null for an index outside the list.
    BatchBag* GetBatchBag(unsigned int i) { return i < batches.size() ? &batches[i] : nullptr; }
    const BatchBag* GetBatchBag(unsigned int i) const { return i < batches.size() ? &batches[i] : nullptr; }
    BaseMaterial* GetBatchMaterial(unsigned int i) const { return i < batches.size() ? batches[i].material : nullptr; }
    // Deletes the bag's material when the bag owns it; the new one stays the caller's.
    void SetBatchMaterial(int i, BaseMaterial* material);
    // Destroys the batches and deletes the materials the mesh owns, then empties the list.
    void ClearBatches();
    // True when a texture of some bag's material has alpha in use: such meshes draw last.
    bool CalcUseAlpha() const;

    // Computed on first request (see ComputeBoundingVolumes).
    const AABB& GetAABB();
    const Sphere& GetBoundingSphere();
    void SetBoundingSphere(const Sphere& sphere) { boundingSphere = sphere; }
    bool AreBoundingVolumesDirty() const { return areBoundingVolumesDirty; }

    // Takes the tree (deleting the previous one); null removes it.
    void SetTriangleTree(TriangleTree* tree);
    TriangleTree* GetTriangleTree() const { return triangleTree; }

    const String& GetName() const { return name; }
    void SetName(const char* newName) { name = newName; }

    bool isVisible = true;
    bool backfaceCullingEnabled = true;
    bool ignoreMaterials = false;

protected:
    // Draws one bag with its material's states and the technique around it.
    void RenderBag(const BatchBag& bag, Technique* technique) const;

    VertexUnit* vu = nullptr;      // owned
    VertexDescriptor vuDescriptor;  // used when vu is null
    AttributeStream* is = nullptr;  // one reference held
    std::vector<BatchBag> batches;
    AABB aaBoundingBox;
    Sphere boundingSphere;
    bool areBoundingVolumesDirty = true;
    String name;
    TriangleTree* triangleTree = nullptr;  // owned
};
