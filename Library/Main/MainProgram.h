#pragma once
#include "Library/Main/GameState.h"
#include "Library/Main/MainCallbacks.h"
#include "Library/Main/ProgramSteps.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

#include <vector>

class Font;

// The controller problems the program object watches every frame (see Main).
enum MainFlag : int {
    MAINFLAG_REMOTE_DISCONNECTED = 0,
    MAINFLAG_EXTENSION_CONNECTED = 1,
    MAINFLAG_BALANCEBOARD_DISCONNECTED = 2,
    MAINFLAG_BALANCEBOARD_BATTERY = 3,
    MAINFLAG_NOT_ON_BALANCEBOARD = 4,
    MAINFLAG_COUNT = 6,
};

// The program object: brings every service up in the fixed order of its step table, runs the
// game-state machine (the current state, overlays above it, one error state above all, and the
// faded switch between states) and takes everything down again. The entry point calls Init
// once, then Render, Update and Present every frame, and Exit once.
class MainProgram : public Singleton<MainProgram> {
public:
    struct OverlayState {
        String name;  // the class name the overlay was created with
        GameState* state = nullptr;
    };

    ~MainProgram() override;

    bool Init();
    bool Exit();

    // Hands the message to every overlay from the bottom up, then to the game state; answers
    // false.
    virtual bool OnMessage(int message, void* data);

    // Requests a faded switch: the old state stands still while the loading screen fades in
    // over fadeTime, then the new state replaces it. A switch requested while another fades
    // out replaces its target and restarts the fade.
    void Switch(const char* name, const std::vector<GameState::ParamEntry>& params);
    // Replaces the state at once; the new one fades in.
    void SwitchImmediately(const char* name, const std::vector<GameState::ParamEntry>& params);
    // A new overlay on top of the stack, or null for a class the factory does not know.
    GameState* PushOverlay(const char* name, const std::vector<GameState::ParamEntry>& params);
    void PopOverlay(const char* name);
    // Nothing for a state that is not in the overlay list.
    void PopOverlay(GameState* state);
    // The first overlay from the bottom created under exactly this name, or null.
    GameState* GetOverlay(const char* name) const;
    // Sets (or with a null name removes) the error state; answers the new one.
    GameState* SetErrorState(const char* name, const std::vector<GameState::ParamEntry>& params);

    // One frame of dt seconds of real time.
    bool Update(float dt);
    // Whether a frame was drawn.
    bool Render();
    bool Present();

    void SetMainFlag(MainFlag flag, bool value, int param);
    // The controller checks of every update: they set and clear the main flags.
    void CheckControllerConnections();
    void CheckExtensionControllers();
    void CheckBalanceBoard();
    bool GetMainFlag(MainFlag flag) const { return IsFlag(flag) && mainFlags[flag]; }
    int GetMainFlagParam(MainFlag flag) const { return IsFlag(flag) ? mainFlagParams[flag] : 0; }

    GameState* GetGame() const { return game; }
    GameState* GetErrorState() const { return errorState; }
    const std::vector<OverlayState>& GetOverlays() const { return overlayStates; }
    const String& GetNextGame() const { return nextGame; }
    float GetSwitchTimer() const { return switchTimer; }
    bool IsFading() const { return isFading; }
    // Whether the state of that class name is the one the next update runs with the input: on
    // top (the error state, else the last overlay, else the game state), faded in, no switch
    // pending.
    bool IsActiveState(const char* name) const;
    MainCallbacks* GetCallbacks() const { return mainCallbacks; }
    void SetCallbacks(MainCallbacks* callbacks) { mainCallbacks = callbacks; }

    // Set when a state name the factory does not know shut the program object down: the run
    // cannot go on, and the entry point ends it with an error. Holds the name.
    bool HasFailed() const { return !failedState.IsEmpty(); }
    const char* GetFailedState() const { return failedState.c_str(); }

    // The start-up and shut-down steps. Init fills them anew: the program's own, the library's
    // services, then the game's through the callbacks.
    ProgramSteps& GetSteps() { return steps; }

    // Length of each fade in seconds (of game time).
    float fadeTime = 1.0f;
    // Handed to the sample manager at start-up.
    void* handle = nullptr;
    // Seconds since somebody last stood on the balance board.
    float isNotStandingOnWbcTimer = 0.0f;
    bool showBatteryMessage = false;

private:
    friend class Singleton<MainProgram>;
    MainProgram();

    static bool IsFlag(MainFlag flag) { return flag >= 0 && flag < MAINFLAG_COUNT; }

    // The steps that are the program object's own: its fields, the callbacks, the states.
    void RegisterOwnSteps();
    void InitCore();
    // The text display, the debug font and the text database of the language.
    void InitText();
    void BeginFirstSwitch();
    void StartFirstState();
    void ExitState();
    // What the state just deleted held and nothing holds now goes back to the system: the
    // renderer's lists and textures of its level, the host allocator's free memory and the
    // free pages of the program heaps. A career or a tournament plays event after event in one
    // process, and each level would otherwise add the pages it touched to those the levels
    // before it left resident.
    void ReleaseUnusedMemory();

    // A remote of any player pressed HOME in this frame.
    bool IsHomePressed() const;
    // The menu opens over a running game state, never while loading or over the fatal error
    // screen.
    bool CanOpenHomeMenu() const;
    // Behind the home-button menu: the last picture, standing still; then the menu itself.
    void RenderFrozenPicture();
    void RenderHomeMenu();

    void UpdateStates(float gdt);
    // The fade-out of a pending switch, ending in the switch itself.
    void UpdateSwitch(float gdt);
    // The fade-in after a switch; false once it is over.
    bool UpdateFadeIn(float gdt);
    void DestroyOverlays();
    // The data archive the state loads from while it initialises, or empty for none.
    String ChooseArchive(const char* name) const;
    // A name the factory does not know: reported, everything shut down, the run marked failed.
    void Fail(const char* name);

    MainCallbacks* mainCallbacks = nullptr;
    GameState* game = nullptr;
    std::vector<OverlayState> overlayStates;
    GameState* errorState = nullptr;
    String nextGame;
    std::vector<GameState::ParamEntry> nextParams;
    float switchTimer = 1.0f;
    Font* debugFont = nullptr;
    bool isFading = true;
    bool mainFlags[MAINFLAG_COUNT] = {};
    int mainFlagParams[MAINFLAG_COUNT] = {};
    // Between Init and Exit: a second Exit only lets go of the states.
    bool initialized = false;
    String failedState;
    ProgramSteps steps;
};
