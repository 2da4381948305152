#pragma once
#include "Library/Math/Vector3.h"
#include "Tools/SampleDisc/SampleTextures.h"

#include <filesystem>
#include <string>

class SampleMeshBuilder;

// The curling hall's seated spectators as pictures: a texture of small paintings of people
// sitting (hands in the lap, clapping, arms up), in the hall's coats, with hats, hoods or bare
// hair, their heads turned towards the picture's left; and each spectator on the stands as two
// upright pictures standing on the front of its seat, turned half towards either end of the
// sheet and facing the sheet between them. Every view of the game looks along the sheet from
// above it, so one of the two faces it well; seen square from the sheet both show, and their
// nearer halves meet in one figure facing out.
class SampleHallSpectators {
public:
    // The hall's second material, and where its texture lies.
    static constexpr const char* MATERIAL = "Spectators";
    static constexpr const char* TEXTURE = "spectators.tga";
    static constexpr const char* TEXTURE_SETTING = "<CP>/Levels/Curling/Textures/";
    static constexpr const char* TEXTURE_FILE = "common/Levels/Curling/Textures/spectators.tga";
    // The texture: pictures of CELL_WIDTH × CELL_HEIGHT texels, COLUMNS across and ROWS down.
    static constexpr int CELL_WIDTH = 32;
    static constexpr int CELL_HEIGHT = 64;
    static constexpr int COLUMNS = 8;
    static constexpr int ROWS = 4;
    // A picture's size in the hall: a seated person from the feet to the top of the head, the
    // raised arms inside it.
    static constexpr float WIDTH = 0.68f;
    static constexpr float HEIGHT = 1.36f;
    // How far each of the two pictures turns from facing the sheet square on.
    static constexpr float TURN = 0.785398f;
    // The pictures: COATS coats, each in VARIANTS ways (pose, headwear, skin and trousers).
    static constexpr int COATS = 6;
    static constexpr int VARIANTS = 5;
    static constexpr int PICTURES = COATS * VARIANTS;

    static SampleTextures::Picture Atlas();
    // The picture of a stand's spectator-th spectator: each run of PICTURES spectators shows
    // every picture once, in one order shuffled at random, so that every coat comes up as often
    // as the others, no two neighbours look alike and no coat follows a pattern along a row.
    static int PictureOf(int spectator);
    // A spectator whose feet rest at feet, on the stand at side (−1 left of the sheet, +1
    // right), in picture 0 .. PICTURES − 1 (coat + COATS × variant).
    static void Seat(SampleMeshBuilder& people, const Vector3& feet, float side, int picture);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
