/*
 * Turns remote buttons and motion into the freestyle actions as 1 or 0. ReadRemote picks one
 * reading per action: the cross pad for the prewinds, the upward acceleration for the jump, and
 * the held modifier plus a direction for each trick. Only ACTION_A_TAKEN changes input state,
 * because it removes the A trigger.
 */
#include "Game/Disciplines/Skiing/FreeStyleInputMapper.h"

#include "Console/pad/KPAD.h"
#include "Library/Input/wii/WiiInput.h"

namespace {

// The trick directions in action order.
constexpr u32 TRICK_DIRECTIONS[] = {KPAD_BUTTON_LEFT, KPAD_BUTTON_RIGHT, KPAD_BUTTON_DOWN, KPAD_BUTTON_UP};
// A trick compares the held pair against its block's modifier, so holding both 1 and 2 matches no
// block.
constexpr u32 MODIFIERS = KPAD_BUTTON_1 | KPAD_BUTTON_2;

float OnIf(bool on) {
    return on ? 1.0f : 0.0f;
}

bool Held(int channel, u32 bits) {
    return (WiiInput::Instance()->GetButtons(channel) & bits) != 0;
}

// Only the y acceleration decides; the outputs start at 0, so a reading that leaves them untouched
// counts as no jerk.
bool Jerked(int channel) {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    WiiInput::Instance()->GetAcceleration(channel, x, y, z);
    return y > FreeStyleInputMapper::JUMP_ACCELERATION;
}

// Reports A pressed this frame and then removes the trigger, so later calls in the same frame
// return false.
bool TakeA(int channel) {
    WiiInput* const input = WiiInput::Instance();
    if ((input->GetButtonsTriggered(channel) & KPAD_BUTTON_A) == 0) {
        return false;
    }
    input->RemoveTriggered(channel, KPAD_BUTTON_A);
    return true;
}

// A trick button: its direction held with exactly the modifier of its block (none, 2 or 1).
bool Trick(int channel, int input) {
    // Offsets 0..3 need no modifier, 4..7 need button 2 and 8..11 need button 1. Example: input
    // 159 gives offset 6, so button 2 alone must be held together with TRICK_DIRECTIONS[2], which
    // is down.
    const int offset = input - FreeStyleInputMapper::ACTION_TRICK_FIRST;
    const u32 blockModifier = offset < 4 ? 0u : (offset < 8 ? KPAD_BUTTON_2 : KPAD_BUTTON_1);
    const u32 held = WiiInput::Instance()->GetButtons(channel);
    return (held & MODIFIERS) == blockModifier && (held & TRICK_DIRECTIONS[offset % 4]) != 0;
}

}  // namespace

float FreeStyleInputMapper::ReadRemote(int input, int channel) {
    switch (input) {
    case ACTION_A_PRESSED:
        return OnIf((WiiInput::Instance()->GetButtonsTriggered(channel) & KPAD_BUTTON_A) != 0);
    case ACTION_A_TAKEN:
        return OnIf(TakeA(channel));
    case ACTION_PREWIND_UP:
        return OnIf(Held(channel, KPAD_BUTTON_UP));
    case ACTION_PREWIND_DOWN:
        return OnIf(Held(channel, KPAD_BUTTON_DOWN));
    case ACTION_PREWIND_RIGHT:
        return OnIf(Held(channel, KPAD_BUTTON_RIGHT));
    case ACTION_PREWIND_LEFT:
        return OnIf(Held(channel, KPAD_BUTTON_LEFT));
    case ACTION_JUMP:
        return OnIf(Jerked(channel));
    default:
        // The axis actions 150 and 151 and any unknown action land here and read 0, because they
        // lie outside 153..164.
        return OnIf(input >= ACTION_TRICK_FIRST && input <= ACTION_TRICK_LAST && Trick(channel, input));
    }
}
