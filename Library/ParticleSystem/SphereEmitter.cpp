/*
 * Places particles on a sphere shell around position, read from the keys "Position" and "radius",
 * and copies both from another sphere emitter.
 */
#include "Library/ParticleSystem/SphereEmitter.h"

#include "Library/Math/Math.h"
#include "Library/ParticleSystem/UniformDraw.h"
#include "Library/Serialization/Serializer.h"

void SphereEmitter::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("Sphere Emitter", name);
    serializer->Update("Position", &position);
    serializer->Update("radius", &radius);
    serializer->SectionEnd();
}

Vector3 SphereEmitter::Create() {
    // Azimuth spans -PI to PI and polar 0 to PI. A polar of 0 gives (0, 0, 1) times radius, the
    // top pole, and a radius of 0 gives position itself.
    const float azimuth = Math::DOUBLE_PI * UniformDraw::Unit() - Math::PI;
    const float polar = Math::PI * UniformDraw::Unit();
    const float ring = Math::FastSin(polar);
    return position + Vector3(ring * Math::FastCos(azimuth), ring * Math::FastSin(azimuth), Math::FastCos(polar)) *
                          radius;
}

void SphereEmitter::Refresh(VectorEmitter* other) {
    if (auto* const source = dynamic_cast<SphereEmitter*>(other)) {
        RefreshBase(*source);
        position = source->position;
        radius = source->radius;
    }
}
