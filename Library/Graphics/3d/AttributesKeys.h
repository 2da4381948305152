#pragma once

class AABB;
class Serializer;
class Vector3;

// The keys that mesh and model attributes share inside their own section: the visibility
// section, then the box corners, hidden from the editor (they come from the geometry).
class AttributesKeys {
public:
    // `visibilityHint` is the editor's choice list for the flag, or null for none. Read
    // corners replace the box and its centre; written ones come from the box.
    static void Serialize(Serializer* serializer, int& visibilityFlag, const char* visibilityHint, AABB& box,
                          Vector3& center);
};
