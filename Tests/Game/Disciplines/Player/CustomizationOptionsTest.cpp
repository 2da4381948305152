/*
 * Checks how CustomizationOptions turns a look into asset paths and mesh names, pairs curling
 * teams with outfits, reads hair colours from its table, randomizes from a seed, resets, and reads
 * a saved look back. Look builds a look from seven choices in one fixed order, and the randomize
 * and save tests list their expected values in that same order. SavedLook encodes a "Characters"
 * section holding a name and then ints. Read decodes that section through ProcessLoadSave into a
 * look that starts at all ones, so a value that was reset to zero stands apart from one left
 * untouched.
 */
#include "Game/Disciplines/Player/CustomizationOptions.h"

#include "Game/SaveGame/SaveGame.h"
#include "Library/Debug/Debug.h"
#include "Library/Math/Random.h"
#include "Tests/Support/SaveImageEncoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The arguments follow the order gender, hair style, eye shape, mouth shape, hair colour, skin
// colour, outfit colour; each value is stored as given, with no range check.
CustomizationOptions Look(int gender, int hairStyle, int eyeShape, int mouthShape, int hairColor, int skinColor,
                          int outfitColor) {
    CustomizationOptions look;
    look.gender = gender;
    look.hairStyle = hairStyle;
    look.eyeShape = eyeShape;
    look.mouthShape = mouthShape;
    look.hairColor = hairColor;
    look.skinColor = skinColor;
    look.outfitColor = outfitColor;
    return look;
}

TEST(CustomizationOptions, AssetNamesFollowTheLookAndTheCharacterSet) {
    const CustomizationOptions skier = Look(0, 0, 0, 0, 0, 0, 0);
    // Numbers in the expected names are the choice plus one: outfit 5 gives "_6", eye shape 5
    // gives "eyes_6", mouth shape 3 gives "mouth_4" and hair style 5 gives "HairCap06Shape".
    const CustomizationOptions woman = Look(1, 5, 5, 3, 11, 5, 5);
    struct Case {
        // Held as a String so each built name is still alive when the loop reads its c_str.
        String actual;
        const char* expected;
    };
    // Sledding and tube racing wear the snowboarder's body texture but load their meshes from
    // their own folders; the skiing skeleton changes folder with the second argument.
    const Case cases[] = {
        {skier.GetSelectedOutfitTexture(CHARACTER_SKIING), "<CP>\\Characters\\Textures\\M_SkierBod_1.tga"},
        {woman.GetSelectedOutfitTexture(CHARACTER_SLEDDING), "<CP>\\Characters\\Textures\\F_SnowboarderBod_6.tga"},
        {woman.GetSelectedOutfitTexture(CHARACTER_TUBERACING), "<CP>\\Characters\\Textures\\F_SnowboarderBod_6.tga"},
        {skier.GetSelectedOutfitTexture(CHARACTER_BOBSLEDDING), "<CP>\\Characters\\Textures\\M_BobsledderBod_1.tga"},
        {skier.GetSelectedOutfitTexture(CHARACTER_CURLING), "<CP>\\Characters\\Textures\\M_CurlerBod_1.tga"},
        {skier.GetSelectedOutfitTexture(CHARACTER_BIATHLON), "<CP>\\Characters\\Textures\\M_BiathleteBod_1.tga"},
        {woman.GetSelectedBodyMeshFile(CHARACTER_SLEDDING), "<CP>\\Characters\\Sledding\\F_meshMain.gr2"},
        {woman.GetSelectedFaceMeshFile(CHARACTER_TUBERACING), "<CP>\\Characters\\Tuberacing\\F_meshHead.gr2"},
        {skier.GetSelectedSkeletonFile(CHARACTER_SKIING, true), "<CP>\\Characters\\Skiing\\freestyle\\skeleton.gr2"},
        {skier.GetSelectedSkeletonFile(CHARACTER_SNOWBOARDING, false), "<CP>\\Characters\\Snowboarding\\skeleton.gr2"},
        {woman.GetSelectedHairMeshFile(CHARACTER_BIATHLON), "<CP>\\Characters\\Biathlon\\F_meshHair06.gr2"},
        {woman.GetSelectedHairMeshName(), "HairCap06Shape"},
        {skier.GetSelectedHelmHairMeshName(), "HelmHairCap01Shape"},
        {woman.GetSelectedEyeShapeTexture(CustomizationOptions::EYE_EXPRESSION_HAPPY),
         "<CP>/Characters/<TP>/Eyes/F_eyes_6_4.tga"},
        {woman.GetSelectedMouthShapeTexture(CustomizationOptions::MOUTH_EXPRESSION_SAD),
         "<CP>/Characters/<TP>/Mouths/F_mouth_4_2.tga"},
        {skier.GetSelectedSkinColorTexture(), "<CP>/Characters/<TP>/Face/M_face_1.tga"},
        {woman.GetSelectedHatTexture(CHARACTER_CURLING), "<CP>/Characters/<TP>/F_Hat_6.tga"},
        {skier.GetSelectedHatMeshName(CHARACTER_BOBSLEDDING), "HeadGearShape"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.actual.c_str(), c.expected);
    }
    // The gender letter is the prefix every path above starts its file name with.
    EXPECT_STREQ(skier.GetSelectedGender(), "M");
    EXPECT_STREQ(woman.GetSelectedGender(), "F");
}

