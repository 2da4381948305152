#pragma once
#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Util/String.h"

class Texture;

// A player's portrait put together from four texture atlases while it is drawn: the face by skin
// colour, then mouth, eyes and the hair tinted with the hair colour on top. Male and female
// characters have atlases of their own; only the current gender's are held. An unused portrait
// shows the empty picture instead.
class MenuPortrait : public MenuItem {
public:
    static constexpr const char* CLASS_NAME = "MenuPortrait";
    // An atlas is a row of square cells, one per choice.
    static constexpr int CELL_SIZE = 64;

    MenuPortrait();
    ~MenuPortrait() override;

    void Serialize(Serializer* serializer, const char* section) override;
    void LoadAssets() override;
    void UnloadAssets() override;
    void DoRender(MenuTraversalState* state) override;

    // Takes the look to draw; a new gender swaps the atlases.
    void SetCustomizationOptions(const CustomizationOptions& options);
    // The atlas rectangle (texels) of a choice: cell `choice`, or cell 0 for a choice outside
    // the atlas's `count` cells.
    static FRect CellOf(int choice, int count);

    CustomizationOptions settings;
    Texture* faces = nullptr;
    Texture* hairs = nullptr;
    Texture* eyes = nullptr;
    Texture* mouths = nullptr;
    Texture* empty = nullptr;
    // By gender: male, female.
    String faceTexture[CustomizationOptions::GENDER_COUNT];
    String hairTexture[CustomizationOptions::GENDER_COUNT];
    String eyeTexture[CustomizationOptions::GENDER_COUNT];
    String mouthTexture[CustomizationOptions::GENDER_COUNT];
    String emptyTexture;
    bool isUsed = true;

private:
    // The gender whose atlases to load; a value from outside (a save, a caller) that is no
    // gender counts as male rather than indexing past the paths.
    int Gender() const;
    static void Release(Texture*& texture);
    static void RenderLayer(Texture* texture, const FRect& cell, const Vector2* corners, const Color* colors);
};
