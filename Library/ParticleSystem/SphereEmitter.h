#pragma once
#include "Library/ParticleSystem/VectorEmitter.h"

// A point on the surface of the sphere: azimuth and polar angle drawn uniformly (so points
// gather towards the poles on Z), with the fast sine.
class SphereEmitter : public VectorEmitter {
public:
    SphereEmitter(const Vector3& position_ = Vector3::ZERO, float radius_ = 0.0f)
        : position(position_), radius(radius_) {}

    void Serialize(Serializer* serializer, const char* name) override;
    Vector3 Create() override;
    void Refresh(VectorEmitter* other) override;

    Vector3 position;
    float radius;
};