TEST(CustomizationOptions, CurlingTeamsTakeEvenAndOddOutfitColours) {
    for (int colour = 0; colour < CustomizationOptions::OUTFIT_COLOR_COUNT; ++colour) {
        // Even colour indices go to team A and odd ones to team B; for example, colour 3 gives
        // "F_CurlerBod_B". The look is female, so both names carry the F prefix.
        const char* expected = colour % 2 == 0 ? "<CP>\\Characters\\Textures\\F_CurlerBod_A.tga"
                                               : "<CP>\\Characters\\Textures\\F_CurlerBod_B.tga";
        EXPECT_STREQ(Look(1, 0, 0, 0, 0, 0, colour).GetCurlingTeamOutfitTexture().c_str(), expected);
    }
}

TEST(CustomizationOptions, HairColoursComeFromTheTable) {
    // The first table entry, with each channel scaled from 0-255 to 0-1; 203 becomes about 0.796.
    const Color first = Look(0, 0, 0, 0, 0, 0, 0).GetSelectedHairColor();
    EXPECT_FLOAT_EQ(first.red, 203.0f / 255.0f);
    EXPECT_FLOAT_EQ(first.green, 132.0f / 255.0f);
    EXPECT_FLOAT_EQ(first.blue, 103.0f / 255.0f);
    // Index 11 is the last of the twelve rows listed below; alpha is checked only here, and it
    // comes out as 1.
    const Color last = Look(0, 0, 0, 0, 11, 0, 0).GetSelectedHairColor();
    EXPECT_FLOAT_EQ(last.red, 104.0f / 255.0f);
    EXPECT_FLOAT_EQ(last.alpha, 1.0f);
    // Every colour of the table, as 0-255 red, green and blue.
    const int table[CustomizationOptions::HAIR_COLOR_COUNT][3] = {
        {203, 132, 103}, {123, 131, 157}, {255, 208, 101}, {228, 133, 51}, {88, 135, 168},  {201, 235, 255},
        {242, 251, 254}, {255, 93, 94},   {146, 141, 192}, {63, 192, 75},  {211, 139, 175}, {104, 203, 210},
    };
    for (int colour = 0; colour < CustomizationOptions::HAIR_COLOR_COUNT; ++colour) {
        const Color hair = Look(0, 0, 0, 0, colour, 0, 0).GetSelectedHairColor();
        EXPECT_FLOAT_EQ(hair.red, table[colour][0] / 255.0f) << colour;
        EXPECT_FLOAT_EQ(hair.green, table[colour][1] / 255.0f) << colour;
        EXPECT_FLOAT_EQ(hair.blue, table[colour][2] / 255.0f) << colour;
    }
}

// One seed gives one look: the draws land on the choices in a fixed order (gender, hair style,
// eye shape, mouth shape, hair colour, skin colour, outfit colour), each below its count.
TEST(CustomizationOptions, RandomizingDrawsTheChoicesInAFixedOrder) {
    // One expected look for one seed and one set of flags.
    struct Case {
        int seed;
        CustomizationOptions::RandomizeOptions options;
        std::vector<int> look;  // the seven choices in that order
    };
    const Case cases[] = {
        {5, CustomizationOptions::RANDOMIZE_ALL, {1, 3, 2, 5, 5, 2, 2}},
        // The head only: gender and outfit keep 1 and 4.
        {21, CustomizationOptions::RANDOMIZE_HEAD, {1, 4, 2, 4, 5, 5, 4}},
    };
    for (const Case& c : cases) {
        // Seeding just before each Randomize makes its draws repeat. Any other draw in between
        // would shift every expected value in the case.
        Random::Seed(c.seed);
        // Every case starts from the same look, so the choices that are not drawn keep 1 for
        // gender and 4 for outfit.
        CustomizationOptions look = Look(1, 0, 0, 0, 0, 0, 4);
        look.Randomize(c.options);
        EXPECT_EQ((std::vector<int>{look.gender, look.hairStyle, look.eyeShape, look.mouthShape, look.hairColor,
                                    look.skinColor, look.outfitColor}),
                  c.look)
            << c.seed;
    }
}

