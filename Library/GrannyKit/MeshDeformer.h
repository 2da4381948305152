#pragma once
#include "Library/Gr2Reader/DataTypeDefinition.h"
#include "Library/GrannyKit/KitAllocator.h"
#include "Library/GrannyKit/KitObject.h"
#include "Library/Math/Matrix4.h"

// CPU skinning from a stored vertex layout into an output layout (the render layout).
//
// Each output member is filled from the input member of the same name: "Position" is skinned
// as a point, "Normal", "Tangent" and "Binormal" as directions (renormalised), any other member
// is copied when the input holds it with the same type and width and zeroed otherwise, except a
// "DiffuseColor" of one 32-bit word, which packs the input's three or four channels. A vertex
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
    // consoleOrder: the output is a locked vertex buffer, which holds its values big-endian.
    void Deform(const int* bones, int boneCount, const Matrix4* composites, int compositeCount, int vertexCount,
                const void* input, void* output, bool consoleOrder = false) const;

    static int MemberSize(const DataTypeDefinition& member);

private:
    struct Member {
        u32 type = EndMember;
        int width = 1;
        int offset = 0;
        int size = 0;
        int reversalUnit = 1;  // bytes of one component, as reversed for the console's order
    };
    struct OutputMember {
        Member out;
        int source = -1;  // input member copied or skinned, -1 for none
        int kind = 0;     // 0 copy, 1 point, 2 direction, 3 colour packed into one word
    };

    // Byte indices reach 255 at most; one more table entry stands for every index beyond the
    // binding.
    static constexpr int MAX_TABLE_BONES = 256;
    // A vertex's blended bone matrix: rows of the three columns points and directions read (x,
    // y, z and translation).
    static constexpr int BLEND_FLOATS = 12;
    // Vertices blended before their members are written: small enough for the stack.
    static constexpr int BLOCK_VERTICES = 64;

    static KitVector<std::pair<const char*, Member>> Read(const DataTypeDefinition* layout, int& stride);
    // The general road: any number types of weights and indices.
    void BlendFor(const u8* in, const int* bones, int boneCount, const Matrix4* composites, int compositeCount,
                  float blend[BLEND_FLOATS]) const;
    // The usual stored form, byte weights over byte indices, from a table of each binding bone's
    // blend rows gathered once per call.
    static void BuildBoneTable(const int* bones, int boneCount, const Matrix4* composites, int compositeCount,
                               float* table, int& tableBones);
    void BlendBytes(const u8* in, const float* table, int tableBones, float blend[BLEND_FLOATS]) const;
    // One output member of `count` vertices from their blends.
    void WriteMember(const OutputMember& o, const u8* in, u8* out, int count, const float (*blends)[BLEND_FLOATS],
                     bool consoleOrder) const;

    KitVector<Member> inputs;
    KitVector<OutputMember> outputs;
    int inputStride = 0;
    int outputStride = 0;
    int weightsMember = -1;
    int indicesMember = -1;
    // Set when both influences are bytes: how many each vertex has, and where they are.
    bool byteInfluences = false;
    int influenceCount = 0;
    int weightsOffset = 0;
    int indicesOffset = 0;
};
