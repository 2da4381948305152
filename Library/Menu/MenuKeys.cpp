/*
 * Wraps the serializer's Update for menu keys so that read values are checked. Floats, vectors,
 * rectangles and colours must be finite and no larger in magnitude than MAX_COORDINATE. Otherwise
 * every component goes back to what it held before the read. Integers outside an inclusive range
 * are also put back, and texts longer than MAX_TEXT_LENGTH are cut. Each rejection logs an Error.
 * When writing, values pass through untouched.
 */
#include "Library/Menu/MenuKeys.h"

#include "Library/Debug/Debug.h"
#include "Library/Math/Vector2.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Util/Color.h"
#include "Library/Util/FRect.h"
#include "Library/Util/String.h"

#include <cmath>

namespace {

// Reads count floats in place; any that is out of bounds sends all of them back to what they
// held, so that a rectangle or colour is never half taken.
bool KeepBounded(const char* key, float* values, const float* before, int count) {
    // It stops at the first bad value. A rectangle read as (0, 0, NaN, 5) has all four fields
    // restored, not only the third.
    for (int i = 0; i < count; ++i) {
        if (!MenuKeys::IsBounded(values[i])) {
            Error("Menu key \"%s\" holds a value out of bounds; the default is kept\n", key);
            for (int j = 0; j < count; ++j) {
                values[j] = before[j];
            }
            return false;
        }
    }
    return true;
}

}  // namespace

bool MenuKeys::IsBounded(float value) {
    // The magnitude limit holds in both directions, so -MAX_COORDINATE still passes.
    return std::isfinite(value) && std::fabs(value) <= MAX_COORDINATE;
}

void MenuKeys::Update(Serializer* serializer, const char* key, float* value) {
    // The value is taken before the serializer overwrites it, since that is what a rejected read
    // falls back to.
    const float before = *value;
    serializer->Update(key, value);
    if (serializer->IsReading()) {
        KeepBounded(key, value, &before, 1);
    }
}

void MenuKeys::Update(Serializer* serializer, const char* key, FRect* value) {
    const float before[4] = {value->x, value->y, value->width, value->height};
    serializer->Update(key, value);
    if (serializer->IsReading()) {
        // The fields are copied into a plain array because KeepBounded works on consecutive
        // floats. Set writes the checked or restored values back.
        float read[4] = {value->x, value->y, value->width, value->height};
        KeepBounded(key, read, before, 4);
        value->Set(read[0], read[1], read[2], read[3]);
    }
}

void MenuKeys::Update(Serializer* serializer, const char* key, Vector2* value) {
    const float before[2] = {value->x, value->y};
    serializer->Update(key, value);
    if (serializer->IsReading()) {
        // The vector's tuple is handed over directly, so no copy back is needed.
        KeepBounded(key, value->tuple, before, 2);
    }
}

void MenuKeys::Update(Serializer* serializer, const char* key, Color* value) {
    const float before[4] = {value->red, value->green, value->blue, value->alpha};
    serializer->Update(key, value);
    if (serializer->IsReading()) {
        float read[4] = {value->red, value->green, value->blue, value->alpha};
        KeepBounded(key, read, before, 4);
        value->Set(read[0], read[1], read[2], read[3]);
    }
}

void MenuKeys::Update(Serializer* serializer, const char* key, String& value) {
    serializer->Update(key, value);
    if (serializer->IsReading() && value.GetLength() > MAX_TEXT_LENGTH) {
        Error("Menu key \"%s\" holds %u characters; it is cut to %u\n", key, value.GetLength(), MAX_TEXT_LENGTH);
        // Only the first MAX_TEXT_LENGTH characters are kept.
        value = value.SubString(0, static_cast<int>(MAX_TEXT_LENGTH));
    }
}

void MenuKeys::Update(Serializer* serializer, const char* key, int* value, int minimum, int maximum) {
    const int before = *value;
    serializer->Update(key, value);
    // Both bounds are inclusive.
    if (serializer->IsReading() && (*value < minimum || *value > maximum)) {
        Error("Menu key \"%s\" holds %d, outside %d..%d; the default is kept\n", key, *value, minimum, maximum);
        *value = before;
    }
}
