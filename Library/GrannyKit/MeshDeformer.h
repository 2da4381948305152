#pragma once
#include "Library/Gr2Reader/DataTypeDefinition.h"
#include "Library/GrannyKit/KitAllocator.h"
#include "Library/GrannyKit/KitObject.h"
#include "Library/Math/Matrix4.h"

// CPU skinning from a stored vertex layout into an output layout (the render layout).
//
// Each output member is filled from the input member of the same name: "Position" is skinned
// as a point, "Normal", "Tangent" and "Binormal" as directions (renormalised), any other member
// is copied when the input holds it with the same type and width and zeroed otherwise. A vertex
// is weighted over its "BoneIndices" (indices into the mesh's bone bindings) by its
// "BoneWeights" (normalised bytes count /255, floats as they are); weights are divided by their
// sum. A vertex without weights follows its first index, a layout without indices the mesh's
// first bone. Indices beyond the binding follow the first bone.
class MeshDeformer : public KitObject {
public:
    // Both layouts are read once here; they need not outlive the deformer.
    MeshDeformer(const DataTypeDefinition* inputLayout, const DataTypeDefinition* outputLayout);

    int GetInputStride() const { return inputStride; }
    int GetOutputStride() const { return outputStride; }

    // bones: skeleton bone of each mesh bone binding; composites: per skeleton bone.
    void Deform(const int* bones, int boneCount, const Matrix4* composites, int compositeCount, int vertexCount,
                const void* input, void* output) const;

    static int MemberSize(const DataTypeDefinition& member);

private:
    struct Member {
        u32 type = EndMember;
        int width = 1;
        int offset = 0;
        int size = 0;
    };
    struct OutputMember {
        Member out;
        int source = -1;  // input member copied or skinned, -1 for none
        int kind = 0;     // 0 copy, 1 point, 2 direction
    };

    static KitVector<std::pair<const char*, Member>> Read(const DataTypeDefinition* layout, int& stride);
    // The vertex's bone matrices blended by its weights: rows of the three columns points and
    // directions read (x, y, z and translation).
    void BlendFor(const u8* in, const int* bones, int boneCount, const Matrix4* composites, int compositeCount,
                  float blend[12]) const;
    void SkinVertex(const u8* in, u8* out, const float blend[12]) const;

    KitVector<Member> inputs;
    KitVector<OutputMember> outputs;
    int inputStride = 0;
    int outputStride = 0;
    int weightsMember = -1;
    int indicesMember = -1;
};
