#include "Tests/Showcase/ShowcaseSnowState.h"

#include "Library/Main/FactoryRegister.h"

static FactoryRegister<GameState, ShowcaseSnowState> showcaseSnowStateRegister("ShowcaseSnowState");
