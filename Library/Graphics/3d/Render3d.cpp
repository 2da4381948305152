#include "Library/Graphics/3d/Render3d.h"

bool Render3d::Init() {
    isInitialized = true;
    return true;
}

bool Render3d::Exit() {
    isInitialized = false;
    return true;
}
