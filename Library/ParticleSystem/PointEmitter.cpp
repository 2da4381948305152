/*
 * Stores the fixed position under the key "Position" and copies it, with type and identifier, from
 * another point emitter; other kinds are ignored.
 */
#include "Library/ParticleSystem/PointEmitter.h"

#include "Library/Serialization/Serializer.h"

void PointEmitter::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("Point Emitter", name);
    serializer->Update("Position", &position);
    serializer->SectionEnd();
}

void PointEmitter::Refresh(VectorEmitter* other) {
    if (auto* const source = dynamic_cast<PointEmitter*>(other)) {
        RefreshBase(*source);
        position = source->position;
    }
}
