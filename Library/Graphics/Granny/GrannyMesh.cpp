#include "Library/Graphics/Granny/GrannyMesh.h"

#include "Library/GrannyKit/MeshBinding.h"
#include "Library/GrannyKit/GrannyKit.h"
#include "Library/GrannyKit/MeshDeformer.h"
#include "Library/GrannyKit/WorldPose.h"
#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/Granny/GrannyMaterial.h"
#include "Library/Graphics/Granny/GrannyMeshTemplate.h"
#include "Library/Graphics/Granny/GrannySkeleton.h"
#include "Library/Graphics/Granny/GrannyVertexLayout.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Material.h"
#include "Library/Graphics/TextureManager.h"

#include <cstring>

namespace {

bool HasMember(const DataTypeDefinition* layout, const char* name) {
    for (const DataTypeDefinition* m = layout; m != nullptr && m->Type != EndMember; ++m) {
        if (m->Name != nullptr && std::strcmp(m->Name, name) == 0) {
            return true;
        }
    }
    return false;
}

// The deformation the render layout asks for: the directions it holds besides the position.
int DeformationType(const DataTypeDefinition* output) {
    if (!HasMember(output, "Normal")) {
        return GrannyDeformPosition;
    }
    if (!HasMember(output, "Tangent")) {
        return GrannyDeformPositionNormal;
    }
    return HasMember(output, "Binormal") ? GrannyDeformPositionNormalTangentBinormal : GrannyDeformPositionNormalTangent;
}

}  // namespace

GrannyMesh::GrannyMesh(GrannyMeshTemplate* meshTemplate_) : Mesh(nullptr, nullptr), meshTemplate(meshTemplate_) {
    is = meshTemplate->CreateIndexBuffer();
    meshTemplate->GetVertexDescriptor(grannyVertexDescriptor);
    VertexDescriptor render;
    GrannyVertexLayout::Strip(grannyVertexDescriptor, render, false);
    if (!meshTemplate->IsRigid()) {
        const std::unique_ptr<DataTypeDefinition[]> output = GrannyVertexLayout::CreateDataTypeDefinition(render);
        grannyDeformer.reset(
            GrannyNewMeshDeformer(meshTemplate->GetVertexType(), output.get(), DeformationType(output.get()), 0));
    }
    SetVuDescriptor(render);
    for (int g = 0; g < meshTemplate->GetTriangleGroupCount(); ++g) {
        Material* material = nullptr;
        if (g < meshTemplate->GetMaterialCount()) {
            material = new Material();
            const GrannyMaterial* source = meshTemplate->GetMaterial(g);
            // Every map keeps its stage, a map without texture with the missing texture's
            // stand-in: callers address stages by number.
            for (int m = 0; m < source->GetMaterialMapCount(); ++m) {
                if (Texture* texture = source->GetMaterialMap(m).texture) {
                    material->AddTexture(texture, true);
                } else {
                    material->AddTexture(TextureManager::Instance()->LoadMissingTexture(), false);
                }
            }
        }
        Batch* batch = meshTemplate->GetBatch(static_cast<unsigned>(g));
        if (batch == nullptr) {
            int first = 0;
            int count = 0;
            meshTemplate->GetTriangleGroup(g, first, count);
            batch = GraphicsManager::Instance()->CreateBatch(render, is, 0, 0, meshTemplate->GetVertexCount(), first * 3,
                                                             count, PRIMITIVETYPE_TRIANGLELIST, true);
            meshTemplate->AddBatch(batch, static_cast<unsigned>(g));
        }
        AddBatch(batch, material);
    }
    if (is != nullptr) {
        if (is->GetReferenceCount() == 1) {
            meshTemplate->OnIndexBufferDestroyed();
        }
        is->RemoveReference();
        is = nullptr;
    }
    backfaceCullingEnabled = !meshTemplate->IsTwoSided();
    // Made with the mesh, not at its first drawing: a model that comes into view during a
    // race would otherwise fill its buffers in a frame, which allocates nothing.
    CheckVertexUnit();
}

GrannyMesh::~GrannyMesh() {
    if (is != nullptr && is->GetReferenceCount() == 1) {
        meshTemplate->OnIndexBufferDestroyed();
    }
}

void GrannyMesh::Render(Technique* technique) const {
    CheckVertexUnit();
    Mesh::Render(technique);
}

void GrannyMesh::Render(unsigned long batchCount, Technique* technique) const {
    CheckVertexUnit();
    Mesh::Render(batchCount, technique);
}

void GrannyMesh::CheckVertexUnit() const {
    if (vu == nullptr) {
        const_cast<GrannyMesh*>(this)->vu = meshTemplate->CreateVertexUnit(GetVuDesc());
    }
}

