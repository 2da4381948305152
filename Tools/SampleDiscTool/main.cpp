#include "Console/gx/PngWriter.h"
#include "Tools/SampleDisc/SampleDiscBuilder.h"
#include "Tools/SampleDisc/SampleMenuTheme.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// "key=value" arguments as the configuration's start-state attributes; false at the first
// argument without "=".
bool ParseStart(int count, char** arguments, SampleDiscBuilder::StartState& start) {
    for (int i = 0; i < count; ++i) {
        const char* const equals = std::strchr(arguments[i], '=');
        if (equals == nullptr || equals == arguments[i]) {
            return false;
        }
        start.emplace_back(std::string(arguments[i], static_cast<std::size_t>(equals - arguments[i])), std::string(equals + 1));
    }
    return true;
}

}  // namespace

// make-sample-disc <folder> [key=value...]: writes the sample disc into the folder; with
// key=value pairs (name=SkiingState competition=... level=... event=...), its configuration
// starts that state in place of the strap reminder, to look at one screen headless.
// make-sample-disc --menu-theme-sheet <png>: writes the menu theme's textures side by side into
// a PNG, to look at.
int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--menu-theme-sheet") == 0) {
        const SampleMenuTheme::Picture sheet = SampleMenuTheme::ContactSheet();
        if (!PngWriter::WriteFile(argv[2], sheet.rgba.data(), sheet.width, sheet.height)) {
            std::fprintf(stderr, "make-sample-disc: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    SampleDiscBuilder::StartState start;
    // An option where the folder goes (--help among them) is not a folder to write a disc into.
    if (argc < 2 || argv[1][0] == '-' || !ParseStart(argc - 2, argv + 2, start)) {
        std::fprintf(stderr, "usage: make-sample-disc <folder> [key=value...] | --menu-theme-sheet <png>\n");
        return 2;
    }
    std::string error;
    if (!SampleDiscBuilder().Build(argv[1], error)) {
        std::fprintf(stderr, "make-sample-disc: %s\n", error.c_str());
        return 1;
    }
    if (!start.empty() && (!std::filesystem::remove(std::filesystem::path(argv[1]) / SampleDiscBuilder::COMMON_ARCHIVE) ||
                           !SampleDiscBuilder::WriteCommonArchive(argv[1], start, error))) {
        std::fprintf(stderr, "make-sample-disc: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
