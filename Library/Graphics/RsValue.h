#pragma once
#include <cstdint>

class Texture;

// One render-state value: an integer (enumerations and flags), a float, a colour packed as
// 0xAARRGGBB, or a texture. On the console this is 32 bits; a host pointer needs 64, so the
// whole value is 64 bits wide and everything that stores or restores a value (the cache, the
// stack, collections) carries all of it: a texture set through a buffer comes back as the
// same pointer. A value is always built from zero, so the unused high bits of the 32-bit
// kinds are zero and two values compare equal exactly when `bits` does.
union RsValue {
    int asInt;
    float asFloat;
    Texture* asTexture;
    uint32_t asDWORD;
    uint64_t bits;

    static RsValue FromInt(int value) {
        RsValue v = Zero();
        v.asInt = value;
        return v;
    }
    static RsValue FromFloat(float value) {
        RsValue v = Zero();
        v.asFloat = value;
        return v;
    }
    static RsValue FromDWORD(uint32_t value) {
        RsValue v = Zero();
        v.asDWORD = value;
        return v;
    }
    static RsValue FromTexture(Texture* texture) {
        RsValue v = Zero();
        v.asTexture = texture;
        return v;
    }
    // Every bit set: matches no value a caller can set, so the next flush applies the state.
    static RsValue AllBits() {
        RsValue v;
        v.bits = ~uint64_t(0);
        return v;
    }
    static RsValue Zero() {
        RsValue v;
        v.bits = 0;
        return v;
    }

    bool operator==(const RsValue& other) const { return bits == other.bits; }
    bool operator!=(const RsValue& other) const { return bits != other.bits; }
};
static_assert(sizeof(RsValue) == sizeof(uint64_t));
