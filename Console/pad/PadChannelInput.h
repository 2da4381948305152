#pragma once
#include "Console/os/OSTypes.h"
#include "Console/pad/WPAD.h"

// What a source says one channel holds in one frame: whether a device answers and which,
// the remote's buttons and motion, the nunchuk, and the board's raw sample. A channel the
// program disconnected comes back as a real remote does: when the source attaches a device
// anew (it raises attachment) or when the player presses something on it (wake).
struct PadChannelInput {
    s32 probe = WPAD_ERR_NO_CONTROLLER;
    u32 devType = WPAD_DEV_CORE;
    u32 attachment = 0;
    bool wake = false;
    s8 err = 0;
    u32 hold = 0;
    f32 pos[2] = {0.0f, 0.0f};
    // False while the remote points away from the screen.
    bool pointerValid = true;
    f32 acc[3] = {0.0f, -1.0f, 0.0f};
    // A remote sends its motion several times a frame: the frame's earlier readings, oldest
    // first, come before acc, which is the newest. None: one reading a frame.
    static constexpr s32 MAX_EARLIER_ACC = 15;
    s32 earlierAccCount = 0;
    f32 earlierAcc[MAX_EARLIER_ACC][3] = {};
    f32 stick[2] = {0.0f, 0.0f};
    f32 nunchukAcc[3] = {0.0f, -1.0f, 0.0f};
    u16 press[4] = {0, 0, 0, 0};
    s8 temp = 25;
    u8 battery = 0xC0;
};
