#pragma once
#include "Library/Main/GameState.h"

// A game state that does nothing but tell its name: what a test registers under a state's
// name to see a switch reach it.
//   constexpr char CURLING[] = "CurlingState";
//   const FactoryRegister<GameState, IdleState<CURLING>> curlingRegister(CURLING);
template <const char* NAME>
class IdleState : public GameState {
public:
    bool Init() override { return true; }
    bool Exit() override { return true; }
    bool Update(float) override { return true; }
    bool Render() override { return true; }
    bool Render2d() override { return true; }
    const char* GetClassName() override { return NAME; }
    bool SystemMessage(const char*, void*, void*) override { return false; }
    bool OnMessage(int, void*) override { return false; }
};
