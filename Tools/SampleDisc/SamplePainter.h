#pragma once
#include "Tools/SampleDisc/SampleTextures.h"

#include <string>

// Small drawing on the sample disc's pictures: fills, gradients, soft discs and lines,
// snowflakes and lines of text, each blended by coverage so edges come out smooth at any
// size. Shared by the front-end screens' pictures and the videos' frames.
class SamplePainter {
public:
    using Picture = SampleTextures::Picture;
    // A colour of 0..1 channels.
    struct Rgb {
        float r;
        float g;
        float b;
    };

    // A clear picture (every texel transparent black).
    static Picture Blank(std::uint32_t width, std::uint32_t height);
    // Blends a colour into a texel by coverage; texels off the picture are left out.
    static void Blend(Picture& picture, int x, int y, const Rgb& colour, float coverage);
    // From the top colour to the bottom one over the rows [top, bottom).
    static void Gradient(Picture& picture, int top, int bottom, const Rgb& high, const Rgb& low);
    // A disc with an edge a texel soft, its coverage scaled by opacity.
    static void Disc(Picture& picture, float cx, float cy, float radius, const Rgb& colour, float opacity = 1.0f);
    // A line with round ends, halfWidth from its centre line, its coverage scaled by opacity.
    static void Line(Picture& picture, float x0, float y0, float x1, float y1, float halfWidth, const Rgb& colour,
                     float opacity = 1.0f);
    // A six-armed snowflake with side branches on each arm, centred on (cx, cy).
    static void Snowflake(Picture& picture, float cx, float cy, float radius, float angle, const Rgb& colour,
                          float opacity = 1.0f);
    // A line of text in the DejaVu face, centred on cx with its top at y. False with error set
    // when the face cannot be rendered.
    static bool Text(Picture& picture, const std::string& text, int pixelHeight, float cx, int y, const Rgb& colour,
                     std::string& error, float opacity = 1.0f);
};
