#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Game/Disciplines/Skiing/SkiingCourse.h"
#include "Game/GameElements/CrashTriggerArea.h"
#include "Game/World/DisciplineHelper.h"

// The course's splines steer, pull and respawn the rider; a race without a course, or a
// course whose spline has fewer than two points, goes without that feature.
bool SkiingCharacterController::HasCourseSpline() const { return course != nullptr && course->HasCourseSpline(); }

bool SkiingCharacterController::HasFollowSpline() const { return course != nullptr && course->HasFollowSpline(); }

Vector3 SkiingCharacterController::CourseDirection() const {
    return SkiingCourse::CalcDirection(position, course->courseSpline);
}

// The crash trigger that holds the crash sets the respawn back (or on) along the spline.
bool SkiingCharacterController::PlaceOnCrashSpline() {
    if (course == nullptr || !course->HasCrashSpline()) {
        return false;
    }
    CrashTriggerArea* trigger = nullptr;
    const float offset =
        DisciplineHelper::IsInCrashTrigger(crashPosition, crashTriggerAreas, trigger) ? trigger->respawnSplineOffset : 0.0f;
    position = SkiingCourse::CalcPosition(crashPosition, course->crashSpline, offset, 0.0f, RESPAWN_MAX_PARAMETER);
    rotationAngle = CalcRotation(SkiingCourse::CalcDirection(position, course->crashSpline));
    return true;
}
