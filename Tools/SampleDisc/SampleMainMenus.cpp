/*
 * Generates the sample disc's main-menu content: procedural sky, panorama and cloud textures
 * tinted per theme, the character customization settings and animation library, and the XML of
 * five menu screens, plus each language's captions. Write drives it in a fixed order: the
 * textures, then the two customization files, then the screens, stopping at the first failure.
 * Every screen except the background is built in three steps on one XmlDocumentWriter:
 * MainMenusOpenScreen opens root, Menu, the centred screen and the title, AddButtonColumn adds the
 * panel and buttons, and FinishCentredScreen or FinishWithBackButton closes it. Texts joins
 * ScreenTexts with the options' own captions.
 */
#include "Tools/SampleDisc/SampleMainMenus.h"

#include "Game/GameStates/MainMenu/CharacterDisplay.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Main/PassThroughMenuLogic.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleMenuXml.h"
#include "Tools/Settings/TextSettingsWriter.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace {

// Single-precision pi, used only by Wave to turn cycles into radians.
constexpr float MAIN_MENUS_PI = 3.14159265f;

// Channels run 0 to 1; MainMenusPut clamps each one and scales it to a byte, so mixes may
// overshoot without wrapping.
struct MainMenusRgb {
    float r, g, b;
};

// The theme colours of the sky, in the order of the menu colours.
constexpr MainMenusRgb THEME_COLOURS[SampleMainMenus::THEME_COUNT] = {
    {0.46f, 0.50f, 0.58f}, {0.16f, 0.36f, 0.74f}, {0.18f, 0.52f, 0.34f}, {0.86f, 0.48f, 0.16f}, {0.74f, 0.20f, 0.22f}};

// Builds the path the menu XML uses to reach a texture; Write stores the same file names under
// TEXTURE_FOLDER, so both must name one folder.
std::string MainMenusTexturePath(const std::string& file) {
    return std::string("<CP>\\Menu\\Textures\\MainMenu\\") + file;
}

// Lowercases the theme's name and wraps it: kind "sky" and a theme named "Ab" give "sky_ab.tga".
// theme must lie in 0 to THEME_COUNT - 1, since THEMES is indexed directly.
std::string ThemeFile(const char* kind, int theme) {
    std::string name = SampleMainMenus::THEMES[theme];
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return std::string(kind) + "_" + name + ".tga";
}

// Texels are row-major RGBA, four bytes each, so the caller must keep x below width and y below
// height. Each value rounds to the nearest byte: 0.5 becomes 128.
void MainMenusPut(SampleTextures::Picture& picture, std::uint32_t x, std::uint32_t y, MainMenusRgb colour, float alpha) {
    std::uint8_t* const texel = &picture.rgba[(y * picture.width + x) * 4];
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    texel[0] = byte(colour.r);
    texel[1] = byte(colour.g);
    texel[2] = byte(colour.b);
    texel[3] = byte(alpha);
}

// Zero-filled, so any texel never written stays fully transparent black; Panorama relies on this
// for the sky above its crest.
SampleTextures::Picture MainMenusBlank(std::uint32_t width, std::uint32_t height) {
    SampleTextures::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    return picture;
}

