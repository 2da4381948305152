#pragma once
#include "Library/Main/CastManager.h"

// A cast's maker makes sure its name is new. In a test program an earlier test, or the
// program's own start-up and shut-down, may have left a cast of that name (the persistent
// ones outlive the program's shut-down): every one of them goes before the test makes its own.
inline void DestroyEveryCastNamed(const char* name) {
    CastManager* const casts = CastManager::Instance();
    while (casts->FindCast(name) != nullptr) {
        casts->DestroyCast(name, false, false);
    }
}

inline Cast* CreateFreshCast(const char* name, const char* settingsPath, Cast::Group group) {
    DestroyEveryCastNamed(name);
    return CastManager::Instance()->CreateCast(name, settingsPath, group);
}
