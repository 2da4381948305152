/*
 * Turns one character's seven choice indices into asset paths and a hair colour, and keeps those
 * indices in range. The path builders join a discipline folder, the gender letter and a choice
 * into "<CP>" paths, with choices raised by one where files are numbered from 1. Table lookups go
 * through Pick, so a bad index falls back to entry 0. Randomize and ResetInvalidChoices walk the
 * same seven fields through small local tables of field pointers and counts. ProcessLoadSave reads
 * or writes the name and then those fields, and after a read it repairs them so that later lookups
 * see valid values.
 */
#include "Game/Disciplines/Player/CustomizationOptions.h"

#include "Game/SaveGame/SaveGame.h"
#include "Library/Debug/Debug.h"
#include "Library/Math/Random.h"

namespace {

// The table entry of an index, the first one for an index outside the table: the choices are
// checked when read, but a wrong one must never reach past a table.
template <typename T, int N>
const T& Pick(const T (&table)[N], int index) {
    // N comes from the array's type, so each table checks its own size: hair style 7 or -1 in the
    // six-entry hairMeshNames both give entry 0, "HairCap01Shape".
    return table[index >= 0 && index < N ? index : 0];
}

// The outfit textures of each character set.
constexpr const char* OUTFIT_KINDS[CHARACTER_COUNT] = {
    "Skier", "Snowboarder", "Snowboarder", "Bobsledder", "Curler", "Biathlete", "Snowboarder",
};

}  // namespace

// Indexed by CharacterType value, so the order must follow that enum: CHARACTER_SLEDDING, 2, gives
// "Sledding".
const char* const CustomizationOptions::disciplineFolderNames[CHARACTER_COUNT] = {
    "Skiing", "Snowboarding", "Sledding", "Bobsledding", "Curling", "Biathlon", "Tuberacing",
};

// Both hair tables are indexed by hairStyle, so a style's file and its mesh name sit at the same
// position.
const char* const CustomizationOptions::hairMeshFiles[HAIRSTYLE_COUNT] = {
    "meshHair01", "meshHair02", "meshHair03", "meshHair04", "meshHair05", "meshHair06",
};

const char* const CustomizationOptions::hairMeshNames[HAIRSTYLE_COUNT] = {
    "HairCap01Shape", "HairCap02Shape", "HairCap03Shape",
    "HairCap04Shape", "HairCap05Shape", "HairCap06Shape",
};

const Color CustomizationOptions::hairColors[HAIR_COLOR_COUNT] = {
    Color(203, 132, 103), Color(123, 131, 157), Color(255, 208, 101), Color(228, 133, 51),
    Color(88, 135, 168),  Color(201, 235, 255), Color(242, 251, 254), Color(255, 93, 94),
    Color(146, 141, 192), Color(63, 192, 75),   Color(211, 139, 175), Color(104, 203, 210),
};

void CustomizationOptions::Reset(const String& newName) {
    name = newName;
    gender = GENDER_MALE;
    hairStyle = HAIRSTYLE_1;
    eyeShape = EYE_SHAPE_1;
    mouthShape = MOUTH_SHAPE_1;
    hairColor = HAIR_COLOR_1;
    skinColor = SKIN_COLOR_1;
    outfitColor = OUTFIT_COLOR_1;
}

// The table binds each flag to its field and the field's count, so one loop serves all seven
// choices.
void CustomizationOptions::Randomize(RandomizeOptions options) {
    struct Choice {
        int flag;
        int* value;
        int count;
    };
    const Choice choices[] = {
        {RANDOMIZE_GENDER, &gender, GENDER_COUNT},
        {RANDOMIZE_HAIR_STYLE, &hairStyle, HAIRSTYLE_COUNT},
        {RANDOMIZE_EYE_SHAPE, &eyeShape, EYE_SHAPE_COUNT},
        {RANDOMIZE_MOUTH_SHAPE, &mouthShape, MOUTH_SHAPE_COUNT},
        {RANDOMIZE_HAIR_COLOR, &hairColor, HAIR_COLOR_COUNT},
        {RANDOMIZE_SKIN_COLOR, &skinColor, SKIN_COLOR_COUNT},
        {RANDOMIZE_OUTFIT_COLOR, &outfitColor, OUTFIT_COLOR_COUNT},
    };
    // The table order fixes the order in which random numbers are taken, so reordering it changes
    // which looks one random sequence produces.
    for (const Choice& choice : choices) {
        // RANDOMIZE_HEAD, 0x1F, covers eye shape, mouth shape, skin colour, hair style and hair
        // colour, and leaves outfit colour (0x20) and gender (0x40) as they are.
        if ((options & choice.flag) != 0) {
            *choice.value = Random::Int(choice.count);
        }
    }
}

// Every value other than GENDER_FEMALE, out-of-range ones included, gives "M".
const char* CustomizationOptions::GetSelectedGender() const {
    return gender == GENDER_FEMALE ? "F" : "M";
}

String CustomizationOptions::GetSelectedBodyMeshFile(CharacterType type) const {
    // A female curler gives "<CP>\Characters\Curling\F_meshMain.gr2".
    return String::Create("<CP>\\Characters\\%s\\%s_meshMain.gr2", Pick(disciplineFolderNames, type),
                          GetSelectedGender());
}

String CustomizationOptions::GetSelectedFaceMeshFile(CharacterType type) const {
    return String::Create("<CP>\\Characters\\%s\\%s_meshHead.gr2", Pick(disciplineFolderNames, type),
                          GetSelectedGender());
}

