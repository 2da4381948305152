#pragma once
#include "Console/os/OSTypes.h"

#include <mutex>

// The console's mutex counts its owner's nested locks, like a host recursive mutex.
struct OSMutex {
    std::recursive_mutex host;
};

void OSInitMutex(OSMutex* mutex);
void OSLockMutex(OSMutex* mutex);
void OSUnlockMutex(OSMutex* mutex);
BOOL OSTryLockMutex(OSMutex* mutex);
