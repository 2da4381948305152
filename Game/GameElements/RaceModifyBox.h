#pragma once
#include "Game/Disciplines/Fx/TerrainDecal.h"

// A ground patch that changes riding inside it: ice steers with the factor's influence, deep
// snow slows down by it. It is drawn as a decal on the terrain.
class RaceModifyBox : public TerrainDecal {
public:
    static constexpr const char* CLASS_NAME = "RaceModifyBox";
    static constexpr int PRIORITY = 0;

    enum Type { TYPE_ICE = 0, TYPE_DEEP_SNOW = 1 };

    RaceModifyBox() = default;
    ~RaceModifyBox() override = default;

    void Serialize(Serializer* serializer, const char* name) override;
    int GetPriority() const override { return PRIORITY; }

    // Whether the point lies in the box of the decal's placement (any scale in the element
    // matrix left out) and half extents.
    bool IsInside(const Vector3& point) const;

    int type = TYPE_ICE;
    float factor = 0.5f;
};
