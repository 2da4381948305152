/*
 * Writes the winter menu screen and the flake sprite it shows. MenuXml declares the four effects
 * first so that later elements can name them, then writes the flakes layer, the title image with
 * its caption inside, the panel holding the buttons, and the back button after the panel. Elements
 * written with false are left open and later shut by CloseElement, which is what nests the caption
 * and buttons. Write writes the screen first and, only if that works, the texture.
 */
#include "Tools/SampleDisc/SampleWinterMenu.h"

#include "Tools/SampleDisc/SampleDecal.h"
#include "Tools/SampleDisc/SampleMenuXml.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr const char* TITLE_EFFECT = "TitlePop";
constexpr const char* SLIDE_EFFECT = "SlideIn";
constexpr const char* POP_EFFECT = "ButtonPop";
constexpr const char* SHAKE_EFFECT = "Shake";
// One caption per button number, sized by BUTTON_COUNT so it matches the loop in MenuXml.
constexpr const char* WINTER_MENU_CAPTIONS[SampleWinterMenu::BUTTON_COUNT] = {"Slalom", "Bobsled", "Curling", "Biathlon"};

// Two decimals, as in the effect timings: 0.35 becomes "0.35".
std::string Seconds(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(value));
    return text;
}

void AddEffects(XmlDocumentWriter& xml) {
    SampleMenuXml::Element(xml, "MenuTextEffect", TITLE_EFFECT,
                           {{"StartOffset", "0.2"}, {"TargetOffset", "1"}, {"MoveTime", "0.6"}});
    // In from the right, along the slide's curves.
    SampleMenuXml::Element(xml, "MenuSkiMoveEffect", SLIDE_EFFECT,
                           {{"StartOffset", "0,0"}, {"TargetOffset", "640,0"}, {"MoveTime", "0.8"}});
    SampleMenuXml::Element(xml, "MenuBlobEffect", POP_EFFECT,
                           {{"StartOffset", "0.2"}, {"TargetOffset", "1"}, {"MoveTime", "0.5"}});
    SampleMenuXml::Element(xml, "MenuButtonEffect", SHAKE_EFFECT,
                           {{"ShakeMax", "10,5"}, {"MoveTime", "0.4"}, {"ShakeSpeed", "6"}});
}

}  // namespace

// Every texel is white and only alpha varies; rows run from the top, four bytes per texel.
SampleTextures::Picture SampleWinterMenu::FlakePicture() {
    SampleTextures::Picture picture;
    picture.width = FLAKE_SIZE;
    picture.height = FLAKE_SIZE;
    const float half = FLAKE_SIZE / 2.0f;
    for (int y = 0; y < FLAKE_SIZE; ++y) {
        for (int x = 0; x < FLAKE_SIZE; ++x) {
            // The 0.5 samples each texel's centre, so coordinates are symmetric about the sprite's
            // middle.
            const float px = static_cast<float>(x) + 0.5f - half;
            const float py = static_cast<float>(y) + 0.5f - half;
            // Crisp arms over a faint halo that is gone before the sprite's edge.
            const float arms = std::clamp(1.5f - SampleDecal::FlakeDistance(px, py, 0.8f * half), 0.0f, 1.0f);
            const float halo = std::max(0.0f, 1.0f - std::hypot(px, py) / half);
            // The halo is 1 at the centre and 0 at half and beyond; squared and scaled it reaches
            // at most 0.35, and the stronger of it and the arms wins.
            const float alpha = std::max(arms, 0.35f * halo * halo);
            picture.rgba.insert(picture.rgba.end(),
                                {255, 255, 255, static_cast<std::uint8_t>(std::lround(255.0f * alpha))});
        }
    }
    return picture;
}

std::string SampleWinterMenu::MenuXml() {
    XmlDocumentWriter xml;
    SampleMenuXml::OpenScreenMenu(xml, MENU, "", "", "CloseThisMenu");
    AddEffects(xml);
    // The flakes over the whole screen, behind everything else.
    SampleMenuXml::Element(xml, "MenuFlakes", "Flakes",
                           {{"Size", "0,0,1024,576"}, {"Left", "0"}, {"Top", "0"}, {"Width", "2"}, {"Height", "2"},
                            {"FlakeTexture", "<CP>\\Misc\\<TP>\\menuFlake.tga"}, {"MinFlakeSize", "12"},
                            {"MaxFlakeSize", "28"}});
    SampleMenuXml::Element(xml, "MenuImage", "Title",
                           {{"Size", "312,40,400,56"}, {"Left", "4"}, {"Top", "0"}, {"Width", "0"}, {"Height", "0"},
                            {"Texture1", SampleMenuXml::WIDE_PANEL_TEXTURE}, {"OnFadeEffect", TITLE_EFFECT}},
                           false);
    SampleMenuXml::Element(xml, "MenuText", "Caption",
                           {{"Size", "0,0,400,56"}, {"Left", "2"}, {"Top", "2"}, {"Text", "Winter Games"},
                            {"Font", "normal"}, {"FontScale", "0.7,0.7"}, {"TextColor", SampleMenuXml::TITLE_COLOUR},
                            {"ShadowType", "2"}, {"ShadowDist", "1.5"}, {"ShadowColor", SampleMenuXml::SHADOW_COLOUR}});
    xml.CloseElement();
    SampleMenuXml::Element(xml, "MenuImage", "Panel",
                           {{"Size", "352,130,320,330"}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
                            {"Texture1", SampleMenuXml::PANEL_TEXTURE}, {"Color", "255,255,255,235"},
                            {"OnFadeEffect", SLIDE_EFFECT}},
                           false);
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        // Buttons 75 apart from 30 within the panel: tops at 30, 105, 180 and 255.
        std::vector<SampleMenuXml::Attribute> keys =
            SampleMenuXml::Button("28," + std::to_string(30 + 75 * i) + ",264,60", WINTER_MENU_CAPTIONS[i], "");
        keys.push_back({"OnFadeEffect", POP_EFFECT});
        // One after another on the way in, all together on the way out.
        keys.push_back({"FadeEffectParams", Seconds(FIRST_BUTTON_DELAY + BUTTON_DELAY * static_cast<float>(i)) + ";0"});
        keys.push_back({"OnSelectedEffect", std::string("Start ") + SHAKE_EFFECT});
        SampleMenuXml::Element(xml, "MenuButton", ("Button" + std::to_string(i)).c_str(), keys);
    }
    xml.CloseElement();
    // Written after the panel is closed, so it is the panel's sibling, not one of its buttons.
    SampleMenuXml::Element(xml, "MenuBackButton", "Back", SampleMenuXml::BackButton("Back", "CloseThisMenu"));
    return SampleMenuXml::Finish(xml);
}

bool SampleWinterMenu::Write(const std::filesystem::path& root, std::string& error) {
    // The && stops the texture from being written when the screen fails.
    return SampleMenuXml::WriteScreen(root, MENU, MenuXml(), error) &&
           SampleTextures::WriteTga(root, FLAKE_TEXTURE, FlakePicture(), 2, error);
}
