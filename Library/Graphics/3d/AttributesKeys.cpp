/*
 * Reads or writes the visibility section and the box corners through one serializer call;
 * IsWriting and IsReading decide whether the box supplies the stored corners or is rebuilt from
 * them.
 */
#include "Library/Graphics/3d/AttributesKeys.h"

#include "Library/Math/AABB.h"
#include "Library/Math/Vector3.h"
#include "Library/Serialization/Serializer.h"

void AttributesKeys::Serialize(Serializer* serializer, int& visibilityFlag, const char* visibilityHint, AABB& box,
                               Vector3& center) {
    serializer->Section("Visibility", "Visibility");
    if (visibilityHint != nullptr) {
        serializer->Hint("Visibility Flag", visibilityHint);
    }
    serializer->Update("Visibility Flag", &visibilityFlag);
    serializer->SectionEnd();
    Vector3 min(0.0f, 0.0f, 0.0f);
    Vector3 max(0.0f, 0.0f, 0.0f);
    if (serializer->IsWriting()) {
        min = box.minVertex;
        max = box.maxVertex;
    }
    serializer->Hint("AABB Min", "hide");
    serializer->Update("AABB Min", &min);
    serializer->Hint("AABB Max", "hide");
    serializer->Update("AABB Max", &max);
    // The box and centre change only on a read; for example, read corners (0,0,0) and (2,4,6) give
    // centre (1,2,3).
    if (serializer->IsReading()) {
        box = AABB(min, max);
        center = (min + max) * 0.5f;
    }
}
