#include "Game/Physics/StaticTriangleMesh.h"

#include "Game/Physics/ColbinReader.h"
#include "Game/Physics/CollisionTreeBuild.h"
#include "Game/Physics/Physics.h"
#include "Game/Physics/StoredCollisionTree.h"
#include "Library/Collision/CollisionUtil.h"
#include "Library/Debug/Debug.h"
#include "Library/File/File.h"
#include "Library/File/FileSystem.h"
#include "Library/Platform/AllocScope.h"

#include <btBulletDynamicsCommon.h>

#include <mutex>
#include <string>

namespace {

// The whole file, or nothing when it cannot be opened or read to its end.
bool ReadWholeFile(const char* fileName, std::vector<std::uint8_t>& bytes) {
    File* const file = FileSystem::Instance()->OpenRead(fileName, FileSystem::OPEN_STANDARD);
    if (file == nullptr) {
        return false;
    }
    bytes.resize(file->Length());
    const unsigned int read = file->Read(bytes.data(), static_cast<unsigned int>(bytes.size()));
    FileSystem::Instance()->Close(file);
    return read == bytes.size();
}

}  // namespace

StaticTriangleMesh::StaticTriangleMesh(const char* fileName) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(fileName, bytes)) {
        Warning("Collision mesh %s: cannot be read\n", fileName);
        return;
    }
    Load(bytes.data(), bytes.size(), fileName);
}

StaticTriangleMesh::StaticTriangleMesh(const std::uint8_t* bytes, std::size_t size, const char* fileName) {
    Load(bytes, size, fileName);
}

StaticTriangleMesh::~StaticTriangleMesh() {
    if (registered) {
        Physics::Instance()->RemoveStaticTriangleMesh(this);
    }
    delete body;
    body = nullptr;
}

// Everything the mesh keeps is booked to the collision geometry; its triangles and normals,
// the bulk of it, come from the second arena.
void StaticTriangleMesh::Load(const std::uint8_t* bytes, std::size_t size, const char* fileName) {
    const AllocScope group({.group = ALLOCGROUP_COLLISION_GEOMETRY});
    if (!ReadTriangles(bytes, size, fileName)) {
        return;
    }
    MakeShape(bytes, fileName);
    MakeBody();
}

bool StaticTriangleMesh::ReadTriangles(const std::uint8_t* bytes, std::size_t size, const char* fileName) {
    const AllocScope arena({.hint = HEAPHINT_MEM2});
    std::string problem;
    if (!ColbinReader::Read(bytes, size, contents, problem)) {
        Warning("Collision mesh %s: %s\n", fileName, problem.c_str());
        return false;
    }
    // A sound file may still hold nothing to stand on; without a word the level would have no
    // ground.
    if (contents.indices.empty()) {
        Warning("Collision mesh %s: no triangles, so no collision\n", fileName);
    }
    CalculateVertexNormals();
    return true;
}

// A mesh without triangles gets no shape: the library cannot build a tree over nothing.
void StaticTriangleMesh::MakeShape(const std::uint8_t* bytes, const char* fileName) {
    if (contents.indices.empty()) {
        return;
    }
    indexVertexArray = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(GetTriangleCount()), reinterpret_cast<int*>(contents.indices.data()),
        3 * static_cast<int>(sizeof(std::uint32_t)), static_cast<int>(GetVertexCount()), contents.vertices.data(),
        3 * static_cast<int>(sizeof(float)));
    // Left to itself the shape finds its box with six walks over every triangle, a third of a
    // load with a stored tree; one walk here finds the same box.
    btVector3 minimum;
    btVector3 maximum;
    TriangleBounds(minimum, maximum);
    indexVertexArray->setPremadeAabb(minimum, maximum);
    bulletMesh = std::make_unique<btBvhTriangleMeshShape>(indexVertexArray.get(), true, false);
    // Files written for the old console carry its library's image for another target, and files
    // without a stored tree carry nothing: both are built, only the former with a word.
    if (contents.bvhSize != 0) {
        std::string problem;
        storedTree = StoredCollisionTree::Read(bytes + contents.bvhOffset, contents.bvhSize, contents.vertices,
                                               contents.indices, problem);
        if (storedTree == nullptr) {
            Warning("Collision mesh %s: stored tree %s, so it is built anew\n", fileName, problem.c_str());
        }
    }
    if (storedTree != nullptr) {
        bulletMesh->setOptimizedBvh(storedTree.get());
    } else {
        treeBuild = std::make_unique<CollisionTreeBuild>(*indexVertexArray, bulletMesh->getLocalAabbMin(),
                                                         bulletMesh->getLocalAabbMax());
    }
}

// Queries may come from more than one thread: the first to come waits and hands the tree over,
// the others wait for that.
void StaticTriangleMesh::WaitForTree() {
    if (treeBuild != nullptr) {
        std::call_once(treeHandedOver, [this] { bulletMesh->setOptimizedBvh(treeBuild->Wait()); });
    }
}

