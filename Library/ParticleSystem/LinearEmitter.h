#pragma once
#include "Library/ParticleSystem/FloatEmitter.h"

// Uniform in [baseValue - delta, baseValue + delta], one draw of the program's generator.
class LinearEmitter : public FloatEmitter {
public:
    LinearEmitter(float baseValue_ = 0.0f, float delta_ = 0.0f) : baseValue(baseValue_), delta(delta_) {}

    void Serialize(Serializer* serializer, const char* name) override;
    float Create() override;
    float GetMaxValue() const override { return baseValue + delta; }
    void Refresh(FloatEmitter* other) override;

    float baseValue;
    float delta;
};
