/*
 * Reads and writes the event file's race tuning and passes it on to the rider controller.
 * Serialize walks one section in the file's key order: the two control types, the two radii, then
 * one nested section for the remote's magnet set and one for the board's. When reading, it records
 * the file's name for later warnings. After every pass, reading or writing, it copies the control
 * types and the remote's magnet set to the controller, if there is one. The radii are checked only
 * when a caller first asks for them: a bad value is reported and overwritten with its fallback, so
 * later calls return the fallback without another report.
 */
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Game/Disciplines/Skiing/SkiingState.h"
#include "Library/Debug/Debug.h"
#include "Library/Serialization/Serializer.h"

namespace {

// Used as the name of both nested magnet sections.
constexpr const char* NESTED_SECTION_NAME = "Unknown";

}  // namespace

// The keys and their order are those of the event files on the disc.
void SkiingState::EventSettings::Serialize(Serializer* serializer, const char* name) {
    // The competition list is given as the hint for each of the two control type keys.
    const String competitions = DisciplineEvent::GetCompetitionComboboxString();
    serializer->Section(SECTION, name);
    serializer->Hint(competitions.c_str(), "");
    serializer->Update("ControlType (Remote)", &controlType);
    serializer->Hint(competitions.c_str(), "");
    serializer->Update("ControlType (WBC)", &controlTypeWbc);
    serializer->Update("PlayerBoundingRadius", &playerBoundingRadius);
    serializer->Update("PlayerBoundingRadiusWALL", &playerBoundingRadiusWalls);
    SerializeMagnet(serializer, "MagnetSteering", doMagnetSteering, magnetDeadZone, magnetWeakZone,
                    magnetWeakForceMultiplier, magnetStrongForceMultiplier);
    SerializeMagnet(serializer, "MagnetSteeringWbc", doMagnetSteeringWbc, magnetDeadZoneWbc, magnetWeakZoneWbc,
                    magnetWeakForceMultiplierWbc, magnetStrongForceMultiplierWbc);
    serializer->SectionEnd();
    // Only set on reading; a written pass keeps the last read name for the radius reports.
    if (serializer->IsReading()) {
        source = serializer->GetSourceName();
    }
    // This copies only the remote's magnet set; ApplyMagnetValues in the frame overwrites it each
    // frame with the board's set while the board is active.
    ApplyToController();
}

void SkiingState::EventSettings::SerializeMagnet(Serializer* serializer, const char* section, bool& enabled,
                                                 float& deadZone, float& weakZone, float& weakMultiplier,
                                                 float& strongMultiplier) {
    serializer->Section(section, NESTED_SECTION_NAME);
    serializer->Update("Magnet Enabled", &enabled);
    serializer->Update("DeadZone", &deadZone);
    serializer->Update("WeakForceZone", &weakZone);
    serializer->Update("WeakForceMultiplier", &weakMultiplier);
    serializer->Update("StrongForceMultiplier", &strongMultiplier);
    serializer->SectionEnd();
}

void SkiingState::EventSettings::ApplyToController() {
    // With no owner, or before the owner has a rider controller, nothing is applied. The control
    // types then reach the rider only on a later Serialize, because the frame copies the magnet
    // values alone.
    SkiingCharacterController* const rider = parent != nullptr ? parent->characterController : nullptr;
    if (rider == nullptr) {
        return;
    }
    rider->SetControlTypes(static_cast<unsigned int>(controlType), static_cast<unsigned int>(controlTypeWbc));
    rider->doMagnetSteering = doMagnetSteering;
    rider->magnetDeadZone = magnetDeadZone;
    rider->magnetWeakZone = magnetWeakZone;
    rider->magnetWeakForceMultiplier = magnetWeakForceMultiplier;
    rider->magnetStrongForceMultiplier = magnetStrongForceMultiplier;
}

// The sweep divides the move by the radius: an event file's radius of 0 or less would make the
// sub-step count endless (or not a number).
float SkiingState::EventSettings::CheckedRadius() {
    return Checked(playerBoundingRadius, DEFAULT_RADIUS, "bounding radius");
}

// No sphere of 0 or less (or not a number) touches a wall: the rider would leave the course.
float SkiingState::EventSettings::CheckedWallRadius() {
    return Checked(playerBoundingRadiusWalls, DEFAULT_WALL_RADIUS, "wall radius");
}

float SkiingState::EventSettings::Checked(float& radius, float fallback, const char* what) const {
    // The negated test also catches NaN, since every comparison with NaN is false. For example,
    // -0.5 is reported and stored as 0.3, so the report appears only once.
    if (!(radius > 0.0f)) {
        Warning("SkiingState of <%s>: the rider's %s %g is no radius; %g is used\n", source.c_str(), what,
                static_cast<double>(radius), static_cast<double>(fallback));
        radius = fallback;
    }
    return radius;
}
