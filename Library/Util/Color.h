/*
 * Stores a colour as four float channels, built either from floats taken as given or from integers
 * divided by 255. The named constants are opaque primaries and their pairwise mixes. Only the
 * arithmetic operators clamp their results.
 */
#pragma once

// Colour as four floats from 0 to 1. Integer arguments are 0 … 255 per channel.
class Color {
public:
    float red;
    float green;
    float blue;
    float alpha;

    static const Color WHITE;
    static const Color BLACK;
    static const Color RED;
    static const Color GREEN;
    static const Color BLUE;
    static const Color YELLOW;
    static const Color MAGENTA;
    static const Color CYAN;

    // Opaque black.
    constexpr Color() : red(0.0f), green(0.0f), blue(0.0f), alpha(1.0f) {}
    // Stores the floats unclamped, so values outside 0 … 1 survive until an operator is applied.
    constexpr Color(float r, float g, float b, float a) : red(r), green(g), blue(b), alpha(a) {}
    // Opaque.
    constexpr Color(int r, int g, int b) : Color(r, g, b, 255) {}
    // Integers are not range-checked, so 510 becomes 2.0.
    constexpr Color(int r, int g, int b, int a)
        : red(FromByte(r)), green(FromByte(g)), blue(FromByte(b)), alpha(FromByte(a)) {}

    void Set(float r, float g, float b, float a) {
        red = r;
        green = g;
        blue = b;
        alpha = a;
    }
    void Set(int r, int g, int b, int a) { Set(FromByte(r), FromByte(g), FromByte(b), FromByte(a)); }
    void SetAlpha(float a) { alpha = a; }
    void SetAlpha(int a) { alpha = FromByte(a); }

    // All four channels, alpha included, are kept within 0 … 1.
    Color operator+(const Color& other) const;
    Color& operator+=(const Color& other);
    Color operator*(float factor) const;

private:
    // For example, 255 gives 1.0 and 128 gives about 0.502.
    static constexpr float FromByte(int value) { return static_cast<float>(value) / 255.0f; }
};

// Defining the constants as inline constexpr here gives every including file the same object
// without a separate definition.
inline constexpr Color Color::WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::BLACK{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::RED{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::GREEN{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::BLUE{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::YELLOW{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::MAGENTA{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::CYAN{0.0f, 1.0f, 1.0f, 1.0f};
