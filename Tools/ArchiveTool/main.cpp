/*
 * Passes the arguments after the program name to ArchiveTool and returns its exit code.
 */
#include "Tools/ArchiveTool/ArchiveTool.h"

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    ArchiveTool tool(std::cout, std::cerr);
    return tool.Run(arguments);
}
