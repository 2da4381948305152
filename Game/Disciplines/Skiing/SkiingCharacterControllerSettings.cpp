/*
 * Maps each tuning field of SkiingCharacterController::Settings to a named key, so the same Update
 * calls either load it from or write it to a settings file. Serialize fills the main section with
 * the drive physics and then nests the Crashing, SkiChallenge, WiiFit, FreeStyle, Toboggan and
 * MinSpeed sections inside it, each opened and closed by one helper or inline.
 */
#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Library/Serialization/Serializer.h"

// The keys and their order are those of the settings files on the disc; every sub-section is
// closed before the next one opens.
void SkiingCharacterController::Settings::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    serializer->Update("accelerationFactor", &accelerationFactor);
    serializer->Update("accelerationFactorBrake", &accelerationFactorBrake);
    serializer->Update("dampingFactorBrake", &dampingFactorBrake);
    serializer->Update("dampingFactorAccelerate", &dampingFactorAccelerate);
    serializer->Update("cantDampingFactor", &cantDampingFactor);
    serializer->Update("reverseAccelerationFactor", &reverseAccelerationFactor);
    serializer->Update("baseGrip", &baseGrip);
    serializer->Update("additionalGrip", &additionalGrip);
    serializer->Update("jumpFactor", &jumpFactor);
    serializer->Update("collisionDamping", &collisionDamping);
    // maxRotationZ carries the angle hint; UpdateSteering uses it as the roll at full steer.
    serializer->Hint("angle", "");
    serializer->Update("maxRotationZ", &maxRotationZ);
    // The helpers run before the final SectionEnd, so their sections sit inside this one.
    SerializeCrashing(serializer, name);
    SerializeSteering(serializer, name);
    serializer->Section("FreeStyle", name);
    serializer->Update("freeStyleJumpFactor", &freeStyleJumpFactor);
    serializer->SectionEnd();
    SerializeToboggan(serializer, name);
    SerializeMinSpeed(serializer, name);
    serializer->SectionEnd();
}

void SkiingCharacterController::Settings::SerializeCrashing(Serializer* serializer, const char* name) {
    serializer->Section("Crashing", name);
    serializer->Update("accelerationFactorCrashing", &accelerationFactorCrashing);
    serializer->Update("dampingFactorCrashing", &dampingFactorCrashing);
    // UpdateAcceleration compares crashStopSpeed with the squared per-step speed.
    serializer->Update("crashStopSpeed", &crashStopSpeed);
    serializer->Update("crashMinSpeed", &crashMinSpeed);
    serializer->Update("crashSpeedChangeFactor", &crashSpeedChangeFactor);
    serializer->SectionEnd();
}

// The heading tuning of the remote ("SkiChallenge") and of the board's course-following mode
// ("WiiFit"); the board's lean factor is built in, not read.
void SkiingCharacterController::Settings::SerializeSteering(Serializer* serializer, const char* name) {
    serializer->Section("SkiChallenge", name);
    // SteerFreely uses the fast factor alone when steerFastSpeed is 0 or below, and it holds the
    // heading within maxRotation of the course direction.
    serializer->Update("steerFastSpeed", &steerFastSpeed);
    serializer->Update("steerFactorSlow", &steerFactorSlow);
    serializer->Update("steerFactorFast", &steerFactorFast);
    serializer->Update("rotationBlendSpeed", &rotationBlendSpeed);
    serializer->Hint("angle", "");
    serializer->Update("maxRotation", &maxRotation);
    serializer->SectionEnd();
    serializer->Section("WiiFit", name);
    // useWiiFitSteering makes UpdateSteering use SteerAlongCourse, with wiiFitMaxSteer as the turn
    // from the course heading at full steer; BounceDrift also blends with
    // wiiFitRotationBlendSpeed.
    serializer->Update("useWiiFitSteering", &useWiiFitSteering);
    serializer->Update("wiiFitMaxSteer", &wiiFitMaxSteer);
    serializer->Update("wiiFitRotationBlendSpeed", &wiiFitRotationBlendSpeed);
    serializer->SectionEnd();
}

void SkiingCharacterController::Settings::SerializeToboggan(Serializer* serializer, const char* name) {
    serializer->Section("Toboggan", name);
    serializer->Update("maxCurvature", &maxCurvature);
    serializer->Update("balanceDamping", &balanceDamping);
    serializer->Update("steerDamping", &steerDamping);
    serializer->Update("crashDelta", &crashDelta);
    serializer->Update("crashTimeout", &crashTimeout);
    // minVelocity is the floor that UpdateAcceleration eases towards while following a spline.
    serializer->Update("minVelocity", &minVelocity);
    serializer->SectionEnd();
}

void SkiingCharacterController::Settings::SerializeMinSpeed(Serializer* serializer, const char* name) {
    // KeepMinimumSpeed blends evenMinSpeed into steepMinSpeed between the two grades; equal grades
    // give a step.
    serializer->Section("MinSpeed", name);
    serializer->Update("useMinSpeed", &useMinSpeed);
    serializer->Update("evenMinSpeed", &evenMinSpeed);
    serializer->Update("evenGrade", &evenGrade);
    serializer->Update("steepMinSpeed", &steepMinSpeed);
    serializer->Update("steepGrade", &steepGrade);
    serializer->SectionEnd();
}
