/*
 * A float emitter whose every draw returns one fixed value, which is therefore also its largest;
 * it takes no random draw.
 */
#pragma once
#include "Library/ParticleSystem/FloatEmitter.h"

// Always the same value.
class ConstantEmitter : public FloatEmitter {
public:
    explicit ConstantEmitter(float value_ = 0.0f) : value(value_) {}

    void Serialize(Serializer* serializer, const char* name) override;
    float Create() override { return value; }
    float GetMaxValue() const override { return value; }
    void Refresh(FloatEmitter* other) override;

    float value;
};
