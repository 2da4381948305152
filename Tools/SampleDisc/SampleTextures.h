#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The sample disc's first textures: small pictures drawn by code (no artwork of anyone
// else's), written in the three texture files the game reads, at the paths the game loads
// them from. A picture is RGBA8: four bytes a texel, red first, rows top first.
class SampleTextures {
public:
    struct Picture {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::vector<std::uint8_t> rgba;
    };

    // The home-button menu's "unavailable" sign (common TGA and its platform TIMG twin).
    static constexpr const char* HOME_BUTTON_TGA =
        "common/Menu/Textures/wii_homebutton_unavailable.tga";
    static constexpr const char* HOME_BUTTON_TIMG =
        "wii/Menu/Textures/wii_homebutton_unavailable.timg";
    // The motion-blur mask: white, its alpha falling off from the centre (TGA only).
    static constexpr const char* MOTION_BLUR_MASK_TGA = "common/Misc/Textures/motionBlurMask.tga";
    // The strap reminder shown at start-up, in English (common TGA, platform TIMG twin).
    static constexpr const char* STRAP_REMINDER_TGA = "common/StrapReminder/strapA_English.tga";
    static constexpr const char* STRAP_REMINDER_TIMG = "wii/StrapReminder/strapA_English.timg";
    // The reminder is drawn over the full height at the 4:3 screen's shape.
    static constexpr std::uint32_t STRAP_WIDTH = 512;
    static constexpr std::uint32_t STRAP_HEIGHT = 384;
    // The save banner's picture, one per language short name, and its icon.
    static constexpr const char* BANNER_TPL = "wii/banner/bnr_%s.tpl";
    static constexpr const char* ICON_TPL = "wii/banner/icon.tpl";
    static constexpr const char* BANNER_LANGUAGES[] = {"eng", "ger", "fre", "spa", "ita", "dutch"};
    // The loading screen's falling flake (loose on the disc) and its two backgrounds, each
    // with a 16:9 twin, which live in the loading screen's own archive.
    static constexpr const char* LOADING_FLAKE_TGA = "common/Menu/Textures/snowflake.tga";
    static constexpr const char* LOADING_ARCHIVE = "data/LoadingScreen.dat";
    static constexpr const char* LOADING_BACKGROUNDS[] = {
        "common/Menu/Textures/InGameMenu/loadingscreen_main.tga",
        "common/Menu/Textures/InGameMenu/loadingscreen_main_B.tga",
        "common/Menu/Textures/InGameMenu/loadingscreen_main_16.tga",
        "common/Menu/Textures/InGameMenu/loadingscreen_main_B_16.tga"};

    static Picture HomeButtonUnavailable();
    static Picture MotionBlurMask();
    static Picture StrapReminder();
    static Picture Banner();
    static Picture Icon();
    static Picture LoadingFlake();
    // A snowy slope under a sky with the game's title across it; the second variant at dusk;
    // the wide ones framed for 16:9. The loading screen stretches its picture over the whole
    // screen, so each is as many texels across as the screen it is made for is wide, and large
    // enough that the title stays sharp. False, with error set, when the title's face cannot be
    // rendered.
    static constexpr const char* LOADING_TITLE = "Winter Games";
    static constexpr std::uint32_t LOADING_HEIGHT = 384;
    static bool LoadingBackground(bool variantB, bool wide, Picture& picture, std::string& error);

    // The TGA file of a picture (type 2, 9, 10 or 1).
    static bool EncodeTga(const Picture& picture, std::uint8_t type, std::vector<std::uint8_t>& bytes,
                          std::string& error);

    // Encodes the picture and writes it at path below root, making its folders.
    static bool WriteTga(const std::filesystem::path& root, const std::string& path, const Picture& picture,
                         std::uint8_t type, std::string& error);

    // Writes every texture under root. False, with error set, when one cannot be encoded or
    // written.
    static bool Write(const std::filesystem::path& root, std::string& error);
};
