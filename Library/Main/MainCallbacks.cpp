/*
 * Default callbacks: construction registers the object with the program object, destruction
 * unregisters it only if it is still registered, and every hook is empty.
 */
#include "Library/Main/MainCallbacks.h"

#include "Library/Main/MainProgram.h"

MainCallbacks::MainCallbacks() {
    MainProgram::Instance()->SetCallbacks(this);
}

MainCallbacks::~MainCallbacks() {
    MainProgram* const program = MainProgram::Instance();
    // A later instance that took this one's place stays registered.
    if (program->GetCallbacks() == this) {
        program->SetCallbacks(nullptr);
    }
}

void MainCallbacks::OnInit() {}

void MainCallbacks::OnExit() {}

void MainCallbacks::OnStateSwitch(const char*, const std::vector<GameState::ParamEntry>&) {}

void MainCallbacks::OnStateSwitchComplete(const char*, const std::vector<GameState::ParamEntry>&) {}

void MainCallbacks::OnMainFlagsChanged() {}

void MainCallbacks::InitFonts() {}

void MainCallbacks::RegisterServices(ProgramSteps& /*steps*/, GameHooks& /*hooks*/) {}
