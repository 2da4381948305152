#include "Library/GrannyKit/MeshDeformer.h"

#include "Library/Gr2Reader/MemberTypeInfo.h"

#include <cmath>
#include <cstring>

namespace {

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

bool IsSkinnedDirection(const char* name) {
    return std::strcmp(name, "Normal") == 0 || std::strcmp(name, "Tangent") == 0 || std::strcmp(name, "Binormal") == 0;
}

}  // namespace

int MeshDeformer::MemberSize(const DataTypeDefinition& member) {
    const int width = member.ArrayWidth > 0 ? member.ArrayWidth : 1;
    return static_cast<int>(MemberTypeInfo::Of(member.Type).size64) * width;
}

KitVector<std::pair<const char*, MeshDeformer::Member>> MeshDeformer::Read(const DataTypeDefinition* layout,
                                                                             int& stride) {
    KitVector<std::pair<const char*, Member>> members;
    stride = 0;
    for (const DataTypeDefinition* m = layout; m != nullptr && m->Type != EndMember; ++m) {
        const DataTypeDefinition record = *m;
        Member member;
        member.type = record.Type;
        member.width = record.ArrayWidth > 0 ? record.ArrayWidth : 1;
        member.offset = stride;
        member.size = MemberSize(record);
        stride += member.size;
        members.emplace_back(record.Name != nullptr ? record.Name : "", member);
    }
    return members;
}

MeshDeformer::MeshDeformer(const DataTypeDefinition* inputLayout, const DataTypeDefinition* outputLayout) {
    const auto in = Read(inputLayout, inputStride);
    const auto out = Read(outputLayout, outputStride);
    for (std::size_t i = 0; i < in.size(); ++i) {
        inputs.push_back(in[i].second);
        if (std::strcmp(in[i].first, "BoneWeights") == 0) {
            weightsMember = static_cast<int>(i);
        } else if (std::strcmp(in[i].first, "BoneIndices") == 0) {
            indicesMember = static_cast<int>(i);
        }
    }
    for (const auto& [name, member] : out) {
        OutputMember o;
        o.out = member;
        for (std::size_t i = 0; i < in.size(); ++i) {
            if (std::strcmp(in[i].first, name) != 0) {
                continue;
            }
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
        outputs.push_back(o);
    }
}

void MeshDeformer::BlendFor(const u8* in, const int* bones, int boneCount, const Matrix4* composites,
                            int compositeCount, float blend[12]) const {
    auto compositeOf = [&](int meshBone) -> const Matrix4& {
        const int skeletonBone = (meshBone >= 0 && meshBone < boneCount) ? bones[meshBone]
                                 : boneCount > 0                           ? bones[0]
                                                                           : -1;
        return (skeletonBone >= 0 && skeletonBone < compositeCount) ? composites[skeletonBone] : Matrix4::IDENTITY;
    };
    constexpr int MAX_INFLUENCES = 8;
    float w[MAX_INFLUENCES];
    const Matrix4* m[MAX_INFLUENCES];
    int used = 0;
    float total = 0.0f;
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
                if (weight > 0.0f) {
                    const int index = bytes ? in[indices.offset + k]
                                            : static_cast<int>(ReadNumber(in + indices.offset, indices.type, k));
                    w[used] = weight;
                    m[used++] = &compositeOf(index);
                    total += weight;
                }
            }
        }
        if (used == 0) {
            m[used] = &compositeOf(static_cast<int>(ReadNumber(in + indices.offset, indices.type, 0)));
            w[used++] = 1.0f;
            total = 1.0f;
        }
    }
    // Only the three columns a point or a direction reads are blended, row by row.
    const float inverse = 1.0f / total;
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

void MeshDeformer::SkinVertex(const u8* in, u8* out, const float blend[12]) const {
    for (const OutputMember& o : outputs) {
        u8* target = out + o.out.offset;
        if (o.source < 0) {
            std::memset(target, 0, static_cast<std::size_t>(o.out.size));
            continue;
        }
        const Member& source = inputs[static_cast<unsigned>(o.source)];
        if (o.kind == 0) {
            std::memcpy(target, in + source.offset, static_cast<std::size_t>(o.out.size));
            continue;
        }
        float v[3];
        std::memcpy(v, in + source.offset, sizeof(v));
        float r[3];
        for (int c = 0; c < 3; ++c) {
            r[c] = v[0] * blend[c] + v[1] * blend[3 + c] + v[2] * blend[6 + c];
        }
        if (o.kind == 1) {
            for (int c = 0; c < 3; ++c) {
                r[c] += blend[9 + c];
            }
        } else {
            const float length = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
            if (length > 1e-12f) {
                const float inverse = 1.0f / length;
                for (float& c : r) {
                    c *= inverse;
                }
            }
        }
        std::memcpy(target, r, sizeof(r));
        if (o.out.size > static_cast<int>(sizeof(r))) {
            std::memset(target + sizeof(r), 0, static_cast<std::size_t>(o.out.size) - sizeof(r));
        }
    }
}

void MeshDeformer::Deform(const int* bones, int boneCount, const Matrix4* composites, int compositeCount,
                          int vertexCount, const void* input, void* output) const {
    const u8* in = static_cast<const u8*>(input);
    u8* out = static_cast<u8*>(output);
    for (int v = 0; v < vertexCount; ++v) {
        float blend[12];
        BlendFor(in, bones, boneCount, composites, compositeCount, blend);
        SkinVertex(in, out, blend);
        in += inputStride;
        out += outputStride;
    }
}
