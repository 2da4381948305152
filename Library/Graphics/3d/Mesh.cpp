/*
 * Implements the mesh's ownership, batch bookkeeping, drawing and bounding volumes. AddBatch asks
 * the graphics manager for a display list and records it in a BatchBag with its material. Two
 * flags in the bag decide what ClearBatches and SetBatchMaterial later destroy. Render binds the
 * vertex unit and index stream once. RenderBag then applies each bag's material states, brackets
 * its batch with the technique and resets the state buffer. Box and sphere are computed from the
 * positions on first request and are cached afterwards.
 */
#include "Library/Graphics/3d/Mesh.h"

#include "Library/Debug/Debug.h"
#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/MeshAttributesManager.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/BaseMaterial.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStateTemplate.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/RenderStatesCollectionTemplate.h"
#include "Library/Graphics/Technique.h"
#include "Library/Graphics/Texture.h"
#include "Library/Math/TriangleTree.h"
#include "Library/Platform/AllocScope.h"

#include <optional>
#include <vector>

Mesh::Mesh(VertexUnit* vu_, AttributeStream* indexStream) : vu(vu_), is(indexStream) {}

Mesh::~Mesh() {
    MeshAttributesManager::Instance()->OnMeshDeleted(this);
    // The batches are destroyed before the unit is deleted and the index stream is released.
    ClearBatches();
    delete vu;
    if (is != nullptr) {
        is->RemoveReference();
    }
    delete triangleTree;
}

const VertexDescriptor& Mesh::GetVuDesc() const {
    return vu != nullptr ? vu->GetDescriptor() : vuDescriptor;
}

void Mesh::ReserveBatches(unsigned int n) {
    // The reserve only grows; a smaller n keeps the capacity it already has.
    if (batches.capacity() < n) {
        batches.reserve(n);
    }
}

bool Mesh::AddBatch(int baseVertexIndex, int minIndex, int numVertices, int startIndex, int primitiveCount,
                    BaseMaterial* mat, bool ownsMaterial, AttributeStream* temporaryIndexStream,
                    PrimitiveType primitiveType, bool syncFlush) {
    AttributeStream* const indices = temporaryIndexStream != nullptr ? temporaryIndexStream : is;
    Batch* batch = GraphicsManager::Instance()->CreateBatch(GetVuDesc(), indices, baseVertexIndex, minIndex,
                                                           numVertices, startIndex, primitiveCount, primitiveType,
                                                           syncFlush);
    if (batch == nullptr) {
        Error("Mesh '%s': no batch for %d primitives from index %d\n", name.c_str(), primitiveCount, startIndex);
        // On failure an owned material is deleted here, so the caller must not use it after a
        // false return.
        if (ownsMaterial) {
            delete mat;
        }
        return false;
    }
    // The bag owns the batch, so ClearBatches destroys it through the graphics manager.
    batches.push_back({batch, true, startIndex, primitiveCount, mat, ownsMaterial});
    return true;
}

void Mesh::AddBatch(Batch* batch, BaseMaterial* material) {
    // The batch is not destroyed with the mesh. A primitive count of 1 keeps Render from skipping
    // the bag.
    batches.push_back({batch, false, 0, 1, material, true});
}

void Mesh::SetBatchMaterial(int i, BaseMaterial* material) {
    if (i < 0 || static_cast<size_t>(i) >= batches.size()) {
        Error("Mesh '%s' has no batch %d\n", name.c_str(), i);
        return;
    }
    BatchBag& bag = batches[static_cast<size_t>(i)];
    // Setting the same material again does not delete it. Clearing the flag means ClearBatches
    // leaves the new material alone.
    if (bag.doDeleteMaterial && bag.material != material) {
        delete bag.material;
    }
    bag.material = material;
    bag.doDeleteMaterial = false;
}

void Mesh::ClearBatches() {
    for (const BatchBag& bag : batches) {
        // Only batches this mesh built are destroyed; materials are deleted according to their own
        // flag.
        if (bag.doDeleteBatch && bag.batch != nullptr) {
            GraphicsManager::Instance()->DestroyBatch(bag.batch);
        }
        if (bag.doDeleteMaterial) {
            delete bag.material;
        }
    }
    batches.clear();
}

