#pragma once
#include "Benchmarks/WrittenDisc.h"
#include "Tools/SampleDisc/SampleLevel.h"

// The sample disc's level, as its writer makes it, on a disc folder of its own; the level
// benchmarks load it by name through the world.
class SampleLevelDisc {
public:
    static WrittenDisc& Get() {
        static WrittenDisc disc("wg-bench-sample-level", SampleLevel::Write);
        return disc;
    }
};
