#include "Tools/SampleDisc/SampleCurling.h"

#include "Game/Disciplines/Curling/CurlingFinishCameraController.h"
#include "Game/Disciplines/Curling/CurlingFrontThrowCameraController.h"
#include "Game/Disciplines/Curling/CurlingSettings.h"
#include "Game/Disciplines/Curling/CurlingSlideCameraController.h"
#include "Game/Disciplines/Curling/CurlingThrowCameraController.h"
#include "Game/Disciplines/DisciplineState.h"
#include "Game/Main.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Math/Math.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/Gr2Writer/ModelBuilder.h"
#include "Tools/SampleDisc/SampleCurlingArrow.h"
#include "Tools/SampleDisc/SampleCurlingLevel.h"
#include "Tools/SampleDisc/SampleMenuXml.h"
#include "Tools/SampleDisc/SampleModels.h"
#include "Tools/Settings/TextSettingsWriter.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using CurlingPicture = SampleTextures::Picture;
using Attribute = SampleMenuXml::Attribute;


struct CurlingRgba {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

const CurlingRgba CURLING_RED{0.85f, 0.12f, 0.12f, 1.0f};
const CurlingRgba CURLING_BLUE{0.15f, 0.3f, 0.85f, 1.0f};
const CurlingRgba GRANITE{0.55f, 0.56f, 0.6f, 1.0f};
const CurlingRgba CURLING_WHITE{1.0f, 1.0f, 1.0f, 1.0f};
const CurlingRgba GOLD{1.0f, 0.85f, 0.3f, 1.0f};

std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(255.0f * std::clamp(value, 0.0f, 1.0f) + 0.5f);
}

// A picture shaded at 2 x 2 points a texel; the shader takes u and v from 0 to 1 across it.
CurlingPicture Paint(std::uint32_t side, const std::function<CurlingRgba(float, float)>& shader) {
    CurlingPicture picture{side, side, {}};
    for (std::uint32_t y = 0; y < side; ++y) {
        for (std::uint32_t x = 0; x < side; ++x) {
            CurlingRgba sum;
            for (int s = 0; s < 4; ++s) {
                const CurlingRgba c = shader((float(x) + 0.25f + 0.5f * float(s % 2)) / float(side),
                                      (float(y) + 0.25f + 0.5f * float(s / 2)) / float(side));
                sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
            }
            const float a = sum.a > 0.0f ? sum.a : 1.0f;
            picture.rgba.insert(picture.rgba.end(), {Byte(sum.r / a), Byte(sum.g / a), Byte(sum.b / a), Byte(sum.a / 4)});
        }
    }
    return picture;
}

float Radius(float u, float v) {
    return std::hypot(u - 0.5f, v - 0.5f);
}

// A stone from above: a granite rim round the side's colour, with the handle across it.
// Current: ringed in gold; thrown: faint.
CurlingPicture StoneIcon(const CurlingRgba& colour, int frame) {
    return Paint(32, [&colour, frame](float u, float v) {
        const float r = Radius(u, v);
        if (frame == 1 && r > 0.4f && r <= 0.5f) {
            return GOLD;
        }
        if (r > 0.4f) {
            return CurlingRgba{};
        }
        CurlingRgba c = r > 0.3f ? GRANITE : colour;
        if (std::fabs(v - 0.5f) < 0.05f && std::fabs(u - 0.5f) < 0.22f) {
            c = CURLING_WHITE;
        }
        c.a = frame == 2 ? 0.3f : 1.0f;
        return c;
    });
}

CurlingPicture Ring(const CurlingRgba& colour) {
    return Paint(64, [&colour](float u, float v) {
        const float r = Radius(u, v);
        return r > 0.4f && r < 0.5f ? colour : CurlingRgba{};
    });
}

