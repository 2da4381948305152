#pragma once
#include "Library/Menu/MenuLogic.h"

// The start-up logos: the front menu's items "Logo0", "Logo1", ... shown one after the other
// for LOGO_TIME seconds each from the message "Init", then the main menu's state. One
// instance lives for the whole run, so the sequence runs once.
class LogoScreenLogic : public MenuLogic {
public:
    static constexpr const char* CLASS_NAME = "LogoScreenLogic";
    static constexpr const char* NEXT_STATE = "MainMenuState";
    static constexpr float LOGO_TIME = 5.0f;

    // Registers the class in the menu-logic factory (once); before the menu manager starts.
    static void Register();

    int OnMenuMessage(int message, void* data) override;
    void Update(float deltaTime) override;

    // Hides the logo shown and shows the next, or switches to the main menu after the last.
    void DisplayNext();

    float timer = 0.0f;
    int actualImage = -1;
};
