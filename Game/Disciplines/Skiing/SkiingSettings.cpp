/*
 * Holds the slope race's tuning values and reads or writes them by name. Serialize nests a
 * Freestyle section, holding the seven freestyle factors, inside the SkiingSettings section. The
 * two SectionEnd calls close the inner section and then the outer one, so they must stay in that
 * order after both sections.
 */
#include "Game/Disciplines/Skiing/SkiingSettings.h"

#include "Library/Math/Math.h"
#include "Library/Serialization/Serializer.h"

// The remote's full tilt defaults to 75 degrees and is stored in radians.
SkiingSettings::SkiingSettings() : wiimoteMaxAngle(75.0f * Math::DEG_TO_RAD) {}

SkiingSettings::~SkiingSettings() = default;

void SkiingSettings::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    serializer->Update("balanceBoardBrake", &balanceBoardBrake);
    serializer->Update("balanceBoardAccelerate", &balanceBoardAccelerate);
    serializer->Update("LeanFunction", &leanFunction);
    serializer->Hint("angle", "");
    serializer->Update("wiimoteMaxAngle", &wiimoteMaxAngle);
    serializer->Section("Freestyle", name);
    serializer->Update("fsPerfectScoreMultiplicator", &fsPerfectScoreMultiplicator);
    serializer->Update("fsGoodScoreMultiplicator", &fsGoodScoreMultiplicator);
    serializer->Update("fsBadScoreMultiplicator", &fsBadScoreMultiplicator);
    serializer->Update("fsCrashScoreMultiplicator", &fsCrashScoreMultiplicator);
    serializer->Update("fsGoodTimeFactor", &fsGoodTimeFactor);
    serializer->Update("fsBadTimeFactor", &fsBadTimeFactor);
    serializer->Update("fsCrashTimeFactor", &fsCrashTimeFactor);
    serializer->SectionEnd();
    serializer->SectionEnd();
}