// A cross of the remote's pad.
CurlingPicture Pad() {
    return Paint(64, [](float u, float v) {
        const bool across = std::fabs(v - 0.5f) < 0.14f && std::fabs(u - 0.5f) < 0.45f;
        const bool down = std::fabs(u - 0.5f) < 0.14f && std::fabs(v - 0.5f) < 0.45f;
        return across || down ? CurlingRgba{0.25f, 0.25f, 0.3f, 0.9f} : CurlingRgba{};
    });
}

// A gold arrow pointing left (or mirrored right).
CurlingPicture CurlingArrow(bool right) {
    return Paint(32, [right](float u, float v) {
        const float x = right ? 1.0f - u : u;
        const bool inside = x > 0.1f && x < 0.9f && std::fabs(v - 0.5f) < 0.4f * (x - 0.1f) / 0.8f;
        return inside ? GOLD : CurlingRgba{};
    });
}

// The pad's up button: a round key with an arrow pointing up.
CurlingPicture UpButton() {
    return Paint(64, [](float u, float v) {
        const float r = Radius(u, v);
        if (r > 0.46f) {
            return CurlingRgba{};
        }
        const float y = 1.0f - v;
        const bool arrow = y > 0.25f && y < 0.75f && std::fabs(u - 0.5f) < 0.25f * (0.75f - y) / 0.5f;
        return arrow ? CURLING_WHITE : CurlingRgba{0.2f, 0.25f, 0.4f, 0.9f};
    });
}

std::string CurlingTexture(const std::string& file) {
    return "<CP>\\Menu\\<TP>\\CurlingHud\\" + file;
}

std::vector<Attribute> Placed(const std::string& size, const char* left, const char* top,
                              std::vector<Attribute> keys = {}) {
    std::vector<Attribute> all = {{"Size", size}, {"Left", left}, {"Top", top}, {"Width", "1"}, {"Height", "1"}};
    all.insert(all.end(), keys.begin(), keys.end());
    return all;
}

std::vector<Attribute> CurlingText(const std::string& size, const char* left, const char* top, const char* colour,
                            const char* scale, std::vector<Attribute> keys = {}, const char* font = "normal") {
    keys.insert(keys.end(), {{"Font", font},
                             {"FontScale", scale},
                             {"TextColor", colour},
                             {"ShadowType", "1"},
                             {"ShadowDist", "1.5"},
                             {"ShadowColor", SampleMenuXml::SHADOW_COLOUR}});
    return Placed(size, left, top, keys);
}

// The side's eight stone images in one row of the stone bar.
void AddStoneImages(XmlDocumentWriter& xml, const char* prefix, const char* colour) {
    const std::string pictures[3] = {CurlingTexture(std::string("stone_") + colour + "_0.tga"),
                                     CurlingTexture(std::string("stone_") + colour + "_1.tga"),
                                     CurlingTexture(std::string("stone_") + colour + "_2.tga")};
    for (int i = 0; i < 8; ++i) {
        const std::string name = prefix + std::to_string(i + 1);
        SampleMenuXml::Element(xml, "MenuImage", name.c_str(),
                               Placed(std::to_string(8 + 44 * i) + ",6,40,40", "2", "2",
                                      {{"FrameCount", "3"},
                                       {"Texture1", pictures[0]},
                                       {"Texture2", pictures[1]},
                                       {"Texture3", pictures[2]}}));
    }
}

// The revolved outline of a stone, bottom to top: radius and height.
constexpr float PROFILE[][2] = {{0.0f, 0.0f}, {0.12f, 0.0f}, {0.17f, 0.04f}, {0.17f, 0.08f}, {0.13f, 0.115f},
                                {0.0f, 0.115f}};
constexpr int SEGMENTS = 24;

// Granite below and the side's colour on top, rows of a 1 x 4 texture from bottom to top.
std::vector<std::uint8_t> StonePixels(bool red) {
    const CurlingRgba top = red ? CURLING_RED : CURLING_BLUE;
    std::vector<std::uint8_t> rgba;
    for (const CurlingRgba& c : {GRANITE, GRANITE, top, top}) {
        rgba.insert(rgba.end(), {Byte(c.r), Byte(c.g), Byte(c.b), 255});
    }
    return rgba;
}

}  // namespace

