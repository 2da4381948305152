/*
 * Keeps one mesh group's render attributes in step with two registries. Reading them registers
 * them by name, and deleting them takes them out of both. UpdateChildren widens their box to cover
 * the boxes of their meshes' attributes.
 */
#include "Library/Graphics/3d/ModelAttributes.h"

#include "Library/Graphics/3d/AttributesKeys.h"
#include "Library/Graphics/3d/MeshAttributes.h"
#include "Library/Graphics/3d/MeshAttributesManager.h"
#include "Library/Graphics/3d/ModelAttributesManager.h"
#include "Library/Math/Distance.h"
#include "Library/Serialization/Serializer.h"

ModelAttributes::~ModelAttributes() {
    // Both registries drop their links before the object goes, so neither keeps a pointer to freed
    // attributes.
    ModelAttributesManager::Instance()->UnregisterAttributes(this);
    MeshAttributesManager::Instance()->OnModelAttributesDeleted(this);
}

void ModelAttributes::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("ModelAttributes", name);
    AttributesKeys::Serialize(serializer, visibilityFlag, "combobox [AskMesh][Never]", boundingBox,
                              boundingBoxCenter);
    BaseAttributes::Serialize(serializer, name);
    serializer->SectionEnd();
    // Registering after the whole section is read lets the object go in under the name it carries
    // by then.
    if (serializer->IsReading()) {
        ModelAttributesManager::Instance()->RegisterAttributes(this);
    }
}

float ModelAttributes::GetDistanceToPointSqr(const Vector3& point) const {
    return Distance::SqrDistance(point, boundingBox);
}

void ModelAttributes::UpdateChildren() {
    meshAttributes = MeshAttributesManager::Instance()->GetAttributes(this);
    // A null or empty set leaves the box and centre as they were, such as the values read from
    // file.
    if (meshAttributes == nullptr || meshAttributes->empty()) {
        return;
    }
    AABB united;
    for (const MeshAttributes* child : *meshAttributes) {
        united.AddAABB(child->boundingBox);
    }
    boundingBox = united;
    // The centre is the box's midpoint, e.g. min (0, 0, 0) and max (2, 4, 6) give (1, 2, 3).
    boundingBoxCenter = (united.minVertex + united.maxVertex) * 0.5f;
}
