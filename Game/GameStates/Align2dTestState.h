#pragma once
#include "Game/BaseState.h"

class Menu;

// Shows how the 2D alignment places things: the title-safe area in white over black, a red
// square in the middle of the screen, and the menu "Test" over them, hidden and shown again
// with A.
class Align2dTestState : public BaseState {
public:
    static constexpr const char* CLASS_NAME = "Align2dTestState";
    static constexpr const char* MENU = "Test";
    // A newly pressed on pad 0 (the game's input mapper).
    static constexpr int TOGGLE_ACTION = 38;
    static constexpr int CLOSE_FLAGS = 4;

    bool Init() override;
    bool Exit() override;
    bool Update(float deltaTime) override;
    bool Render2d() override;
    const char* GetClassName() override { return CLASS_NAME; }

    bool IsMenuShown() const { return menu != nullptr; }

private:
    Menu* menu = nullptr;
};
