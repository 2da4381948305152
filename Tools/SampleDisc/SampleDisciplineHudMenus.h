#pragma once
#include "Tools/SampleDisc/SampleTextures.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The biathlon's and curling's own HUD menus with every item their HUD elements look up, the
// pictures those items show (drawn by code: dials, bullets, a heart, rhythm dials and markers,
// hint slides, a spinning coin, power bars, swing arrows, the slider strip) and their texts in
// the five languages; and a screen of gauges and sliders to look at.
class SampleDisciplineHudMenus {
public:
    using Picture = SampleTextures::Picture;

    static constexpr const char* BIATHLON_MENU = "BiathlonHud";
    static constexpr const char* CURLING_MENU = "CurlingHud";
    static constexpr const char* GAUGES_MENU = "GaugesAndSliders";
    static constexpr const char* TEXTURE_FOLDER = "common/Menu/Textures/DisciplineHud";
    // The sliders' default strips.
    static constexpr const char* SLIDER_TEXTURE = "common/Menu/Textures/slider.tga";
    static constexpr const char* SLIDER_HIGH_TEXTURE = "common/Menu/Textures/sliderH.tga";

    // Our own texts.
    enum Id : int {
        CONTINUE_TEXT = 64000,
        SLIDE_CAPTION_FIRST = 64001,  // one per hint slide, in slide order
        GAUGES_TITLE = 64010,
    };
    static constexpr int COIN_FRAMES = 16;
    static constexpr int SLIDE_COUNT = 7;

    // The pictures by their file names under TEXTURE_FOLDER (the slider strips apart).
    static std::vector<std::pair<std::string, Picture>> Pictures();
    // The slider strip: empty bar, full bar, left and right button and handle, 32 texels each.
    static Picture SliderStrip(bool highlighted);

    static std::string BiathlonHudXml();
    static std::string CurlingHudXml();
    static std::string GaugesXml();

    // Id and text in the fonts' code page (Windows-1252); language as SampleTexts numbers them.
    static std::vector<std::pair<int, std::string>> Texts(int language);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
