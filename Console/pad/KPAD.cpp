#include "Console/pad/KPAD.h"

#include "Console/pad/PadHost.h"

// Aiming mode and the pointer's play radius and sensitivity shape the real sensor's output;
// the host's pointer is already where the player points, so they change nothing here.

void KPADInit() {}

s32 KPADRead(s32 chan, KPADStatus* samples, u32 length) {
    return PadHost::Get().Read(chan, samples, length);
}

void KPADSetPosParam(s32, f32, f32) {}

void KPADEnableAimingMode(s32) {}

void KPADDisableAimingMode(s32) {}

void KPADEnableDPD(s32 chan) {
    PadHost::Get().SetPointer(chan, true);
}

void KPADDisableDPD(s32 chan) {
    PadHost::Get().SetPointer(chan, false);
}

void KPADSetConnectCallback(s32 chan, KPADConnectCallback callback) {
    PadHost::Get().SetConnectCallback(chan, callback);
}
