#include "Game/GameStates/MenuPortrait.h"

#include "Tests/Library/Menu/MenuTestSupport.h"
#include "Tests/Library/Menu/MenuWidgetTestSupport.h"

#include <cstdint>
#include <functional>
#include <string>

namespace {

using menutest::ReadKeys;
using menutest::WidgetDrawTest;

constexpr std::uint32_t CLEAR = 0x00000000;
constexpr std::uint32_t YELLOW = 0xFFFF00FF;

// Atlases whose cells tell the choices apart, drawn 1:1 over 100..164 by 100..164: the face
// cells are red but cell 2 is green (female faces: all blue but cell 2); the mouth's cell 3
// fills the bottom half white; the eyes' cell 4 a yellow square at the top left below the hair;
// the hair's cell 5 a white band over the top 16 rows. The last of the eight cells is marked too
// (the male face's black), so that a choice past the cells shows whether the texture wraps or
// clamps. Every other cell of a layer is clear.
class MenuPortraitTest : public WidgetDrawTest {
protected:
    using Painter = std::function<std::uint32_t(int cell, int x, int y)>;
    static constexpr int LAST = 7;

    void SetUp() override {
        WidgetDrawTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        PutAtlas("M_faces", [](int cell, int, int) { return cell == 2 ? GREEN : cell == LAST ? 0x000000FFu : RED; });
        PutAtlas("F_faces", [](int cell, int, int) { return cell == 2 ? GREEN : 0x0000FFFFu; });
        for (const char* gender : {"M", "F"}) {
            const std::string g(gender);
            PutAtlas(g + "_mouths", [](int cell, int, int y) { return (cell == 3 || cell == LAST) && y >= 32 ? WHITE : CLEAR; });
            PutAtlas(g + "_eyes",
                     [](int cell, int x, int y) { return (cell == 4 || cell == LAST) && x < 32 && y >= 16 && y < 32 ? YELLOW : CLEAR; });
            PutAtlas(g + "_hairs", [](int cell, int, int y) { return (cell == 5 || cell == LAST) && y < 16 ? WHITE : CLEAR; });
        }
        PutAtlas("empty_portrait", [](int, int, int) { return 0x808080FFu; });
        options.skinColor = 2;
        options.mouthShape = 3;
        options.eyeShape = 4;
        options.hairStyle = 5;
        options.hairColor = CustomizationOptions::HAIR_COLOR_10;
    }

    void PutAtlas(const std::string& name, const Painter& paint) {
        constexpr int WIDTH = 512;
        constexpr int SIDE = MenuPortrait::CELL_SIZE;
        Bytes picture;
        for (int y = 0; y < SIDE; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const std::uint32_t c = paint(x / SIDE, x % SIDE, y);
                for (int shift = 24; shift >= 0; shift -= 8) {
                    picture.push_back(static_cast<std::uint8_t>(c >> shift));
                }
            }
        }
        PutPicture(("Menu/Textures/Portraits/" + name + ".tga").c_str(), picture, WIDTH, SIDE);
    }

    void DrawPortrait(MenuPortrait& portrait) {
        ClearEfb({0, 0, 255, 255});
        Draw(portrait, AREA);
    }

    static constexpr FRect AREA = FRect(100.0f, 100.0f, 64.0f, 64.0f);
    static constexpr Rgb HAIR = {63, 192, 75};

    CustomizationOptions options;
};

TEST_F(MenuPortraitTest, EachLayerShowsTheCellOfItsChoiceInOrder) {
    MenuPortrait portrait;
    portrait.SetCustomizationOptions(options);
    portrait.LoadAssets();
    DrawPortrait(portrait);
    ExpectPixel(150, 125, {0, 255, 0});   // face, skin colour 2
    ExpectPixel(150, 150, {255, 255, 255});  // mouth 3 over the face
    ExpectPixel(110, 124, {255, 255, 0});  // eyes 4
    ExpectPixel(140, 106, HAIR);           // hair 5 in the hair colour, over everything
    ExpectPixel(170, 120, BLUE_BACKGROUND);
}

TEST_F(MenuPortraitTest, ChoicesOutsideTheAtlasesShowTheFirstCell) {
    // Cells 10 to 13 would wrap round onto the marked cells 2 to 5 of the eight-cell atlases.
    options.skinColor = 10;
    options.mouthShape = 11;
    options.eyeShape = 12;
    options.hairStyle = 13;
    options.gender = 9;
    MenuPortrait portrait;
    portrait.SetCustomizationOptions(options);
    portrait.LoadAssets();
    DrawPortrait(portrait);
    // The male face's cell 0, with nothing of the other layers' marked cells over it.
    for (const auto& [x, y] : {std::pair{150, 125}, {150, 150}, {110, 124}, {140, 106}}) {
        ExpectPixel(x, y, {255, 0, 0});
    }
}

TEST_F(MenuPortraitTest, AnotherGenderSwapsTheAtlasesAHairColourOnlyRedraws) {
    options.skinColor = 0;
    // Not loaded yet: only a new gender loads, and it loads all five.
    MenuPortrait portrait;
    options.hairColor = CustomizationOptions::HAIR_COLOR_1;
    portrait.SetCustomizationOptions(options);
    EXPECT_EQ(portrait.faces, nullptr);
    options.gender = CustomizationOptions::GENDER_FEMALE;
    portrait.SetCustomizationOptions(options);
    for (const Texture* texture : {portrait.faces, portrait.hairs, portrait.eyes, portrait.mouths, portrait.empty}) {
        EXPECT_NE(texture, nullptr);
    }
    DrawPortrait(portrait);
    ExpectPixel(150, 125, {0, 0, 255});
    ExpectPixel(140, 106, {203, 132, 103});
}

TEST_F(MenuPortraitTest, AnUnusedPortraitShowsTheEmptyPictureAndMissingLayersAreSkipped) {
    MenuPortrait portrait;
    portrait.SetCustomizationOptions(options);
    portrait.LoadAssets();
    portrait.isUsed = false;
    EXPECT_EQ(CountDraws(portrait, AREA), 1u);
    DrawPortrait(portrait);
    ExpectPixel(150, 125, {128, 128, 128});
    portrait.isUsed = true;
    portrait.UnloadAssets();
    EXPECT_EQ(CountDraws(portrait, AREA), 0u);
}

TEST_F(MenuPortraitTest, TheAtlasPathsComeFromTheMenuFile) {
    MenuPortrait portrait;
    EXPECT_STREQ(portrait.faceTexture[1].c_str(), "<CP>\\Menu\\Textures\\Portraits\\F_faces.tga");
    EXPECT_STREQ(portrait.emptyTexture.c_str(), "<CP>\\Menu\\Textures\\Portraits\\empty_portrait.tga");
    ReadKeys(portrait, {{"FacesTextureMale", "<CP>\\red.tga"}, {"HairsTextureFemale", "<CP>\\green.tga"},
                        {"EmptyTexture", "<CP>\\green.tga"}});
    EXPECT_STREQ(portrait.faceTexture[0].c_str(), "<CP>\\red.tga");
    EXPECT_STREQ(portrait.hairTexture[1].c_str(), "<CP>\\green.tga");
    EXPECT_STREQ(portrait.eyeTexture[0].c_str(), "<CP>\\Menu\\Textures\\Portraits\\M_eyes.tga");
    portrait.LoadAssets();
    DrawPortrait(portrait);
    ExpectPixel(150, 125, {255, 0, 0});
}

}  // namespace
