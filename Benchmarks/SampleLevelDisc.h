#pragma once
#include "Console/os/HostAllocScope.h"
#include "Tools/SampleDisc/SampleLevel.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// The sample disc's level, as its writer makes it, on a disc folder of its own that goes when
// the program ends; the level benchmarks load it by name through the world.
class SampleLevelDisc {
public:
    static SampleLevelDisc& Get() {
        static SampleLevelDisc disc;
        return disc;
    }
    ~SampleLevelDisc() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    SampleLevelDisc(const SampleLevelDisc&) = delete;
    SampleLevelDisc& operator=(const SampleLevelDisc&) = delete;

    const std::filesystem::path& Root() const { return root; }

private:
    SampleLevelDisc() {
        const HostAllocScope host;
        std::string pattern = (std::filesystem::temp_directory_path() / "wg-bench-sample-level-XXXXXX").string();
        std::string error;
        if (mkdtemp(pattern.data()) == nullptr || !SampleLevel::Write(pattern, error)) {
            std::abort();
        }
        root = pattern;
    }

    std::filesystem::path root;
};
