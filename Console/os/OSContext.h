#pragma once
#include "Console/os/OSTypes.h"

// The saved processor state handed to error handlers and alarm handlers. The host cannot
// fill it; the stack pointer (gpr[1]) is 0, so stack walks stop at once.
struct OSContext {
    u32 gpr[32];
    u32 srr0;
    u32 srr1;
};
