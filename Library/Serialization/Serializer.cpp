#include "Library/Serialization/Serializer.h"

#include "Library/Debug/Debug.h"

#include <cmath>

String Serializer::GetSectionType(const char*) { return String(); }

void Serializer::Update(const char*, bool (*)(Object*, int), Object*, int) {}

void Serializer::Hint(const char*, const char*) {}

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
