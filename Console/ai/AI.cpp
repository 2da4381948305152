/*
 * Keeps only an atomic initialised flag, which AIInit sets and AIReset clears.
 */
#include "Console/ai/AI.h"

#include <atomic>

namespace {
std::atomic<bool> initialised{false};
}

void AIInit(u8* /*stack*/) {
    initialised = true;
}

BOOL AIIsInit() {
    return initialised ? TRUE : FALSE;
}

void AIReset() {
    initialised = false;
}
