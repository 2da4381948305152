#include "Library/Platform/wii/MainWii.h"

// winter-games [DISC] [options]: the game (see --help).
int main(int argc, char** argv) {
    return RunMain(argc, argv, nullptr);
}