bool Mesh::CalcUseAlpha() const {
    for (const BatchBag& bag : batches) {
        if (bag.material == nullptr) {
            continue;
        }
        // The search stops at the first texture of any bag whose alpha is in use.
        for (unsigned t = 0; t < bag.material->GetTextureCount(); ++t) {
            const Texture* texture = bag.material->GetTexture(t);
            if (texture != nullptr && texture->GetUseAlpha()) {
                return true;
            }
        }
    }
    return false;
}

void Mesh::Render(Technique* technique) const {
    if (isVisible) {
        Render(batches.size(), technique);
    }
}

void Mesh::Render(unsigned long batchCount, Technique* technique) const {
    // Culling off for the whole draw; the scope puts the previous value back afterwards.
    std::optional<RenderState> noCulling;
    if (!backfaceCullingEnabled) {
        noCulling.emplace(RenderStates::CULLING, 0);
    }
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->SetVertexUnit(vu, false);
    if (is != nullptr) {
        graphics->SetIndexStream(is, false);
    }
    // The count is clamped to the bags there are: asking for 5 with 3 bags draws 3.
    const size_t count = batchCount < batches.size() ? batchCount : batches.size();
    for (size_t i = 0; i < count; ++i) {
        if (batches[i].primitiveCount > 0) {
            RenderBag(batches[i], technique);
        }
    }
}

void Mesh::RenderBag(const BatchBag& bag, Technique* technique) const {
    RenderStatesBuffer buffer;
    // A material with a state collection sets the buffer from it; otherwise only its textures are
    // applied. With ignoreMaterials, the technique alone sets states.
    if (!ignoreMaterials && bag.material != nullptr) {
        if (const RenderStatesCollection* states = bag.material->GetRenderStates()) {
            states->SetBuffer(buffer);
        } else {
            bag.material->ApplyTextures(buffer);
        }
    }
    if (technique != nullptr) {
        technique->PreRender(&buffer);
    }
    GraphicsManager::Instance()->RenderBatch(bag.batch);
    if (technique != nullptr) {
        technique->PostRender();
    }
    // The reset comes after the technique's PostRender, so each bag's states do not carry over to
    // the next bag.
    buffer.Reset();
}

void Mesh::ComputeBoundingVolumes() {
    // The volumes are recomputed only while marked dirty; otherwise the cached box and sphere
    // stand.
    if (!areBoundingVolumesDirty) {
        return;
    }
    aaBoundingBox.Reset();
    boundingSphere.Reset();
    // Only the first position stream is measured.
    AttributeStream* const positions = vu != nullptr ? vu->GetVertexStream(ATTRIBUTEUSAGE_POSITION, 0) : nullptr;
    if (positions == nullptr) {
        // Nothing to measure: the volumes stay empty rather than read what is not there.
        Warning("Mesh '%s' has no positions for its bounding volumes\n", name.c_str());
        areBoundingVolumesDirty = false;
        return;
    }
    const int count = positions->GetSize();
    {
        // The braces end the vector inside the scope, so its memory is freed while the
        // temporary-heap hint still applies.
        const AllocScope scope({.hint = HEAPHINT_MEM1_TEMP});
        std::vector<Vector3> points(static_cast<size_t>(count > 0 ? count : 0));
        // Extract converts whatever component type the positions use into three floats. If the
        // lock fails, box and sphere stay reset.
        if (!points.empty() &&
            positions->Extract(points.data(), AttributeDescription(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0),
                               0, count)) {
            for (const Vector3& point : points) {
                aaBoundingBox.AddVertex(point);
            }
            Sphere::FromVertices(points.data(), count, boundingSphere);
        }
    }
    // The flag is cleared even after an empty or failed read, so the volumes are not read again.
    areBoundingVolumesDirty = false;
}

const AABB& Mesh::GetAABB() {
    ComputeBoundingVolumes();
    return aaBoundingBox;
}

const Sphere& Mesh::GetBoundingSphere() {
    ComputeBoundingVolumes();
    return boundingSphere;
}

void Mesh::SetTriangleTree(TriangleTree* tree) {
    // Passing the current tree again keeps it rather than deleting it.
    if (tree != triangleTree) {
        delete triangleTree;
    }
    triangleTree = tree;
}
