#pragma once
#include "Console/os/OSMutex.h"

// The same recursive lock as CriticalSection under the name the movable memory blocks use.
class Mutex {
public:
    Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Lock();
    void Unlock();

private:
    OSMutex mutex;
};
