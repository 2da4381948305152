#pragma once
#include "Library/ParticleSystem/VectorEmitter.h"

// A point on a circle about position: plane 0 the Y-Z plane, 1 the Z-X plane, 2 the X-Y
// plane; any other plane gives the centre. One draw.
class CircleEmitter : public VectorEmitter {
public:
    CircleEmitter(const Vector3& position_ = Vector3::ZERO, float radius_ = 0.0f)
        : position(position_), radius(radius_) {}

    void Serialize(Serializer* serializer, const char* name) override;
    Vector3 Create() override;
    void Refresh(VectorEmitter* other) override;

    Vector3 position;
    float radius;
    int plane = 1;
};
