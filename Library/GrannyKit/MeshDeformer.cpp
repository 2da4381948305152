/*
 * Skins vertices on the CPU from one packed layout into another. The constructor reads both
 * layouts once into member offsets. For each output member it decides whether the member is
 * zeroed, copied, skinned as a point or a direction, or packed as a colour, and it decides whether
 * the byte-influence road applies. Deform then works in blocks of vertices: it first computes each
 * vertex's 4 x 3 blend of bone matrices, through a per-call bone table on the byte road or through
 * BlendFor otherwise. It then writes each output member for the whole block with WriteMember,
 * byte-reversing for the console when asked.
 */
#include "Library/GrannyKit/MeshDeformer.h"

#include "Library/Gr2Reader/MemberTypeInfo.h"

#include <cmath>
#include <cstring>

namespace {

// Returns the i-th component of a member starting at p, as a float. Normalised types come back
// unscaled (a NormalUInt8 of 200 reads as 200); weights tolerate this because they are divided by
// their sum. Unlisted types read as 0.
float ReadNumber(const u8* p, u32 type, int i) {
    switch (type) {
        case Real32Member: {
            float v;
            std::memcpy(&v, p + 4 * i, 4);
            return v;
        }
        case UInt8Member:
        case NormalUInt8Member:
            return static_cast<float>(p[i]);
        case Int8Member:
        case BinormalInt8Member:
            return static_cast<float>(static_cast<s8>(p[i]));
        case UInt16Member:
        case NormalUInt16Member: {
            u16 v;
            std::memcpy(&v, p + 2 * i, 2);
            return static_cast<float>(v);
        }
        case UInt32Member:
        case Int32Member: {
            u32 v;
            std::memcpy(&v, p + 4 * i, 4);
            return static_cast<float>(v);
        }
        default:
            return 0.0f;
    }
}

// The most influences read per vertex; BlendFor's stack arrays have this size.
constexpr int MAX_INFLUENCES = 8;

// Reads through memcpy because vertex data need not be aligned for a float.
float LoadFloat(const u8* p) {
    float v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

// With consoleOrder, the word's four bytes are reversed before the store.
void StoreWord(u8* p, u32 word, bool consoleOrder) {
    if (consoleOrder) {
        word = __builtin_bswap32(word);
    }
    std::memcpy(p, &word, sizeof(word));
}

void StoreFloat(u8* p, float v, bool consoleOrder) {
    u32 bits;
    std::memcpy(&bits, &v, sizeof(bits));
    StoreWord(p, bits, consoleOrder);
}

// A member copied into the console's byte order: each component reversed in its own unit.
void CopyReversed(const u8* source, int sourceStride, u8* target, int targetStride, int size, int unit, int count) {
    // For each vertex, every whole unit-sized component of the member is written with its bytes
    // reversed. For example, size 12 with unit 4 reverses three 4-byte groups.
    for (int i = 0; i < count; ++i, source += sourceStride, target += targetStride) {
        for (int first = 0; first + unit <= size; first += unit) {
            for (int b = 0; b < unit; ++b) {
                target[first + b] = source[first + unit - 1 - b];
            }
        }
    }
}

// Copies one member of each vertex; the usual widths get copies of a fixed size, which compile
// to plain moves instead of a library call per vertex.
template <std::size_t SIZE>
void CopyFixed(const u8* source, int sourceStride, u8* target, int targetStride, int count) {
    for (int i = 0; i < count; ++i, source += sourceStride, target += targetStride) {
        std::memcpy(target, source, SIZE);
    }
}

// size is the member's byte size. Widths 4, 8, 12 and 16 take the fixed-size copies; any other
// width takes the general loop.
void CopyMember(const u8* source, int sourceStride, u8* target, int targetStride, std::size_t size, int count) {
    switch (size) {
        case 4:
            CopyFixed<4>(source, sourceStride, target, targetStride, count);
            return;
        case 8:
            CopyFixed<8>(source, sourceStride, target, targetStride, count);
            return;
        case 12:
            CopyFixed<12>(source, sourceStride, target, targetStride, count);
            return;
        case 16:
            CopyFixed<16>(source, sourceStride, target, targetStride, count);
            return;
        default:
            for (int i = 0; i < count; ++i, source += sourceStride, target += targetStride) {
                std::memcpy(target, source, size);
            }
    }
}

// These members are skinned as directions when both sides hold at least three floats.
bool IsSkinnedDirection(const char* name) {
    return std::strcmp(name, "Normal") == 0 || std::strcmp(name, "Tangent") == 0 || std::strcmp(name, "Binormal") == 0;
}

// A prefix test, so any name starting with DiffuseColor counts.
bool IsColour(const char* name) { return std::strncmp(name, "DiffuseColor", 12) == 0; }

// Names equal up to a fraction suffix ("~f8" and "~f08" name the same member).
bool SameBaseName(const char* a, const char* b) {
    // The lengths up to the first '~' (the whole string if there is none) must match, and so must
    // the text before it.
    const std::size_t lengthA = std::strcspn(a, "~");
    return lengthA == std::strcspn(b, "~") && std::strncmp(a, b, lengthA) == 0;
}

// A stored colour of three or four channels (bytes, or floats from 0 to 1) into the one packed
// word the render layout holds, red in the highest byte; a missing alpha is opaque.
bool IsPackableColour(u32 type, int width) {
    return (type == UInt8Member || type == NormalUInt8Member || type == Real32Member) && (width == 3 || width == 4);
}

u32 PackColour(const u8* p, u32 type, int width) {
    u32 word = 0;
    for (int channel = 0; channel < 4; ++channel) {
        u32 byte = 255;
        if (channel < width) {
            // A float channel is scaled by 255 and truncated, so 0.5 gives 127; byte channels are
            // taken as they are. For example, bytes (10, 20, 30) with width 3 pack to 0x0A141EFF.
            byte = type == Real32Member ? static_cast<u32>(static_cast<int>(LoadFloat(p + 4 * channel) * 255.0f)) & 0xFFu
                                        : p[channel];
        }
        word |= byte << (24 - 8 * channel);
    }
    return word;
}

}  // namespace

// An ArrayWidth of 0 counts as one component. The size is the type's size from MemberTypeInfo
// times the width.
int MeshDeformer::MemberSize(const DataTypeDefinition& member) {
    const int width = member.ArrayWidth > 0 ? member.ArrayWidth : 1;
    return static_cast<int>(MemberTypeInfo::Of(member.Type).size64) * width;
}

KitVector<std::pair<const char*, MeshDeformer::Member>> MeshDeformer::Read(const DataTypeDefinition* layout,
                                                                             int& stride) {
    KitVector<std::pair<const char*, Member>> members;
    stride = 0;
    // Walks the definitions until EndMember; a null layout yields no members and stride 0. Members
    // are packed back to back with no padding. For example, three floats, three floats and four
    // bytes get offsets 0, 12 and 24 and stride 28.
    for (const DataTypeDefinition* m = layout; m != nullptr && m->Type != EndMember; ++m) {
        const DataTypeDefinition record = *m;
        Member member;
        member.type = record.Type;
        member.width = record.ArrayWidth > 0 ? record.ArrayWidth : 1;
        member.offset = stride;
        member.size = MemberSize(record);
        member.reversalUnit = static_cast<int>(MemberTypeInfo::Of(record.Type).reversalUnit);
        stride += member.size;
        // A null name is kept as an empty string so the strcmp calls in the constructor can read
        // it.
        members.emplace_back(record.Name != nullptr ? record.Name : "", member);
    }
    return members;
}

MeshDeformer::MeshDeformer(const DataTypeDefinition* inputLayout, const DataTypeDefinition* outputLayout) {
    const auto in = Read(inputLayout, inputStride);
    const auto out = Read(outputLayout, outputStride);
    for (std::size_t i = 0; i < in.size(); ++i) {
        inputs.push_back(in[i].second);
        // If a name appears twice, the later member wins.
        if (std::strcmp(in[i].first, "BoneWeights") == 0) {
            weightsMember = static_cast<int>(i);
        } else if (std::strcmp(in[i].first, "BoneIndices") == 0) {
            indicesMember = static_cast<int>(i);
        }
    }
    if (weightsMember >= 0 && indicesMember >= 0) {
        const Member& weights = inputs[static_cast<unsigned>(weightsMember)];
        const Member& indices = inputs[static_cast<unsigned>(indicesMember)];
        // The byte road needs both members as bytes. influenceCount is the smaller width capped at
        // 8; for example, four weights over four indices gives 4.
        byteInfluences = (weights.type == NormalUInt8Member || weights.type == UInt8Member) &&
                         indices.type == UInt8Member;
        const int count = weights.width < indices.width ? weights.width : indices.width;
        influenceCount = count < MAX_INFLUENCES ? count : MAX_INFLUENCES;
        weightsOffset = weights.offset;
        indicesOffset = indices.offset;
    }
    for (const auto& [name, member] : out) {
        OutputMember o;
        o.out = member;
        for (std::size_t i = 0; i < in.size(); ++i) {
            // This is checked before the name test. A DiffuseColor word output packs any input
            // whose name matches up to its '~' suffix and that holds three or four byte or float
            // channels, stopping at the first such input.
            if (IsColour(name) && member.type == UInt32Member && member.width == 1 &&
                SameBaseName(in[i].first, name) && IsPackableColour(in[i].second.type, in[i].second.width)) {
                o.kind = 3;
                o.source = static_cast<int>(i);
                break;
            }
            if (std::strcmp(in[i].first, name) != 0) {
                continue;
            }
            // Position and the direction members are skinned only when input and output both hold
            // at least three floats; only the first three are read and written.
            const bool isFloat3 = in[i].second.type == Real32Member && in[i].second.width >= 3 &&
                                  member.type == Real32Member && member.width >= 3;
            if (std::strcmp(name, "Position") == 0 && isFloat3) {
                o.kind = 1;
            } else if (IsSkinnedDirection(name) && isFloat3) {
                o.kind = 2;
            } else if (in[i].second.type != member.type || in[i].second.width != member.width) {
                break;
            }
            o.source = static_cast<int>(i);
            break;
        }
        // Outputs keep the output layout's order; an output with no same-named input stays at
        // source -1.
        outputs.push_back(o);
    }
}

void MeshDeformer::BlendFor(const u8* in, const int* bones, int boneCount, const Matrix4* composites,
                            int compositeCount, float blend[12]) const {
    // Maps a mesh bone to its skeleton composite. A mesh bone outside the binding takes the
    // binding's first bone, and an empty binding or a skeleton bone outside the composites gives
    // the identity.
    auto compositeOf = [&](int meshBone) -> const Matrix4& {
        const int skeletonBone = (meshBone >= 0 && meshBone < boneCount) ? bones[meshBone]
                                 : boneCount > 0                           ? bones[0]
                                                                           : -1;
        return (skeletonBone >= 0 && skeletonBone < compositeCount) ? composites[skeletonBone] : Matrix4::IDENTITY;
    };
    float w[MAX_INFLUENCES];
    const Matrix4* m[MAX_INFLUENCES];
    int used = 0;
    float total = 0.0f;
    // Without indices, every vertex follows the first binding bone with full weight.
    if (indicesMember < 0) {
        m[used] = &compositeOf(0);
        w[used++] = 1.0f;
        total = 1.0f;
    } else {
        const Member& indices = inputs[static_cast<unsigned>(indicesMember)];
        if (weightsMember >= 0) {
            const Member& weights = inputs[static_cast<unsigned>(weightsMember)];
            int count = weights.width < indices.width ? weights.width : indices.width;
            count = count < MAX_INFLUENCES ? count : MAX_INFLUENCES;
            const bool bytes = (weights.type == NormalUInt8Member || weights.type == UInt8Member) &&
                               indices.type == UInt8Member;
            for (int k = 0; k < count; ++k) {
                // Byte weights and indices, the usual stored form, are read without the general
                // conversion.
                const float weight = bytes ? static_cast<float>(in[weights.offset + k])
                                           : ReadNumber(in + weights.offset, weights.type, k);
                // Zero weights are skipped, so their index is never read or looked up.
                if (weight > 0.0f) {
                    const int index = bytes ? in[indices.offset + k]
                                            : static_cast<int>(ReadNumber(in + indices.offset, indices.type, k));
                    w[used] = weight;
                    m[used++] = &compositeOf(index);
                    total += weight;
                }
            }
        }
        // With no positive weight, or no weights member, the vertex follows its first index with
        // full weight.
        if (used == 0) {
            m[used] = &compositeOf(static_cast<int>(ReadNumber(in + indices.offset, indices.type, 0)));
            w[used++] = 1.0f;
            total = 1.0f;
        }
    }
    // Only the three columns a point or a direction reads are blended, row by row.
    const float inverse = 1.0f / total;
    // Rows 0 to 2 take x, y and z, and row 3 takes the translation. For example, byte weights 192
    // and 64 give a total of 256 and the blend 0.75 A + 0.25 B.
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 3; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < used; ++k) {
                sum += m[k]->entry[row * 4 + col] * w[k];
            }
            blend[row * 3 + col] = sum * inverse;
        }
    }
}

