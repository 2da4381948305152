#pragma once
#include "Console/os/OSTypes.h"

// The remote's sample reader: samples of one channel, newest at index 0, with the buttons
// held, newly pressed and released, acceleration, pointer and the nunchuk's part. The samples
// come from the pad host (PadHost.h): a scripted file or the live sources.

// Button bits, named with the remote held upright.
constexpr u32 KPAD_BUTTON_LEFT = 0x0001;
constexpr u32 KPAD_BUTTON_RIGHT = 0x0002;
constexpr u32 KPAD_BUTTON_DOWN = 0x0004;
constexpr u32 KPAD_BUTTON_UP = 0x0008;
constexpr u32 KPAD_BUTTON_PLUS = 0x0010;
constexpr u32 KPAD_BUTTON_2 = 0x0100;
constexpr u32 KPAD_BUTTON_1 = 0x0200;
constexpr u32 KPAD_BUTTON_B = 0x0400;
constexpr u32 KPAD_BUTTON_A = 0x0800;
constexpr u32 KPAD_BUTTON_MINUS = 0x1000;
constexpr u32 KPAD_BUTTON_Z = 0x2000;
constexpr u32 KPAD_BUTTON_C = 0x4000;
constexpr u32 KPAD_BUTTON_HOME = 0x8000;

constexpr s32 KPAD_MAX_READ_BUFS = 16;

struct Vec2 {
    f32 x;
    f32 y;
};

struct Vec {
    f32 x;
    f32 y;
    f32 z;
};

struct KPADNunchukStatus {
    Vec2 stick;
    Vec acc;
};

union KPADEXStatus {
    KPADNunchukStatus fs;
};

struct KPADStatus {
    u32 hold;
    u32 trig;
    u32 release;
    Vec acc;
    Vec2 pos;
    s8 dpd_valid_fg;
    u32 dev_type;
    s8 wpad_err;
    u8 data_format;
    KPADEXStatus ex_status;
};

typedef void (*KPADConnectCallback)(s32 chan, s32 reason);

void KPADInit();
// Fills at most length samples, newest first, and answers their count (0 without a remote).
s32 KPADRead(s32 chan, KPADStatus* samples, u32 length);
void KPADSetPosParam(s32 chan, f32 playRadius, f32 sensitivity);
void KPADEnableAimingMode(s32 chan);
void KPADDisableAimingMode(s32 chan);
void KPADEnableDPD(s32 chan);
void KPADDisableDPD(s32 chan);
void KPADSetConnectCallback(s32 chan, KPADConnectCallback callback);
