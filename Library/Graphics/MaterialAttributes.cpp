/*
 * Serializes a level material's attributes together with their bounding box. Reading registers
 * them with the manager, and the destructor unregisters them. batchIndex is worked out again
 * whenever the material or a non-null mesh is set.
 */
#include "Library/Graphics/MaterialAttributes.h"

#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/BaseMaterial.h"
#include "Library/Graphics/MaterialAttributesManager.h"
#include "Library/Math/Distance.h"
#include "Library/Serialization/Serializer.h"

MaterialAttributes::~MaterialAttributes() {
    MaterialAttributesManager::Instance()->UnregisterAttributes(this);
}

void MaterialAttributes::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("MaterialAttributes", name);
    BaseAttributes::Serialize(serializer, name);
    const Vector3 zero(0.0f, 0.0f, 0.0f);
    // On writing these carry the current box; on reading they start at zero and Update fills them.
    Vector3 min = zero;
    Vector3 max = zero;
    if (serializer->IsWriting()) {
        min = boundingBox.minVertex;
        max = boundingBox.maxVertex;
    } else {
        // The centre is cleared on reading and set again only when a non-zero box is read.
        boundingBoxCenter = zero;
    }
    serializer->Update("AABB Min", &min);
    serializer->Update("AABB Max", &max);
    serializer->SectionEnd();
    if (!serializer->IsReading()) {
        return;
    }
    // Registration happens only on reading, after the section is closed.
    MaterialAttributesManager::Instance()->RegisterAttributes(this);
    // Two zero corners keep the old box: min (0,0,0) and max (2,4,6) give box and centre (1,2,3).
    if (!(min == zero && max == zero)) {
        boundingBox = AABB(min, max);
        boundingBoxCenter = (min + max) * 0.5f;
    }
}

float MaterialAttributes::GetDistanceToPointSqr(const Vector3& point) const {
    return Distance::SqrDistance(point, boundingBox);
}

void MaterialAttributes::SetMaterial(BaseMaterial* _material) {
    material = _material;
    UpdateBatchIndex();
}

void MaterialAttributes::SetMesh(Mesh* _mesh) {
    mesh = _mesh;
    if (mesh != nullptr) {
        UpdateBatchIndex();
    }
}

void MaterialAttributes::UpdateBatchIndex() {
    // Reset first, so a missing mesh or material, or no matching batch, leaves NO_BATCH.
    batchIndex = NO_BATCH;
    if (mesh == nullptr || material == nullptr) {
        return;
    }
    for (unsigned batch = 0; batch < mesh->GetBatchCount(); ++batch) {
        // Compared by pointer; the first matching batch wins.
        if (mesh->GetBatchMaterial(batch) == material) {
            batchIndex = batch;
            return;
        }
    }
}

void MaterialAttributes::GetTextures(std::set<Texture*>& textures) const {
    if (material == nullptr) {
        return;
    }
    for (unsigned i = 0; i < material->GetTextureCount(); ++i) {
        // The set ignores textures already present, so shared textures appear once.
        textures.insert(material->GetTexture(i));
    }
}
