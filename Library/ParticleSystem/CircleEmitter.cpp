/*
 * Draws a point on a circle of the given radius about a centre, in one of the three axis planes,
 * and reads, writes or copies these settings.
 */
#include "Library/ParticleSystem/CircleEmitter.h"

#include "Library/Math/Math.h"
#include "Library/ParticleSystem/UniformDraw.h"
#include "Library/Serialization/Serializer.h"

#include <cmath>

void CircleEmitter::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("Circle Emitter", name);
    serializer->Update("Position", &position);
    serializer->Update("radius", &radius);
    serializer->Update("plane", &plane);
    serializer->SectionEnd();
}

Vector3 CircleEmitter::Create() {
    // One unit draw gives the angle over a full turn.
    const float angle = Math::PI * 2.0f * UniformDraw::Unit();
    const float along = radius * std::cos(angle);
    const float across = radius * std::sin(angle);
    Vector3 result = position;
    // For example with plane 2, radius 3 and an angle of zero, the point lies 3 along x from the
    // centre; a radius of zero always gives the centre.
    switch (plane) {
        case 0:
            result.y += along;
            result.z += across;
            break;
        case 1:
            result.z += along;
            result.x += across;
            break;
        case 2:
            result.x += along;
            result.y += across;
            break;
        default: break;
    }
    return result;
}

void CircleEmitter::Refresh(VectorEmitter* other) {
    // Only another circle emitter is copied from; any other kind leaves this one unchanged.
    if (auto* const source = dynamic_cast<CircleEmitter*>(other)) {
        RefreshBase(*source);
        position = source->position;
        radius = source->radius;
        plane = source->plane;
    }
}
