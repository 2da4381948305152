#pragma once
#include "Game/BaseState.h"
#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Game/GameStates/MainMenu/CharacterDisplay.h"

class Cast;
class Menu;
class Texture;

// Tries out the customisation options on the snowboarder: the menu "CharacterTestMenu" steps
// each option and switches between the body and the face camera; plus and minus turn the
// character. It is the main menu's character display, seen through a wider camera over a
// picture of its own.
class CharacterTestState : public BaseState {
public:
    static constexpr const char* CLASS_NAME = "CharacterTestState";
    static constexpr const char* MENU = "CharacterTestMenu";
    static constexpr const char* CAST = "CharacterCustomization";
    static constexpr const char* SETTINGS_FILE = "<CP>\\Settings\\CharacterCustomization.txt";
    static constexpr const char* SETTINGS_MEMBER = "Settings";
    static constexpr const char* BACKGROUND = "<CP>\\Menu\\<TP>\\bgGradient.tga";
    static constexpr float FIELD_OF_VIEW = 3.14159265f * 65.0f / 180.0f;

    CharacterTestState() = default;
    ~CharacterTestState() override;

    bool Init() override;
    bool Exit() override;
    bool Update(float deltaTime) override;
    bool Render() override;
    bool Render2d() override;
    bool OnMessage(int message, void* data) override;
    const char* GetClassName() override { return CLASS_NAME; }

    const CustomizationOptions& GetSelectedOptions() const { return selectedOptions; }
    const CharacterDisplay& GetDisplay() const { return display; }

private:
    struct Option {
        const char* message;
        const char* button;
        int firstText;
        int count;
        int CustomizationOptions::*value;
    };
    static const Option OPTIONS[];

    void ShowOptions();
    void ReleaseBackground();

    CharacterDisplay display;
    CustomizationOptions selectedOptions;
    Cast* customizationCast = nullptr;
    Menu* menu = nullptr;
    Texture* bgTexture = nullptr;
};
