#pragma once
#include "Library/Graphics/BaseAttributes.h"
#include "Library/Math/AABB.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/String.h"

class Mesh;
class ModelAttributes;

// The render settings of one level mesh, named "model|mesh": whether it is drawn, its box, and
// the technique, parameters and opacity of the base. Its model's attributes are those named
// after the name up to the last "|".
class MeshAttributes : public BaseAttributes {
public:
    MeshAttributes() = default;
    // Leaves the registries.
    ~MeshAttributes() override;

    // Section "MeshAttributes": visibility, the box, then the technique. Read attributes take
    // the box, find their model's attributes and register themselves.
    void Serialize(Serializer* serializer, const char* name) override;
    // Squared distance to the box, 0 inside.
    virtual float GetDistanceToPointSqr(const Vector3& point) const;

    // Takes the mesh's box (and gives the mesh the sphere around that box); null only detaches.
    void SetMesh(Mesh* newMesh);
    // The name up to its last "|", empty without one.
    String CalcModelAttrName() const;
    // Looks the model's attributes up by name while they are not known yet.
    void UpdateModelAttributes();

    Mesh* mesh = nullptr;  // not owned
    int visibilityFlag = VF_VISIBLE_ALWAYS;
    AABB boundingBox;
    Vector3 boundingBoxCenter = Vector3(0.0f, 0.0f, 0.0f);
    ModelAttributes* modelAttributes = nullptr;  // not owned
};
