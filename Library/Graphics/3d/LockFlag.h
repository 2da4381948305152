#pragma once

// How a device buffer range is locked for the processor.
enum LockFlag {
    LOCKFLAG_SAFE = 0,        // waits until the graphics hardware no longer reads the buffer
    LOCKFLAG_DISCARD = 1,
    LOCKFLAG_READONLY = 2,    // neither waits nor writes the data back
    LOCKFLAG_NOOVERWRITE = 3, // the caller promises not to touch what the hardware reads
};
