#pragma once
#include "Game/BaseState.h"
#include "Game/GameStates/CreditLines.h"

class Menu;
class MenuImage;
class MenuText;

// The credits: the credit lines of the text database scroll up the screen in a ring of text
// items over four slowly cross-fading backgrounds, with pictures scrolling along, to the menu
// music. Once the lines run out everything holds still; A on any remote or "Back" returns to
// the main menu.
class CreditsState : public BaseState {
public:
    static constexpr const char* CLASS_NAME = "CreditsState";
    static constexpr const char* MENU_NAME = "CreditsMenu";
    static constexpr const char* NEXT_STATE = "MainMenuState";
    static constexpr const char* MUSIC = "STRM_MUSIC_MENU";
    static constexpr int TEXT_FIELDS = CreditLines::TEXT_FIELDS;
    static constexpr int BACKGROUNDS = 4;
    static constexpr int SCROLL_IMAGES = 16;
    // The A button newly pressed, of the game's input mapper.
    static constexpr int LEAVE_ACTION = 142;
    static constexpr int PADS = 4;

    CreditsState() = default;
    ~CreditsState() override;

    bool Init() override;
    bool Exit() override;
    bool Update(float deltaTime) override;
    bool Render() override;
    bool Render2d() override;
    // "Back" leaves for the main menu.
    bool OnMessage(int message, void* data) override;
    const char* GetClassName() override { return CLASS_NAME; }

    bool IsScrolling() const { return scrolling; }
    unsigned int GetCurrentTextLine() const { return lines.GetNextLine(); }
    float GetWholeTime() const { return wholeTime; }
    const MenuText* GetTextField(int index) const { return lines.GetField(index); }
    const MenuImage* GetBackground(int index) const { return backgroundImages[index]; }
    const MenuImage* GetScrollImage(int index) const { return scrollImages[index]; }

private:
    void FindImages(const Menu* menu);
    void PlaceScrollImages(int creditLines);
    void ScrollTextLines(float deltaTime);
    void UpdateBackgrounds();
    void ScrollImages(float deltaTime);
    bool IsLeaveRequested() const;
    void LeaveToMainMenu();

    CreditLines lines;
    MenuImage* backgroundImages[BACKGROUNDS] = {};
    MenuImage* scrollImages[SCROLL_IMAGES] = {};
    float currentTime = 0.0f;
    // One second per credit line.
    float wholeTime = 0.0f;
    bool scrolling = true;
};
