/*
 * Draws baseValue plus delta times a signed unit draw, and reads the two values from a settings
 * section or copies them, with the type, from another linear emitter.
 */
#include "Library/ParticleSystem/LinearEmitter.h"

#include "Library/ParticleSystem/UniformDraw.h"
#include "Library/Serialization/Serializer.h"

void LinearEmitter::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("Linear Emitter", name);
    serializer->Update("Base Value", &baseValue);
    serializer->Update("Variance", &delta);
    serializer->SectionEnd();
}

float LinearEmitter::Create() {
    // With baseValue 5, delta 2 and a signed draw of -0.5, the value is 4.
    return baseValue + delta * UniformDraw::Signed();
}

void LinearEmitter::Refresh(FloatEmitter* other) {
    // An emitter of another kind leaves every field unchanged.
    auto* const source = dynamic_cast<LinearEmitter*>(other);
    if (source == nullptr) {
        return;
    }
    type = source->type;
    baseValue = source->baseValue;
    delta = source->delta;
}
