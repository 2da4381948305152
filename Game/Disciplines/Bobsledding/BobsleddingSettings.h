#pragma once
#include "Library/Base/Object.h"

// The bobsled's tunable values: speeds, steering, the pull of the curves, the push and power
// start, and the sled's mirror image on the ice. The discipline's settings file fills two of
// them, one for the remote and one for the balance board.
class BobsleddingSettings : public Object {
public:
    void Serialize(Serializer* serializer, const char* name) override;

    // Metres per second; the top speed is also the speed of a power start.
    float maxSpeed = 70.0f;
    float minSpeed = 23.0f;
    // Gained per second on the ideal line, lost per second per unit of straying from it.
    float acceleration = 20.8f;
    float braking = 41.6f;
    // Base steering rate in radians per second, and the input below which nothing steers.
    float controlability = 0.55f;
    float deadzone = 0.1f;
    // Degrees: the field of view the speed asks for runs between these two.
    float maxFov = 70.0f;
    float minFov = 45.0f;
    // From the curve's angle and the speed to the angle the sled settles at on the wall.
    float centrifugal = 50.0f;
    // From the throw-back after a crash to that angle.
    float bouncyness = 12.0f;
    // The curve pulls less while the player steers.
    float centrifugalDampening = 0.5f;
    // The race-clock window (it counts up from -3 to 0) in which A is a power start, and the
    // seconds at top speed it gives.
    float powerStartStart = -1.5f;
    float powerStartEnd = -0.5f;
    float powerStartDuration = 2.0f;
    bool useReflection = true;
    float reflectionOpacity = 0.05f;
    // On the distance pushed during the countdown.
    float powerStartFactor = 0.8f;
};
