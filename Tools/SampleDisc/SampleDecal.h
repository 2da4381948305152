#pragma once
#include "Game/Disciplines/Fx/TerrainDecal.h"
#include "Library/Math/Vector3.h"
#include "Tools/SampleDisc/SampleTextures.h"

#include <filesystem>
#include <string>
#include <vector>

class TextSettingsWriter;

// The sample level's terrain decal: the game's emblem painted on the snow beside the race
// line on the lower slope, a red ring round a blue disc with a white snow flake. The decal
// covers exactly two by two cells of the slope's grid and carries their triangles, so that the
// picture spans its patch edge to edge and nothing outside it is drawn.
class SampleDecal {
public:
    static constexpr const char* ELEMENT_NAME = "Emblem";
    static constexpr const char* TEXTURE_SETTING = "<CP>/Levels/Sample/Textures/decal_emblem.tga";
    static constexpr const char* TEXTURE_FILE = "common/Levels/Sample/Textures/decal_emblem.tga";
    static constexpr int TEXTURE_SIZE = 128;
    // The decal's centre lies on a corner of the slope's grid, this many cells from the
    // slope's low-x, low-z corner.
    static constexpr int CORNER_X = 15;
    static constexpr int CORNER_Z = 26;
    static constexpr int CELLS = 2;

    // The side of one cell of the slope's grid, metres.
    static float CellSize();
    // The decal's centre on the snow.
    static Vector3 Centre();
    // The triangles of the slope that lie within the decal's square.
    static std::vector<TerrainDecal::TriangleFace> Faces();
    // The triangles of the slope within the square of that half side round centre (in x and z);
    // a square whose edges lie on the grid's lines takes whole cells.
    static std::vector<TerrainDecal::TriangleFace> Faces(const Vector3& centre, float half);
    static SampleTextures::Picture Emblem();
    // Distance in texels from (x, y), taken from the centre, to the nearest arm of a six-armed
    // snow flake of that radius with a fork near each tip: the emblem's flake, and the menus'.
    static float FlakeDistance(float x, float y, float radius);
    // The decal's block of the level's settings.
    static void AddTo(TextSettingsWriter& writer);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
