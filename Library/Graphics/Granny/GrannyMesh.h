#pragma once
#include "Library/Graphics/3d/Mesh.h"

#include <memory>
#include <vector>

class GrannyMeshTemplate;
class GrannySkeleton;
class MeshBinding;
class MeshDeformer;
class WorldPose;

// The drawn copy of a mesh template: batches and index data shared through the template, a
// vertex unit of its own made on first use, and a CPU skinning deformer from the stored layout
// into the render layout (none for a rigid mesh).
class GrannyMesh : public Mesh {
public:
    explicit GrannyMesh(GrannyMeshTemplate* meshTemplate);
    ~GrannyMesh() override;
    GrannyMesh(const GrannyMesh&) = delete;
    GrannyMesh& operator=(const GrannyMesh&) = delete;

    void Render(Technique* technique) const override;
    void Render(unsigned long batchCount, Technique* technique) const override;
    void ComputeBoundingVolumes() override;

    void BindToSkeleton(GrannySkeleton* skeleton, bool rigidBinding);
    // Skins the stored vertices with the pose into the vertex unit.
    void DeformVertices(const WorldPose& worldPose);
    void CheckVertexUnit() const;

    GrannyMeshTemplate* GetMeshTemplate() const { return meshTemplate; }
    int GetBoneBindingCount() const;
    const char* GetBoundBoneName(int i) const;
    // The vertex unit's vertices in the render layout as plain host numbers: after a
    // deformation, the skinned ones (for checks and tools).
    std::vector<unsigned char> GetDeformedVertices() const;

private:
    GrannyMeshTemplate* meshTemplate;
    std::unique_ptr<MeshBinding> grannyMeshBinding;
    GrannySkeleton* skeleton = nullptr;
    VertexDescriptor grannyVertexDescriptor;
    std::unique_ptr<MeshDeformer> grannyDeformer;

    bool CanSkinIntoVertexUnit() const;
    void SkinIntoVertexUnit(const WorldPose& worldPose);
    // Layouts the deformer cannot write directly: skinned aside, then converted into the unit.
    void SkinThroughScratch(const WorldPose& worldPose);

    std::vector<unsigned char> scratch;  // kept between frames: a steady frame allocates nothing
};
