#pragma once
#include "Tools/Gimg/GimgWriter.h"

#include <vector>

// A small wooden hut standing on the sample slope, as one mesh: plank walls reaching down into
// the snow under every corner, a low gable roof of its own colour over wide eaves, a door and
// framed windows on the faces asked for, and a stone chimney. The walls are the level's wood
// (the mesh's first batch), planked at a real board's width whatever the hut's size; the rest
// is the level's paint. A plain box of planks read, from the chase camera, as a crate the size
// of a house.
class SampleHut {
public:
    // The hut's four walls, by the way each faces on the slope: across it or up and down it.
    enum class Face { LEFT, RIGHT, UPHILL, DOWNHILL };

    struct Shape {
        // Half the walls' length across the slope (x) and down it (z), in metres.
        float halfX = 2.5f;
        float halfZ = 2.0f;
        // The walls' height over the highest snow under them; the roof rises above it.
        float wallHeight = 2.4f;
        // The roof's colour (RGBA), its pitch (rise over run) and how far its eaves reach out.
        u32 roofColour = 0x7A2E22FFu;
        float pitch = 0.4f;
        float eaves = 0.45f;
        u32 doorColour = 0x5A3A22FFu;
        Face door = Face::DOWNHILL;
        std::vector<Face> windows{};
        bool chimney = true;
    };

    // The materials the hut's batches use: the level's textured wood and its plain paint.
    static constexpr u32 WOOD_MATERIAL = 1;
    static constexpr u32 PAINT_MATERIAL = 2;
    // The wood's vertex light: the ground's technique doubles it over the texture.
    static constexpr u32 WOOD_LIGHT = 0x80808000u;

    // The hut standing on the snow round (x, z), its ridge running across the slope.
    static GimgWriter::Mesh Build(const char* name, float x, float z, const Shape& shape);
    // The lowest and the highest snow under the footprint's corners and centre.
    static void SnowUnder(float x, float z, float halfX, float halfZ, float& lowest, float& highest);
    // The height of the roof's ridge over the highest snow under the hut.
    static float RidgeHeight(const Shape& shape);
};
