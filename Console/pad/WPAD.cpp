/*
 * Answers the remote library's calls by forwarding each to the PadHost singleton, which owns the
 * channels. Calls with nothing to do on this host return success or a fixed state.
 */
#include "Console/pad/WPAD.h"

#include "Console/pad/PadHost.h"

namespace {
// Answered by WPADIsRegisteredBLC; nothing here changes it.
u8 registeredBoard = 1;
}

s32 WPADProbe(s32 chan, u32* type) {
    return PadHost::Get().Probe(chan, type);
}

void WPADControlMotor(s32 chan, u32 command) {
    // Any command other than rumble stops the motor.
    PadHost::Get().Motor(chan, command == WPAD_MOTOR_RUMBLE);
}

void WPADDisconnect(s32 chan) {
    PadHost::Get().Disconnect(chan);
}

void WPADShutdown() {
    // Shutting down only stops every channel's motor.
    for (s32 chan = 0; chan < PadHost::CHANNELS; ++chan) {
        PadHost::Get().Motor(chan, false);
    }
}

// The host allocates nothing through the program's allocator, and the board needs no work
// area of the program's.
void WPADRegisterAllocator(WPADAlloc, WPADFree) {}

void WPADRegisterBLCWorkarea(void*) {}

WPADExtensionCallback WPADSetExtensionCallback(s32 chan, WPADExtensionCallback callback) {
    return PadHost::Get().SetExtensionCallback(chan, callback);
}

void WPADControlDpd(s32 chan, u32 command, WPADCallback) {
    // Any nonzero command turns the pointer on.
    PadHost::Get().SetPointer(chan, command != 0);
}

s32 WPADSetDataFormat(s32 chan, u32 format) {
    PadHost::Get().SetDataFormat(chan, format);
    return WPAD_ERR_NONE;
}

s32 WPADControlBLC(s32 chan, u8 command, WPADCallback callback) {
    if (command == WPAD_BLCMD_TEMPERATURE) {
        PadHost::Get().AskTemperature(chan, callback);
    }
    return WPAD_ERR_NONE;
}

s32 WPADGetStatus() {
    return WPAD_STATE_SETUP;
}

u8 WPADIsRegisteredBLC() {
    return registeredBoard;
}

void WPADRead(s32 chan, void* status) {
    // The caller's buffer must be a WPADBLStatus; a null one reads nothing.
    if (status != nullptr) {
        PadHost::Get().ReadBoard(chan, *static_cast<WPADBLStatus*>(status));
    }
}
