/*
 * Holds the render settings of one named level mesh and keeps them tied to their mesh, their
 * model's attributes and the mesh attributes registry. SetMesh copies the mesh's box into the
 * attributes, and the name's prefix before the last "|" finds the model's attributes. Reading
 * through Serialize resolves that model and enters the attributes into the registry, and the
 * destructor takes them out again.
 */
#include "Library/Graphics/3d/MeshAttributes.h"

#include "Library/Graphics/3d/AttributesKeys.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/MeshAttributesManager.h"
#include "Library/Graphics/3d/ModelAttributesManager.h"
#include "Library/Math/Distance.h"
#include "Library/Serialization/Serializer.h"

#include <cstring>

// Unregistering removes only the registry entries that point at this object, so a same-named
// replacement stays registered.
MeshAttributes::~MeshAttributes() {
    MeshAttributesManager::Instance()->UnregisterAttributes(this);
}

void MeshAttributes::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("MeshAttributes", name);
    AttributesKeys::Serialize(serializer, visibilityFlag, nullptr, boundingBox, boundingBoxCenter);
    BaseAttributes::Serialize(serializer, name);
    serializer->SectionEnd();
    // The lookup and registration happen only after the whole section is read, when the name and
    // box are known.
    if (serializer->IsReading()) {
        UpdateModelAttributes();
        MeshAttributesManager::Instance()->RegisterAttributes(this);
    }
}

float MeshAttributes::GetDistanceToPointSqr(const Vector3& point) const {
    return Distance::SqrDistance(point, boundingBox);
}

void MeshAttributes::SetMesh(Mesh* newMesh) {
    mesh = newMesh;
    if (mesh == nullptr) {
        return;
    }
    boundingBox = mesh->GetAABB();
    // For example, min (0, 0, 0) and max (2, 4, 6) give the centre (1, 2, 3).
    boundingBoxCenter = (boundingBox.minVertex + boundingBox.maxVertex) * 0.5f;
    mesh->SetBoundingSphere(boundingBox.GetEnclosingSphere());
}

String MeshAttributes::CalcModelAttrName() const {
    const char* name = GetName();
    // With "crate|lid" this returns "crate"; with "a|b|c" it returns "a|b", because only the last
    // bar counts.
    const char* last = name != nullptr ? std::strrchr(name, '|') : nullptr;
    if (last == nullptr) {
        return String();
    }
    return String(name).Left(static_cast<int>(last - name));
}

void MeshAttributes::UpdateModelAttributes() {
    // A failed lookup leaves the pointer null, so a later call tries again; once found, the model
    // is never looked up again.
    if (modelAttributes == nullptr && GetName() != nullptr) {
        modelAttributes = ModelAttributesManager::Instance()->GetAttributes(CalcModelAttrName().c_str());
    }
}
