#include "Console/pad/PadSwingMotion.h"

#include <algorithm>
#include <cmath>

namespace {

// Swung back, the remote points down a little past the vertical, as an arm hanging behind the
// body holds it; programs that tell the back of a swing from the remote's pitch need it beyond
// a right angle's worth of tilt towards +z.
constexpr f32 BACK_DEGREES = 100.0f;
// The forward swing pulls the remote down its y by this share of the swing's strength, so that
// the throw's detector takes it for a forward swing after a few readings, before its force has
// grown; and it eases off over its last THROW_EASE_SECONDS, as an arm's swing does, so that its
// end falls gently through the detector's threshold. Both keep the force the detector adds up
// once a frame the same at any frame rate within a few percent.
constexpr f32 THROW_DOWN_SHARE = 0.5f;
constexpr f32 THROW_EASE_SECONDS = 0.1f;

}  // namespace

PadSwingMotion::PadSwingMotion(f32 swingStrength, s32 backFrames, f32 forwardSeconds, f32 fullHoldSeconds)
    : strength(swingStrength), swingFrames(backFrames), throwSeconds(forwardSeconds),
      throwHoldSeconds(fullHoldSeconds) {}

void PadSwingMotion::Next(bool held, f32 frameSeconds, const PadReadingClock::Readings& readings,
                          f32 (*motion)[3]) {
    TakeButton(held, frameSeconds);
    for (s32 i = 0; i < readings.count; ++i) {
        Move(held, (readings.count - 1 - i) % 2 == 0, readings.seconds, motion[i]);
    }
    jerkFramesLeft = std::max(0, jerkFramesLeft - 1);
}

// The press's jerk counts frames: the events that read one reading a frame see the whole of it.
void PadSwingMotion::TakeButton(bool held, f32 frameSeconds) {
    if (held && !wasHeld) {
        jerkFramesLeft = swingFrames;
        throwSecondsLeft = 0.0f;
        heldFrames = 0;
        heldSeconds = 0.0f;
    } else if (!held && wasHeld && heldFrames > swingFrames) {
        const f32 share = throwHoldSeconds > 0.0f ? std::min(1.0f, heldSeconds / throwHoldSeconds) : 1.0f;
        throwSecondsLeft = throwSeconds * share;
        jerkFramesLeft = 0;
    }
    wasHeld = held;
    if (held) {
        ++heldFrames;
        heldSeconds += frameSeconds;
    }
}

void PadSwingMotion::Move(bool held, bool jerkUp, f32 readingSeconds, f32* acc) {
    if (held) {
        const f32 back = BACK_DEGREES * 3.14159265f / 180.0f;
        acc[0] = 0.0f;
        acc[1] = -std::cos(back);
        acc[2] = std::sin(back);
    }
    if (jerkFramesLeft > 0) {
        // The press's burst jerks the remote along z and up and down its y, reading by reading,
        // up in each frame's newest: the events that read one reading a frame see a jerk upwards
        // (a jump's jerk, a sprint's shake), and one that reads them all sees a shake however
        // few readings a frame has.
        acc[1] += jerkUp ? strength : -strength;
        acc[2] += strength;
    } else if (throwSecondsLeft > 0.5f * readingSeconds) {
        // The forward swing of a throw covers the readings whose time falls within it, along
        // the remote and down its y as the arm swings it up to the front.
        const f32 ease = std::min(1.0f, throwSecondsLeft / THROW_EASE_SECONDS);
        throwSecondsLeft -= readingSeconds;
        acc[1] -= THROW_DOWN_SHARE * strength * ease;
        acc[2] += strength * ease;
    }
}
