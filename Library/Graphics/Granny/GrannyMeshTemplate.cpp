/*
 * Turns one stored mesh into draw data that its copies share. The index stream is built once, with
 * every index outside the vertex set rewritten to 0. Each caller gets that stream with a reference
 * added. The template keeps only a raw pointer to it, so a holder that drops the last reference
 * must first call OnIndexBufferDestroyed, as GrannyMesh does; the next request then builds a fresh
 * stream. Vertex units are made new on each call, while batches and materials are kept per
 * triangle group and freed with the template.
 */
#include "Library/Graphics/Granny/GrannyMeshTemplate.h"

#include "Library/GrannyKit/GrannyKit.h"
#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/wii/Batch.h"
#include "Library/Graphics/Granny/GrannyMaterial.h"
#include "Library/Graphics/Granny/GrannyMesh.h"
#include "Library/Graphics/Granny/GrannyVertexLayout.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Material.h"

#include "Library/Debug/Debug.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Copies the mesh's indices of `bytesPerIndex` bytes each, every one that names no vertex of
// the mesh's `vertexCount` set to 0; answers how many were set. Drawing reads the vertex arrays
// by index with no bounds of its own, so one such index in a damaged file read far outside them.
template <typename Index>
int CopyIndicesWithinVertices(const void* indices, int count, int vertexCount, std::vector<std::uint8_t>& out) {
    // The whole list is copied first and then patched in place; for example, 300 16-bit indices
    // take 600 bytes.
    out.resize(static_cast<std::size_t>(count) * sizeof(Index));
    std::memcpy(out.data(), indices, out.size());
    int replaced = 0;
    for (int i = 0; i < count; ++i) {
        Index index;
        // The buffer holds bytes, so each index is read and written through memcpy rather than
        // through a typed pointer.
        std::memcpy(&index, out.data() + static_cast<std::size_t>(i) * sizeof(Index), sizeof(Index));
        // Widening to 64 bits keeps the comparison with the signed count exact. With 100 vertices,
        // index 99 is kept and index 100 becomes 0. The caller never gets here with no vertices.
        if (static_cast<std::int64_t>(index) >= vertexCount) {
            const Index first = 0;
            std::memcpy(out.data() + static_cast<std::size_t>(i) * sizeof(Index), &first, sizeof(Index));
            ++replaced;
        }
    }
    return replaced;
}

} // namespace

const char* GrannyMeshTemplate::StripName(const char* storedName) {
    if (storedName == nullptr) {
        return "";
    }
    // Only the first colon counts: "a:b:c" gives "b:c", a name without a colon is returned
    // unchanged, and a null name gives "".
    const char* colon = std::strchr(storedName, ':');
    return colon != nullptr ? colon + 1 : storedName;
}

GrannyMeshTemplate::GrannyMeshTemplate(const Gr2Mesh* mesh) : grannyMesh(mesh) {
    if (mesh == nullptr) {
        return;
    }
    const Gr2Mesh stored = *mesh;
    SetName(StripName(stored.Name));
    for (int i = 0; i < stored.MaterialBindings.Count; ++i) {
        const Gr2Material* material = stored.MaterialBindings.Items[i].Material;
        if (material == nullptr) {
            continue;
        }
        const Gr2Material m = *material;
        // One material whose name contains "_double" makes every copy of the mesh two-sided, so
        // the scan stops at the first one. Null materials are skipped.
        if (m.Name != nullptr && std::strstr(m.Name, "_double") != nullptr) {
            disableBackfaceCull = true;
            break;
        }
    }
}

// The template owns its materials and its batches. Batch slots may be null where AddBatch left
// gaps.
GrannyMeshTemplate::~GrannyMeshTemplate() {
    for (GrannyMaterial* material : materialBindings) {
        delete material;
    }
    for (Batch* batch : batches) {
        if (batch != nullptr) {
            GraphicsManager::Instance()->DestroyBatch(batch);
        }
    }
}

GrannyMesh* GrannyMeshTemplate::CreateGrannyMesh() { return new GrannyMesh(this); }

int GrannyMeshTemplate::GetIndexCount() const { return GrannyGetMeshIndexCount(grannyMesh); }

const void* GrannyMeshTemplate::GetIndices() const { return GrannyGetMeshIndices(grannyMesh); }