// Linear blend: t = 0 gives a and t = 1 gives b. t is not clamped, so values outside 0 to 1
// extrapolate.
MainMenusRgb MainMenusMix(MainMenusRgb a, MainMenusRgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A wave that repeats across the width, so the panorama and the clouds join at their edges.
float Wave(float u, float period, float phase) {
    // u runs over [0, 1) and every caller passes a whole number of periods, so the sine at u = 1
    // equals that at u = 0 and the texture tiles.
    return std::sin(2.0f * MAIN_MENUS_PI * (u * period + phase));
}

// A title bar centred at the top with the screen's title from the text database. It scales
// with the screen as the panel below it does, so that the two keep apart on a 4:3 television
// too.
void MainMenusAddTitle(XmlDocumentWriter& xml, int textId) {
    // The image is 500 wide at x 262, centred on the 1024-wide layout (262 + 250 = 512). The final
    // false leaves it open, so the caption nests inside it until the CloseElement below.
    SampleMenuXml::Element(xml, "MenuImage", "Title",
            {{"Size", "262,36,500,60"}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
             {"Texture1", SampleMenuXml::WIDE_PANEL_TEXTURE}},
            false);
    // The caption's size is relative to the title image and fills its whole 500 x 60.
    SampleMenuXml::Element(xml, "MenuText", "Caption",
            {{"Size", "0,0,500,60"}, {"Left", "2"}, {"Top", "2"}, {"TextID", std::to_string(textId)},
             {"Font", "normal"}, {"FontScale", "0.75,0.75"}, {"TextColor", SampleMenuXml::TITLE_COLOUR}, {"ShadowType", "2"},
             {"ShadowDist", "1.5"}, {"ShadowColor", SampleMenuXml::SHADOW_COLOUR}});
    // Closes the Title image opened above.
    xml.CloseElement();
}

// A screen over the main menu's backdrop: no backdrop of its own, its messages handed to the
// game state, "Back" on the remote's back button.
void MainMenusOpenScreen(XmlDocumentWriter& xml, const char* name, const char* firstButton, int titleId) {
    // Leaves root, Menu and the centred screen open; the caller must add its buttons and then
    // close all three with FinishCentredScreen or FinishWithBackButton. firstButton must be the
    // name of a button added later, or OnShow selects nothing.
    xml.OpenElement("root");
    xml.OpenElement("Menu");
    xml.Attribute("name", name);
    xml.Attribute("MenuLogics", PassThroughMenuLogic::CLASS_NAME);
    xml.Attribute("OnShow", std::string("Select ") + firstButton);
    xml.Attribute("OnBack", "Back");
    SampleMenuXml::OpenCentredScreen(xml);
    MainMenusAddTitle(xml, titleId);
}

// name is the button element's name, captionId the text ID it displays, and message what it sends
// when confirmed.
struct ButtonEntry {
    const char* name;
    int captionId;
    std::string message;
};

// A column of captioned buttons on a panel in the middle of the screen, each sending its
// message when confirmed. The panel is centred between the title bar and the top of the back
// button (which the menu places at 200, 460), and narrow enough that the button stands beside
// the panel's lower left corner, not over it.
void AddButtonColumn(XmlDocumentWriter& xml, const std::vector<ButtonEntry>& buttons) {
    // Panel height is 40 plus 72 per button, vertically centred in the 110 to 450 band. Five
    // buttons give height 400 and (560 - 400) / 2 = 80, raised to 110 by the max. Four give 328
    // and top 116; three give 256 and top 152.
    constexpr int STEP = 72;
    constexpr int BELOW_TITLE = 110;
    constexpr int ABOVE_BACK_BUTTON = 450;
    const int height = 40 + STEP * static_cast<int>(buttons.size());
    // The max keeps a tall panel from rising into the title bar; the panel then extends downward
    // instead.
    const int top = std::max(BELOW_TITLE, (BELOW_TITLE + ABOVE_BACK_BUTTON - height) / 2);
    // x 340 plus half of 344 is 512, so the panel is horizontally centred. false keeps it open so
    // the buttons become its children.
    SampleMenuXml::Element(xml, "MenuImage", "Panel",
            {{"Size", "340," + std::to_string(top) + ",344," + std::to_string(height)}, {"Left", "2"}, {"Top", "2"},
             {"Width", "1"}, {"Height", "1"}, {"Texture1", SampleMenuXml::PANEL_TEXTURE}, {"Color", "255,255,255,235"}},
            false);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Positions are relative to the panel: 22 in from its left, the first button 26 down and
        // each following one 72 lower, 300 wide inside the panel's 344.
        const std::string size = "22," + std::to_string(26 + STEP * static_cast<int>(i)) + ",300,60";
        // Button is given an empty caption; the loop swaps its Text key for a TextID so the
        // caption comes from the text tables, and shrinks FontScale. Keys with other names pass
        // through unchanged.
        std::vector<SampleMenuXml::Attribute> keys = SampleMenuXml::Button(size, "", buttons[i].message.c_str());
        for (SampleMenuXml::Attribute& key : keys) {
            if (std::string(key.name) == "Text") {
                key = {"TextID", std::to_string(buttons[i].captionId)};
            } else if (std::string(key.name) == "FontScale") {
                key.value = "0.6,0.6";
            }
        }
        SampleMenuXml::Element(xml, "MenuButton", buttons[i].name, keys);
    }
    // Closes the Panel opened with false above.
    xml.CloseElement();
}

