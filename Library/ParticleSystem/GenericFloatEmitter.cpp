/*
 * Holds one owned float emitter and leaves its creation and deletion to the factory. Set deletes
 * the current emitter before storing the new one, and a null becomes a constant 0. Serialize reads
 * the type number first, so a file of another kind swaps the emitter before its keys are read.
 */
#include "Library/ParticleSystem/GenericFloatEmitter.h"

#include "Library/ParticleSystem/FloatEmitter.h"
#include "Library/ParticleSystem/FloatEmitterFactory.h"
#include "Library/Serialization/Serializer.h"

GenericFloatEmitter::GenericFloatEmitter(FloatEmitter* emitter_) {
    // emitter is still null from its initializer, so the delete inside Set does nothing here.
    Set(emitter_);
}

GenericFloatEmitter::~GenericFloatEmitter() {
    FloatEmitterFactory::Delete(emitter);
}

void GenericFloatEmitter::Set(FloatEmitter* emitter_) {
    FloatEmitterFactory::Delete(emitter);
    emitter = emitter_ != nullptr ? emitter_ : FloatEmitterFactory::CreateConstantEmitter(0.0f);
}

void GenericFloatEmitter::Refresh(GenericFloatEmitter& other) {
    // The copy is made before Set deletes the own emitter, so refreshing from itself still reads a
    // live source.
    FloatEmitter* const fresh = FloatEmitterFactory::CreateEmitter(other.emitter->GetType());
    fresh->Refresh(other.emitter);
    Set(fresh);
}

void GenericFloatEmitter::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("Emitter", name);
    int type = emitter->GetType();
    serializer->Hint("Type", FloatEmitterFactory::hints);
    serializer->Update("Type", &type);
    // A file of another kind replaces the emitter before its keys are read into it.
    if (FloatEmitterFactory::EnsureType(&emitter, type)) {
        serializer->Hint("", "changed");
    }
    serializer->Hint("", "notitle");
    serializer->Update("", emitter);
    serializer->SectionEnd();
}
