/*
 * Builds a player's portrait from four atlases and an empty picture, all loaded for the current
 * gender. The constructor makes the default paths and Serialize can replace them. LoadAssets takes
 * one reference to each texture and UnloadAssets and the destructor give them back. DoRender draws
 * the cell each look choice picks, layer over layer.
 */
#include "Game/GameStates/MenuPortrait.h"

#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Menu/MenuKeys.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Serialization/Serializer.h"

namespace {

constexpr const char* FOLDER = "<CP>\\Menu\\Textures\\Portraits\\";

String PathOf(const char* gender, const char* part) {
    return String(FOLDER) + gender + "_" + part + ".tga";
}

Texture* Load(const String& path) {
    return TextureManager::Instance()->Load(path.c_str(), 1, true, true);
}

}  // namespace

// Index 0 is male and 1 is female, so the female hair atlas defaults to FOLDER + "F_hairs.tga".
MenuPortrait::MenuPortrait() : emptyTexture(String(FOLDER) + "empty_portrait.tga") {
    const char* const genders[CustomizationOptions::GENDER_COUNT] = {"M", "F"};
    for (int g = 0; g < CustomizationOptions::GENDER_COUNT; ++g) {
        faceTexture[g] = PathOf(genders[g], "faces");
        hairTexture[g] = PathOf(genders[g], "hairs");
        eyeTexture[g] = PathOf(genders[g], "eyes");
        mouthTexture[g] = PathOf(genders[g], "mouths");
    }
}

MenuPortrait::~MenuPortrait() {
    for (Texture** texture : {&faces, &hairs, &eyes, &mouths, &empty}) {
        Release(*texture);
    }
}

// The keys join a part and a gender, as in "FacesTextureFemale", so each gender's four paths can
// be set on their own.
void MenuPortrait::Serialize(Serializer* serializer, const char* section) {
    serializer->Section(CLASS_NAME, section);
    const char* const genders[CustomizationOptions::GENDER_COUNT] = {"Male", "Female"};
    for (int g = 0; g < CustomizationOptions::GENDER_COUNT; ++g) {
        MenuKeys::Update(serializer, (String("FacesTexture") + genders[g]).c_str(), faceTexture[g]);
        MenuKeys::Update(serializer, (String("EyesTexture") + genders[g]).c_str(), eyeTexture[g]);
        MenuKeys::Update(serializer, (String("MouthsTexture") + genders[g]).c_str(), mouthTexture[g]);
        MenuKeys::Update(serializer, (String("HairsTexture") + genders[g]).c_str(), hairTexture[g]);
    }
    MenuKeys::Update(serializer, "EmptyTexture", emptyTexture);
    MenuItem::Serialize(serializer, MenuItem::CLASS_NAME);
    serializer->SectionEnd();
}

// Any gender value other than female picks index 0, which keeps the path arrays from being indexed
// out of range.
int MenuPortrait::Gender() const {
    return settings.gender == CustomizationOptions::GENDER_FEMALE ? CustomizationOptions::GENDER_FEMALE
                                                                   : CustomizationOptions::GENDER_MALE;
}

// Clears the pointer after giving back the reference, so a second release of the same slot does
// nothing.
void MenuPortrait::Release(Texture*& texture) {
    if (texture != nullptr) {
        texture->RemoveReference();
        texture = nullptr;
    }
}

void MenuPortrait::LoadAssets() {
    const int g = Gender();
    // Loading twice without an unload between keeps one reference of each.
    for (Texture** texture : {&faces, &hairs, &eyes, &mouths, &empty}) {
        Release(*texture);
    }
    faces = Load(faceTexture[g]);
    hairs = Load(hairTexture[g]);
    eyes = Load(eyeTexture[g]);
    mouths = Load(mouthTexture[g]);
    empty = Load(emptyTexture);
    MenuItem::LoadAssets();
}

// Goes through the same releases as the destructor, so a portrait unloaded first holds nothing at
// destruction.
void MenuPortrait::UnloadAssets() {
    MenuItem::UnloadAssets();
    for (Texture** texture : {&faces, &hairs, &eyes, &mouths, &empty}) {
        Release(*texture);
    }
}

// The gender is compared before it is copied. The textures are swapped only when the gender
// differs, because only the gender picks which atlases are loaded.
void MenuPortrait::SetCustomizationOptions(const CustomizationOptions& options) {
    const bool genderChanged = options.gender != settings.gender;
    settings.name = options.name;
    settings.gender = options.gender;
    settings.hairStyle = options.hairStyle;
    settings.eyeShape = options.eyeShape;
    settings.mouthShape = options.mouthShape;
    settings.hairColor = options.hairColor;
    settings.skinColor = options.skinColor;
    settings.outfitColor = options.outfitColor;
    if (genderChanged) {
        UnloadAssets();
        LoadAssets();
    }
}

// choice 3 of 5 gives the texel rectangle (192, 0, 64, 64). Choice 7 of 5 or any negative choice
// gives cell 0, which is (0, 0, 64, 64).
FRect MenuPortrait::CellOf(int choice, int count) {
    const int cell = choice >= 0 && choice < count ? choice : 0;
    return FRect(static_cast<float>(cell * CELL_SIZE), 0.0f, static_cast<float>(CELL_SIZE),
                 static_cast<float>(CELL_SIZE));
}

// A texture that is not loaded draws nothing, and the other layers still draw.
void MenuPortrait::RenderLayer(Texture* texture, const FRect& cell, const Vector2* corners, const Color* colors) {
    if (texture == nullptr) {
        return;
    }
    Vector2 uvs[4];
    FillUVs(uvs, cell, texture);
    Render2d::Instance()->RenderQuad(corners, texture, colors, uvs, true, nullptr);
}

// The corners come from the rect stack and are corrected to the screen ratio, and every layer
// shares them so the layers line up exactly.
void MenuPortrait::DoRender(MenuTraversalState* state) {
    Vector2 corners[4];
    state->menuRectStack.Transform(alignedRect, corners);
    Align2d::CorrectRatio(corners, 4);
    Color colors[4];
    FillColors(colors, Color(1.0f, 1.0f, 1.0f, 1.0f), state);
    // CellOf(0, 1) is always cell 0, the whole first square of the empty picture.
    if (!isUsed) {
        RenderLayer(empty, CellOf(0, 1), corners, colors);
        return;
    }
    // The hair tint takes the item's alpha from colors[0], so the hair fades together with the
    // other layers.
    Color hair = settings.GetSelectedHairColor();
    hair.alpha = colors[0].alpha;
    const Color hairColors[4] = {hair, hair, hair, hair};
    // Draw order sets what lies on top: face first, then mouth and eyes, and the tinted hair last.
    RenderLayer(faces, CellOf(settings.skinColor, CustomizationOptions::SKIN_COLOR_COUNT), corners, colors);
    RenderLayer(mouths, CellOf(settings.mouthShape, CustomizationOptions::MOUTH_SHAPE_COUNT), corners, colors);
    RenderLayer(eyes, CellOf(settings.eyeShape, CustomizationOptions::EYE_SHAPE_COUNT), corners, colors);
    RenderLayer(hairs, CellOf(settings.hairStyle, CustomizationOptions::HAIRSTYLE_COUNT), corners, hairColors);
}
