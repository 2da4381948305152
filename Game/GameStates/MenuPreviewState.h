#pragma once
#include "Game/BaseState.h"

class Menu;

// Previews the menu "MenuPreview" over white: of its five main images one shows at a time, and
// A steps to the next.
class MenuPreviewState : public BaseState {
public:
    static constexpr const char* CLASS_NAME = "MenuPreviewState";
    static constexpr const char* MENU = "MenuPreview";
    static constexpr int IMAGES = 5;
    // A newly pressed on pad 0 (the game's input mapper).
    static constexpr int NEXT_ACTION = 71;
    static constexpr int CLOSE_FLAGS = 1;

    bool Init() override;
    bool Exit() override;
    bool Update(float deltaTime) override;
    bool Render2d() override;
    const char* GetClassName() override { return CLASS_NAME; }

    int GetCurrentImage() const { return currentImage; }

private:
    void ShowCurrentImage();

    Menu* menu = nullptr;
    int currentImage = 0;
};
