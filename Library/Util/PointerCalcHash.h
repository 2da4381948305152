#pragma once
#include "Console/os/OSTypes.h"

#include <cstdint>
#include <type_traits>

// Hash of pointer and integer keys: the key's value itself as an unsigned 32-bit number.
// On the 64-bit host a pointer contributes its low 32 bits, which are the ones that vary.
template <typename T>
struct PointerCalcHash {
    u32 operator()(const T& key) const {
        if constexpr (std::is_pointer_v<T>) {
            return static_cast<u32>(reinterpret_cast<std::uintptr_t>(key));
        } else {
            return static_cast<u32>(key);
        }
    }
};
