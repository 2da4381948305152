#include "Library/Platform/MemoryLayer.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

// Defined by the graphics stand-in, present only in test programs that link it.
void GXShutdownBeforeExit() __attribute__((weak));

// Every test program starts as the game does: its main thread registers with the memory
// layer first, so the game's allocations on it come from the program heaps.
int main(int argc, char** argv) {
    IsMainThread();
    testing::InitGoogleTest(&argc, argv);
    // The program's own folder is the temporary folder of everything the program and the
    // programs it starts make, and goes with all of it when the tests end. A death test runs
    // its statement in a fresh copy of the program, which ends without destroying the test's
    // folders (the game's exit, `_exit`): their folders lie in here too, so nothing the tests
    // make outlives the program.
    const TempFolder temporary;
    if (!temporary.Path().empty()) {
        setenv("TMPDIR", temporary.Path().c_str(), 1);
    }
    const int result = RUN_ALL_TESTS();
    if (GXShutdownBeforeExit != nullptr) {
        GXShutdownBeforeExit();
    }
    return result;
}
