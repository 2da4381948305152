#pragma once
#include "Game/Physics/ColbinContents.h"
#include "Game/Physics/PhysicsBody.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class btBvhTriangleMeshShape;
class btDefaultMotionState;
class btTriangleIndexVertexArray;
class btVector3;
class CollisionTreeBuild;
class GameElement;
class StoredCollisionTree;

// Static level collision: a triangle mesh read from a collision-mesh file, with its named
// models and smoothed vertex normals, as a static body for the collision world. A file that
// cannot be read or fails a check is reported and leaves a mesh without triangles or body;
// only a mesh with a body can be registered.
class StaticTriangleMesh : public PhysicsBody {
public:
    explicit StaticTriangleMesh(const char* fileName);
    // From the file's bytes, as they would be read; the name is for the reports only.
    StaticTriangleMesh(const std::uint8_t* bytes, std::size_t size, const char* fileName);
    // A registered mesh takes itself out of the collision world first, so that its owner may
    // delete it before or after the world is shut down.
    ~StaticTriangleMesh() override;

    bool HasBody() const { return body != nullptr; }
    // A tree that was not stored in the file is built beside the load; the shape has its tree
    // only after this, which the collision world calls before every query.
    void WaitForTree();
    bool IsRegistered() const { return registered; }
    unsigned int GetTriangleCount() const { return static_cast<unsigned int>(contents.indices.size() / 3); }
    unsigned int GetVertexCount() const { return static_cast<unsigned int>(contents.vertices.size() / 3); }

    // Places the mesh in the world (a placed prop's mesh): its file's points turned by the rotation
    // (row vectors, as the game's matrices) and then moved by the position. The triangle and
    // normal queries below answer in the world, where the ray queries find the mesh.
    void SetTransform(const Matrix3& rotation, const Vector3& position);

    // The named models in file order.
    const std::vector<ModelInfo>& GetModels() const { return contents.models; }
    // The first model in file order whose range holds the triangle, or null.
    const ModelInfo* GetModelInfo(unsigned long triangleIndex) const;
    void GetTriangleCorners(unsigned long triangleIndex, Vector3& p, Vector3& q, Vector3& r) const;
    // The unit face normal, its front side given by the corner order.
    Vector3 GetTriangleNormal(unsigned long triangleIndex) const;
    // The smooth normal at a point of the triangle, from its corners' vertex normals.
    Vector3 GetTriangleNormalBarycentric(unsigned long triangleIndex, const Vector3& pointOnTriangle) const;
    Vector3 GetVertexNormal(unsigned int vertex) const;

    // The element the mesh belongs to, set by its owner; not owned.
    GameElement* gameElement = nullptr;

private:
    friend class Physics;

    void Load(const std::uint8_t* bytes, std::size_t size, const char* fileName);
    // The models, triangles and normals; false (reported) when the bytes are no mesh.
    bool ReadTriangles(const std::uint8_t* bytes, std::size_t size, const char* fileName);
    void CalculateVertexNormals();
    // The tree stored in the file when it is sound, else one built over the triangles on a
    // thread of its own.
    void MakeShape(const std::uint8_t* bytes, const char* fileName);
    // The box around every corner a triangle uses.
    void TriangleBounds(btVector3& minimum, btVector3& maximum) const;
    void MakeBody();
    Vector3 Vertex(std::uint32_t index) const;
    // The file's corners of a triangle, before the placement.
    void GetLocalTriangleCorners(unsigned long triangleIndex, Vector3& p, Vector3& q, Vector3& r) const;

    ColbinContents contents;
    std::vector<float> vertexNormals;
    std::unique_ptr<btTriangleIndexVertexArray> indexVertexArray;
    // Lent to the shape, which keeps a stored tree without owning it: it must outlive the shape.
    std::unique_ptr<StoredCollisionTree> storedTree;
    // The tree built over the triangles when none was stored; lent to the shape like the stored
    // one. Declared after the triangles, so that it is waited for before they go.
    std::unique_ptr<CollisionTreeBuild> treeBuild;
    std::once_flag treeHandedOver;
    std::unique_ptr<btBvhTriangleMeshShape> bulletMesh;
    std::unique_ptr<btDefaultMotionState> motionState;
    bool registered = false;
    Matrix3 placementRotation = Matrix3::IDENTITY;
    Vector3 placementPosition;
};
