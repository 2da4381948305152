/*
 * Turns a model into a position source. Create picks the model (its own, or one looked up by
 * character name), draws a mesh and then a vertex of that mesh's position stream. It decodes the
 * vertex's three big-endian floats and transforms them by the model's world matrix. A missing
 * model, mesh, vertex or locked buffer gives the origin.
 */
#include "Library/ParticleSystem/MeshEmitter.h"

#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/PositionStreamSource.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Math/Random.h"
#include "Library/Serialization/Serializer.h"

#include <cstring>

namespace {

// The device buffers hold the console's byte order.
float ReadBigEndianFloat(const u8* bytes) {
    // Byte 0 is the most significant; memcpy then reuses the assembled bits as a float.
    const u32 bits = (u32(bytes[0]) << 24) | (u32(bytes[1]) << 16) | (u32(bytes[2]) << 8) | u32(bytes[3]);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

}  // namespace

void MeshEmitter::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("Mesh Emitter", name);
    serializer->Update("Character name", characterName);
    serializer->SectionEnd();
}

GrannyModel* MeshEmitter::DrawnModel() const {
    // An own model wins, and an empty name skips the lookup and returns the null model.
    if (model != nullptr || characterName.IsEmpty()) {
        return model;
    }
    return FindModel(characterName.c_str());
}

Vector3 MeshEmitter::Create() {
    GrannyModel* const model = DrawnModel();
    if (model == nullptr || model->GetMeshCount() == 0) {
        return Vector3::ZERO;
    }
    const int meshIndex = Random::Int(0, model->GetMeshCount());
    const Mesh* const mesh = model->GetMesh(meshIndex);
    PositionStreamSource positions(mesh != nullptr ? mesh->GetVertexUnit() : nullptr);
    const u32 count = positions.GetVertexCount();
    const int vertex = Random::Int(0, static_cast<int>(count));
    if (count == 0) {
        return Vector3::ZERO;
    }
    const u8* const first = positions.Lock();
    if (first == nullptr) {
        return Vector3::ZERO;
    }
    // Vertices lie stride bytes apart, with x, y and z at offsets 0, 4 and 8: vertex 2 with stride
    // 12 starts at byte 24.
    const u8* const at = first + static_cast<std::size_t>(vertex) * positions.GetStride();
    const Vector3 local(ReadBigEndianFloat(at), ReadBigEndianFloat(at + 4), ReadBigEndianFloat(at + 8));
    positions.Unlock();
    return model->GetWorldMatrix() * local;
}

void MeshEmitter::Refresh(VectorEmitter* other) {
    if (auto* const source = dynamic_cast<MeshEmitter*>(other)) {
        RefreshBase(*source);
        characterName = source->characterName;
        // The model pointer is shared, not owned.
        model = source->model;
    }
}
