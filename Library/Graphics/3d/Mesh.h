#pragma once

class AttributeStream;
class VertexUnit;

// Drawable geometry: a vertex unit and an index stream. So far it holds the storage only; the
// batches, materials, drawing and bounding volumes come with the rest of the mesh code.
class Mesh {
public:
    // Takes ownership of the unit and takes over the caller's reference to the index stream;
    // both may be null.
    Mesh(VertexUnit* vu, AttributeStream* indexStream);
    virtual ~Mesh();

    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    VertexUnit* GetVertexUnit() const { return vu; }
    AttributeStream* GetIndexStream() const { return is; }

protected:
    VertexUnit* vu = nullptr;     // owned
    AttributeStream* is = nullptr; // one reference held
};