void MeshDeformer::WriteMember(const OutputMember& o, const u8* in, u8* out, int count,
                               const float (*blends)[BLEND_FLOATS], bool consoleOrder) const {
    u8* target = out + o.out.offset;
    const std::size_t size = static_cast<std::size_t>(o.out.size);
    // Outputs with no source are zero-filled in every vertex of the block.
    if (o.source < 0) {
        for (int i = 0; i < count; ++i, target += outputStride) {
            std::memset(target, 0, size);
        }
        return;
    }
    const u8* source = in + inputs[static_cast<unsigned>(o.source)].offset;
    if (o.kind == 0) {
        // On the console path, copies are reversed component by component when a component is
        // wider than one byte; otherwise the bytes go across unchanged.
        if (consoleOrder && o.out.reversalUnit > 1) {
            CopyReversed(source, inputStride, target, outputStride, o.out.size, o.out.reversalUnit, count);
        } else {
            CopyMember(source, inputStride, target, outputStride, size, count);
        }
        return;
    }
    // The colour is packed from the input member's own type and width, one word per vertex.
    if (o.kind == 3) {
        const Member& colour = inputs[static_cast<unsigned>(o.source)];
        for (int i = 0; i < count; ++i, source += inputStride, target += outputStride) {
            StoreWord(target, PackColour(source, colour.type, colour.width), consoleOrder);
        }
        return;
    }
    for (int i = 0; i < count; ++i, source += inputStride, target += outputStride) {
        const float* blend = blends[i];
        // Component by component in registers: a vector built on the stack and copied out
        // whole would be read back wider than it was written, which stalls every vertex.
        const float x = LoadFloat(source);
        const float y = LoadFloat(source + 4);
        const float z = LoadFloat(source + 8);
        // Multiplies the row vector by the blend's upper 3 x 3: x, y and z scale rows 0, 1 and 2.
        float r0 = x * blend[0] + y * blend[3] + z * blend[6];
        float r1 = x * blend[1] + y * blend[4] + z * blend[7];
        float r2 = x * blend[2] + y * blend[5] + z * blend[8];
        // Points add the translation row. Directions skip it and are renormalised; a direction
        // whose length is at or below 1e-12 is left as it is rather than divided.
        if (o.kind == 1) {
            r0 += blend[9];
            r1 += blend[10];
            r2 += blend[11];
        } else {
            const float length = std::sqrt(r0 * r0 + r1 * r1 + r2 * r2);
            if (length > 1e-12f) {
                const float inverse = 1.0f / length;
                r0 *= inverse;
                r1 *= inverse;
                r2 *= inverse;
            }
        }
        StoreFloat(target, r0, consoleOrder);
        StoreFloat(target + 4, r1, consoleOrder);
        StoreFloat(target + 8, r2, consoleOrder);
        // An output wider than three floats, such as a four-float member, has its remaining bytes
        // zeroed.
        if (size > 12) {
            std::memset(target + 12, 0, size - 12);
        }
    }
}

