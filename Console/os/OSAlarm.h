#pragma once
#include "Console/os/OSContext.h"
#include "Console/os/OSTime.h"

struct OSAlarm;
typedef void (*OSAlarmHandler)(OSAlarm* alarm, OSContext* context);

// Alarms fire on one host thread, each handler running with interrupts disabled
// (OSInterrupt.h), which is what interrupt context guarantees on the console.
struct OSAlarm {
    OSAlarmHandler handler = nullptr;
    OSTime fire = 0;    // OSGetTime of the next call
    OSTime period = 0;  // 0: one shot
    bool active = false;
    void* userData = nullptr;
};

void OSCreateAlarm(OSAlarm* alarm);
void OSSetAlarm(OSAlarm* alarm, OSTime delay, OSAlarmHandler handler);
void OSSetPeriodicAlarm(OSAlarm* alarm, OSTime start, OSTime period, OSAlarmHandler handler);
// Once it returns, the handler is neither running nor due.
void OSCancelAlarm(OSAlarm* alarm);
