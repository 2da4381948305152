#pragma once
#include "Console/os/OSTypes.h"

#include <set>

// The keys a test holds down, as SDL key codes: the live source's key query in place of the
// keyboard. Tests clear them in their set-up and tear-down.
class HeldKeys {
public:
    static std::set<s32>& Get() {
        static std::set<s32> keys;
        return keys;
    }
    static bool Query(s32 key) { return Get().count(key) != 0; }
};
