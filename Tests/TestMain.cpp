#include "Library/Platform/MemoryLayer.h"

#include <gtest/gtest.h>

// Defined by the graphics stand-in, present only in test programs that link it.
void GXShutdownBeforeExit() __attribute__((weak));

// Every test program starts as the game does: its main thread registers with the memory
// layer first, so the game's allocations on it come from the program heaps.
int main(int argc, char** argv) {
    IsMainThread();
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (GXShutdownBeforeExit != nullptr) {
        GXShutdownBeforeExit();
    }
    return result;
}
