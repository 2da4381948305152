#pragma once
#include "Console/os/OSTypes.h"

#include <string>

// How the live devices stand in for the remotes and the board: the keys of remote 1, the
// tilt, swing and board emulation, read from one settings file a player can edit (the
// documented default is Console/pad/input-mapping.txt). Lines are "NAME VALUE"; "#" starts a
// comment; keys are SDL key names ("Return", "Left", "A", "Space"); a line that cannot be read
// is reported and the default kept.
struct PadLiveMapping {
    enum Key : int {
        KEY_A, KEY_B, KEY_1, KEY_2, KEY_PLUS, KEY_MINUS, KEY_HOME,
        KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_C, KEY_Z,
        STICK_UP, STICK_DOWN, STICK_LEFT, STICK_RIGHT,
        TILT_LEFT, TILT_RIGHT, TILT_FORWARD, TILT_BACK, SWING,
        BOARD_LEFT, BOARD_RIGHT, BOARD_FORWARD, BOARD_BACK, BOARD_STEP,
        KEY_COUNT
    };

    PadLiveMapping();
    // False when the file cannot be opened (the defaults stay).
    bool Load(const char* path);
    // A line that cannot be read is reported naming the source (the file) and its number.
    void Parse(const std::string& text, const char* source = "");

    static const char* KeyName(Key key);

    // SDL key codes.
    s32 keys[KEY_COUNT];
    // The remotes (1 from the keyboard and pad 1, 2 to 4 from pads 2 to 4) that carry a
    // nunchuk, whose stick is the stick keys or a pad's left stick. None by default: a program
    // that needs a remote alone stops on a nunchuk no pad player can unplug.
    bool nunchuk[4] = {false, false, false, false};
    // Degrees of a held tilt key, and of a game pad's right stick at its end: past the 0.8
    // radians (46 degrees) a raised remote must reach where a program asks for it.
    f32 tiltAngle = 60.0f;
    // How far a game pad's right stick pushed to its end points, in screen half-widths: beyond
    // 1 the edge of the stick's travel points off the screen, as a remote pointed past it.
    f32 pointerReach = 1.2f;
    // A swing: this many g along the remote's z for this many frames; a swing held back and
    // let go swings forward for throwSeconds after a hold of throwHoldSeconds or longer, for
    // that share of them after a shorter hold.
    f32 swingStrength = 3.0f;
    s32 swingFrames = 4;
    f32 throwSeconds = 0.39f;
    f32 throwHoldSeconds = 2.0f;
    // A board on channel 3 (which then takes the fourth remote's place).
    bool board = false;
    f32 bodyWeight = 60.0f;
    // The share of the weight a full lean moves to one side.
    f32 leanShare = 0.8f;
    // Frames the weight takes to come up when stepping on (and to go when stepping off).
    s32 stepFrames = 15;

private:
    bool ParseLine(const std::string& name, const std::string& value);
};
