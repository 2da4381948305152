/*
 * Writes and reads the thresholds in two sections named after the caller: first the board's step,
 * brake and accelerate values, then the remote's steer threshold, each section opened by the same
 * kick tooltip hint.
 */
#include "Game/Disciplines/Biathlon/BiathlonInputSettings.h"

#include "Library/Serialization/Serializer.h"

namespace {

constexpr const char* KICK_HINT = "tooltip threshold to trigger kick [0 - 1]";

}  // namespace

void BiathlonInputSettings::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("BalanceBoardSettings", name);
    serializer->Hint(KICK_HINT, "");
    serializer->Update("StepThreshold", &stepThreshold);
    serializer->Update("balanceBoardBrake", &balanceBoardBrake);
    serializer->Update("balanceBoardAccelerate", &balanceBoardAccelerate);
    serializer->SectionEnd();
    serializer->Section("RemoteSettings", name);
    serializer->Hint(KICK_HINT, "");
    serializer->Update("SteerThreshold", &steerThreshold);
    serializer->SectionEnd();
}
