#include "Library/Platform/MemoryLayer.h"

#include <gtest/gtest.h>

// Every test program starts as the game does: its main thread registers with the memory
// layer first, so the game's allocations on it come from the program heaps.
int main(int argc, char** argv) {
    IsMainThread();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
