#pragma once
#include <vector>

class AttributeStream;
class BaseMaterial;
class Batch;
class VertexUnit;

// Drawable geometry: a vertex unit, an index stream and the batches in drawing order, each
// with its material. So far the batches are only listed with their materials (what the render
// attributes look a material up in); building, drawing and the bounding volumes come with the
// rest of the mesh code.
class Mesh {
public:
    // One batch and the material it is drawn with.
    struct BatchBag {
        Batch* batch;
        bool doDeleteBatch;
        int startIndex;
        int primitiveCount;
        BaseMaterial* material;  // may be null
        bool doDeleteMaterial;
    };

    // Takes ownership of the unit and takes over the caller's reference to the index stream;
    // both may be null.
    Mesh(VertexUnit* vu, AttributeStream* indexStream);
    virtual ~Mesh();

    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    VertexUnit* GetVertexUnit() const { return vu; }
    AttributeStream* GetIndexStream() const { return is; }

    // Appends a bag for a batch made elsewhere; the mesh takes the material, not the batch.
    void AddBatch(Batch* batch, BaseMaterial* material);
    unsigned GetBatchCount() const { return unsigned(batches.size()); }
    // Null for an index outside the list.
    BaseMaterial* GetBatchMaterial(unsigned int i) const { return i < batches.size() ? batches[i].material : nullptr; }
    // Deletes the materials the mesh owns and empties the list.
    void ClearBatches();

protected:
    VertexUnit* vu = nullptr;     // owned
    AttributeStream* is = nullptr; // one reference held
    std::vector<BatchBag> batches;
};
