#pragma once
#include "Console/os/OSTypes.h"

// The console's reset and power buttons. On the host the window layer turns its own events
// (closing the window, the keys it assigns) into these requests through OSRequestReset and
// OSRequestPower; the registered callbacks run with interrupts disabled, as on the console.
typedef void (*OSResetCallback)();
typedef void (*OSPowerCallback)();

OSResetCallback OSSetResetCallback(OSResetCallback callback);
OSPowerCallback OSSetPowerCallback(OSPowerCallback callback);

void OSRequestReset();
void OSRequestPower();
