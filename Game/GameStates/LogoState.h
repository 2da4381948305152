#pragma once
#include "Game/GameStates/SlideShowState.h"

// The slides of power-on: the legal screen in the configured language, the two logo videos and
// the intro video, then the main menu, told to show its intro.
class LogoState : public SlideShowState {
public:
    static constexpr const char* CLASS_NAME = "LogoState";
    static constexpr const char* NEXT_STATE = "MainMenuState";
    static constexpr const char* LEGAL_SCREEN_PATTERN = "<CP>\\Menu\\Textures\\StartUp\\LegalScreen_%s.tga";
    static constexpr const char* PUBLISHER_VIDEO = "<PP>/Videos/PEKTLogo";
    static constexpr const char* DEVELOPER_VIDEO = "<PP>/Videos/Velmora_logo_Video";
    static constexpr const char* INTRO_VIDEO = "<PP>/Videos/003";

    LogoState();
    ~LogoState() override;

    // Shows the pointers again.
    bool Exit() override;
    const char* GetClassName() override { return CLASS_NAME; }
    void OnLoadSlide(int) override {}
};
