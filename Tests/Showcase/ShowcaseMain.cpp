#include "Library/Platform/wii/MainWii.h"

// winter-games-showcase [DISC] [options]: the program starting in the showcase on any disc
// (see --help).
int main(int argc, char** argv) {
    return RunMain(argc, argv, "ShowcaseSnowState");
}
