#pragma once
#include "Console/os/HostAllocScope.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// A disc folder of the benchmarks' own, filled by a tools' writer when made and gone when the
// program ends; a writer that fails leaves nothing worth measuring, so the program stops.
class WrittenDisc {
public:
    using Writer = bool (*)(const std::filesystem::path& root, std::string& error);

    WrittenDisc(const char* prefix, Writer write) {
        const HostAllocScope host;
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        std::string error;
        if (mkdtemp(pattern.data()) == nullptr || !write(pattern, error)) {
            std::abort();
        }
        root = pattern;
    }
    ~WrittenDisc() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    WrittenDisc(const WrittenDisc&) = delete;
    WrittenDisc& operator=(const WrittenDisc&) = delete;

    const std::filesystem::path& Root() const { return root; }

private:
    std::filesystem::path root;
};
