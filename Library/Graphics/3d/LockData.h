#pragma once

// One lock of an attribute stream in progress.
struct LockData {
    void* data = nullptr; // the locked bytes, starting at the first locked element
    int lockOffset = 0;   // byte offset of the locked range in the buffer
    int lockSize = 0;     // bytes
    int lockFlag = 0;     // a LockFlag
    int lockCounter = 0;  // nesting depth
};
