#pragma once
#include "Library/Util/FRect.h"
#include "Tools/SampleDisc/SampleTextures.h"

#include <filesystem>
#include <string>

// The race HUD of the sample disc: the "gamehud" menu with every item the HUD's elements look
// up (timer, countdown, player panel, mini-map, freestyle counter, multiplier and trick status,
// prewind selector), the timer's and the trick bar's pictures, and the HUD's colour fonts; the
// map, the player panel and the prewind selector are drawn with the HUD pictures of
// SampleHudPictures, at the places those need. Items hang
// from the title-safe area's corners and edges, so the HUD keeps to the screen's edges at 4:3
// and at 16:9 alike; the panels are dark and the texts outlined, to read over snow and sky.
class SampleHudMenus {
public:
    using Picture = SampleTextures::Picture;

    static constexpr const char* MENU_NAME = "gamehud";
    // The HUD's own pictures, under the common data root.
    static constexpr const char* PANEL_TEXTURE = "<CP>\\Hud\\Textures\\hud_panel.tga";
    static constexpr const char* RING_TEXTURE = "<CP>\\Hud\\Textures\\hud_ring.tga";
    // The prewind selector: its size and its four spots' centres, in its own units.
    static constexpr float PREWIND_SIZE = 240.0f;
    static constexpr float PREWIND_SPOTS[4][2] = {{120.0f, 36.0f}, {204.0f, 120.0f}, {120.0f, 204.0f}, {36.0f, 120.0f}};
    // The pad at the left, a little below the screen's middle, under the trick's name, which
    // stands at the top in the middle with the bar of its score hung under it.
    static constexpr FRect PREWIND_RECT = FRect(40.0f, -88.0f, PREWIND_SIZE, PREWIND_SIZE);
    static constexpr FRect TRICK_STATUS_RECT = FRect(-220.0f, 80.0f, 440.0f, 60.0f);

    static std::string GameHudXml();
    // The dark panel of the timer, and the ring the trick bar is a sector of.
    static Picture Panel();
    static Picture Ring();

    // Writes the menu, its pictures and the HUD fonts under root. False, with error set, when
    // one cannot be written.
    static bool Write(const std::filesystem::path& root, std::string& error);
};
