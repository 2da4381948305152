/*
 * Tests whether a point lies inside the element's oriented box, and serializes the box's modifier
 * type and factor after the decal's own fields.
 */
#include "Game/GameElements/RaceModifyBox.h"

#include "Library/Math/Box.h"
#include "Library/Serialization/Serializer.h"

bool RaceModifyBox::IsInside(const Vector3& point) const {
    Vector3 right = matrix.GetRight();
    Vector3 up = matrix.GetUp();
    Vector3 dir = matrix.GetDir();
    // Normalizing drops any scale from the element matrix, so the box's size comes from boxExtend
    // alone.
    right.Normalize();
    up.Normalize();
    dir.Normalize();
    Matrix4 placement;
    placement.SetRight(right);
    placement.SetUp(up);
    placement.SetDir(dir);
    const Vector3 position = GetPosition();
    placement.SetTranslation(position.x, position.y, position.z);
    return Box(placement, boxExtend).IsInside(point);
}

void RaceModifyBox::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    TerrainDecal::Serialize(serializer, name);
    serializer->Hint("combobox [Ice][Deep Snow]", "");
    serializer->Update("Modifier Type", &type);
    serializer->Hint("tooltip Slowdown factor for Deep Snow, Steering influence factor for Ice", "");
    serializer->Update("Factor", &factor);
    serializer->SectionEnd();
}
