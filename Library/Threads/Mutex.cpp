/*
 * Wraps the OS mutex: set up on construction, then locked and unlocked.
 */
#include "Library/Threads/Mutex.h"

Mutex::Mutex() {
    OSInitMutex(&mutex);
}

void Mutex::Lock() {
    OSLockMutex(&mutex);
}

void Mutex::Unlock() {
    OSUnlockMutex(&mutex);
}
