#pragma once
#include "Console/os/OSTypes.h"

// Sleeps until the draw sync (GXReadDrawSync) reads other than seen and answers it, as a thread
// woken by the draw-sync interrupt would, rather than polling; comes back early now and then
// (after at most a few milliseconds, or at once without a render thread), so callers read again
// and decide.
u16 GXWaitDrawSync(u16 seen);
