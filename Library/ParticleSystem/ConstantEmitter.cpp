/*
 * Reads and writes the single value, and copies the value and the type from another constant
 * emitter; a Refresh from any other kind of emitter changes nothing.
 */
#include "Library/ParticleSystem/ConstantEmitter.h"

#include "Library/Serialization/Serializer.h"

void ConstantEmitter::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("Constant Emitter", name);
    serializer->Update("Value", &value);
    serializer->SectionEnd();
}

void ConstantEmitter::Refresh(FloatEmitter* other) {
    auto* const source = dynamic_cast<ConstantEmitter*>(other);
    if (source == nullptr) {
        return;
    }
    type = source->type;
    value = source->value;
}