AttributeType GrannyMeshTemplate::GetIndexFormat() const {
    return GrannyGetMeshBytesPerIndex(grannyMesh) == 4 ? ATTRIBUTETYPE_U32 : ATTRIBUTETYPE_U16;
}

AttributeStream* GrannyMeshTemplate::CreateIndexBuffer() const {
    if (indexBuffer != nullptr) {
        indexBuffer->AddReference();
        return indexBuffer;
    }
    const char* const name = GetName() != nullptr ? GetName() : "";
    // For example, 36 indices and no vertices give a warning and a null stream. Nothing is cached
    // in that case, so each later call warns again. With no indices at all, a stream of size zero
    // is created and never filled.
    if (GetVertexCount() <= 0 && GetIndexCount() > 0) {
        // Every index would name a vertex the mesh does not have.
        Warning("Mesh '%s': %d indices and no vertices; it draws nothing\n", name, GetIndexCount());
        return nullptr;
    }
    const AttributeType format = GetIndexFormat();
    GraphicsManager* graphics = GraphicsManager::Instance();
    // The pointer is mutable, so this const method can cache the stream for later calls.
    indexBuffer = graphics->CreateIndexStream(format, GetIndexCount());
    if (indexBuffer != nullptr && GetIndexCount() > 0) {
        std::vector<std::uint8_t> indices;
        const int replaced =
            format == ATTRIBUTETYPE_U32
                ? CopyIndicesWithinVertices<std::uint32_t>(GetIndices(), GetIndexCount(), GetVertexCount(), indices)
                : CopyIndicesWithinVertices<std::uint16_t>(GetIndices(), GetIndexCount(), GetVertexCount(), indices);
        if (replaced > 0) {
            Warning("Mesh '%s': %d indices name no vertex of its %d; they draw vertex 0\n", name, replaced,
                    GetVertexCount());
        }
        AttributeDescription description = GraphicsManager::CreateIndexStreamDescription(format);
        indexBuffer->Fill(indices.data(), description, 0, -1, LOCKFLAG_SAFE);
    }
    return indexBuffer;
}

const DataTypeDefinition* GrannyMeshTemplate::GetVertexType() const { return GrannyGetMeshVertexType(grannyMesh); }

void GrannyMeshTemplate::GetVertexDescriptor(VertexDescriptor& descriptor) const {
    GrannyVertexLayout::GetVertexDescriptor(GetVertexType(), descriptor);
}

int GrannyMeshTemplate::GetVertexCount() const { return GrannyGetMeshVertexCount(grannyMesh); }

const void* GrannyMeshTemplate::GetVertices() const { return GrannyGetMeshVertices(grannyMesh); }

void GrannyMeshTemplate::StripVertexDescriptor(const VertexDescriptor& source, VertexDescriptor& target,
                                               bool deformerFriendly) const {
    GrannyVertexLayout::Strip(source, target, deformerFriendly);
}

void GrannyMeshTemplate::StripVertexDescriptor(VertexDescriptor& descriptor, bool deformerFriendly) const {
    GrannyVertexLayout::Strip(descriptor, descriptor, deformerFriendly);
}

VertexUnit* GrannyMeshTemplate::CreateVertexUnit(const VertexDescriptor& targetDescriptor) const {
    // Each call makes a new unit. The stored vertices are filled in by converting from the stored
    // layout into the target layout. With zero vertices the unit is left unfilled.
    VertexUnit* unit = GraphicsManager::Instance()->CreateVertexUnit(targetDescriptor, GetVertexCount());
    if (unit != nullptr && GetVertexCount() > 0) {
        VertexDescriptor stored;
        GetVertexDescriptor(stored);
        unit->Fill(GetVertices(), stored, 0, -1, LOCKFLAG_SAFE);
    }
    return unit;
}

Mesh* GrannyMeshTemplate::CreateMesh(bool createIndexBuffer, bool createBatches, bool createDefaultMaterials) const {
    VertexDescriptor descriptor;
    GetVertexDescriptor(descriptor);
    // This is the same stripping, with deformerFriendly false, that GrannyMesh uses for its render
    // layout.
    StripVertexDescriptor(descriptor, false);
    return CreateMesh(descriptor, createIndexBuffer, createBatches, createDefaultMaterials);
}