std::string SampleCurling::SettingsText() {
    CurlingSettings settings;
    settings.SetName("Settings");
    // A sheet played from z 15.84 towards negative z: the house past the hog line, a stone of
    // the computer's speeds reaching it without sweeping at about the middle of their range.
    settings.stoneVelocityDamping = 0.9996f;
    settings.stoneSweepVelocityDamping = 0.9997f;
    settings.targetPosition = Vector3(0.0f, 0.0f, -12.0f);
    // The aim arrow turns about the thrower's feet, just over the ice.
    settings.arrowOffset = Vector3(0.0f, SampleCurlingArrow::LIFT, 0.0f);
    CurlingThrowCameraController throwView;
    throwView.SetName("ThrowCamera");
    // High enough behind the thrower that the house shows over the thrower's head.
    throwView.position = THROW_VIEW_EYE;
    throwView.lookAt = THROW_VIEW_TARGET;
    CurlingFrontThrowCameraController frontView;
    frontView.SetName("FrontThrowCamera");
    CurlingSlideCameraController slideView;
    slideView.SetName("SlideCamera");
    // Far enough behind the stone that the narrow view holds the sweepers beside it whole.
    slideView.positionOffset = Vector3(0.0f, 5.5f, 8.5f);
    slideView.targetOffset = Vector3(0.0f, 0.0f, -4.0f);
    CurlingFinishCameraController finishView(&settings);
    finishView.SetName("FinishCamera");
    finishView.positionOffset = Vector3(0.0f, 9.0f, 4.0f);
    // The hall's lamps high over the sheet, a little behind the thrower: the curlers' faces
    // and the stones' tops are lit from the side the views look from.
    Light light;
    light.SetName("Light");
    light.Enable(true);
    Vector3 direction(0.25f, -0.85f, -0.45f);
    direction.Normalize();
    light.direction = direction;
    light.SetAmbient(Color(0.5f, 0.52f, 0.56f, 1.0f));
    light.SetDiffuse(Color(0.85f, 0.85f, 0.82f, 1.0f));
    // Every curling view but the coin's own shares the discipline's projection.
    PerspectiveController projection(FIELD_OF_VIEW, DisciplineState::DEFAULT_ASPECT, DisciplineState::DEFAULT_NEAR_CLIP,
                                      DisciplineState::DEFAULT_FAR_CLIP);
    projection.SetName("Default Perspective Controller");
    TextSettingsWriter writer;
    for (Object* object : std::initializer_list<Object*>{&settings, &light, &projection, &throwView, &frontView,
                                                         &slideView, &finishView}) {
        writer.AddObject(object, false);
    }
    return writer.GetText() + SampleCurlingArrow::SettingsBlock();
}

SampleCutscenes::Shots SampleCurling::CutsceneShots() {
    const Vector3 tee = THROW_VIEW_TARGET;
    const Vector3 beyondHouse = tee + Vector3(5.0f, 8.0f, -9.0f);
    SampleCutscenes::Shots shots{{beyondHouse, THROW_VIEW_EYE}, {tee, tee}, {}, {}};
    // After the end the stones are gone from the sheet and the curlers stand wherever the last
    // throw left them, off the picture of the house. The post-race cutscene stands the player
    // at the front of the house with the two sweepers beside and a step behind, all facing back
    // up the sheet (the figures' front is +z), and the camera stands high up the sheet and looks
    // down past them on the side away from the final score's line, so that the three stand whole
    // in the picture's right half, clear of the line, with the ice and the house's rings behind
    // them: looking over their heads showed the hall's empty background above the sheet.
    const Vector3 stand = tee + Vector3(0.0f, 0.0f, FINISH_STAND_BEFORE_TEE);
    shots.placeRider = true;
    shots.riderStand = stand;
    shots.riderHeading = 0.0f;
    shots.sweeperStands = {stand + Vector3(-FINISH_SWEEPER_ASIDE, 0.0f, -0.4f),
                           stand + Vector3(FINISH_SWEEPER_ASIDE, 0.0f, -0.4f)};
    const Vector3 eye = stand + Vector3(0.0f, FINISH_SHOT_HEIGHT, FINISH_SHOT_DISTANCE);
    shots.postEye = {eye + Vector3(1.0f, 0.0f, 0.0f), eye + Vector3(-1.0f, 0.0f, 0.0f)};
    const Vector3 beside = stand + Vector3(FINISH_LOOK_ASIDE, FINISH_LOOK_LIFT, 0.0f);
    shots.postTarget = {beside, beside};
    return shots;
}

