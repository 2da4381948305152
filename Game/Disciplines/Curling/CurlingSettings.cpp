/*
 * Reads and writes the curling tunables group by group through a serializer, and converts between
 * a throw speed and a 0..1 strength. Serialize opens one outer section and nests one section per
 * group inside it, in a fixed order. After reading, it checks the stop-speed square and derives
 * stopSpeed from it again, so a file cannot leave stopSpeed out of step with its square. The
 * constructor derives stopSpeed from the default square in the same way.
 */
#include "Game/Disciplines/Curling/CurlingSettings.h"

#include "Library/Debug/Debug.h"
#include "Library/Math/Math.h"
#include "Library/Serialization/Serializer.h"

#include <cmath>

// stopSpeed is declared after stopSpeedSquared, so the square's default initializer has already
// run when this root is taken: sqrt(0.005) is about 0.0707.
CurlingSettings::CurlingSettings() : stopSpeed(std::sqrt(stopSpeedSquared)) {}

// Every group's keys live inside this one CurlingSettings section under the caller's name.
// SectionEnd closes the outer section only after the last group, and the read-only checks below
// run only after that.
void CurlingSettings::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("CurlingSettings", name);
    SerializeMisc(serializer, name);
    SerializeAi(serializer, name);
    SerializePhysics(serializer, name);
    SerializeSweeping(serializer, name);
    SerializeTarget(serializer, name);
    SerializeStones(serializer, name);
    SerializeWaitTimes(serializer, name);
    SerializeScores(serializer);
    serializer->SectionEnd();
    // This applies only when reading; writing leaves every value as it is. It comes after all
    // groups, so it sees the square read from the Sweeping group.
    if (serializer->IsReading()) {
        // A square of no speed stops no stone still sliding a little: the throw would never end.
        if (!(stopSpeedSquared > 0.0f)) {
            // The negated test also catches a NaN square, because NaN compares false with
            // everything. A zero or negative square is replaced as well: zero stops nothing, and a
            // negative square would make the root NaN.
            Warning("Curling settings of <%s>: a stopSpeedSquared of %g stops no stone; %g is used\n",
                    serializer->GetSourceName().c_str(), static_cast<double>(stopSpeedSquared),
                    static_cast<double>(DEFAULT_STOP_SPEED_SQUARED));
            stopSpeedSquared = DEFAULT_STOP_SPEED_SQUARED;
        }
        // The root is taken on every read, including a valid one. For example, a square of 0.01
        // read from the file gives a stopSpeed of 0.1.
        stopSpeed = std::sqrt(stopSpeedSquared);
    }
}

void CurlingSettings::SerializeMisc(Serializer* serializer, const char* name) {
    serializer->Section("Misc", name);
    serializer->Update("rotateSpeed", &rotateSpeed);
    serializer->Update("rotateAcceleration", &rotateAcceleration);
    serializer->Update("arrowOffset", &arrowOffset);
    serializer->SectionEnd();
}

void CurlingSettings::SerializeAi(Serializer* serializer, const char* name) {
    serializer->Section("AI", name);
    serializer->Update("minAiShootVelocity", &minAiShootVelocity);
    serializer->Update("maxAiShootVelocity", &maxAiShootVelocity);
    serializer->SectionEnd();
}

// The velocity and angular damping values are factors applied once per fixed physics step, not per
// second.
void CurlingSettings::SerializePhysics(Serializer* serializer, const char* name) {
    serializer->Section("Physics", name);
    serializer->Update("minShootVelocity", &minShootVelocity);
    serializer->Update("maxShootVelocity", &maxShootVelocity);
    serializer->Update("maxShootAngle", &maxShootAngle);
    serializer->Update("StoneVelocityDamping", &stoneVelocityDamping);
    serializer->Update("stoneAngularVelocityDamping", &stoneAngularVelocityDamping);
    serializer->Update("stoneSweepVelocityDamping", &stoneSweepVelocityDamping);
    serializer->Update("stoneCollisionDamping", &stoneCollisionDamping);
    serializer->Update("fenceCollisionDamping", &fenceCollisionDamping);
    serializer->Update("stoneSweepSteerFactor", &stoneSweepSteerFactor);
    serializer->SectionEnd();
}

// This group also carries the end line, the fence and the stop-speed square, so those keys are
// read and written under Sweeping.
void CurlingSettings::SerializeSweeping(Serializer* serializer, const char* name) {
    serializer->Section("Sweeping", name);
    serializer->Update("sweepOffset", &sweepOffset);
    serializer->Update("sweepBlendSpeed", &sweepBlendSpeed);
    serializer->Update("sweepAreaStartZ", &sweepAreaStartZ);
    serializer->Update("sweepAreaEndZ", &sweepAreaEndZ);
    serializer->Update("sweepAreaWidth", &sweepAreaWidth);
    serializer->Update("endLineZ", &endLineZ);
    serializer->Update("fenceZ", &fenceZ);
    serializer->Update("stopSpeedSquared", &stopSpeedSquared);
    serializer->SectionEnd();
}

void CurlingSettings::SerializeTarget(Serializer* serializer, const char* name) {
    serializer->Section("Target", name);
    serializer->Update("targetPosition", &targetPosition);
    serializer->Update("targetRadius", &targetRadius);
    serializer->Update("innerCircleRadius", &innerCircleRadius);
    serializer->SectionEnd();
}

void CurlingSettings::SerializeStones(Serializer* serializer, const char* name) {
    serializer->Section("Stones", name);
    // The technique manager reads or writes the stone's technique type and its parameter block
    // itself, inside the Stones section.
    TechniqueManager::Instance()->Update(serializer, &stoneTechniqueType, &stoneTechniqueParameters);
    serializer->SectionEnd();
}

void CurlingSettings::SerializeWaitTimes(Serializer* serializer, const char* name) {
    serializer->Section("WaitTimes", name);
    serializer->Update("showResultWaitTime", &showResultWaitTime);
    serializer->SectionEnd();
}

// This is the one group that takes no name: its section name is fixed, and the caller's name is
// not passed on.
void CurlingSettings::SerializeScores(Serializer* serializer) {
    serializer->Section("Scores", "Unknown");
    serializer->Update("winningPointScore", &winningPointScore);
    serializer->Update("finalStoneScore", &finalStoneScore);
    serializer->Update("stoneRemovingScore", &stoneRemovingScore);
    serializer->Update("nearestStoneScore", &nearestStoneScore);
    serializer->Update("shootingSpeedScore", &shootingSpeedScore);
    serializer->SectionEnd();
}

// Maps the speed linearly onto the min..max range and clamps the result. With min 2 and max 6, a
// speed of 4 gives 0.5, 7 gives 1, and 1 gives 0. The zero-range branch keeps the division from
// producing infinity or NaN.
float CurlingSettings::CalcShootStrength(float velocity) const {
    const float range = maxShootVelocity - minShootVelocity;
    if (range == 0.0f) {
        return velocity >= maxShootVelocity ? 1.0f : 0.0f;
    }
    return Math::Clamp((velocity - minShootVelocity) / range, 0.0f, 1.0f);
}

float CurlingSettings::CalcShootVelocity(float strength) const {
    return strength * (maxShootVelocity - minShootVelocity) + minShootVelocity;
}