String CustomizationOptions::GetSelectedSkeletonFile(CharacterType type, bool freestyle) const {
    // The skeleton takes no gender letter: freestyle snowboarding gives
    // "<CP>\Characters\Snowboarding\freestyle\skeleton.gr2", and otherwise the subfolder is left
    // out.
    return String::Create("<CP>\\Characters\\%s\\%sskeleton.gr2", Pick(disciplineFolderNames, type),
                          freestyle ? "freestyle\\" : "");
}

String CustomizationOptions::GetSelectedHairMeshFile(CharacterType type) const {
    // A male skier with hair style 2 gives "<CP>\Characters\Skiing\M_meshHair03.gr2".
    return String::Create("<CP>\\Characters\\%s\\%s_%s.gr2", Pick(disciplineFolderNames, type),
                          GetSelectedGender(), Pick(hairMeshFiles, hairStyle));
}

String CustomizationOptions::GetSelectedHairMeshName() const {
    return String(Pick(hairMeshNames, hairStyle));
}

String CustomizationOptions::GetSelectedHelmHairMeshName() const {
    // Hair style 2 gives "HelmHairCap03Shape".
    return String::Create("Helm%s", Pick(hairMeshNames, hairStyle));
}

String CustomizationOptions::GetSelectedEyeShapeTexture(EyeExpression expression) const {
    // These texture names print the indices directly, without Pick: eye shape 0 with
    // EYE_EXPRESSION_HAPPY, 3, gives "F_eyes_1_4.tga" for a female.
    return String::Create("<CP>/Characters/<TP>/Eyes/%s_eyes_%d_%d.tga", GetSelectedGender(),
                          eyeShape + 1, expression + 1);
}

String CustomizationOptions::GetSelectedMouthShapeTexture(MouthExpression expression) const {
    return String::Create("<CP>/Characters/<TP>/Mouths/%s_mouth_%d_%d.tga", GetSelectedGender(),
                          mouthShape + 1, expression + 1);
}

String CustomizationOptions::GetSelectedSkinColorTexture() const {
    return String::Create("<CP>/Characters/<TP>/Face/%s_face_%d.tga", GetSelectedGender(), skinColor + 1);
}

String CustomizationOptions::GetSelectedOutfitTexture(CharacterType type) const {
    // OUTFIT_KINDS gives sledding and tube racing the snowboarder textures: a male sledder with
    // outfit colour 4 gets "M_SnowboarderBod_5.tga".
    return String::Create("<CP>\\Characters\\Textures\\%s_%sBod_%d.tga", GetSelectedGender(),
                          Pick(OUTFIT_KINDS, type), outfitColor + 1);
}

String CustomizationOptions::GetCurlingTeamOutfitTexture() const {
    // Outfit colours 0, 2 and 4 give team A, and 1, 3 and 5 give team B.
    return String::Create("<CP>\\Characters\\Textures\\%s_CurlerBod_%s.tga", GetSelectedGender(),
                          outfitColor % 2 == 0 ? "A" : "B");
}

// The character type is ignored, so the hat follows only gender and outfit colour.
String CustomizationOptions::GetSelectedHatTexture(CharacterType) const {
    return String::Create("<CP>/Characters/<TP>/%s_Hat_%d.tga", GetSelectedGender(), outfitColor + 1);
}

String CustomizationOptions::GetSelectedHatMeshName(CharacterType) const {
    return String("HeadGearShape");
}

Color CustomizationOptions::GetSelectedHairColor() const {
    return Pick(hairColors, hairColor);
}

bool CustomizationOptions::ResetInvalidChoices() {
    struct Choice {
        const char* what;
        int* value;
        int count;
    };
    const Choice choices[] = {
        {"gender", &gender, GENDER_COUNT},
        {"hair style", &hairStyle, HAIRSTYLE_COUNT},
        {"eye shape", &eyeShape, EYE_SHAPE_COUNT},
        {"mouth shape", &mouthShape, MOUTH_SHAPE_COUNT},
        {"hair colour", &hairColor, HAIR_COLOR_COUNT},
        {"skin colour", &skinColor, SKIN_COLOR_COUNT},
        {"outfit colour", &outfitColor, OUTFIT_COLOR_COUNT},
    };
    bool replaced = false;
    for (const Choice& choice : choices) {
        // A hair colour of 12 read from a save is reported together with the character's name and
        // becomes 0.
        if (*choice.value < 0 || *choice.value >= choice.count) {
            Warning("CustomizationOptions: %s %d of \"%s\" out of range, 0 used\n", choice.what,
                    *choice.value, name.c_str());
            *choice.value = 0;
            // The loop keeps going after a replacement, so every bad field is reported and
            // repaired in one call.
            replaced = true;
        }
    }
    return replaced;
}

void CustomizationOptions::ProcessLoadSave(SaveGame& save) {
    save.Update(&name);
    // The order of these calls is the order of the values in the save data, and reading and
    // writing share it.
    int* const choices[] = {&gender, &hairStyle, &eyeShape, &mouthShape, &hairColor, &skinColor, &outfitColor};
    for (int* choice : choices) {
        save.Update(choice);
    }
    // The check runs only when reading, so writing never changes the live choices; any replacement
    // is passed on to the save through NoteReplacedValue.
    if (save.IsReading() && ResetInvalidChoices()) {
        save.NoteReplacedValue();
    }
}
