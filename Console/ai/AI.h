#pragma once
#include "Console/os/OSTypes.h"

// The console's audio interface: the DMA that feeds the digital-to-analogue converter. On the
// host the output device belongs to the mixer (Console/ax), so only the initialised state is
// kept, for the callers that ask for it.

// The stack argument is the console's interrupt stack; the host needs none.
void AIInit(u8* stack);
BOOL AIIsInit();
// Host only: back to the state before AIInit, so a program can start its sound again.
void AIReset();
