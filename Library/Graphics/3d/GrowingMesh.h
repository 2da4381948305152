#pragma once
#include "Library/Graphics/3d/AttributeType.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/VertexDescriptor.h"

// A mesh whose vertex and index storage grows as data is appended, for geometry rebuilt every
// frame: the capacity doubles until an append fits, so it settles after a few frames.
class GrowingMesh : public Mesh {
public:
    GrowingMesh(int initialVertexCount, int initialIndexCount,
                const VertexDescriptor& vertexFormat, AttributeType indexFormat);
    ~GrowingMesh() override;

    // `data` holds `count` vertices in the mesh's own layout.
    void AddVertices(int count, void* data);
    // `data` holds `count` vertices laid out by `format`; attributes are converted.
    void AddVertices(int count, void* data, const VertexDescriptor& format);
    void AddIndex(int index);
    // The ints are converted to the mesh's index type.
    void AddIndices(int count, int* indices);
    // Starts the next rebuild; storage and indices stay.
    void ClearVertices() { vertexCount = 0; }

    // Replace the storage with one of the given capacity, keeping what fits.
    void ResizeVertexStream(int vertices);
    void ResizeIndexStream(int indices);

    int GetVertexCount() const { return vertexCount; }
    int GetMaxVertexCount() const { return maxVertexCount; }
    int GetIndexCount() const { return indexCount; }
    int GetMaxIndexCount() const { return maxIndexCount; }
    const VertexDescriptor& GetVertexFormat() const { return vertexFormat; }
    AttributeType GetIndexFormat() const { return indexFormat; }

private:
    using Resize = void (GrowingMesh::*)(int);

    // Grows the storage (through `resize`, which updates `capacity`) when `inUse` + `count`
    // reaches the capacity; false when there is nothing to append or no room was made.
    bool MakeRoom(int inUse, int count, const int& capacity, Resize resize);
    // The capacity after growing for `needed` elements in use: doubled once, and again while
    // `needed` elements still do not fit.
    static int GrownCapacity(int capacity, int needed);

    int vertexCount = 0;
    int maxVertexCount = 0;
    int indexCount = 0;
    int maxIndexCount = 0;
    VertexDescriptor vertexFormat;
    AttributeType indexFormat;
};
