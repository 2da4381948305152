#include "Tools/Archive/HostFile.h"
#include "Tools/Gr2Inspector/Gr2Inspector.h"

#include <iostream>

// gr2-inspect <file> [--all]: prints the model file's header, sections, root type and object
// tree. Without --all, long arrays show their first elements only.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "--all")) {
        std::cerr << "usage: gr2-inspect <file.gr2> [--all]\n";
        return 2;
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!HostFile::ReadAll(argv[1], bytes, error)) {
        std::cerr << "gr2-inspect: " << error << "\n";
        return 1;
    }
    Gr2Inspector inspector(std::cout);
    inspector.SetElementLimit(argc == 3 ? 0 : 8);
    return inspector.Print(bytes) ? 0 : 1;
}
