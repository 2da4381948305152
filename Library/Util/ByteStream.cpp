/*
 * Builds every reader on three checked primitives: ReadU32, ReadU16 and ReadU8 take fixed sizes,
 * ReadBuffer takes any count, and ReadInt, ReadFloat, ReadBool and ReadString only reinterpret
 * their results. Each read asks Take first and moves the position only after it has succeeded.
 */
#include "Library/Util/ByteStream.h"

#include "Console/os/ByteOrder.h"

#include <cstring>

// Null data or a negative size leaves a zero-length stream, so every later read fails instead of
// touching memory.
ByteStream::ByteStream(u8* data, int size, bool fixEndianess)
    : data(data),
      position(0),
      size(data != nullptr && size > 0 ? size : 0),
      fixEndianess(fixEndianess),
      failed(false) {}

bool ByteStream::Fail() {
    failed = true;
    return false;
}

bool ByteStream::Take(int n) {
    // Comparing against size - position keeps position + n from overflowing. For example, with
    // size 10 and position 8, n = 2 passes and n = 4 fails.
    if (n < 0 || n > size - position) {
        return Fail();
    }
    return true;
}

u32 ByteStream::ReadU32() {
    if (!Take(4)) {
        return 0;
    }
    u8* const at = data + position;
    u32 value = 0;
    std::memcpy(&value, at, sizeof(value));
    if (fixEndianess) {
        value = FixEndian(value);
        std::memcpy(at, &value, sizeof(value));
    }
    position += 4;
    return value;
}

int ByteStream::ReadInt() {
    return static_cast<int>(ReadU32());
}

u16 ByteStream::ReadU16() {
    if (!Take(2)) {
        return 0;
    }
    u8* const at = data + position;
    u16 value = 0;
    std::memcpy(&value, at, sizeof(value));
    if (fixEndianess) {
        value = FixEndian(value);
        std::memcpy(at, &value, sizeof(value));
    }
    position += 2;
    return value;
}

u8 ByteStream::ReadU8() {
    if (!Take(1)) {
        return 0;
    }
    return data[position++];
}

bool ByteStream::ReadBool() {
    return ReadU8() != 0;
}

float ByteStream::ReadFloat() {
    const u32 bits = ReadU32();
    float value = 0.0f;
    // Copies the bit pattern unchanged. A failed read gives 0 bits, which is 0.0f.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

bool ByteStream::ReadBuffer(u8* out, int n) {
    if (!Take(n)) {
        return false;
    }
    if (n > 0) {
        std::memcpy(out, data + position, static_cast<size_t>(n));
    }
    position += n;
    return true;
}

bool ByteStream::ReadString(char* out, int n) {
    return ReadBuffer(reinterpret_cast<u8*>(out), n);
}

bool ByteStream::Advance(int n) {
    // Moving back is limited to the current position: at position 2, Advance(-3) fails.
    if (n < -position || n > size - position) {
        return Fail();
    }
    position += n;
    return true;
}

bool ByteStream::Skip(u32 n) {
    // size - position is never negative, so the cast is exact. Any n that passes fits in an int
    // for the cast below.
    if (n > static_cast<u32>(size - position)) {
        return Fail();
    }
    position += static_cast<int>(n);
    return true;
}
