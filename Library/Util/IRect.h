#pragma once

// Integer rectangle: corner (x, y) and size, in pixels.
class IRect {
public:
    int x;
    int y;
    int width;
    int height;

    constexpr IRect() : x(0), y(0), width(0), height(0) {}
    constexpr IRect(int x_, int y_, int width_, int height_) : x(x_), y(y_), width(width_), height(height_) {}
};
