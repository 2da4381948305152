#pragma once
#include "Library/Graphics/BaseAttributes.h"
#include "Library/Math/AABB.h"
#include "Library/Math/Vector3.h"

#include <set>

class MeshAttributes;

// The render settings of one group of level meshes (a sector's geometry): whether any of it is
// drawn, and the box around its meshes' attributes.
class ModelAttributes : public BaseAttributes {
public:
    using MeshAttributesSet = std::set<MeshAttributes*>;

    ModelAttributes() = default;
    // Leaves the registries; its meshes' attributes forget it.
    ~ModelAttributes() override;

    // Section "ModelAttributes": visibility, the box, then the technique. Read attributes take
    // the box and register themselves.
    void Serialize(Serializer* serializer, const char* name) override;
    virtual float GetDistanceToPointSqr(const Vector3& point) const;

    // Takes the registry's set of its meshes' attributes; a set with members makes the box
    // their union.
    void UpdateChildren();
    int GetVisibilityData(int& flag) const {
        flag = visibilityFlag;
        return visibilityFlag;
    }

    // 0 asks each mesh, VF_VISIBLE_NEVER hides the whole model.
    int visibilityFlag = VF_VISIBLE_ALWAYS;
    AABB boundingBox;
    Vector3 boundingBoxCenter = Vector3(0.0f, 0.0f, 0.0f);
    // The registry's; null until first updated.
    MeshAttributesSet* meshAttributes = nullptr;
};
