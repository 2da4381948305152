/*
 * Draws a point uniformly in an axis-aligned box, and reads, writes or copies its centre and half
 * extent.
 */
#include "Library/ParticleSystem/BoxEmitter.h"

#include "Library/ParticleSystem/UniformDraw.h"
#include "Library/Serialization/Serializer.h"

void BoxEmitter::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("Box Emitter", name);
    serializer->Update("Position", &position);
    serializer->Update("Size", &size);
    serializer->SectionEnd();
}

// Each coordinate is the centre plus its half extent times one signed draw, so a zero size on an
// axis gives the centre there.
Vector3 BoxEmitter::Create() {
    // Separate statements: the draws must be made in axis order.
    const float x = position.x + size.x * UniformDraw::Signed();
    const float y = position.y + size.y * UniformDraw::Signed();
    const float z = position.z + size.z * UniformDraw::Signed();
    return Vector3(x, y, z);
}

// Copies only from another box emitter; any other kind leaves this one unchanged.
void BoxEmitter::Refresh(VectorEmitter* other) {
    if (auto* const source = dynamic_cast<BoxEmitter*>(other)) {
        RefreshBase(*source);
        position = source->position;
        size = source->size;
    }
}