Gr2ObjectPtr SampleCurling::Stone(bool red) {
    const std::string name = red ? "Curlingstone" : "Curlingstone2";
    const Gr2ObjectPtr texture = ModelBuilder::Texture(name + ".tga", 1, 4, StonePixels(red));
    const Gr2ObjectPtr material =
        ModelBuilder::Material(name, nullptr, {{"Diffuse Color", ModelBuilder::Material(name + ".tga", texture, {})}});
    std::vector<Gr2ObjectPtr> vertices;
    std::vector<int> indices;
    constexpr int RINGS = static_cast<int>(std::size(PROFILE));
    for (int i = 0; i <= SEGMENTS; ++i) {
        const float angle = 2.0f * Math::PI * static_cast<float>(i) / SEGMENTS;
        for (int k = 0; k < RINGS; ++k) {
            // The outline's own slope gives the normal; the caps face straight down and up.
            const int next = std::min(k + 1, RINGS - 1);
            const int previous = std::max(k - 1, 0);
            const float dr = PROFILE[next][0] - PROFILE[previous][0];
            const float dy = PROFILE[next][1] - PROFILE[previous][1];
            const float length = std::hypot(dr, dy);
            const float nr = dy / length;
            const float ny = -dr / length;
            vertices.push_back(ModelBuilder::Vertex(
                Gr2TypeTree::PNT332VertexType,
                {{"Position", {PROFILE[k][0] * std::sin(angle), PROFILE[k][1], PROFILE[k][0] * std::cos(angle)}},
                 {"Normal", {nr * std::sin(angle), ny, nr * std::cos(angle)}},
                 {"TextureCoordinates0", {0.5f, 1.0f - (static_cast<float>(k) + 0.5f) / RINGS}}}));
            if (i > 0 && k > 0) {
                const int a = (i - 1) * RINGS + k - 1;
                const int b = i * RINGS + k - 1;
                indices.insert(indices.end(), {a, a + 1, b, b, a + 1, b + 1});
            }
        }
    }
    const Gr2ObjectPtr vertexData = ModelBuilder::VertexData(Gr2TypeTree::PNT332VertexType, vertices);
    const int triangles = static_cast<int>(indices.size() / 3);
    const Gr2ObjectPtr topology = ModelBuilder::Topology(indices, {{{0, 0, triangles}}});
    const Gr2ObjectPtr mesh = ModelBuilder::Mesh(name, vertexData, topology, {material}, {"stone"});
    const Gr2ObjectPtr skeleton = ModelBuilder::Skeleton("stone", {ModelBuilder::Bone{"stone", -1, {0, 0, 0}}});
    return ModelBuilder::OneMeshFile(name, name, texture, material, skeleton, vertexData, topology, mesh);
}

