#pragma once
#include "Game/Disciplines/Player/CharacterType.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"

class SaveGame;

// The look of one character: a name and seven choices. It names the meshes and textures of the
// character for a character set and gives its hair colour. The choices are stored and saved as
// these indices, counted from 0.
class CustomizationOptions {
public:
    enum Gender : int { GENDER_MALE = 0, GENDER_FEMALE = 1, GENDER_COUNT = 2 };
    enum HairStyle : int {
        HAIRSTYLE_1 = 0, HAIRSTYLE_2 = 1, HAIRSTYLE_3 = 2, HAIRSTYLE_4 = 3,
        HAIRSTYLE_5 = 4, HAIRSTYLE_6 = 5, HAIRSTYLE_COUNT = 6,
    };
    enum EyeShape : int {
        EYE_SHAPE_1 = 0, EYE_SHAPE_2 = 1, EYE_SHAPE_3 = 2, EYE_SHAPE_4 = 3,
        EYE_SHAPE_5 = 4, EYE_SHAPE_6 = 5, EYE_SHAPE_COUNT = 6,
    };
    enum MouthShape : int {
        MOUTH_SHAPE_1 = 0, MOUTH_SHAPE_2 = 1, MOUTH_SHAPE_3 = 2, MOUTH_SHAPE_4 = 3,
        MOUTH_SHAPE_5 = 4, MOUTH_SHAPE_6 = 5, MOUTH_SHAPE_COUNT = 6,
    };
    enum HairColor : int {
        HAIR_COLOR_1 = 0, HAIR_COLOR_2 = 1, HAIR_COLOR_3 = 2, HAIR_COLOR_4 = 3,
        HAIR_COLOR_5 = 4, HAIR_COLOR_6 = 5,
        HAIR_COLOR_7 = 6, HAIR_COLOR_8 = 7, HAIR_COLOR_9 = 8, HAIR_COLOR_10 = 9,
        HAIR_COLOR_11 = 10, HAIR_COLOR_12 = 11,
        HAIR_COLOR_COUNT = 12,
    };
    enum SkinColor : int {
        SKIN_COLOR_1 = 0, SKIN_COLOR_2 = 1, SKIN_COLOR_3 = 2, SKIN_COLOR_4 = 3,
        SKIN_COLOR_5 = 4, SKIN_COLOR_6 = 5, SKIN_COLOR_COUNT = 6,
    };
    enum OutfitColor : int {
        OUTFIT_COLOR_1 = 0, OUTFIT_COLOR_2 = 1, OUTFIT_COLOR_3 = 2, OUTFIT_COLOR_4 = 3,
        OUTFIT_COLOR_5 = 4, OUTFIT_COLOR_6 = 5, OUTFIT_COLOR_COUNT = 6,
    };
    enum EyeExpression : int {
        EYE_EXPRESSION_NORMAL = 0,
        EYE_EXPRESSION_SAD = 1,
        EYE_EXPRESSION_ANGRY = 2,
        EYE_EXPRESSION_HAPPY = 3,
        EYE_EXPRESSION_COUNT = 4,
    };
    enum MouthExpression : int {
        MOUTH_EXPRESSION_NORMAL = 0,
        MOUTH_EXPRESSION_SAD = 1,
        MOUTH_EXPRESSION_ANGRY = 2,
        MOUTH_EXPRESSION_HAPPY = 3,
        MOUTH_EXPRESSION_COUNT = 4,
    };
    // Which choices Randomize draws.
    enum RandomizeOptions : int {
        RANDOMIZE_EYE_SHAPE = 0x1,
        RANDOMIZE_MOUTH_SHAPE = 0x2,
        RANDOMIZE_SKIN_COLOR = 0x4,
        RANDOMIZE_HAIR_STYLE = 0x8,
        RANDOMIZE_HAIR_COLOR = 0x10,
        RANDOMIZE_OUTFIT_COLOR = 0x20,
        RANDOMIZE_GENDER = 0x40,
        RANDOMIZE_HEAD = 0x1F,
        RANDOMIZE_APPEARANCE = 0x7F,
        RANDOMIZE_ALL = 0x7F,
    };

    // By character type.
    static const char* const disciplineFolderNames[CHARACTER_COUNT];
    // By hair style.
    static const char* const hairMeshFiles[HAIRSTYLE_COUNT];
    static const char* const hairMeshNames[HAIRSTYLE_COUNT];
    // By hair colour.
    static const Color hairColors[HAIR_COLOR_COUNT];

    // The name and every choice 0.
    void Reset(const String& newName);
    // Draws each flagged choice uniformly, in the order gender, hair style, eye shape, mouth
    // shape, hair colour, skin colour, outfit colour: the looks of computer opponents.
    void Randomize(RandomizeOptions options);
    // The name, then the seven choices in member order. Choices read outside their ranges are
    // reported and set to 0.
    void ProcessLoadSave(SaveGame& save);

    void SetName(const char* text) { name = text; }
    // The empty text when unset.
    const char* GetName() const { return name.c_str(); }

    // "M" or "F": most asset names begin with it.
    const char* GetSelectedGender() const;
    String GetSelectedBodyMeshFile(CharacterType type) const;
    String GetSelectedFaceMeshFile(CharacterType type) const;
    String GetSelectedSkeletonFile(CharacterType type, bool freestyle) const;
    String GetSelectedHairMeshFile(CharacterType type) const;
    String GetSelectedHairMeshName() const;
    String GetSelectedHelmHairMeshName() const;
    String GetSelectedEyeShapeTexture(EyeExpression expression) const;
    String GetSelectedMouthShapeTexture(MouthExpression expression) const;
    String GetSelectedSkinColorTexture() const;
    String GetSelectedOutfitTexture(CharacterType type) const;
    // Team A's outfit for an even outfit colour, team B's for an odd one.
    String GetCurlingTeamOutfitTexture() const;
    String GetSelectedHatTexture(CharacterType type) const;
    String GetSelectedHatMeshName(CharacterType type) const;
    Color GetSelectedHairColor() const;

    String name;
    int gender = GENDER_MALE;
    int hairStyle = HAIRSTYLE_1;
    int eyeShape = EYE_SHAPE_1;
    int mouthShape = MOUTH_SHAPE_1;
    int hairColor = HAIR_COLOR_1;
    int skinColor = SKIN_COLOR_1;
    int outfitColor = OUTFIT_COLOR_1;

private:
    // Every choice inside its range: the values read from a save file are not trusted. True
    // when a choice was out of range and replaced.
    bool ResetInvalidChoices();
};