void MeshDeformer::BuildBoneTable(const int* bones, int boneCount, const Matrix4* composites, int compositeCount,
                                  float* table, int& tableBones) {
    // Row by row, the three columns a point or a direction reads of each binding's bone; the
    // last entry is where indices beyond the binding go (the first bone, or no motion).
    tableBones = boneCount < MAX_TABLE_BONES ? boneCount : MAX_TABLE_BONES;
    // Fills tableBones + 1 slots, so the caller's table must hold that many times BLEND_FLOATS
    // floats. With no bindings, every slot is the identity.
    for (int slot = 0; slot <= tableBones; ++slot) {
        const int meshBone = slot < tableBones ? slot : 0;
        const int skeletonBone = boneCount > 0 ? bones[meshBone] : -1;
        const Matrix4& m = (skeletonBone >= 0 && skeletonBone < compositeCount) ? composites[skeletonBone]
                                                                                 : Matrix4::IDENTITY;
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 3; ++col) {
                table[slot * BLEND_FLOATS + row * 3 + col] = m.entry[row * 4 + col];
            }
        }
    }
}

void MeshDeformer::BlendBytes(const u8* in, const float* table, int tableBones, float blend[BLEND_FLOATS]) const {
    // The same sums, in the same order, as the general blend: results do not depend on the road
    // taken. They are kept in a local array, which the compiler holds in registers (the output
    // could alias the table).
    float sum[BLEND_FLOATS] = {};
    float total = 0.0f;
    int used = 0;
    for (int k = 0; k < influenceCount; ++k) {
        const float weight = static_cast<float>(in[weightsOffset + k]);
        if (weight > 0.0f) {
            const int index = in[indicesOffset + k];
            // An index at or past tableBones reads the last slot. For example, with ten bindings,
            // index 12 reads slot 10, which holds the matrix of bones[0].
            const float* m = table + (index < tableBones ? index : tableBones) * BLEND_FLOATS;
            for (int e = 0; e < BLEND_FLOATS; ++e) {
                sum[e] += m[e] * weight;
            }
            total += weight;
            ++used;
        }
    }
    // As in BlendFor, a vertex with no positive weight follows its first index.
    if (used == 0) {
        const int index = in[indicesOffset];
        const float* m = table + (index < tableBones ? index : tableBones) * BLEND_FLOATS;
        for (int e = 0; e < BLEND_FLOATS; ++e) {
            sum[e] += m[e] * 1.0f;
        }
        total = 1.0f;
    }
    const float inverse = 1.0f / total;
    for (int e = 0; e < BLEND_FLOATS; ++e) {
        blend[e] = sum[e] * inverse;
    }
}