// Puts the back button in the centred screen, beside the panel's lower left (its place is its
// class's), and closes the screen.
std::string FinishWithBackButton(XmlDocumentWriter& xml) {
    // The caption is the BACK text ID between percent signs; the message "Back" matches the OnBack
    // that MainMenusOpenScreen sets, so the button and the remote's back key send the same
    // message.
    SampleMenuXml::Element(xml, "MenuBackButton", "Back",
                           SampleMenuXml::BackButton("%" + std::to_string(SampleMainMenus::BACK) + "%", "Back"));
    return SampleMenuXml::FinishCentredScreen(xml);
}

}  // namespace

// A 512 x 256 gradient sky with a ridge line. The zenith is the theme colour pulled 35% toward a
// dark blue, the horizon pulled 70% toward near-white, and the mountains 45% toward a pale blue.
SampleTextures::Picture SampleMainMenus::Sky(int theme) {
    constexpr std::uint32_t W = 512;
    constexpr std::uint32_t H = 256;
    SampleTextures::Picture picture = MainMenusBlank(W, H);
    const MainMenusRgb zenith = MainMenusMix(THEME_COLOURS[theme], {0.02f, 0.04f, 0.12f}, 0.35f);
    const MainMenusRgb horizon = MainMenusMix(THEME_COLOURS[theme], {0.95f, 0.97f, 1.0f}, 0.7f);
    const MainMenusRgb mountain = MainMenusMix(THEME_COLOURS[theme], {0.85f, 0.90f, 0.98f}, 0.45f);
    for (std::uint32_t y = 0; y < H; ++y) {
        // Dividing by H - 1 lets the last row reach v = 1; u divides by W instead, so it never
        // reaches 1 and the last column joins the first.
        const float v = static_cast<float>(y) / (H - 1);
        for (std::uint32_t x = 0; x < W; ++x) {
            const float u = static_cast<float>(x) / W;
            // Distant ridges in the lower half, paler than the sky.
            const float ridge = 0.66f - 0.07f * Wave(u, 2.0f, 0.1f) - 0.04f * Wave(u, 5.0f, 0.3f);
            // The ridge's edge blends over about a texel, so it stays smooth when stretched.
            const float cover = std::clamp((v - ridge) * (H - 1) + 0.5f, 0.0f, 1.0f);
            // Squaring v keeps the upper sky near the zenith colour and brightens it mostly toward
            // the bottom.
            const MainMenusRgb sky = MainMenusMix(zenith, horizon, v * v);
            // Below the ridge the mountain colour fades toward the horizon colour at 0.8 per unit
            // of v. The ridge sits at v 0.66 plus or minus at most 0.11.
            const MainMenusRgb ground = MainMenusMix(mountain, horizon, std::max(0.0f, v - ridge) * 0.8f);
            MainMenusPut(picture, x, y, MainMenusMix(sky, ground, cover), 1.0f);
        }
    }
    return picture;
}

