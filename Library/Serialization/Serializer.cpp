#include "Library/Serialization/Serializer.h"

#include "Library/Debug/Debug.h"
#include "Library/Math/Vector3.h"

#include <cmath>
#include <limits>

String Serializer::GetSectionType(const char*) { return String(); }

void Serializer::Update(const char*, bool (*)(Object*, int), Object*, int) {}

void Serializer::Hint(const char*, const char*) {}

// Every reader refuses a value that is not a finite number and leaves the field of a key it
// does not find: a probe that starts as no number is one only while the file holds no value.
bool Serializer::UpdateHeld(const char* key, Vector3* value) {
    const float none = std::numeric_limits<float>::quiet_NaN();
    Vector3 probe(none, none, none);
    Update(key, &probe);
    if (!std::isfinite(probe.x) || !std::isfinite(probe.y) || !std::isfinite(probe.z)) {
        return false;
    }
    *value = probe;
    return true;
}

bool Serializer::AcceptFloats(const char* key, const float* values, int count) const {
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(values[i])) {
            Warning("Settings file '%s': the value of \"%s\" is not a finite number; the field keeps its value\n",
                    sourceName.IsEmpty() ? "(unnamed)" : sourceName.c_str(), key ? key : "");
            return false;
        }
    }
    return true;
}
