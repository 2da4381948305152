#pragma once
#include "Console/os/OSTypes.h"

#include <mutex>

// The console's mutex counts its owner's nested locks, like a host recursive mutex. The calls
// are inline: every allocation takes one, often twice.
struct OSMutex {
    std::recursive_mutex host;
};

inline void OSInitMutex(OSMutex* /*mutex*/) {
    // The host mutex is ready from construction.
}

inline void OSLockMutex(OSMutex* mutex) {
    mutex->host.lock();
}

inline void OSUnlockMutex(OSMutex* mutex) {
    mutex->host.unlock();
}

inline BOOL OSTryLockMutex(OSMutex* mutex) {
    return mutex->host.try_lock() ? TRUE : FALSE;
}