// A 512 x 128 snowy skyline with transparency above it. The crest row is 44 plus or minus at most
// 21, so it lies between rows 23 and 65.
SampleTextures::Picture SampleMainMenus::Panorama(int theme) {
    constexpr std::uint32_t W = 512;
    constexpr std::uint32_t H = 128;
    SampleTextures::Picture picture = MainMenusBlank(W, H);
    const MainMenusRgb snow{0.96f, 0.98f, 1.0f};
    const MainMenusRgb shade = MainMenusMix(THEME_COLOURS[theme], {0.80f, 0.86f, 0.96f}, 0.75f);
    for (std::uint32_t x = 0; x < W; ++x) {
        const float u = static_cast<float>(x) / W;
        // At u = 0, Wave(0, 2, 0) is 0 and Wave(0, 5, 0.25) is sin of half pi, 1, so the crest row
        // there is 51.
        const float horizon = 44.0f + 14.0f * Wave(u, 2.0f, 0.0f) + 7.0f * Wave(u, 5.0f, 0.25f);
        for (std::uint32_t y = 0; y < H; ++y) {
            const float depth = static_cast<float>(y) - horizon;
            // Texels more than one row above the crest are skipped and keep MainMenusBlank's zero
            // alpha.
            if (depth < -1.0f) {
                continue;
            }
            // A soft rim along the crest, then snow shading toward the hollows.
            const float alpha = std::clamp(depth + 1.0f, 0.0f, 1.0f);
            // hollow swings between 0 and 1 three times across the width, so the shading deepens
            // in some stretches and stays white in others.
            const float hollow = 0.5f + 0.5f * Wave(u, 3.0f, 0.6f);
            // The shade share grows with depth, reaching full strength 90 rows below the crest,
            // and is scaled by hollow.
            MainMenusPut(picture, x, y, MainMenusMix(snow, shade, std::clamp(depth / 90.0f, 0.0f, 1.0f) * hollow), alpha);
        }
    }
    return picture;
}

// Only alpha varies; every texel is white.
SampleTextures::Picture SampleMainMenus::Clouds() {
    constexpr std::uint32_t W = 512;
    constexpr std::uint32_t H = 128;
    SampleTextures::Picture picture = MainMenusBlank(W, H);
    for (std::uint32_t y = 0; y < H; ++y) {
        const float v = static_cast<float>(y) / (H - 1);
        for (std::uint32_t x = 0; x < W; ++x) {
            const float u = static_cast<float>(x) / W;
            // Puffs along a band, thinning to nothing at the top and bottom.
            const float puffs = 0.5f + 0.3f * Wave(u, 3.0f, 0.0f) + 0.2f * Wave(u, 7.0f, 0.4f + v * 0.3f);
            // band is 1 on the middle row and falls to 0 once v is more than 1 / 2.4, about 0.417,
            // from the middle, so the outer rows stay clear.
            const float band = std::max(0.0f, 1.0f - std::fabs(v - 0.5f) * 2.4f);
            // With puffs 0.5 on the middle row, (0.5 - 0.25) * 1.6 gives alpha 0.4. Wherever puffs
            // * band is 0.25 or less the texel is transparent, and alpha never exceeds 0.85.
            const float alpha = std::clamp((puffs * band - 0.25f) * 1.6f, 0.0f, 0.85f);
            MainMenusPut(picture, x, y, {1.0f, 1.0f, 1.0f}, alpha);
        }
    }
    return picture;
}

// Serialises a CharacterDisplay and a Light into one settings text, display first.
std::string SampleMainMenus::CustomizationSettings() {
    CharacterDisplay display;
    display.SetName("Settings");
    // The cameras frame the figure (some 2.45 units tall, standing at the origin) in the
    // screens' figure box: the body camera the whole of it, from a little above its middle and
    // off to its left, the face camera the head from the front left.
    display.lookAtBodyPos = Vector3(1.6f, 1.45f, 4.75f);
    display.lookAtBodyTarget = Vector3(0.0f, 1.2f, 0.0f);
    display.lookAtFacePos = Vector3(0.45f, 2.3f, 1.25f);
    display.lookAtFaceTarget = Vector3(0.05f, 2.22f, 0.17f);
    // A key light from the upper front left, the shadows lifted by a cool ambient. The file's
    // switch is read over the one the screens set, so it must say on: off, the model is black.
    Light light;
    // The light takes the name CharacterDisplay::LIGHT_MEMBER rather than a name of its own.
    light.SetName(CharacterDisplay::LIGHT_MEMBER);
    light.Enable(true);
    light.SetType(Light::LIGHTTYPE_DIRECTIONAL);
    light.direction = Vector3(-0.45f, -0.6f, -0.66f);
    light.SetDiffuse(Color(1.0f, 0.97f, 0.92f, 1.0f));
    light.SetAmbient(Color(0.42f, 0.45f, 0.52f, 1.0f));
    TextSettingsWriter writer;
    writer.AddObject(&display, false);
    writer.AddObject(&light, false);
    return writer.GetText();
}

