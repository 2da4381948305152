#pragma once

// Float rectangle: corner (x, y) and size.
class FRect {
public:
    float x;
    float y;
    float width;
    float height;

    constexpr FRect() : x(0.0f), y(0.0f), width(0.0f), height(0.0f) {}
    constexpr FRect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}

    void Set(float x_, float y_, float width_, float height_) {
        x = x_;
        y = y_;
        width = width_;
        height = height_;
    }

    // The overlap of a and b; all zero when they are apart. Rectangles that only touch give
    // a zero width or height at the touching edge.
    static FRect Intersection(const FRect& a, const FRect& b);
};
