#pragma once
#include "Console/os/OSTypes.h"

// The remote library beneath KPAD: probing a channel, the motor, disconnection, the
// extension and board commands and the board's raw sample. Callbacks are called on the
// thread that reads the channel (KPADRead), at the read after their cause, never from a
// thread of their own.

// Probe answers.
constexpr s32 WPAD_ERR_NONE = 0;
constexpr s32 WPAD_ERR_NO_CONTROLLER = -1;
constexpr s32 WPAD_ERR_BUSY = -2;
constexpr s32 WPAD_ERR_TRANSFER = -3;

// Device types.
constexpr u32 WPAD_DEV_CORE = 0;
constexpr u32 WPAD_DEV_FREESTYLE = 1;
constexpr u32 WPAD_DEV_CLASSIC = 2;
constexpr u32 WPAD_DEV_BALANCE_CHECKER = 3;
constexpr u32 WPAD_DEV_FUTURE = 0xFB;
constexpr u32 WPAD_DEV_NOT_SUPPORTED = 0xFC;
constexpr u32 WPAD_DEV_NOT_FOUND = 0xFD;
constexpr u32 WPAD_DEV_UNKNOWN = 0xFF;

constexpr u32 WPAD_MOTOR_STOP = 0;
constexpr u32 WPAD_MOTOR_RUMBLE = 1;

// Data formats: 3, 4 and 5 carry the nunchuk; 12 is the board's.
constexpr u32 WPAD_FMT_CORE_ACC_DPD = 2;
constexpr u32 WPAD_FMT_FREESTYLE = 3;
constexpr u32 WPAD_FMT_FREESTYLE_ACC = 4;
constexpr u32 WPAD_FMT_FREESTYLE_ACC_DPD = 5;
constexpr u32 WPAD_FMT_CLASSIC_ACC_DPD = 8;
constexpr u32 WPAD_FMT_BALANCE_CHECKER = 12;

// Library states: 3 once set up.
constexpr s32 WPAD_STATE_SETUP = 3;

// Board commands.
constexpr u8 WPAD_BLCMD_TEMPERATURE = 0;
constexpr u8 WPAD_BLCMD_ON = 0xAA;

constexpr u32 WPAD_BLC_WORKAREA_SIZE = 45056;

// An invalid board temperature.
constexpr s8 WPAD_BL_TEMP_UNKNOWN_HIGH = 127;
constexpr s8 WPAD_BL_TEMP_UNKNOWN_LOW = -128;

struct WPADBLStatus {
    s8 err;
    u16 press[4];
    s8 temp;
    u8 battery;
};

typedef void (*WPADCallback)(s32 chan, s32 result);
typedef void (*WPADExtensionCallback)(s32 chan, s32 result);
typedef void* (*WPADAlloc)(u32 size);
typedef u8 (*WPADFree)(void* block);

s32 WPADProbe(s32 chan, u32* type);
void WPADControlMotor(s32 chan, u32 command);
void WPADDisconnect(s32 chan);
void WPADShutdown();
void WPADRegisterAllocator(WPADAlloc alloc, WPADFree free);
void WPADRegisterBLCWorkarea(void* workarea);
WPADExtensionCallback WPADSetExtensionCallback(s32 chan, WPADExtensionCallback callback);
void WPADControlDpd(s32 chan, u32 command, WPADCallback callback);
s32 WPADSetDataFormat(s32 chan, u32 format);
// Command 0 asks the temperature (callback at the next read), 170 switches the board on.
s32 WPADControlBLC(s32 chan, u8 command, WPADCallback callback);
s32 WPADGetStatus();
u8 WPADIsRegisteredBLC();
// The board's last raw sample on the channel (zero when no board is there).
void WPADRead(s32 chan, void* status);