void GrannyMesh::BindToSkeleton(GrannySkeleton* newSkeleton, bool rigidBinding) {
    if (newSkeleton == skeleton) {
        return;
    }
    grannyMeshBinding.reset();
    if (newSkeleton != nullptr && !rigidBinding && newSkeleton->GetGrannySkeleton() != nullptr &&
        meshTemplate->GetGrannyMesh() != nullptr) {
        grannyMeshBinding =
            std::unique_ptr<MeshBinding>(GrannyNewMeshBinding(meshTemplate->GetGrannyMesh(), newSkeleton->GetGrannySkeleton(),
                                                              newSkeleton->GetGrannySkeleton()));
    }
    skeleton = newSkeleton;
    // A mesh skinned every frame rewrites its vertices while the render thread may still draw
    // the last frame's: two buffers used in turn let the rewrite wait only for the frame before.
    if (grannyMeshBinding != nullptr && grannyDeformer != nullptr) {
        CheckVertexUnit();
        if (vu != nullptr) {
            vu->AddSecondBuffers();
        }
    }
}

void GrannyMesh::DeformVertices(const WorldPose& worldPose) {
    if (skeleton == nullptr || grannyMeshBinding == nullptr) {
        return;
    }
    CheckVertexUnit();
    if (grannyDeformer != nullptr && vu != nullptr) {
        if (CanSkinIntoVertexUnit()) {
            SkinIntoVertexUnit(worldPose);
        } else {
            SkinThroughScratch(worldPose);
        }
    }
    areBoundingVolumesDirty = true;
}

bool GrannyMesh::CanSkinIntoVertexUnit() const {
    return vu->CanBeCopiedAtOnce(GetVuDesc()) && vu->GetDescriptor().GetVertexSize(0) == grannyDeformer->GetOutputStride();
}

// The skinned vertices go straight into the locked buffer, in its byte order: a scratch copy
// converted by Fill afterwards costs about a quarter of a character's frame. Every vertex is
// written, so the lock discards: it takes the unit's buffer drawn longer ago and waits until
// the graphics side no longer reads that one; draining the whole pipeline after each mesh as
// well would cost more than the copy saved.
void GrannyMesh::SkinIntoVertexUnit(const WorldPose& worldPose) {
    if (!vu->Lock(0, 0, -1, LOCKFLAG_DISCARD)) {
        return;
    }
    if (void* data = vu->GetLockedData()) {
        GrannyDeformVertices(grannyDeformer.get(), grannyMeshBinding.get(), &worldPose, meshTemplate->GetVertexCount(),
                             meshTemplate->GetVertices(), data, true);
    }
    vu->Unlock();
}

void GrannyMesh::SkinThroughScratch(const WorldPose& worldPose) {
    const int count = meshTemplate->GetVertexCount();
    scratch.resize(static_cast<std::size_t>(count) * static_cast<std::size_t>(grannyDeformer->GetOutputStride()));
    GrannyDeformVertices(grannyDeformer.get(), grannyMeshBinding.get(), &worldPose, count, meshTemplate->GetVertices(),
                         scratch.data());
    vu->Fill(scratch.data(), GetVuDesc(), 0, -1, LOCKFLAG_DISCARD);
}

std::vector<unsigned char> GrannyMesh::GetDeformedVertices() const {
    std::vector<unsigned char> vertices;
    if (vu == nullptr) {
        return vertices;
    }
    const VertexDescriptor& layout = GetVuDesc();
    vertices.resize(static_cast<std::size_t>(vu->GetSize()) * static_cast<std::size_t>(layout.GetVertexSize()));
    for (int i = 0; i < vu->GetStreamCount(); ++i) {
        vu->GetVertexStream(i)->Extract(vertices.data(), layout.GetDescription(i), 0, -1);
    }
    return vertices;
}

int GrannyMesh::GetBoneBindingCount() const { return meshTemplate->GetBoneBindingCount(); }

const char* GrannyMesh::GetBoundBoneName(int i) const { return meshTemplate->GetBoneBindingBoneName(i); }

void GrannyMesh::ComputeBoundingVolumes() {
    if (!areBoundingVolumesDirty) {
        return;
    }
    aaBoundingBox.Reset();
    const Gr2Mesh* stored = meshTemplate->GetGrannyMesh();
    const int bindings = GetBoneBindingCount();
    for (int i = 0; i < bindings; ++i) {
        const Gr2BoneBinding binding = stored->BoneBindings.Items[i];
        Matrix4 rest;
        const int bone = skeleton != nullptr ? skeleton->FindBone(binding.BoneName, -1) : -1;
        if (bone >= 0) {
            skeleton->GetBoneMatrix(bone, rest);
        }
        const Vector3 lo(binding.OBBMin[0], binding.OBBMin[1], binding.OBBMin[2]);
        const Vector3 hi(binding.OBBMax[0], binding.OBBMax[1], binding.OBBMax[2]);
        const Vector3 c0 = rest * lo;
        const Vector3 e1 = rest * Vector3(hi.x, lo.y, lo.z) - c0;
        const Vector3 e2 = rest * Vector3(lo.x, hi.y, lo.z) - c0;
        const Vector3 e3 = rest * Vector3(lo.x, lo.y, hi.z) - c0;
        for (const Vector3& corner : {c0, c0 + e1, c0 + e2, c0 + e3, c0 + e1 + e3, c0 + e1 + e2, c0 + e3 + e2,
                                      c0 + e1 + e2 + e3}) {
            aaBoundingBox.AddVertex(corner);
        }
    }
    boundingSphere = aaBoundingBox.GetEnclosingSphere();
    areBoundingVolumesDirty = false;
}
