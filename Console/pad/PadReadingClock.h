#pragma once
#include "Console/os/OSTypes.h"
#include "Console/pad/PadChannelInput.h"

// When a remote's motion readings come. A remote sends them at its own steady rate, several in
// a frame of the program and more in a longer frame, so that what a program makes of them over
// time does not hang on its frame rate. A frame's time is split into readings
// READINGS_PER_SECOND apart, the part of a reading left over carried into the next frame. A
// frame always has its newest reading and no more readings than a read delivers: a frame
// beyond either has its readings spread over its own time.
class PadReadingClock {
public:
    // The longest frame the game counts (a tenth of a second) still fits the readings a read
    // delivers, and frames up to this many a second still get a reading each.
    static constexpr f32 READINGS_PER_SECOND = 150.0f;
    static constexpr s32 MAX_READINGS = PadChannelInput::MAX_EARLIER_ACC + 1;

    struct Readings {
        s32 count = 1;
        // The time from one reading to the next.
        f32 seconds = 0.0f;
    };

    Readings Next(f32 frameSeconds);

private:
    f32 due = 0.0f;
};
