#include "Tools/SampleDisc/SampleDiscBuilder.h"

#include <cstdio>
#include <string>

// make-sample-disc <folder>: writes the sample disc into the folder.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sample-disc <folder>\n");
        return 2;
    }
    std::string error;
    if (!SampleDiscBuilder().Build(argv[1], error)) {
        std::fprintf(stderr, "make-sample-disc: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
