#pragma once
#include "Library/Main/MainProgram.h"

// The game's hooks into the program object: it seeds the random generators, prepares the
// loading screen for each switch and turns controller problems into system messages. The
// fonts and the game's input mapper join here once text drawing and input exist.
class Main : public MainCallbacks {
public:
    static constexpr u32 RANDOM_SEED_MASK = 0x0FFFFFFF;
    static constexpr u32 MERSENNE_SEED = 19650218;

    Main() = default;
    ~Main() override;

    void OnInit() override;
    void OnExit() override;
    void OnStateSwitch(const char* name, const std::vector<GameState::ParamEntry>& params) override;
    void OnStateSwitchComplete(const char* name,
                               const std::vector<GameState::ParamEntry>& params) override;
    void OnMainFlagsChanged() override;
    void InitFonts() override;
    void RegisterServices(ProgramSteps& steps, GameHooks& hooks) override;

    // Makes the program's services that must exist before the first state.
    void PreInitMemory();
    // A forced disc probe, then the loading screen for the named state.
    void PrepareLoadingScreen(const char* name, const std::vector<GameState::ParamEntry>& params);
    // Shows the message of the first controller problem, or closes a message whose cause is
    // gone.
    void CheckMainFlags();
};
