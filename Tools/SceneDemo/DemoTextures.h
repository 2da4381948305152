#pragma once
#include "Library/Util/Color.h"

class Texture;

// The scene demo's pictures, made in memory so that the demo needs no disc: a checker board
// of two colours.
class DemoTextures {
public:
    // A texture of side pixels with squares of cell pixels (one reference; the caller
    // removes it). Null when the device refuses it.
    static Texture* Checker(int side, int cell, const Color& a, const Color& b);
};
