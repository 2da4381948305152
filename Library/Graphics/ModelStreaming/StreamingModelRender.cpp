// The streaming model's drawing: culling and visibility of each mesh, and submission of its
// batches to the render queue, which draws them later sorted by technique and distance.
#include "Library/Graphics/ModelStreaming/StreamingModel.h"

#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/MeshAttributes.h"
#include "Library/Graphics/3d/MeshAttributesManager.h"
#include "Library/Graphics/3d/ModelAttributes.h"
#include "Library/Graphics/3d/ModelAttributesManager.h"
#include "Library/Graphics/BaseMaterial.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/MaterialAttributes.h"
#include "Library/Graphics/MaterialAttributesManager.h"
#include "Library/Graphics/RenderQueue.h"

#include <algorithm>
#include <cstdio>

// The lock is held while the children draw, and each child takes its own lock in turn. The world
// matrix is pushed and multiplied by the model's matrix before any mesh, so own meshes and
// children draw under it. It is popped only after the children, which gives the caller its matrix
// back.
void StreamingModel::Render() {
    ScopedLock hold(lock);
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->PushMatrix(MATRIXSTACK_WORLD);
    graphics->MultMatrix(matrix, MATRIXSTACK_WORLD);
    for (Mesh* mesh : meshes) {
        // Both attributes are looked up again for each mesh every frame, and either may be null. A
        // null model attribute sets no limit on visibility, and a null mesh attribute leaves the
        // mesh visible.
        ModelAttributes* modelAttributes = ModelAttributesManager::Instance()->GetAttributes(mesh);
        MeshAttributes* meshAttributes = MeshAttributesManager::Instance()->GetAttributes(mesh);
        if (IsMeshVisible(mesh, modelAttributes, meshAttributes)) {
            RenderMesh(mesh, modelAttributes, meshAttributes, nullptr);
        }
    }
    // Children draw after the own meshes, under this model's matrix, so their own matrices apply
    // on top of it.
    for (StreamingModel* child : children) {
        child->Render();
    }
    graphics->PopMatrix(MATRIXSTACK_WORLD);
}

// A mesh is hidden by the frustum when culling is on. It is also hidden by model attributes that
// say never visible or have an opacity of zero, and by mesh attributes with any flag other than
// always visible. With no attributes and culling off, every mesh draws.
bool StreamingModel::IsMeshVisible(Mesh* mesh, ModelAttributes* modelAttributes,
                                   MeshAttributes* meshAttributes) const {
    if (frustumCullingEnabled) {
        // The cheap sphere first; the box only decides where the sphere straddles a plane.
        const IntersectionType sphere = currentCameraFrustum.Intersects(mesh->GetBoundingSphere());
        if (sphere == INTERSECT_OUTSIDE ||
            (sphere == INTERSECT_INTERSECTS && currentCameraFrustum.Intersects(mesh->GetAABB()) == INTERSECT_OUTSIDE)) {
            return false;
        }
    }
    // Only an opacity of exactly zero hides the mesh here; any small positive opacity still
    // reaches the queue.
    if (modelAttributes != nullptr &&
        (modelAttributes->visibilityFlag == BaseAttributes::VF_VISIBLE_NEVER || modelAttributes->opacity == 0.0f)) {
        return false;
    }
    return meshAttributes == nullptr || meshAttributes->visibilityFlag == BaseAttributes::VF_VISIBLE_ALWAYS;
}

void StreamingModel::RenderMesh(Mesh* mesh, ModelAttributes* modelAttributes, MeshAttributes* meshAttributes,
                                BaseMaterial* overrideMaterial) {
    const Matrix4& world = GraphicsManager::Instance()->GetMatrix(MATRIXSTACK_WORLD);
    RenderQueue* queue = RenderQueue::Instance();
    for (unsigned i = 0; i < mesh->GetBatchCount(); ++i) {
        Mesh::BatchBag* bag = mesh->GetBatchBag(i);
        // An override material stands in for every batch's own material, and the attribute lookup
        // also uses the override.
        BaseMaterial* material = overrideMaterial != nullptr ? overrideMaterial : bag->material;
        MaterialAttributes* materialAttributes = GetMaterialAttributes(meshAttributes, material);
        // The sort distance is the squared distance from the camera position to the attributes'
        // box centre. For example, a camera at (0,0,0) and a centre at (3,4,0) give 25. A batch
        // without attributes gets 0, which sorts as nearest of all.
        const float distance =
            materialAttributes != nullptr ? (currentCameraPos - materialAttributes->boundingBoxCenter).SquaredLength() : 0.0f;
        queue->Add(this, mesh->GetVertexUnit(), mesh->GetIndexStream(), bag, material, world, distance,
                   materialAttributes, meshAttributes, modelAttributes, currentCameraPos);
    }
}

// A null attribute or a null material gives null with no lookup. Misses that the manager cannot
// resolve are not cached, so they are looked up again each frame.
MaterialAttributes* StreamingModel::GetMaterialAttributes(MeshAttributes* meshAttributes, BaseMaterial* material) {
    if (meshAttributes == nullptr || material == nullptr) {
        return nullptr;
    }
    const auto key = std::make_pair(meshAttributes, material);
    const auto place = std::lower_bound(materialToAttributes.begin(), materialToAttributes.end(), key,
                                        [](const FoundMaterialAttributes& entry, const auto& wanted) {
                                            return entry.key < wanted;
                                        });
    // lower_bound returns the first entry whose key is not less than the wanted key. It is a hit
    // only when that entry's key is equal; otherwise it marks where the new entry goes to keep the
    // vector sorted.
    if (place != materialToAttributes.end() && place->key == key) {
        return place->attributes;
    }
    MaterialAttributes* const found = FindMaterialAttributes(meshAttributes->GetName(), material->GetName().c_str());
    if (found != nullptr) {
        materialToAttributes.insert(place, {key, found});
    }
    return found;
}

// The attributes the level names "mesh|material"; the name is put together on the stack.
MaterialAttributes* StreamingModel::FindMaterialAttributes(const char* meshName, const char* materialName) {
    // snprintf returns the length it wanted to write, so 256 bytes hold a name of at most 255
    // characters. A negative result, or one of 256 or more, means the text was cut short. The name
    // is then built in a String instead, with the same "mesh|material" form.
    char name[256];
    const int length = std::snprintf(name, sizeof(name), "%s|%s", meshName != nullptr ? meshName : "",
                                     materialName != nullptr ? materialName : "");
    if (length < 0 || static_cast<size_t>(length) >= sizeof(name)) {
        const String longName = String(meshName != nullptr ? meshName : "") + "|" + materialName;
        return MaterialAttributesManager::Instance()->GetAttributes(longName.c_str());
    }
    return MaterialAttributesManager::Instance()->GetAttributes(name);
}
