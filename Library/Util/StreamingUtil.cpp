/*
 * Decodes fixed-size math values and NUL-terminated text from a ByteStream. Each value reader
 * fills a local float array through ReadFloats and then builds the value from those floats in
 * stream order. ReadFloats checks the remaining byte count before reading, so a value is taken
 * whole or not at all. ParseString looks for the terminator only inside the remaining bytes and
 * copies nothing until it has found one.
 */
#include "Library/Util/StreamingUtil.h"

#include "Library/Math/AABB.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/Vector2.h"
#include "Library/Math/Vector3.h"
#include "Library/Math/Vector4.h"
#include "Library/Util/ByteStream.h"
#include "Library/Util/Color.h"
#include "Library/Util/FRect.h"
#include "Library/Util/String.h"

#include <cstring>

namespace {

constexpr int FLOAT_BYTES = 4;

// Reads count floats when all of them fit; otherwise reads none, and the failed move marks
// the stream.
template <int Count>
bool ReadFloats(ByteStream* stream, float (&out)[Count]) {
    if (stream == nullptr) {
        return false;
    }
    // Count floats need Count * 4 bytes. A Matrix4 with 60 bytes left needs 64, so no float is
    // read and the Skip of 64 fails.
    if (stream->GetRemaining() < Count * FLOAT_BYTES) {
        stream->Skip(Count * FLOAT_BYTES);
        return false;
    }
    for (float& value : out) {
        // The loop fills the array from index 0, so f[0] is always the first float in the stream.
        value = stream->ReadFloat();
    }
    return true;
}

}  // namespace

Vector2 StreamingUtil::ReadVector2(ByteStream* stream) {
    float f[2];
    return ReadFloats(stream, f) ? Vector2(f[0], f[1]) : Vector2();
}

Vector3 StreamingUtil::ReadVector3(ByteStream* stream) {
    float f[3];
    return ReadFloats(stream, f) ? Vector3(f[0], f[1], f[2]) : Vector3();
}

Vector4 StreamingUtil::ReadVector4(ByteStream* stream) {
    float f[4];
    return ReadFloats(stream, f) ? Vector4(f[0], f[1], f[2], f[3]) : Vector4();
}

Quaternion StreamingUtil::ReadQuaternion(ByteStream* stream) {
    float f[4];
    return ReadFloats(stream, f) ? Quaternion(f[0], f[1], f[2], f[3]) : Quaternion();
}

Color StreamingUtil::ReadColor(ByteStream* stream) {
    float f[4];
    return ReadFloats(stream, f) ? Color(f[0], f[1], f[2], f[3]) : Color();
}

Matrix3 StreamingUtil::ReadMatrix3(ByteStream* stream) {
    float f[9];
    return ReadFloats(stream, f) ? Matrix3(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]) : Matrix3();
}

Matrix4 StreamingUtil::ReadMatrix4(ByteStream* stream) {
    float f[16];
    // The early return keeps the sixteen-argument constructor away from a partly filled array.
    if (!ReadFloats(stream, f)) {
        return Matrix4();
    }
    return Matrix4(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11], f[12], f[13], f[14],
                   f[15]);
}

FRect StreamingUtil::ReadFRect(ByteStream* stream) {
    float f[4];
    return ReadFloats(stream, f) ? FRect(f[0], f[1], f[2], f[3]) : FRect();
}

AABB StreamingUtil::ReadAABB(ByteStream* stream) {
    float f[6];
    return ReadFloats(stream, f) ? AABB(Vector3(f[0], f[1], f[2]), Vector3(f[3], f[4], f[5])) : AABB();
}

String StreamingUtil::ParseString(ByteStream* stream) {
    String text;
    if (stream == nullptr) {
        return text;
    }
    // The remaining count bounds the search, so the scan never goes past the end of the stream's
    // data.
    const int remaining = stream->GetRemaining();
    const char* begin = reinterpret_cast<const char*>(stream->GetCurrentData());
    // With nothing left, memchr is not called and the failure path handles the empty remainder.
    const void* terminator = remaining > 0 ? std::memchr(begin, '\0', static_cast<size_t>(remaining)) : nullptr;
    if (terminator == nullptr) {
        // Moving past the end fails and marks the stream; the position stays.
        stream->Skip(static_cast<unsigned int>(remaining) + 1u);
        return text;
    }
    const char* end = static_cast<const char*>(terminator);
    // Only the characters before the terminator are copied. For "ab" followed by NUL, end - begin
    // is 2.
    text.Assign(begin, end);
    // The skip covers the text and its terminator, 2 + 1 = 3 bytes for "ab", so the next read
    // starts after the NUL.
    stream->Skip(static_cast<unsigned int>(end - begin) + 1u);
    return text;
}
