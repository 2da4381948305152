#pragma once
#include "Console/os/OSTypes.h"

// Hash of key classes that know their own: the key's CalcHash (String's is the text hash).
template <typename T>
struct ObjectCalcHash {
    u32 operator()(const T& key) const { return key.CalcHash(); }
};
