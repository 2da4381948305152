#include "Console/os/OSMutex.h"

void OSInitMutex(OSMutex* /*mutex*/) {
    // The host mutex is ready from construction.
}

void OSLockMutex(OSMutex* mutex) {
    mutex->host.lock();
}

void OSUnlockMutex(OSMutex* mutex) {
    mutex->host.unlock();
}

BOOL OSTryLockMutex(OSMutex* mutex) {
    return mutex->host.try_lock() ? TRUE : FALSE;
}
