#pragma once
#include "Tools/Gimg/GimgWriter.h"
#include "Tools/SampleDisc/SampleHut.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The sample disc's level geometry: a snowy slope falling away along +z, cut into square
// tiles (one mesh each, so that culling and triangle queries have pieces to work with), and a
// model of a few objects standing on it: wooden huts with their roofs, and red flag posts. Written as a
// streamed level model with triangle trees, with its two small textures beside it.
class SampleLevelModel {
public:
    static constexpr const char* MODEL_FILE = "common/Levels/Sample/sample_level.gimg";
    // The level's collision mesh: the same triangles, one collision model per model.
    static constexpr const char* COLLISION_FILE = "common/Levels/Sample/sample_level.colbin";
    // The model's texture path, as the level hands it to the model manager.
    static constexpr const char* TEXTURE_PATH = "common/Levels/Sample/Textures/";
    static constexpr const char* SNOW_TEXTURE = "snow.tga";
    static constexpr const char* WOOD_TEXTURE = "wood.tga";
    // Side of the slope along x and z, in metres.
    static constexpr float SIZE = 120.0f;

    // The slope of tiles x tiles meshes of cells x cells squares each, and the objects.
    struct Shape {
        int tiles = 2;
        int cells = 16;
    };

    // A piece of the surface over the grid's columns (x) and rows (z), in order; with a groomed
    // half width, the snow beyond it either side of the centre lies untouched. With a centre
    // line, each row's columns stand across from the line's x at that row's z (else from x = 0),
    // so that the piece follows a run that turns; pieces that share a row share its vertices.
    struct Grid {
        std::vector<float> xs;
        std::vector<float> zs;
        float groomedHalfWidth = 0.0f;
        std::function<float(float)> centre;
    };

    // A hut of the level: its mesh's name, where it stands and its shape.
    struct Hut {
        const char* name;
        float x;
        float z;
        SampleHut::Shape shape;
    };
    static const std::vector<Hut>& Huts();

    // The colour with the level's baked sun on a face of that normal.
    static u32 Shade(u32 rgba, const Vector3& normal);
    // Height of the slope's surface at (x, z).
    static float Height(float x, float z);
    // The surface over the grid, shaded and textured as the slope is, its vertex data
    // interleaved or not.
    static GimgWriter::Mesh Ground(const std::string& name, const Grid& grid, bool interleaved);
    static void Describe(const Shape& shape, std::vector<GimgWriter::Material>& materials,
                         std::vector<GimgWriter::Model>& models);
    // The model file of that shape in that version (1 or 2).
    static bool Encode(const Shape& shape, int version, std::vector<u8>& bytes);
    // The collision-mesh file of that shape.
    static std::vector<u8> EncodeCollision(const Shape& shape);
    // The collision-mesh file of the models' triangles, one collision model per model, named
    // after it.
    static std::vector<u8> EncodeCollision(const std::vector<GimgWriter::Model>& models);
    // The snow and wood textures in the texture folder under root.
    static bool WriteTextures(const std::filesystem::path& root, std::string& error);
    // Writes the model file, its collision mesh and its textures under root.
    static bool Write(const std::filesystem::path& root, std::string& error);

    // A box standing on the slope at (x, z) in one colour of the level's paint: half.x and
    // half.z across, its top 2 × half.y above the snow there and its foot down to the lowest
    // snow under its corners.
    static GimgWriter::Mesh Block(const char* name, float x, float z, const Vector3& half, u32 color);
    // A box round centre, half its size each way, in one colour of the level's paint, its faces
    // lit by the level's baked sun.
    static GimgWriter::Mesh Box(const char* name, const Vector3& centre, const Vector3& half, u32 color);

private:
    static GimgWriter::Mesh SlopeTile(int tileX, int tileZ, const Shape& shape);
};
