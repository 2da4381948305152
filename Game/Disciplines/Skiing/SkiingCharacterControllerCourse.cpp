#include "Game/Disciplines/Skiing/SkiingCharacterController.h"

// The course's splines steer, pull and respawn the rider; a race without a course has none.
bool SkiingCharacterController::HasCourseSpline() const { return false; }

bool SkiingCharacterController::HasFollowSpline() const { return false; }

Vector3 SkiingCharacterController::CourseDirection() const { return Vector3(0.0f, 0.0f, -1.0f); }

bool SkiingCharacterController::PlaceOnCrashSpline() { return false; }
