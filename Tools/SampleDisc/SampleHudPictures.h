#pragma once
#include "Library/CompetitionType.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/FRect.h"
#include "Tools/SampleDisc/SampleTextures.h"

#include <filesystem>
#include <string>
#include <vector>

// The race HUD's pictures on the sample disc, drawn by code: the mini-map of the sample course
// with the player's marker, the player panel (background, frame, boost gauge, six flame
// pictures and four sparkles) and the prewind selector's area and dots. The paths are the
// settings the HUD menu names; the rectangles are where the menu's items must lie for the
// pictures to fit them (reference units, one texel each).
class SampleHudPictures {
public:
    // The course map: the HUD map loads it for this event ("map_" competition "_" number).
    static constexpr CompetitionType MAP_COMPETITION = SKIING_DOWNHILL;
    static constexpr int MAP_EVENT = 1;
    static constexpr const char* MAP_TEXTURE = "<CP>/Hud/Maps/map_SkiDownhill_1.tga";
    // The biathlon's loop has a map of its own.
    static constexpr const char* BIATHLON_MAP_TEXTURE = "<CP>/Hud/Maps/map_Biathlon_1.tga";
    // The "Map" item's images, hung from the screen's top right corner: the map picture fills
    // its image and the player's marker is placed from its image's position, so with these
    // the marker lands on the course drawn.
    static constexpr FRect MAP_IMAGE_RECT = FRect(-256.0f, 0.0f, 256.0f, 256.0f);
    static constexpr FRect MARKER_IMAGE_RECT = FRect(0.0f, 0.0f, 19.2f, 19.2f);
    static constexpr const char* MARKER_TEXTURE = "<CP>/Hud/Textures/map_marker.tga";

    // The player panel: the item is PANEL_WIDTH x PANEL_HEIGHT with its portrait child at
    // PORTRAIT_RECT; the player's text belongs in the space right of the portrait above the
    // gauge (TEXT_RECT).
    static constexpr float PANEL_WIDTH = 256.0f;
    static constexpr float PANEL_HEIGHT = 64.0f;
    static constexpr FRect PORTRAIT_RECT = FRect(6.0f, 6.0f, 52.0f, 52.0f);
    static constexpr FRect TEXT_RECT = FRect(70.0f, 6.0f, 178.0f, 32.0f);
    static constexpr const char* PANEL_BACKGROUND = "<CP>/Hud/Textures/panel_background.tga";
    static constexpr const char* PANEL_FRAME = "<CP>/Hud/Textures/panel_frame.tga";
    static constexpr const char* PANEL_GAUGE = "<CP>/Hud/Textures/panel_gauge.tga";
    // The gauge's source rectangle ("GaugeRect"): the fill runs from its left edge (empty) to
    // its right edge (full).
    static constexpr FRect GAUGE_RECT = FRect(70.0f, 0.0f, 178.0f, 64.0f);
    // Numbered from 1 ("FlameTexture1" .. "FlameTexture6", "PTexture1" .. "PTexture4").
    static constexpr int FLAME_COUNT = 6;
    static constexpr const char* PANEL_FLAME = "<CP>/Hud/Textures/panel_flame%d.tga";
    static constexpr int SPARKLE_COUNT = 4;
    static constexpr const char* PANEL_SPARKLE = "<CP>/Hud/Textures/panel_sparkle%d.tga";
    // The flames burn behind the panel and rise above it ("flameSize", "flameOffset").
    static constexpr float FLAME_SIZE_X = 1.04f;
    static constexpr float FLAME_SIZE_Y = 1.9f;
    static constexpr float FLAME_OFFSET_Y = -0.22f;

    // The prewind selector: its area's background, the moving dot and the spots' three looks
    // (plain, reached but not the target, the target).
    static constexpr const char* PREWIND_AREA = "<CP>/Hud/Textures/prewind_area.tga";
    static constexpr const char* PREWIND_DOT = "<CP>/Hud/Textures/prewind_dot.tga";
    static constexpr const char* PREWIND_SPOT = "<CP>/Hud/Textures/prewind_spot.tga";
    static constexpr const char* PREWIND_HIGHLIGHT = "<CP>/Hud/Textures/prewind_highlight.tga";
    static constexpr const char* PREWIND_TARGET = "<CP>/Hud/Textures/prewind_target.tga";

    // The course from above, turned and fitted as the HUD map shows it.
    static SampleTextures::Picture Map();
    // A course without a lane of its own from above (its track along the line through the
    // nodes, the start marked), turned and fitted as the HUD map shows it.
    static SampleTextures::Picture CourseMap(const std::vector<Vector3>& nodes);
    static SampleTextures::Picture BiathlonMap();
    static SampleTextures::Picture Marker();
    static SampleTextures::Picture PanelBackground();
    static SampleTextures::Picture PanelFrame();
    static SampleTextures::Picture PanelGauge();
    // Flame picture index (0 .. 5): tongues rising from the bottom, each a step further on.
    static SampleTextures::Picture Flame(int index);
    // Sparkle picture index (0 .. 3): a four-pointed star, each in a colour of its own.
    static SampleTextures::Picture Sparkle(int index);
    static SampleTextures::Picture PrewindArea();
    static SampleTextures::Picture PrewindDot();
    // The spot's look: 0 plain, 1 highlighted, 2 target.
    static SampleTextures::Picture PrewindSpot(int look);

    // The disc file of a setting path: "<CP>" is the folder "common".
    static std::string DiscFile(const std::string& setting);
    // A numbered picture's setting path (number from 1).
    static std::string Numbered(const char* format, int number);

    static bool Write(const std::filesystem::path& root, std::string& error);
};