// Six entries: each base name and its F-suffixed twin share a file.
std::string SampleMainMenus::CustomizationLibrary() {
    XmlDocumentWriter xml;
    xml.OpenElement("AnimationLibrary");
    // The sample animations stand in for both genders: a looping idle, a one-shot reaction.
    const char* const idle = "<CP>/Characters/Animations/Idle.gr2";
    const char* const reaction = "<CP>/Characters/Animations/Wave.gr2";
    const std::pair<const char*, const char*> animations[] = {
        {"idle", idle}, {"idleF", idle}, {"body", reaction}, {"bodyF", reaction}, {"face", reaction}, {"faceF", reaction}};
    for (const auto& [name, file] : animations) {
        xml.OpenElement("Animation");
        xml.Attribute("name", name);
        xml.Attribute("fileName", file);
        xml.Attribute("speed", "1");
        // Compares pointers, not text; this holds only because the idle entries reuse the same
        // idle pointer.
        xml.Attribute("mode", file == idle ? "2" : "0");
        xml.CloseElement();
    }
    xml.CloseElement();
    std::string document;
    std::string error;
    xml.Finish(document, error);
    return document;
}

// Each theme's group holds a full-screen sky and a 200-high panorama reaching the bottom edge (376
// + 200 = 576). Only theme 0's images start visible.
std::string SampleMainMenus::BackgroundMenuXml() {
    XmlDocumentWriter xml;
    xml.OpenElement("root");
    xml.OpenElement("Menu");
    xml.Attribute("name", BACKGROUND_MENU);
    xml.Attribute("Fullscreen", "true");
    // One group per theme: the sky over the whole screen and the panorama along the bottom,
    // which the main menu slides and fades.
    for (int theme = 0; theme < THEME_COUNT; ++theme) {
        SampleMenuXml::Element(xml, "MenuGroup", THEMES[theme],
                {{"Size", "0,0,1024,576"}, {"Left", "0"}, {"Top", "0"}, {"Width", "2"}, {"Height", "2"}}, false);
        SampleMenuXml::Element(xml, "MenuImage", "top",
                {{"Size", "0,0,1024,576"}, {"Left", "0"}, {"Top", "0"}, {"Width", "2"}, {"Height", "2"},
                 {"Texture1", MainMenusTexturePath(ThemeFile("sky", theme))}, {"Visible", theme == 0 ? "true" : "false"}});
        SampleMenuXml::Element(xml, "MenuImage", "bottom",
                {{"Size", "0,376,1024,200"}, {"Left", "0"}, {"Top", "1"}, {"Width", "2"}, {"Height", "0"},
                 {"Texture1", MainMenusTexturePath(ThemeFile("panorama", theme))}, {"Visible", theme == 0 ? "true" : "false"}});
        xml.CloseElement();
    }
    // One cloud layer outside the theme groups, shared by every theme and placed on ZLayer 1.
    SampleMenuXml::Element(xml, "MenuImage", "Clouds",
            {{"Size", "0,24,1024,200"}, {"Left", "0"}, {"Top", "0"}, {"Width", "2"}, {"Height", "0"},
             {"Texture1", MainMenusTexturePath("clouds.tga")}, {"ZLayer", "1"}});
    return SampleMenuXml::Finish(xml);
}

// The main menu has no back button, so it closes the screen directly.
std::string SampleMainMenus::MainMenuXml() {
    XmlDocumentWriter xml;
    MainMenusOpenScreen(xml, MAIN_MENU, "Career", MAIN_TITLE);
    AddButtonColumn(xml, {{"Career", CAREER, "Career"},
                          {"QuickPlay", QUICKPLAY, "QuickPlay"},
                          {"Multiplayer", MULTIPLAYER, "Multiplayer"},
                          {"Options", OPTIONS, "Options"},
                          {"Credits", CREDITS, "Credits"}});
    return SampleMenuXml::FinishCentredScreen(xml);
}