std::vector<std::pair<std::string, CurlingPicture>> SampleCurling::Pictures() {
    std::vector<std::pair<std::string, CurlingPicture>> pictures;
    for (int frame = 0; frame < 3; ++frame) {
        pictures.push_back({"stone_red_" + std::to_string(frame) + ".tga", StoneIcon(CURLING_RED, frame)});
        pictures.push_back({"stone_blue_" + std::to_string(frame) + ".tga", StoneIcon(CURLING_BLUE, frame)});
    }
    pictures.push_back({"portrait_red.tga", Ring(CURLING_RED)});
    pictures.push_back({"portrait_blue.tga", Ring(CURLING_BLUE)});
    pictures.push_back({"pad.tga", Pad()});
    pictures.push_back({"arrow_left.tga", CurlingArrow(false)});
    pictures.push_back({"arrow_right.tga", CurlingArrow(true)});
    pictures.push_back({"button_up.tga", UpButton()});
    return pictures;
}

void SampleCurling::AddHudItems(XmlDocumentWriter& xml) {
    // The end's score at the top centre.
    SampleMenuXml::Element(xml, "MenuImage", "ScoreBar",
                           Placed("432,16,160,56", "4", "2",
                                  {{"Texture1", SampleMenuXml::PANEL_TEXTURE}, {"Color", "255,255,255,220"}}));
    SampleMenuXml::Element(xml, "MenuText", "ScoreText",
                           CurlingText("432,20,160,48", "4", "2", SampleMenuXml::CAPTION_COLOUR, "0.9,0.9", {{"Text", "0:0"}, {"TextHAlign", "2"}}));
    // The result of a throw over its distance, in boxes wide enough for the longest language's
    // judgement. Their tops are placed (scaled), not centred: centred, both boxes stood on the
    // screen's middle and the two texts were drawn over each other. The distance changes every
    // frame of the slide over the ice and the stones: it is drawn in the HUD's outlined font,
    // which reads over both.
    SampleMenuXml::Element(xml, "MenuText", "RedText",
                           CurlingText("112,150,800,70", "4", "2", "230,40,40,255", "1.0,1.0", {{"Text", ""}, {"TextHAlign", "2"}}));
    SampleMenuXml::Element(xml, "MenuText", "DistanceText",
                           CurlingText("112,224,800,50", "4", "2", SampleMenuXml::TITLE_COLOUR, "0.8,0.8",
                                       {{"Text", ""}, {"TextHAlign", "2"}}, Main::HUD_FONTS[0].name));
    SampleMenuXml::Element(xml, "MenuText", "AIText",
                           CurlingText("262,88,500,44", "4", "2", SampleMenuXml::TITLE_COLOUR, "0.7,0.7",
                                {{"TextID", std::to_string(COMPUTER_TURN)}, {"TextHAlign", "2"}}));
    // The throwing side's stones along the bottom left; both sides share the places.
    SampleMenuXml::Element(xml, "MenuImage", "StoneGroup",
                           Placed("24,508,364,52", "2", "3",
                                  {{"Texture1", SampleMenuXml::WIDE_PANEL_TEXTURE}, {"Color", "255,255,255,200"}}),
                           false);
    AddStoneImages(xml, "CurlingStone", "blue");
    AddStoneImages(xml, "CurlingStoneRed", "red");
    xml.CloseElement();
    // The thrower's face in the ring of its side's colour above the stones.
    SampleMenuXml::Element(xml, "MenuImage", "PortraitCircle",
                           Placed("24,384,112,112", "2", "3",
                                  {{"FrameCount", "2"},
                                   {"Texture1", CurlingTexture("portrait_red.tga")},
                                   {"Texture2", CurlingTexture("portrait_blue.tga")}}),
                           false);
    SampleMenuXml::Element(xml, "MenuPortrait", "PortraitFace", Placed("12,12,88,88", "2", "2"));
    xml.CloseElement();
    // Aiming with the pad's left and right.
    SampleMenuXml::Element(xml, "MenuImage", "DPADGroup",
                           Placed("148,416,80,80", "2", "3", {{"Texture1", CurlingTexture("pad.tga")}}), false);
    SampleMenuXml::Element(xml, "MenuImage", "ArrowLeft",
                           Placed("-36,24,32,32", "2", "2", {{"Texture1", CurlingTexture("arrow_left.tga")}}));
    SampleMenuXml::Element(xml, "MenuImage", "ArrowRight",
                           Placed("84,24,32,32", "2", "2", {{"Texture1", CurlingTexture("arrow_right.tga")}}));
    xml.CloseElement();
    // The camera switch on the pad's up button at the top right.
    SampleMenuXml::Element(xml, "MenuImage", "Camera",
                           Placed("936,20,56,56", "3", "2", {{"Texture1", CurlingTexture("button_up.tga")}}));
    SampleMenuXml::Element(xml, "MenuText", "MenuText0",
                           CurlingText("716,28,212,40", "3", "2", SampleMenuXml::TITLE_COLOUR, "0.55,0.55",
                                {{"TextID", std::to_string(CAMERA_HINT)}, {"TextHAlign", "1"}}));
}