Mesh* GrannyMeshTemplate::CreateMesh(const VertexDescriptor& descriptor, bool createIndexBuffer, bool createBatches,
                                     bool createDefaultMaterials) const {
    // The mesh gets a vertex unit of its own and, if asked, one more reference to the shared index
    // stream. It takes the full stored name, whereas the template's own name has the part up to
    // the colon removed.
    Mesh* mesh = new Mesh(CreateVertexUnit(descriptor), createIndexBuffer ? CreateIndexBuffer() : nullptr);
    if (grannyMesh != nullptr) {
        const Gr2Mesh stored = *grannyMesh;
        mesh->SetName(stored.Name != nullptr ? stored.Name : "");
    }
    if (!createBatches) {
        return mesh;
    }
    for (int g = 0; g < GetTriangleGroupCount(); ++g) {
        int first = 0;
        int count = 0;
        GetTriangleGroup(g, first, count);
        Material* material = nullptr;
        // Groups take materials by position, not by their stored MaterialIndex. Unlike GrannyMesh,
        // a map without a texture is added here with its null texture, not with the
        // missing-texture one.
        if (createDefaultMaterials && g < GetMaterialCount()) {
            material = new Material();
            const GrannyMaterial* source = GetMaterial(g);
            material->SetName(source->GetName() != nullptr ? source->GetName() : "");
            for (int m = 0; m < source->GetMaterialMapCount(); ++m) {
                material->AddTexture(source->GetMaterialMap(m).texture, true);
            }
        }
        // The triangle offset becomes an index offset, so a group that starts at triangle 10
        // starts at index 30.
        mesh->AddBatch(0, 0, GetVertexCount(), first * 3, count, material, true, nullptr, PRIMITIVETYPE_TRIANGLELIST,
                       true);
    }
    return mesh;
}

int GrannyMeshTemplate::GetTriangleGroupCount() const { return GrannyGetMeshTriangleGroupCount(grannyMesh); }

int GrannyMeshTemplate::GetTriangleGroupMaterialIndex(int index) const {
    if (index < 0 || index >= GetTriangleGroupCount()) {
        return -1;
    }
    const Gr2TriMaterialGroup group = GrannyGetMeshTriangleGroups(grannyMesh)[index];
    return group.MaterialIndex;
}

void GrannyMeshTemplate::GetTriangleGroup(int index, int& firstTriangle, int& triangleCount) const {
    firstTriangle = 0;
    triangleCount = 0;
    if (index < 0 || index >= GetTriangleGroupCount()) {
        return;
    }
    const Gr2TriMaterialGroup group = GrannyGetMeshTriangleGroups(grannyMesh)[index];
    // A group reaching past the index list is cut to it, so drawing never reads beyond it.
    const int triangles = GetIndexCount() / 3;
    // Example: 30 indices make 10 triangles. TriFirst 10, a negative start or a count of zero or
    // less gives an empty group.
    if (group.TriFirst < 0 || group.TriCount <= 0 || group.TriFirst >= triangles) {
        return;
    }
    firstTriangle = group.TriFirst;
    // Continuing the example, TriFirst 8 with TriCount 5 is cut to 2 triangles.
    triangleCount = group.TriCount <= triangles - group.TriFirst ? group.TriCount : triangles - group.TriFirst;
}

// At most one binding means GrannyMesh builds no deformer for this mesh.
bool GrannyMeshTemplate::IsRigid() const { return GetBoneBindingCount() <= 1; }

int GrannyMeshTemplate::GetBoneBindingCount() const {
    if (grannyMesh == nullptr) {
        return 0;
    }
    const Gr2Mesh stored = *grannyMesh;
    // A negative stored count is treated as no bindings.
    return stored.BoneBindings.Count > 0 ? stored.BoneBindings.Count : 0;
}

const char* GrannyMeshTemplate::GetBoneBindingBoneName(int i) const {
    if (i < 0 || i >= GetBoneBindingCount()) {
        return nullptr;
    }
    const Gr2Mesh stored = *grannyMesh;
    return stored.BoneBindings.Items[i].BoneName;
}

void GrannyMeshTemplate::AddBatch(Batch* batch, unsigned int index) {
    // The vector grows with null slots, which GetBatch reports as not built yet. For example,
    // index 3 on an empty list gives size 4 with slots 0 to 2 null.
    if (batches.size() < index + 1) {
        batches.resize(index + 1, nullptr);
    }
    batches[index] = batch;
}