void MeshDeformer::Deform(const int* bones, int boneCount, const Matrix4* composites, int compositeCount,
                          int vertexCount, const void* input, void* output, bool consoleOrder) const {
    const u8* in = static_cast<const u8*>(input);
    u8* out = static_cast<u8*>(output);
    // Stack space for a full table of 257 slots, filled only on the byte road.
    float table[(MAX_TABLE_BONES + 1) * BLEND_FLOATS];
    int tableBones = 0;
    if (byteInfluences) {
        BuildBoneTable(bones, boneCount, composites, compositeCount, table, tableBones);
    }
    // A block of vertices at a time: their blends first, then one tight loop per output member.
    float blends[BLOCK_VERTICES][BLEND_FLOATS];
    for (int first = 0; first < vertexCount; first += BLOCK_VERTICES) {
        // The last block may be short: 150 vertices run as 64, 64 and 22.
        const int count = vertexCount - first < BLOCK_VERTICES ? vertexCount - first : BLOCK_VERTICES;
        const u8* vertex = in;
        // blends[i] belongs to the block's i-th vertex, matching the order WriteMember walks.
        for (int i = 0; i < count; ++i, vertex += inputStride) {
            if (byteInfluences) {
                BlendBytes(vertex, table, tableBones, blends[i]);
            } else {
                BlendFor(vertex, bones, boneCount, composites, compositeCount, blends[i]);
            }
        }
        for (const OutputMember& o : outputs) {
            // in and out point at the block's first vertex, so each member's offsets apply
            // directly.
            WriteMember(o, in, out, count, blends, consoleOrder);
        }
        in += static_cast<std::ptrdiff_t>(count) * inputStride;
        out += static_cast<std::ptrdiff_t>(count) * outputStride;
    }
}
