#pragma once
#include "Library/ParticleSystem/VectorEmitter.h"

// Uniform in the axis-aligned box of centre position and half extent size; one draw per axis,
// x, y, z in this order.
class BoxEmitter : public VectorEmitter {
public:
    BoxEmitter(const Vector3& position_ = Vector3::ZERO, const Vector3& size_ = Vector3::ZERO)
        : position(position_), size(size_) {}

    void Serialize(Serializer* serializer, const char* name) override;
    Vector3 Create() override;
    void Refresh(VectorEmitter* other) override;

    Vector3 position;
    Vector3 size;
};
