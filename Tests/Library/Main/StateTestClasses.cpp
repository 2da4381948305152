// The test states, registered by name as the game's states are: by static objects, before main.

#include "StateTestSupport.h"

#include "Library/Base/FactoryRegister.h"

namespace {

using namespace StateTest;

const FactoryRegister<GameState, StateA> stateARegister("StateA");
const FactoryRegister<GameState, StateB> stateBRegister("StateB");
const FactoryRegister<GameState, OverlayA> overlayARegister("OverlayA");
const FactoryRegister<GameState, OverlayB> overlayBRegister("OverlayB");
const FactoryRegister<GameState, ErrorState> errorStateRegister("ErrorState");
const FactoryRegister<GameState, MainMenuState> mainMenuRegister("MainMenuState");
const FactoryRegister<GameState, PoppingOverlay> poppingOverlayRegister("PoppingOverlay");

}  // namespace
