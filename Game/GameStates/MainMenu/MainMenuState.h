#pragma once
#include "Game/BaseState.h"
#include "Library/Math/Vector2.h"
#include "Library/Menu/MenuHelper.h"

class Cast;
class CharacterDisplay;
class MainMenuSubState;
class Menu;
class MenuImage;

// The game state behind every main-menu screen. It owns one screen object per States value,
// keeps one of them in front and moves between them in two steps: the old screen's menu
// closes, then the new one opens, and only when it takes input does the new screen get its
// updates and messages (messages in between are dropped). Around the screens it draws the
// shared backdrop (a background per colour theme, cross-faded on a change, a panorama that
// slides with every step deeper into the menus, and drifting clouds), and it owns the 3D
// character the character screens show. On entry it opens the screen of the game mode the
// players were in, so a player coming back from an event lands where he chose it.
class MainMenuState : public BaseState {
public:
    static constexpr const char* CLASS_NAME = "MainMenuState";
    static constexpr const char* BACKGROUND_MENU = "MainBackgroundMenu";
    static constexpr const char* CUSTOMIZATION_CAST = "CharacterCustomization";
    static constexpr const char* CUSTOMIZATION_MEMBER = "Settings";
    static constexpr const char* CUSTOMIZATION_SETTINGS = "<CP>\\Settings\\CharacterCustomization.txt";
    static constexpr const char* MENU_MUSIC = "STRM_MUSIC_MENU";
    static constexpr const char* FILE_SYSTEM_ERROR_MENU = "FileSystemError";
    // The theme items of the background menu, in MenuColor order, and the images of each.
    static constexpr const char* THEME_ITEMS[MenuHelper::MC_COUNT] = {"Gray", "Blue", "Green", "Orange", "Red"};
    static constexpr const char* THEME_TOP = "top";
    static constexpr const char* THEME_BOTTOM = "bottom";
    static constexpr const char* CLOUDS_ITEM = "Clouds";
    // The text of the popup that offers to delete a corrupted profile.
    static constexpr int CORRUPTED_PROFILE_TEXT = 39;
    // Where the panorama stands on entry, and how far one step deeper moves it.
    static constexpr float START_PAN_POS = 0.8f;
    static constexpr float PAN_STEP = 0.5f;

    enum States : int {
        STATE_MAIN = 0,
        STATE_OPTIONS = 1,
        STATE_CHARACTER_SELECT = 2,
        STATE_CHARACTER_CUSTOMIZATION = 3,
        STATE_SELECT_CONTROLS = 4,
        STATE_CREDITS = 5,
        STATE_CAREER_STAGE_SELECT = 6,
        STATE_QUICKPLAY_EVENT_SELECT = 7,
        STATE_PLAYERCOUNT = 8,
        STATE_WIIMOTE_SELECT = 9,
        STATE_MULTIPLAYER_MODE_SELECT = 10,
        STATE_MULTIPLAYER_CUSTOM_TOURNAMENT = 11,
        STATE_MULTIPLAYER_PREDEFINED_TOURNAMENT = 12,
        // No move of the front end leads here; the slot stays empty.
        STATE_OPTIONS_BALANCE_BOARD = 13,
        STATE_OPTIONS_HIGHSCORE_SELECT = 14,
        STATE_OPTIONS_HIGHSCORE = 15,
        STATE_OPTIONS_AUDIO = 16,
        STATE_NO_STATE = 17,
        STATE_COUNT = 18,
    };

    enum Transition : int {
        // The current screen is in front and takes input.
        TRANSITION_DONE = 0,
        // The old screen's menu is closing.
        TRANSITION_LEAVE = 1,
        // The new screen's menu is opening.
        TRANSITION_ENTER = 2,
        TRANSITION_COUNT = 3,
    };

    // Registers the state in the game-state factory under its name (once).
    static void Register();

    // Creates every screen.
    MainMenuState();
    ~MainMenuState() override;
    MainMenuState(const MainMenuState&) = delete;
    MainMenuState& operator=(const MainMenuState&) = delete;

    // False only when the base fails.
    bool Init() override;
    bool Exit() override;
    void ExitSound() override;
    bool Update(float deltaTime) override;
    bool Render() override;
    bool Render2d() override;
    bool OnMessage(int message, void* data) override;
    const char* GetClassName() override { return CLASS_NAME; }

    // Starts the move to another screen; the first one (from Init) enters it at once.
    void Switch(States targetState);
    void SwitchMenuColor(MenuHelper::MenuColor color);
    void ForwardPanorama() { targetPanPos += PAN_STEP; }
    void BackwardPanorama() { targetPanPos -= PAN_STEP; }
    // The pointer cursors are shown whenever a screen is in front and takes input.
    bool ShowCursor() const { return true; }
    // Reads the saved profile, or makes it; "FileSystemError" when that fails.
    void PrepareProfiles();

    States GetCurrentState() const { return currentState; }
    States GetNextState() const { return nextState; }
    Transition GetTransition() const { return currentTransition; }
    // The screen object of a state; null for STATE_NO_STATE, the empty slot or an index out of range.
    MainMenuSubState* GetSubState(States state) const;
    MenuHelper::MenuColor GetCurrentColor() const { return currentColor; }
    MenuHelper::MenuColor GetOldColor() const { return oldColor; }
    float GetOldColorAlpha() const { return oldColorAlpha; }
    float GetPanPos() const { return panPos; }
    float GetTargetPanPos() const { return targetPanPos; }
    float GetCloudsPos() const { return cloudsPos; }
    Menu* GetBackgroundMenu() const { return backgroundMenu; }

    // Read and written by the screens.
    CharacterDisplay* characterDisplay = nullptr;
    // The competition the event-select and highscore-select screens showed last; -1 for none.
    int selectedCompetitionIndex = -1;
    // The event whose highscores are to be shown; -1 for none.
    int selectedEvent = -1;
    // The highscore table shown: 1 remote, 0 balance board.
    int inputDevice = 0;

private:
    template <class Screen>
    void CreateScreen(States state);
    void CreateScreens();
    void InitCharacterDisplay();
    void ExitCharacterDisplay();
    void FindBackground();
    void SwitchToFirstScreen();
    void OfferProfileDeletion();
    void UpdatePanorama(float deltaTime);
    void UpdateBackground();
    void UpdateTransition(float deltaTime);
    void EnterNextScreen();
    bool IsScreenMenuInFront() const;
    MainMenuSubState* Current() const { return GetSubState(currentState); }

    MenuHelper::MenuColor currentColor = MenuHelper::MC_GREY;
    MenuHelper::MenuColor oldColor = MenuHelper::MC_GREY;
    float oldColorAlpha = 0.0f;
    float panPos = 0.0f;
    float targetPanPos = 0.0f;
    float cloudsPos = 0.0f;
    Cast* customizationCast = nullptr;
    Menu* backgroundMenu = nullptr;
    States currentState = STATE_NO_STATE;
    MainMenuSubState* subStates[STATE_COUNT] = {};
    States nextState = STATE_NO_STATE;
    Transition currentTransition = TRANSITION_ENTER;
    MenuImage* backgroundTop[MenuHelper::MC_COUNT] = {};
    MenuImage* backgroundBottom[MenuHelper::MC_COUNT] = {};
    MenuImage* clouds = nullptr;
    Vector2 backgroundSize;
};
