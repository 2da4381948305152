#pragma once
#include "Library/ParticleSystem/VectorEmitter.h"

class GrannyModel;

// Makes vector emitters by kind and type number and deletes them; settings files choose the
// kind by the number.
class VectorEmitterFactory {
public:
    // Editor hint of the kinds, in type order.
    static const char* const hints;

    static VectorEmitter* CreatePointEmitter(const Vector3& position);
    static VectorEmitter* CreateBoxEmitter(const Vector3& position, const Vector3& size);
    static VectorEmitter* CreateSphereEmitter(const Vector3& position, float radius);
    static VectorEmitter* CreateCircleEmitter(const Vector3& position, float radius);
    static VectorEmitter* CreateMeshEmitter(GrannyModel* model);
    // The kind at its neutral values; an unknown number is reported and gives a point at the
    // origin.
    static VectorEmitter* CreateEmitter(VectorEmitter::Type type);
    // False when *emitter already has the type; else replaces it by a new one of the type.
    static bool EnsureType(VectorEmitter** emitter, VectorEmitter::Type type);
    // Null is ignored.
    static void Delete(VectorEmitter* emitter);
};
