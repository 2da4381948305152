#include "Tests/Showcase/ShowcaseIceState.h"

#include "Library/Main/FactoryRegister.h"

static FactoryRegister<GameState, ShowcaseIceState> showcaseIceStateRegister("ShowcaseIceState");