// The box of the corners the triangles use, as the library's shape works it out: a vertex no
// triangle names does not widen it, and the shape's margin, nothing for a mesh, is not added.
void StaticTriangleMesh::TriangleBounds(btVector3& minimum, btVector3& maximum) const {
    minimum.setValue(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    maximum.setValue(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
    for (const std::uint32_t index : contents.indices) {
        const float* const at = &contents.vertices[3 * std::size_t{index}];
        const btVector3 corner(at[0], at[1], at[2]);
        minimum.setMin(corner);
        maximum.setMax(corner);
    }
}

void StaticTriangleMesh::MakeBody() {
    if (bulletMesh == nullptr) {
        return;
    }
    motionState = std::make_unique<btDefaultMotionState>(btTransform::getIdentity(), btTransform::getIdentity());
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, motionState.get(), bulletMesh.get(), btVector3(0, 0, 0));
    body = new btRigidBody(info);
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    body->setAngularFactor(0.0f);
    body->setDamping(0.0f, 0.0f);
    body->setFriction(1.0f);
    body->setRestitution(1.0f);
}

const ModelInfo* StaticTriangleMesh::GetModelInfo(unsigned long triangleIndex) const {
    for (const ModelInfo& model : contents.models) {
        if (model.startTriIdx <= triangleIndex && triangleIndex <= model.endTriIdx) {
            return &model;
        }
    }
    return nullptr;
}

Vector3 StaticTriangleMesh::Vertex(std::uint32_t index) const {
    const float* const at = &contents.vertices[3 * std::size_t{index}];
    return Vector3(at[0], at[1], at[2]);
}

void StaticTriangleMesh::SetTransform(const Matrix3& rotation, const Vector3& position) {
    placementRotation = rotation;
    placementPosition = position;
    if (body == nullptr) {
        return;
    }
    // The library turns column vectors: its basis is the game's row-vector rotation transposed.
    const btMatrix3x3 basis(rotation(0, 0), rotation(1, 0), rotation(2, 0), rotation(0, 1), rotation(1, 1),
                            rotation(2, 1), rotation(0, 2), rotation(1, 2), rotation(2, 2));
    const btTransform placement(basis, btVector3(position.x, position.y, position.z));
    // The ray queries take each body's box from its transform as they go.
    body->setWorldTransform(placement);
}

void StaticTriangleMesh::GetLocalTriangleCorners(unsigned long triangleIndex, Vector3& p, Vector3& q,
                                                 Vector3& r) const {
    const std::uint32_t* const corners = &contents.indices[3 * triangleIndex];
    p = Vertex(corners[0]);
    q = Vertex(corners[1]);
    r = Vertex(corners[2]);
}

void StaticTriangleMesh::GetTriangleCorners(unsigned long triangleIndex, Vector3& p, Vector3& q, Vector3& r) const {
    GetLocalTriangleCorners(triangleIndex, p, q, r);
    p = placementRotation * p + placementPosition;
    q = placementRotation * q + placementPosition;
    r = placementRotation * r + placementPosition;
}

Vector3 StaticTriangleMesh::GetTriangleNormal(unsigned long triangleIndex) const {
    Vector3 p, q, r;
    GetTriangleCorners(triangleIndex, p, q, r);
    return (q - p).UnitCrossProduct(r - p);
}

Vector3 StaticTriangleMesh::GetVertexNormal(unsigned int vertex) const {
    const float* const at = &vertexNormals[3 * std::size_t{vertex}];
    return placementRotation * Vector3(at[0], at[1], at[2]);
}

Vector3 StaticTriangleMesh::GetTriangleNormalBarycentric(unsigned long triangleIndex,
                                                         const Vector3& pointOnTriangle) const {
    Vector3 p, q, r;
    GetTriangleCorners(triangleIndex, p, q, r);
    const Vector3 w = CollisionUtil::GetBarycentricCoordinates(pointOnTriangle, p, q, r);
    const std::uint32_t* const corners = &contents.indices[3 * triangleIndex];
    Vector3 normal = GetVertexNormal(corners[0]) * w.x + GetVertexNormal(corners[1]) * w.y +
                     GetVertexNormal(corners[2]) * w.z;
    normal.Normalize();
    return normal;
}

// The mean of the unit face normals around each vertex, counted once per use and not
// renormalised: opposite faces on one vertex cancel to zero and then add nothing. Each face
// normal is worked out once for its three corners.
void StaticTriangleMesh::CalculateVertexNormals() {
    vertexNormals.assign(contents.vertices.size(), 0.0f);
    std::vector<unsigned int> uses(GetVertexCount(), 0);
    for (unsigned long triangle = 0; triangle < GetTriangleCount(); ++triangle) {
        Vector3 p, q, r;
        GetLocalTriangleCorners(triangle, p, q, r);
        const Vector3 face = (q - p).UnitCrossProduct(r - p);
        for (int corner = 0; corner < 3; ++corner) {
            const std::uint32_t vertex = contents.indices[3 * triangle + corner];
            float* const normal = &vertexNormals[3 * std::size_t{vertex}];
            normal[0] += face.x;
            normal[1] += face.y;
            normal[2] += face.z;
            ++uses[vertex];
        }
    }
    for (std::size_t v = 0; v < uses.size(); ++v) {
        if (uses[v] != 0) {
            for (int axis = 0; axis < 3; ++axis) {
                vertexNormals[3 * v + axis] /= static_cast<float>(uses[v]);
            }
        }
    }
}
