#pragma once
#include "Console/os/OSTypes.h"

#include <cstddef>
#include <cstring>

// Model-file data lies at any offset of its section block and is read where it lies, so every
// number is loaded and stored through memcpy: no unaligned access, whatever the file says.
namespace Gr2Bytes {

template <typename T>
inline T Load(const void* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

template <typename T>
inline void Store(void* p, T value) {
    std::memcpy(p, &value, sizeof value);
}

inline u32 Swap32(u32 v) { return __builtin_bswap32(v); }
inline u16 Swap16(u16 v) { return __builtin_bswap16(v); }

// Every whole 32-bit word of the bytes reversed; a tail shorter than a word is left.
inline void ReverseWords32(void* data, std::size_t bytes) {
    u8* p = static_cast<u8*>(data);
    for (std::size_t i = 0; i + 4 <= bytes; i += 4) {
        Store<u32>(p + i, Swap32(Load<u32>(p + i)));
    }
}

// Every whole 16-bit unit of the bytes reversed; an odd last byte is left.
inline void ReverseUnits16(void* data, std::size_t bytes) {
    u8* p = static_cast<u8*>(data);
    for (std::size_t i = 0; i + 2 <= bytes; i += 2) {
        Store<u16>(p + i, Swap16(Load<u16>(p + i)));
    }
}

inline const u8* Bytes(const void* p) { return static_cast<const u8*>(p); }
inline u8* Bytes(void* p) { return static_cast<u8*>(p); }

}  // namespace Gr2Bytes
