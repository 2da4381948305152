#pragma once
#include "Library/Base/Object.h"

class FloatEmitter;

// Owns one float emitter and lets a settings file choose its kind: a section "Emitter" with
// the "Type" and the emitter's own keys under it.
class GenericFloatEmitter : public Object {
public:
    // Takes ownership; null holds the neutral constant 0.
    explicit GenericFloatEmitter(FloatEmitter* emitter_);
    ~GenericFloatEmitter() override;
    GenericFloatEmitter(const GenericFloatEmitter&) = delete;
    GenericFloatEmitter& operator=(const GenericFloatEmitter&) = delete;

    void Serialize(Serializer* serializer, const char* name) override;

    FloatEmitter* Get() const { return emitter; }
    FloatEmitter* operator->() const { return emitter; }
    // Replaces the own emitter by one of the other's kind and values.
    void Refresh(GenericFloatEmitter& other);
    // Replaces the own emitter (taking ownership; null gives the neutral constant 0).
    void Set(FloatEmitter* emitter_);

private:
    FloatEmitter* emitter = nullptr;
};