// Each button's name doubles as its message. Captions use the consecutive IDs PLAYER_COUNT_FIRST
// to PLAYER_COUNT_FIRST + 3, which every ScreenTexts table defines. The two-player button is
// selected first.
std::string SampleMainMenus::PlayerCountMenuXml() {
    XmlDocumentWriter xml;
    MainMenusOpenScreen(xml, PLAYER_COUNT_MENU, "PlayerCount_2", PLAYER_COUNT_TITLE);
    std::vector<ButtonEntry> buttons;
    const char* const names[] = {"PlayerCount_1", "PlayerCount_2", "PlayerCount_3", "PlayerCount_4"};
    for (int k = 0; k < 4; ++k) {
        buttons.push_back({names[k], PLAYER_COUNT_FIRST + k, names[k]});
    }
    AddButtonColumn(xml, buttons);
    return FinishWithBackButton(xml);
}

std::string SampleMainMenus::ModeMenuXml() {
    XmlDocumentWriter xml;
    // "Quickplay" is the first button's name here, not the "QuickPlay" of the main menu.
    MainMenusOpenScreen(xml, MODE_MENU, "Quickplay", MODE_TITLE);
    AddButtonColumn(xml, {{"Quickplay", MODE_QUICKPLAY, "Quickplay"},
                          {"CustomTournament", MODE_CUSTOM_TOURNAMENT, "CustomTournament"},
                          {"PredefinedTournament", MODE_PREDEFINED_TOURNAMENT, "PredefinedTournament"}});
    return FinishWithBackButton(xml);
}

// The options: sound, highscores, the balance board's calibration and the credits.
std::string SampleMainMenus::OptionsMenuXml() {
    XmlDocumentWriter xml;
    // The title reuses the main menu's Options caption, and the Credits button reuses CREDITS, so
    // those captions come from ScreenTexts. The messages carry a Show prefix.
    MainMenusOpenScreen(xml, OPTIONS_MENU, "Audio", OPTIONS);
    AddButtonColumn(xml, {{"Audio", OPTIONS_AUDIO, "ShowAudio"},
                          {"Highscores", OPTIONS_HIGHSCORES, "ShowHighscores"},
                          {"BalanceBoard", OPTIONS_BALANCE_BOARD, "ShowBalanceBoard"},
                          {"Credits", CREDITS, "ShowCredits"}});
    return FinishWithBackButton(xml);
}

namespace {

// The options' own captions, appended to each language's texts.
std::vector<std::pair<int, std::string>> OptionsTexts(int language) {
    // Languages 1 to 4 have their own captions; any other value, including 0, gets English.
    switch (language) {
        case 1:
            return {{SampleMainMenus::OPTIONS_AUDIO, "Ton"}, {SampleMainMenus::OPTIONS_HIGHSCORES, "Bestenlisten"},
                    {SampleMainMenus::OPTIONS_BALANCE_BOARD, "Balance Board"}};
        case 2:
            return {{SampleMainMenus::OPTIONS_AUDIO, "Son"}, {SampleMainMenus::OPTIONS_HIGHSCORES, "Meilleurs scores"},
                    {SampleMainMenus::OPTIONS_BALANCE_BOARD, "Balance Board"}};
        case 3:
            return {{SampleMainMenus::OPTIONS_AUDIO, "Sonido"}, {SampleMainMenus::OPTIONS_HIGHSCORES, "Mejores marcas"},
                    {SampleMainMenus::OPTIONS_BALANCE_BOARD, "Balance Board"}};
        case 4:
            return {{SampleMainMenus::OPTIONS_AUDIO, "Audio"}, {SampleMainMenus::OPTIONS_HIGHSCORES, "Record"},
                    {SampleMainMenus::OPTIONS_BALANCE_BOARD, "Balance Board"}};
        default:
            return {{SampleMainMenus::OPTIONS_AUDIO, "Sound"}, {SampleMainMenus::OPTIONS_HIGHSCORES, "Highscores"},
                    {SampleMainMenus::OPTIONS_BALANCE_BOARD, "Balance Board"}};
    }
}

}  // namespace

