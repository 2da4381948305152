#pragma once
#include "Game/GameStates/MainMenu/MainMenuState.h"

// One screen of the main menu. The host creates every screen once and keeps it for its whole
// life, so a screen's fields keep their values between visits. A switch to a screen first
// prepares it while the old screen's menu is still closing (load menus, open archives, pick
// the colour theme), then enters it once that menu has gone (show and fill the menu, set the
// back target); leaving closes what it showed. Updates and messages reach only the screen in
// front, and only once its menu takes input.
class MainMenuSubState {
public:
    using States = MainMenuState::States;

    static constexpr const char* BACK_MESSAGE = "Back";
    static constexpr const char* BACK_SOUND = "WSD_NEGATIVE";

    explicit MainMenuSubState(MainMenuState* host) : mainMenuState(host) {}
    // A screen owns nothing through the base.
    virtual ~MainMenuSubState() = default;
    MainMenuSubState(const MainMenuSubState&) = delete;
    MainMenuSubState& operator=(const MainMenuSubState&) = delete;

    virtual void PrepareState(States) {}
    virtual void EnterState(States) {}
    virtual void LeaveState(States) {}
    virtual void Update(float) {}
    virtual void Render() {}
    // Non-zero when handled. "Back" leads to the back target, when the screen has one, with
    // the negative sound; screens handle their own messages first and hand the rest here.
    virtual int OnMessage(int message, void* data);

    States GetReturnToState() const { return returnToState; }

    // The id of a message name.
    static int MessageId(const char* name);
    // The first of count messages named prefix followed by 1 .. count that is the message;
    // index is then its digit minus one.
    static bool TestMsg(const char* prefix, int message, int count, int& index);
    // The parameter of a menu message (data is the MenuMessage) read as an index below count.
    // A parameter that is missing, no number or out of range comes from a bad menu file: it is
    // reported and the message is to be ignored (false).
    static bool ReadIndex(const void* data, int count, int& index);

protected:
    MainMenuState* const mainMenuState;
    // Where "Back" leads; STATE_NO_STATE for nowhere. Each screen sets it when entered.
    States returnToState = MainMenuState::STATE_NO_STATE;
};
