#pragma once
#include "Console/os/OSTime.h"

// A clock for the strap reminder that moves a second at each reading: the reminder, which waits
// 20.5 s for a press that test runs never make (presenting as fast as it can all the while), is
// over in a few passes. `StrapReminderState::SetClock(&QuickReminderClock)`.
inline OSTime QuickReminderClock() {
    static OSTime now = 0;
    now += OSSecondsToTicks(1.0);
    return now;
}