// The options' captions follow the screen captions in the returned list.
std::vector<std::pair<int, std::string>> SampleMainMenus::Texts(int language) {
    std::vector<std::pair<int, std::string>> texts = ScreenTexts(language);
    const std::vector<std::pair<int, std::string>> options = OptionsTexts(language);
    texts.insert(texts.end(), options.begin(), options.end());
    return texts;
}

std::vector<std::pair<int, std::string>> SampleMainMenus::ScreenTexts(int language) {
    switch (language) {
        case 1:
            // A literal is split after each hex escape because a hex escape consumes every
            // following hex digit: "\xFC" "ck" stops the escape from absorbing the c.
            return {{MAIN_TITLE, "Hauptmen\xFC"}, {CAREER, "Karriere"}, {QUICKPLAY, "Schnelles Spiel"},
                    {MULTIPLAYER, "Mehrspieler"}, {OPTIONS, "Optionen"}, {CREDITS, "Mitwirkende"},
                    {PLAYER_COUNT_TITLE, "Wie viele Spieler?"}, {PLAYER_COUNT_FIRST, "1 Spieler"},
                    {PLAYER_COUNT_FIRST + 1, "2 Spieler"}, {PLAYER_COUNT_FIRST + 2, "3 Spieler"},
                    {PLAYER_COUNT_FIRST + 3, "4 Spieler"}, {MODE_TITLE, "Spielart"}, {MODE_QUICKPLAY, "Schnelles Spiel"},
                    {MODE_CUSTOM_TOURNAMENT, "Eigenes Turnier"}, {MODE_PREDEFINED_TOURNAMENT, "Fertiges Turnier"},
                    {BACK, "Zur\xFC" "ck"}};
        case 2:
            return {{MAIN_TITLE, "Menu principal"}, {CAREER, "Carri\xE8re"}, {QUICKPLAY, "Partie rapide"},
                    {MULTIPLAYER, "Multijoueur"}, {OPTIONS, "Options"}, {CREDITS, "Cr\xE9" "dits"},
                    {PLAYER_COUNT_TITLE, "Combien de joueurs ?"}, {PLAYER_COUNT_FIRST, "1 joueur"},
                    {PLAYER_COUNT_FIRST + 1, "2 joueurs"}, {PLAYER_COUNT_FIRST + 2, "3 joueurs"},
                    {PLAYER_COUNT_FIRST + 3, "4 joueurs"}, {MODE_TITLE, "Mode de jeu"}, {MODE_QUICKPLAY, "Partie rapide"},
                    {MODE_CUSTOM_TOURNAMENT, "Tournoi libre"}, {MODE_PREDEFINED_TOURNAMENT, "Tournoi pr\xE9" "d\xE9" "fini"},
                    {BACK, "Retour"}};
        case 3:
            return {{MAIN_TITLE, "Men\xFA principal"}, {CAREER, "Carrera"}, {QUICKPLAY, "Partida r\xE1pida"},
                    {MULTIPLAYER, "Multijugador"}, {OPTIONS, "Opciones"}, {CREDITS, "Cr\xE9" "ditos"},
                    {PLAYER_COUNT_TITLE, "\xBF" "Cu\xE1ntos jugadores?"}, {PLAYER_COUNT_FIRST, "1 jugador"},
                    {PLAYER_COUNT_FIRST + 1, "2 jugadores"}, {PLAYER_COUNT_FIRST + 2, "3 jugadores"},
                    {PLAYER_COUNT_FIRST + 3, "4 jugadores"}, {MODE_TITLE, "Modo de juego"},
                    {MODE_QUICKPLAY, "Partida r\xE1pida"}, {MODE_CUSTOM_TOURNAMENT, "Torneo libre"},
                    {MODE_PREDEFINED_TOURNAMENT, "Torneo fijo"}, {BACK, "Volver"}};
        case 4:
            return {{MAIN_TITLE, "Menu principale"}, {CAREER, "Carriera"}, {QUICKPLAY, "Partita rapida"},
                    {MULTIPLAYER, "Multigiocatore"}, {OPTIONS, "Opzioni"}, {CREDITS, "Riconoscimenti"},
                    {PLAYER_COUNT_TITLE, "Quanti giocatori?"}, {PLAYER_COUNT_FIRST, "1 giocatore"},
                    {PLAYER_COUNT_FIRST + 1, "2 giocatori"}, {PLAYER_COUNT_FIRST + 2, "3 giocatori"},
                    {PLAYER_COUNT_FIRST + 3, "4 giocatori"}, {MODE_TITLE, "Modalit\xE0"}, {MODE_QUICKPLAY, "Partita rapida"},
                    {MODE_CUSTOM_TOURNAMENT, "Torneo libero"}, {MODE_PREDEFINED_TOURNAMENT, "Torneo fisso"},
                    {BACK, "Indietro"}};
        default:
            return {{MAIN_TITLE, "Main Menu"}, {CAREER, "Career"}, {QUICKPLAY, "Quickplay"},
                    {MULTIPLAYER, "Multiplayer"}, {OPTIONS, "Options"}, {CREDITS, "Credits"},
                    {PLAYER_COUNT_TITLE, "How many players?"}, {PLAYER_COUNT_FIRST, "1 player"},
                    {PLAYER_COUNT_FIRST + 1, "2 players"}, {PLAYER_COUNT_FIRST + 2, "3 players"},
                    {PLAYER_COUNT_FIRST + 3, "4 players"}, {MODE_TITLE, "Multiplayer Mode"},
                    {MODE_QUICKPLAY, "Quickplay"}, {MODE_CUSTOM_TOURNAMENT, "Custom Tournament"},
                    {MODE_PREDEFINED_TOURNAMENT, "Predefined Tournament"}, {BACK, "Back"}};
    }
}

