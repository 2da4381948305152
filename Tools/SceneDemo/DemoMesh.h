#pragma once
#include "Library/Graphics/3d/VertexDescriptor.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector3.h"

#include <memory>

class Batch;
class Mesh;
class Technique;
class Texture;

// A textured, lit mesh of the scene demo: positions, normals, a vertex colour and one set of
// texture coordinates in a mesh's vertex unit and index stream, drawn as one display-list
// batch through a technique, the way the game's meshes draw their batches.
class DemoMesh {
public:
    // A box of the given half sizes, each face showing the whole texture once.
    static std::unique_ptr<DemoMesh> Box(const Vector3& halfSize);
    // A flat square of side 2 x halfSide on the ground (y = 0), facing up, its texture repeated
    // the given number of times along each side.
    static std::unique_ptr<DemoMesh> Ground(float halfSide, float repeats);

    ~DemoMesh();
    DemoMesh(const DemoMesh&) = delete;
    DemoMesh& operator=(const DemoMesh&) = delete;

    bool IsBuilt() const { return batch != nullptr; }

    // Under the current view and projection: the texture on stage 0, then the technique's
    // passes, each batch between the technique's PreRender and PostRender.
    void Render(const Matrix4& world, Texture* texture, Technique* technique) const;

private:
    struct Vertex;

    DemoMesh() = default;
    // False when the device refuses a buffer.
    bool Build(const Vertex* vertices, int vertexCount);

    VertexDescriptor layout;
    std::unique_ptr<Mesh> mesh;
    Batch* batch = nullptr;
};