std::vector<std::pair<int, std::string>> SampleCurling::Texts(int language) {
    static const char* const CAMERA[] = {"Change view", "Ansicht wechseln", "Changer de vue", "Cambiar vista",
                                         "Cambia visuale"};
    static const char* const COMPUTER[] = {"The computer is throwing", "Der Computer ist am Zug",
                                           "L'ordinateur lance", "Lanza el ordenador", "Tira il computer"};
    static const char* const SHORT[] = {"Short of the hog line!", "Nicht \xFC" "ber die Hog-Line!",
                                        "Avant la ligne de jeu !", "\xA1No pas\xF3 la l\xEDnea de juego!",
                                        "Non ha superato la linea!"};
    static const char* const OUT[] = {"Stone out of play!", "Stein aus dem Spiel!", "Pierre hors jeu !",
                                      "\xA1Piedra fuera de juego!", "Stone fuori gioco!"};
    static const char* const BOARDS[] = {"The stone touched the boards!", "Der Stein hat die Bande ber\xFChrt!",
                                         "La pierre a touch\xE9 la bande !", "\xA1La piedra toc\xF3 la banda!",
                                         "La stone ha toccato la sponda!"};
    static const char* const DISTANCE[] = {"Distance to the centre: %distance% m", "Abstand zur Mitte: %distance% m",
                                           "Distance au centre : %distance% m", "Distancia al centro: %distance% m",
                                           "Distanza dal centro: %distance% m"};
    const int l = std::clamp(language, 0, 4);
    return {{CAMERA_HINT, CAMERA[l]}, {COMPUTER_TURN, COMPUTER[l]}, {HOG_LINE, SHORT[l]},
            {OUT_OF_PLAY, OUT[l]},    {BORDER, BOARDS[l]},          {DISTANCE_TEXT, DISTANCE[l]},
            {COMPUTER_NAME, "Frost"}, {COMPUTER_NAME + 1, "Glacier"}, {COMPUTER_NAME + 2, "Blizzard"}};
}

bool SampleCurling::Write(const std::filesystem::path& root, std::string& error) {
    const std::string settings = SettingsText();
    const std::filesystem::path settingsFile = root / SETTINGS_FILE;
    if (!HostFile::MakeParent(settingsFile, error) ||
        !HostFile::WriteAll(settingsFile,
                            {reinterpret_cast<const std::uint8_t*>(settings.data()), settings.size()}, error) ||
        !SampleModels::Save(root, RED_STONE, Stone(true), error) ||
        !SampleModels::Save(root, BLUE_STONE, Stone(false), error) || !SampleCurlingLevel::Write(root, error) ||
        !SampleCurlingArrow::Write(root, error)) {
        return false;
    }
    for (const auto& [file, picture] : Pictures()) {
        if (!SampleTextures::WriteTga(root, std::string(TEXTURE_FOLDER) + "/" + file, picture, 2, error)) {
            return false;
        }
    }
    return true;
}
