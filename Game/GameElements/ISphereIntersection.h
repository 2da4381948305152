#pragma once
#include "Game/GameElements/IntersectionInfo.h"

#include <vector>

class Sphere;

// What the slope races ask of everything a rider can run into: whether the rider's sphere
// touches it and, for each contact, where, along which normal and how deep.
class ISphereIntersection {
public:
    virtual ~ISphereIntersection() = default;

    // Appends one entry per contact (the list is not cleared); true when there was one.
    virtual bool GetSphereIntersection(const Sphere& sphere, std::vector<IntersectionInfo>& infos) const = 0;
    // How strongly a rider bounces off.
    virtual float GetBounceFactor() const { return 1.0f; }
};
