#pragma once
// The console operating system's stand-in, whole.
#include "Console/os/OSAlarm.h"
#include "Console/os/OSArena.h"
#include "Console/os/OSError.h"
#include "Console/os/OSFatal.h"
#include "Console/os/OSFont.h"
#include "Console/os/OSInterrupt.h"
#include "Console/os/OSMutex.h"
#include "Console/os/OSReport.h"
#include "Console/os/OSReset.h"
#include "Console/os/OSThread.h"
#include "Console/os/OSTime.h"
#include "Console/os/OSTypes.h"
