#pragma once
#include "Library/Main/GameState.h"

#include <vector>

class GameHooks;
class ProgramSteps;

// The game's hooks into the program object. Constructing one makes it the program object's
// callbacks; the game defines one static instance of its subclass, so the hooks are in place
// before the program starts. Every hook does nothing here.
class MainCallbacks {
public:
    MainCallbacks();
    virtual ~MainCallbacks();

    // After all services stand, before the first state is chosen.
    virtual void OnInit();
    // During shutdown, after menus and rumble are gone and before the renderers go.
    virtual void OnExit();
    // When a switch is requested (and once at start-up for the first state).
    virtual void OnStateSwitch(const char* name, const std::vector<GameState::ParamEntry>& params);
    // When a new state has been created and initialised.
    virtual void OnStateSwitchComplete(const char* name,
                                       const std::vector<GameState::ParamEntry>& params);
    // Whenever a main flag or its parameter changes.
    virtual void OnMainFlagsChanged();
    // At the end of the service start-up, to create the game's fonts.
    virtual void InitFonts();
    // First in every start-up: the game puts the steps of its own services into the program's
    // table and fills the hooks the library calls while it runs.
    virtual void RegisterServices(ProgramSteps& steps, GameHooks& hooks);
};
