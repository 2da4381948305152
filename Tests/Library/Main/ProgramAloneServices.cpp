#include "StateTestSupport.h"

// The program's own tests run it alone: no game registers a step or a hook, so what they see is
// the program's doing.
void StateTest::RegisterServices(ProgramSteps&, GameHooks&) {}
