// save-inspector [--key KEY] FILE
// Prints the sections and fields of a profile save file and what is wrong with it. Exit code 0
// for a sound file, 1 for a damaged one, 2 when the file cannot be read or the call is wrong.

#include "Game/SaveGame/SaveGame.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SaveInspector/SaveInspector.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string key = SaveGame::MAGIC_KEY;
    std::string path;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--key" && i + 1 < arguments.size()) {
            key = arguments[++i];
        } else if (path.empty() && arguments[i].rfind("--", 0) != 0) {
            path = arguments[i];
        } else {
            path.clear();
            break;
        }
    }
    if (path.empty() || key.empty()) {
        std::cerr << "usage: save-inspector [--key KEY] FILE\n";
        return 2;
    }
    std::vector<std::uint8_t> file;
    std::string error;
    if (!HostFile::ReadAll(path, file, error)) {
        std::cerr << "save-inspector: " << error << "\n";
        return 2;
    }
    SaveInspector inspector(std::cout);
    return inspector.Inspect(file, key) ? 0 : 1;
}
