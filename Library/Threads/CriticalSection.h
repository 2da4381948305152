#pragma once
#include "Console/os/OSMutex.h"

// The lock used everywhere: recursive, so the owning thread may lock again and must unlock
// as often.
class CriticalSection {
public:
    CriticalSection() { OSInitMutex(&mutex); }
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void Lock() { OSLockMutex(&mutex); }
    void Unlock() { OSUnlockMutex(&mutex); }

private:
    OSMutex mutex;
};

// Holds a lock for a scope.
class ScopedLock {
public:
    explicit ScopedLock(CriticalSection& lock) : lock(lock) { lock.Lock(); }
    ~ScopedLock() { lock.Unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    CriticalSection& lock;
};
