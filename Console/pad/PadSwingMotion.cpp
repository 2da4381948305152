#include "Console/pad/PadSwingMotion.h"

#include <cmath>

namespace {

// Swung back, the remote points down a little past the vertical, as an arm hanging behind the
// body holds it; programs that tell the back of a swing from the remote's pitch need it beyond
// a right angle's worth of tilt towards +z.
constexpr f32 BACK_DEGREES = 100.0f;

}  // namespace

PadSwingMotion::PadSwingMotion(f32 swingStrength, s32 backFrames, s32 forwardFrames)
    : strength(swingStrength), swingFrames(backFrames), throwFrames(forwardFrames) {}

void PadSwingMotion::Next(bool held, f32* acc) {
    if (held && !wasHeld) {
        burstLeft = swingFrames;
        jerking = true;
        heldFrames = 0;
    } else if (!held && wasHeld && heldFrames > swingFrames) {
        burstLeft = throwFrames;
        jerking = false;
    }
    wasHeld = held;
    if (held) {
        ++heldFrames;
        const f32 back = BACK_DEGREES * 3.14159265f / 180.0f;
        acc[0] = 0.0f;
        acc[1] = -std::cos(back);
        acc[2] = std::sin(back);
    }
    if (burstLeft > 0) {
        --burstLeft;
        acc[2] += strength;
        // The press's burst jerks the remote upwards too (a jump's jerk, a sprint's shake); the
        // forward swing of a throw stays along the remote, as the throw's detector wants it.
        acc[1] += jerking ? strength : 0.0f;
    }
}
