/*
 * Builds float emitters from the type number a settings file stores, with zero start values, and
 * stamps each with its type through SetType so GetType reports it. Unknown numbers raise an error
 * and yield a constant emitter. EnsureType keeps an emitter pointer of the requested kind and
 * replaces it only when needed.
 */
#include "Library/ParticleSystem/FloatEmitterFactory.h"

#include "Library/Debug/Debug.h"
#include "Library/ParticleSystem/ConstantEmitter.h"
#include "Library/ParticleSystem/LinearEmitter.h"

const char* const FloatEmitterFactory::hints = "combobox [Constant][Linear]";

FloatEmitter* FloatEmitterFactory::CreateConstantEmitter(float value) {
    FloatEmitter* const emitter = new ConstantEmitter(value);
    emitter->SetType(FloatEmitter::FLOAT_EMITTER_CONSTANT);
    return emitter;
}

FloatEmitter* FloatEmitterFactory::CreateLinearEmitter(float baseValue, float delta) {
    FloatEmitter* const emitter = new LinearEmitter(baseValue, delta);
    emitter->SetType(FloatEmitter::FLOAT_EMITTER_LINEAR);
    return emitter;
}

FloatEmitter* FloatEmitterFactory::CreateEmitter(int type) {
    switch (type) {
        case FloatEmitter::FLOAT_EMITTER_CONSTANT: return CreateConstantEmitter(0.0f);
        case FloatEmitter::FLOAT_EMITTER_LINEAR: return CreateLinearEmitter(0.0f, 0.0f);
        default:
            Error("FloatEmitterFactory: illegale type (%d)\n", type);
            return CreateConstantEmitter(0.0f);
    }
}

bool FloatEmitterFactory::EnsureType(FloatEmitter** emitter, int type) {
    // An emitter already of that type keeps its values, and false is returned. Otherwise the old
    // one (possibly null) is deleted, a zeroed one of the new type takes its place, and true is
    // returned.
    if (*emitter != nullptr && (*emitter)->GetType() == type) {
        return false;
    }
    Delete(*emitter);
    *emitter = CreateEmitter(type);
    return true;
}

void FloatEmitterFactory::Delete(FloatEmitter* emitter) {
    delete emitter;
}
