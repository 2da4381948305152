/*
 * Wraps the OS mutex: set up on construction, then locked and unlocked.
 */
#include "Library/Threads/CriticalSection.h"

CriticalSection::CriticalSection() {
    OSInitMutex(&mutex);
}

void CriticalSection::Lock() {
    OSLockMutex(&mutex);
}

void CriticalSection::Unlock() {
    OSUnlockMutex(&mutex);
}
