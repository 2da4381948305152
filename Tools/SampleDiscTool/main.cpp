#include "Console/gx/PngWriter.h"
#include "Tools/SampleDisc/SampleDiscBuilder.h"
#include "Tools/SampleDisc/SampleMenuTheme.h"

#include <cstdio>
#include <cstring>
#include <string>

// make-sample-disc <folder>: writes the sample disc into the folder.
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sample-disc <folder> | --menu-theme-sheet <png>\n");
        return 2;
    }
    std::string error;
    if (!SampleDiscBuilder().Build(argv[1], error)) {
        std::fprintf(stderr, "make-sample-disc: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
