/*
 * Passes the arguments, without the program name, to the tool and returns its exit code.
 */
#include "Tools/SoundArchiveTool/SoundArchiveTool.h"

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    SoundArchiveTool tool(std::cout, std::cerr);
    return tool.Run(arguments);
}
