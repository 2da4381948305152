#pragma once
#include "Library/Math/Vector2.h"
#include "Tools/SampleDisc/SampleTextures.h"

#include <filesystem>
#include <string>
#include <vector>

// The event screens' pictures of every competition, drawn by code: a large screenshot and a
// map per event number and a wide screenshot per event, each in the competition's colours with
// its number written on it (the menus name the event in the player's language), and the
// picture of each career stage. The map is drawn from the competition's own course, so that
// the tiles tell the courses apart. The large
// screenshots go into the archive "data/bigscreenshots.dat", the wide ones into
// "data/longscreenshots.dat", the maps (one per menu colour) lie loose.
class SampleEventPictures {
public:
    using Picture = SampleTextures::Picture;

    static constexpr const char* FOLDER = "common/Menu/Textures/Events";
    static constexpr const char* BIG_ARCHIVE = "data/bigscreenshots.dat";
    static constexpr const char* LONG_ARCHIVE = "data/longscreenshots.dat";
    static constexpr const char* MAP_COLOURS[] = {"blue", "green", "orange", "red"};
    // The game's pictures exist for event numbers 1 and 2 of each competition.
    static constexpr int NUMBERS = 2;
    static constexpr int COMPETITIONS = 13;
    static constexpr int STAGES = 6;
    // A stage's picture, by its number from 1.
    static constexpr const char* STAGE_PICTURE = "common/Menu/Textures/Events/stage_%d.tga";

    enum class Kind { BIG, LONG, MAP };

    // The file of a picture below the disc's root; map colour only for maps.
    static std::string PathOf(Kind kind, int competition, int number, const char* mapColour);
    // The competition's colours, the event's number in white in the sky.
    static Picture Draw(Kind kind, int competition, int number);
    // The course the map of a competition's event (numbered from 1) shows, in the map's
    // texels: a slope race's racing line through its gates on its level's run, the track of the
    // bobsled event's level and the biathlon's loop from above (stretched to fill the map, so that a slalom's
    // turns show), the freestyle's in-run, kicker and flight from the side, the curling stone's
    // path curling into the house.
    static std::vector<Vector2> MapCourse(int competition, int number);
    static Picture Stage(int stage);

    static bool Write(const std::filesystem::path& root, std::string& error);
};