TEST(CustomizationOptions, RandomizingTheHeadKeepsGenderAndOutfit) {
    Random::Seed(7);
    CustomizationOptions look = Look(1, 0, 0, 0, 0, 0, 4);
    std::vector<int> seen(CustomizationOptions::HAIR_COLOR_COUNT, 0);
    // Over 200 head-only draws, gender and outfit never move, and each of the hair colours has to
    // come up at least once.
    for (int i = 0; i < 200; ++i) {
        look.Randomize(CustomizationOptions::RANDOMIZE_HEAD);
        EXPECT_EQ(look.gender, 1);
        EXPECT_EQ(look.outfitColor, 4);
        ASSERT_GE(look.hairColor, 0);
        ASSERT_LT(look.hairColor, CustomizationOptions::HAIR_COLOR_COUNT);
        EXPECT_LT(look.hairStyle, CustomizationOptions::HAIRSTYLE_COUNT);
        ++seen[look.hairColor];
    }
    for (int count : seen) {
        EXPECT_GT(count, 0);
    }
    // RANDOMIZE_ALL draws the gender as well, and the result stays below GENDER_COUNT.
    look.Randomize(CustomizationOptions::RANDOMIZE_ALL);
    EXPECT_LT(look.gender, CustomizationOptions::GENDER_COUNT);
    // Nothing flagged, nothing drawn.
    const CustomizationOptions before = look;
    // Zero sets no flag, so no choice changes.
    look.Randomize(static_cast<CustomizationOptions::RandomizeOptions>(0));
    EXPECT_EQ(look.hairStyle, before.hairStyle);
    EXPECT_EQ(look.skinColor, before.skinColor);
}

TEST(CustomizationOptions, ResetNamesTheLookAndClearsEveryChoice) {
    // Only the name and the choices are checked after Reset; the sum is 0 here because every
    // choice is zeroed.
    CustomizationOptions look = Look(1, 2, 3, 4, 5, 1, 2);
    EXPECT_STREQ(look.GetName(), "");
    look.Reset("Ann");
    EXPECT_STREQ(look.GetName(), "Ann");
    EXPECT_EQ(look.gender + look.hairStyle + look.eyeShape + look.mouthShape + look.hairColor + look.skinColor +
                  look.outfitColor, 0);
}

// Writes the name first and then each choice, in order, inside one "Characters" section. The order
// has to match the order in which ProcessLoadSave reads them.
std::vector<std::uint8_t> SavedLook(const std::string& name, const std::vector<int>& choices) {
    SaveImageEncoder encoder;
    encoder.BeginSection("Characters");
    encoder.Text(name);
    for (int choice : choices) {
        encoder.Int(choice);
    }
    encoder.EndSection();
    return encoder.Finish();
}

CustomizationOptions Read(std::vector<std::uint8_t> image) {
    // Starting at all ones makes a choice that was reset to zero differ from one the read never
    // reached.
    CustomizationOptions look = Look(1, 1, 1, 1, 1, 1, 1);
    SaveGame save;
    // The reading steps run in the same nesting order as the encoder's sections, and WasError is
    // checked only after EndRead.
    save.BeginRead(image.data(), static_cast<int>(image.size()));
    save.BeginSection("Characters");
    look.ProcessLoadSave(save);
    save.EndSection();
    save.EndRead();
    EXPECT_FALSE(save.WasError());
    return look;
}

TEST(CustomizationOptions, TheNameAndTheSevenChoicesAreReadInOrder) {
    const CustomizationOptions look = Read(SavedLook("Mia", {1, 5, 4, 3, 11, 2, 0}));
    EXPECT_STREQ(look.GetName(), "Mia");
    const std::vector<int> choices{look.gender, look.hairStyle, look.eyeShape, look.mouthShape,
                                   look.hairColor, look.skinColor, look.outfitColor};
    EXPECT_EQ(choices, (std::vector<int>{1, 5, 4, 3, 11, 2, 0}));
}

TEST(CustomizationOptions, ChoicesReadOutOfTheirRangesAreReportedAndReset) {
    struct Case {
        std::vector<int> stored;
        std::vector<int> kept;
        int warnings;
    };
    // First row: every stored choice is one past its range (gender 2, counts of 6, hair colour
    // 12), so all seven are reset to 0 with seven warnings. Second row: only the negative values
    // (-1 and -7) are reset. Third row: a huge outfit value is reset on its own.
    const Case cases[] = {
        {{2, 6, 6, 6, 12, 6, 6}, {0, 0, 0, 0, 0, 0, 0}, 7},
        {{-1, 0, -7, 5, 11, 5, 5}, {0, 0, 0, 5, 11, 5, 5}, 2},
        {{1, 5, 5, 5, 11, 5, 0x40000000}, {1, 5, 5, 5, 11, 5, 0}, 1},
    };
    for (const Case& c : cases) {
        // Debug is a shared singleton, so only the warnings added during this read are counted.
        const int before = Debug::Instance()->GetWarningCount();
        const CustomizationOptions look = Read(SavedLook("X", c.stored));
        EXPECT_EQ(Debug::Instance()->GetWarningCount() - before, c.warnings);
        const std::vector<int> choices{look.gender, look.hairStyle, look.eyeShape, look.mouthShape,
                                       look.hairColor, look.skinColor, look.outfitColor};
        EXPECT_EQ(choices, c.kept);
    }
}

}  // namespace
