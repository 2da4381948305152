// The looks a player can choose, and computer opponents draw, on the sample disc: every skin,
// outfit, hat, eye and mouth texture the customisation names is there, in every expression and
// for every kind of rider, so that no choice falls back to the missing-texture stand-in (a glaring
// red).

#include "Game/Disciplines/Player/CharacterType.h"
#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Library/Util/String.h"
#include "Tests/Support/SampleDiscTextures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CharacterTexturesTest : public SampleDiscTextures {
protected:
    // The names among these that find no file.
    std::vector<std::string> Absent(const std::vector<String>& names) const {
        std::vector<std::string> absent;
        for (const String& name : names) {
            if (IsAbsent(name.c_str())) {
                absent.emplace_back(name.c_str());
            }
        }
        return absent;
    }
};

// Every choice of each gender, one at a time, through the names the options themselves build.
std::vector<String> LookTextures() {
    std::vector<String> names;
    for (const int gender : {CustomizationOptions::GENDER_MALE, CustomizationOptions::GENDER_FEMALE}) {
        CustomizationOptions options;
        options.gender = gender;
        for (int skin = 0; skin < CustomizationOptions::SKIN_COLOR_COUNT; ++skin) {
            options.skinColor = skin;
            names.push_back(options.GetSelectedSkinColorTexture());
        }
        for (int shape = 0; shape < CustomizationOptions::EYE_SHAPE_COUNT; ++shape) {
            options.eyeShape = shape;
            for (int expression = 0; expression < CustomizationOptions::EYE_EXPRESSION_COUNT; ++expression) {
                names.push_back(options.GetSelectedEyeShapeTexture(static_cast<CustomizationOptions::EyeExpression>(expression)));
            }
        }
        for (int shape = 0; shape < CustomizationOptions::MOUTH_SHAPE_COUNT; ++shape) {
            options.mouthShape = shape;
            for (int expression = 0; expression < CustomizationOptions::MOUTH_EXPRESSION_COUNT; ++expression) {
                names.push_back(
                    options.GetSelectedMouthShapeTexture(static_cast<CustomizationOptions::MouthExpression>(expression)));
            }
        }
        for (int outfit = 0; outfit < CustomizationOptions::OUTFIT_COLOR_COUNT; ++outfit) {
            options.outfitColor = outfit;
            names.push_back(options.GetCurlingTeamOutfitTexture());
            for (int type = 0; type < CHARACTER_COUNT; ++type) {
                names.push_back(options.GetSelectedOutfitTexture(static_cast<CharacterType>(type)));
                names.push_back(options.GetSelectedHatTexture(static_cast<CharacterType>(type)));
            }
        }
    }
    return names;
}

// The gear textures the character model names by gender and outfit colour, as it builds them.
std::vector<String> GearTextures() {
    std::vector<String> names = {"<CP>\\Characters\\<TP>\\F_CurlingGear_7.tga", "<CP>\\Characters\\<TP>\\F_CurlingGear_8.tga"};
    for (const char* pattern :
         {"<CP>\\Characters\\<TP>\\%s_Snowboards_%d.tga", "<CP>\\Characters\\<TP>\\%s_BobSledd_%d.tga",
          "<CP>\\Characters\\<TP>\\%s_CurlingGear_%d.tga", "<CP>\\Characters\\<TP>\\%s_Riffle_%d.tga",
          "<CP>\\Characters\\<TP>\\%s_Tire_%d.tga", "<CP>\\Characters\\<TP>\\%s_Sledd_%d.tga"}) {
        for (const char* gender : {"M", "F"}) {
            for (int colour = 1; colour <= CustomizationOptions::OUTFIT_COLOR_COUNT; ++colour) {
                names.push_back(String::Create(pattern, gender, colour));
            }
        }
    }
    return names;
}

TEST_F(CharacterTexturesTest, EveryLookAndGearTheGameCanChooseIsOnTheDisc) {
    EXPECT_EQ(Absent(LookTextures()), std::vector<std::string>{});
    EXPECT_EQ(Absent(GearTextures()), std::vector<std::string>{});
}

}  // namespace
