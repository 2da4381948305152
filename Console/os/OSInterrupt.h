#pragma once
#include "Console/os/OSTypes.h"

// The host has no interrupts. Code that disables them wants to be atomic with respect to
// interrupt handlers (alarms, reset and power callbacks), so disabling takes one global
// recursive lock that those handlers also hold while they run. Every disable must be paired
// with a restore on the same thread, as the game always does.
BOOL OSDisableInterrupts();
BOOL OSRestoreInterrupts(BOOL level);
