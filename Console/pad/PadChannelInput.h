#pragma once
#include "Console/os/OSTypes.h"
#include "Console/pad/WPAD.h"

// What a source says one channel holds in one frame: whether a device answers and which,
// the remote's buttons and motion, the nunchuk, and the board's raw sample. A source raises
// attachment each time it attaches a device anew, which lets a channel the program
// disconnected come back.
struct PadChannelInput {
    s32 probe = WPAD_ERR_NO_CONTROLLER;
    u32 devType = WPAD_DEV_CORE;
    u32 attachment = 0;
    s8 err = 0;
    u32 hold = 0;
    f32 pos[2] = {0.0f, 0.0f};
    f32 acc[3] = {0.0f, -1.0f, 0.0f};
    f32 stick[2] = {0.0f, 0.0f};
    f32 nunchukAcc[3] = {0.0f, -1.0f, 0.0f};
    u16 press[4] = {0, 0, 0, 0};
    s8 temp = 25;
    u8 battery = 0xC0;
};
