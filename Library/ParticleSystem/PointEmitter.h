/*
 * Fixed-position emitter: the constructor defaults to the origin, and the factory stamps its type
 * number after building it.
 */
#pragma once
#include "Library/ParticleSystem/VectorEmitter.h"

// Always the same point.
class PointEmitter : public VectorEmitter {
public:
    explicit PointEmitter(const Vector3& position_ = Vector3::ZERO) : position(position_) {}

    void Serialize(Serializer* serializer, const char* name) override;
    Vector3 Create() override { return position; }
    void Refresh(VectorEmitter* other) override;

    Vector3 position;
};
