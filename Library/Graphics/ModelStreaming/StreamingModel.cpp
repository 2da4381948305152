/*
 * A streamed model that reads its image through GimgImporter: the model given to the importer
 * holds the image's materials, stream offsets and child models, and the children hold the meshes.
 * Update, camera position, frustum, culling, triangle queries and mesh gathering all recurse into
 * the children. FreeData deletes children, meshes and, when owned, materials, and runs before
 * every load and at destruction.
 */
#include "Library/Graphics/ModelStreaming/StreamingModel.h"

#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/BaseMaterial.h"
#include "Library/Graphics/ModelStreaming/GimgImporter.h"
#include "Library/Graphics/ModelStreaming/StreamingModelManager.h"
#include "Library/Graphics/RenderQueue.h"
#include "Library/Graphics/Texture.h"
#include "Library/Math/TriangleTree.h"

StreamingModel::StreamingModel(const String& uniqueName_, unsigned int dataLength, const char* texturePath_,
                               bool ownsMaterials_)
    : MovableMemory(dataLength),
      uniqueName(uniqueName_),
      texturePath(texturePath_ != nullptr ? texturePath_ : ""),
      ownsMaterials(ownsMaterials_) {
    allowsCallbackinThread = true;
}

StreamingModel::~StreamingModel() {
    // The whole teardown runs under the model's lock.
    lock.Lock();
    // Queued items point at this model's meshes and materials until the next flush.
    RenderQueue::Instance()->Remove(this);
    StreamingModelManager::Instance()->Unload(this);
    FreeData();
    lock.Unlock();
}

void StreamingModel::OnDataLoaded(u8* dataPtr, u32 dataLength) {
    // The result is dropped; a failed import leaves the model empty.
    LoadImage(dataPtr, dataLength);
}

bool StreamingModel::LoadImage(u8* dataPtr, u32 dataLength) {
    // The previous contents go first, so loading again does not stack meshes.
    FreeData();
    // Memory handed in is used in place; its bytes must outlive the meshes.
    if (dataPtr != nullptr) {
        return GimgImporter::Instance()->InterpretMemoryAsModel(dataPtr, dataLength, this, texturePath.c_str());
    }
    // Otherwise the import reads the model's own MovableMemory, locked for the call.
    u8* own = MovableMemory::Lock();
    const bool read = GimgImporter::Instance()->InterpretMemoryAsModel(own, GetLength(), this, texturePath.c_str());
    MovableMemory::Unlock();
    return read;
}

void StreamingModel::FreeData() {
    // Children go first: their batches use this model's materials.
    for (StreamingModel* child : children) {
        delete child;
    }
    children.clear();
    for (Mesh* mesh : meshes) {
        delete mesh;
    }
    meshes.clear();
    // Materials are deleted only when owned; otherwise the list is only cleared.
    if (ownsMaterials) {
        for (BaseMaterial* material : materials) {
            delete material;
        }
    }
    materials.clear();
    streamDataOffsets.clear();
    materialToAttributes.clear();
    // Reset so AddMesh recounts batches from zero on the next load.
    materialPairRoom = 0;
}

void StreamingModel::AddMesh(Mesh* mesh) {
    meshes.push_back(mesh);
    if (mesh != nullptr) {
        // Nothing is found while the model loads: the room counts every mesh's batches so far.
        materialPairRoom += mesh->GetBatchCount();
        materialToAttributes.reserve(materialPairRoom);
    }
}

void StreamingModel::SetMaterialCountHint(unsigned int n) {
    // Only grows capacity; a smaller hint is ignored. ReserveDataOffsets below does the same.
    if (n > materials.capacity()) {
        materials.reserve(n);
    }
}

void StreamingModel::ReserveDataOffsets(unsigned int n) {
    if (n > streamDataOffsets.capacity()) {
        streamDataOffsets.reserve(n);
    }
}

void StreamingModel::GetMeshes(std::vector<Mesh*>& out) const {
    // Appends rather than replaces: this model's meshes first, then each child's, depth first.
    out.insert(out.end(), meshes.begin(), meshes.end());
    for (const StreamingModel* child : children) {
        child->GetMeshes(out);
    }
}

void StreamingModel::Update(float dt) {
    for (StreamingModel* child : children) {
        // Children take the parent's state before updating, so the whole tree changes state
        // together.
        child->SetState(GetState());
        child->Update(dt);
    }
}

void StreamingModel::SetCameraPosition(const Vector3& position) {
    currentCameraPos = position;
    for (StreamingModel* child : children) {
        child->SetCameraPosition(position);
    }
}

void StreamingModel::SetCullingFrustum(const Frustum& frustum) {
    currentCameraFrustum = frustum;
    for (StreamingModel* child : children) {
        child->SetCullingFrustum(frustum);
    }
}

void StreamingModel::EnableFrustumCulling(bool enable) {
    frustumCullingEnabled = enable;
    for (StreamingModel* child : children) {
        child->EnableFrustumCulling(enable);
    }
}

bool StreamingModel::AreTexturesReady() {
    // Readiness is cached once reached and is not reset here.
    if (texturesAreReady) {
        return true;
    }
    for (StreamingModel* child : children) {
        if (!child->AreTexturesReady()) {
            return false;
        }
    }
    for (const BaseMaterial* material : materials) {
        if (!material->AllReservedTexturesAvailable()) {
            return false;
        }
        for (unsigned i = 0; i < material->GetTextureCount(); ++i) {
            const Texture* texture = material->GetTexture(i);
            // A texture that failed to load counts as settled, so the model does not wait on it;
            // null entries are skipped.
            if (texture != nullptr && texture->GetState() != RESOURCE_STATE_READY &&
                texture->GetState() != RESOURCE_STATE_LOADING_ERROR) {
                return false;
            }
        }
    }
    texturesAreReady = true;
    return true;
}

void StreamingModel::GetTrianglesInBox(const AABB& box, TriangleTreeCallback* callback) {
    // Children's triangles come before this model's own; meshes without a tree add nothing.
    for (StreamingModel* child : children) {
        child->GetTrianglesInBox(box, callback);
    }
    for (Mesh* mesh : meshes) {
        if (TriangleTree* tree = mesh->GetTriangleTree()) {
            tree->ProcessTriangles(callback, box);
        }
    }
}
