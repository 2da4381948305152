/*
 * Builds each vector emitter kind with new, stamps it with its type number and deletes it again;
 * between Create and Delete the caller owns it. CreateEmitter maps a type number to a kind at zero
 * position and size. EnsureType uses it to swap an emitter whose stamped type differs, which is
 * how settings files change kinds.
 */
#include "Library/ParticleSystem/VectorEmitterFactory.h"

#include "Library/Debug/Debug.h"
#include "Library/ParticleSystem/BoxEmitter.h"
#include "Library/ParticleSystem/CircleEmitter.h"
#include "Library/ParticleSystem/MeshEmitter.h"
#include "Library/ParticleSystem/PointEmitter.h"
#include "Library/ParticleSystem/SphereEmitter.h"

const char* const VectorEmitterFactory::hints = "combobox [Point][Box][Sphere][Circle][Mesh]";

namespace {

VectorEmitter* Typed(VectorEmitter* emitter, VectorEmitter::Type type) {
    // The constructors leave the base default type, so each Create sets the real one, which
    // EnsureType and Serialize later compare.
    emitter->SetType(type);
    return emitter;
}

}  // namespace

VectorEmitter* VectorEmitterFactory::CreatePointEmitter(const Vector3& position) {
    return Typed(new PointEmitter(position), VectorEmitter::VECTOR_EMITTER_POINT);
}

VectorEmitter* VectorEmitterFactory::CreateBoxEmitter(const Vector3& position, const Vector3& size) {
    return Typed(new BoxEmitter(position, size), VectorEmitter::VECTOR_EMITTER_BOX);
}

VectorEmitter* VectorEmitterFactory::CreateSphereEmitter(const Vector3& position, float radius) {
    return Typed(new SphereEmitter(position, radius), VectorEmitter::VECTOR_EMITTER_SPHERE);
}

VectorEmitter* VectorEmitterFactory::CreateCircleEmitter(const Vector3& position, float radius) {
    return Typed(new CircleEmitter(position, radius), VectorEmitter::VECTOR_EMITTER_CIRCLE);
}

VectorEmitter* VectorEmitterFactory::CreateMeshEmitter(GrannyModel* model) {
    return Typed(new MeshEmitter(model), VectorEmitter::VECTOR_EMITTER_MESH);
}

VectorEmitter* VectorEmitterFactory::CreateEmitter(VectorEmitter::Type type) {
    switch (type) {
        case VectorEmitter::VECTOR_EMITTER_POINT: return CreatePointEmitter(Vector3::ZERO);
        case VectorEmitter::VECTOR_EMITTER_BOX: return CreateBoxEmitter(Vector3::ZERO, Vector3::ZERO);
        case VectorEmitter::VECTOR_EMITTER_SPHERE: return CreateSphereEmitter(Vector3::ZERO, 0.0f);
        case VectorEmitter::VECTOR_EMITTER_CIRCLE: return CreateCircleEmitter(Vector3::ZERO, 0.0f);
        // A mesh emitter with no model draws the origin until a model or a character name is set.
        case VectorEmitter::VECTOR_EMITTER_MESH: return CreateMeshEmitter(nullptr);
        default:
            Error("VectorEmitterFactory: illegale type (%d)\n", static_cast<int>(type));
            return CreatePointEmitter(Vector3::ZERO);
    }
}

bool VectorEmitterFactory::EnsureType(VectorEmitter** emitter, VectorEmitter::Type type) {
    // A null emitter matches no type and is always replaced.
    if (*emitter != nullptr && (*emitter)->GetType() == type) {
        return false;
    }
    Delete(*emitter);
    *emitter = CreateEmitter(type);
    return true;
}

void VectorEmitterFactory::Delete(VectorEmitter* emitter) {
    // Deleting null is a no-op in C++.
    delete emitter;
}