// Writes each theme's sky and panorama, then the clouds, the two customization files and the five
// screens. The first failure returns false with error set, and any files already written stay on
// disk.
bool SampleMainMenus::Write(const std::filesystem::path& root, std::string& error) {
    const std::string folder = TEXTURE_FOLDER;
    for (int theme = 0; theme < THEME_COUNT; ++theme) {
        if (!SampleTextures::WriteTga(root, folder + "/" + ThemeFile("sky", theme), Sky(theme), 2, error) ||
            !SampleTextures::WriteTga(root, folder + "/" + ThemeFile("panorama", theme), Panorama(theme), 2, error)) {
            return false;
        }
    }
    if (!SampleTextures::WriteTga(root, folder + "/clouds.tga", Clouds(), 2, error)) {
        return false;
    }
    const std::pair<const char*, std::string> files[] = {
        {CUSTOMIZATION_SETTINGS, CustomizationSettings()},
        {CUSTOMIZATION_LIBRARY, CustomizationLibrary()},
    };
    for (const auto& [path, text] : files) {
        const std::filesystem::path file = root / path;
        // MakeParent creates the directory for the customization files before their text is
        // written out as raw bytes.
        if (!HostFile::MakeParent(file, error) ||
            !HostFile::WriteAll(file, std::vector<std::uint8_t>(text.begin(), text.end()), error)) {
            return false;
        }
    }
    const std::pair<const char*, std::string> screens[] = {
        {BACKGROUND_MENU, BackgroundMenuXml()},
        {MAIN_MENU, MainMenuXml()},
        {PLAYER_COUNT_MENU, PlayerCountMenuXml()},
        {MODE_MENU, ModeMenuXml()},
        {OPTIONS_MENU, OptionsMenuXml()},
    };
    for (const auto& [name, xml] : screens) {
        if (!SampleMenuXml::WriteScreen(root, name, xml, error)) {
            return false;
        }
    }
    return true;
}
