#pragma once
#include "Library/Graphics/BaseAttributes.h"
#include "Library/Math/AABB.h"
#include "Library/Math/Vector3.h"

#include <set>

class BaseMaterial;
class Mesh;
class Texture;

// The render attributes of one material of one level mesh, named by its material id
// ("geometry|mesh|material") and kept in the MaterialAttributesManager so that settings and
// streamed level geometry find them again; with the box of the geometry drawn with it and the
// index of the mesh's batch that draws the material.
class MaterialAttributes : public BaseAttributes {
public:
    static constexpr unsigned long NO_BATCH = 0xFFFFFFFF;

    MaterialAttributes() = default;
    // Unregisters them.
    ~MaterialAttributes() override;

    // Section "MaterialAttributes": the technique, then "AABB Min" and "AABB Max". Read
    // attributes register themselves; a box of two zero corners leaves the box as it was.
    void Serialize(Serializer* serializer, const char* name) override;
    virtual float GetDistanceToPointSqr(const Vector3& point) const;

    void SetMaterial(BaseMaterial* _material);
    // A null mesh keeps the batch index.
    void SetMesh(Mesh* _mesh);
    // The first batch of the mesh drawn with the material, else NO_BATCH.
    void UpdateBatchIndex();
    // Adds every texture of the material.
    void GetTextures(std::set<Texture*>& textures) const;

    BaseMaterial* material = nullptr;
    Mesh* mesh = nullptr;
    AABB boundingBox;
    Vector3 boundingBoxCenter = Vector3(0.0f, 0.0f, 0.0f);
    unsigned long batchIndex = NO_BATCH;
};
