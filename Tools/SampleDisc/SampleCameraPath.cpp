#include "Tools/SampleDisc/SampleCameraPath.h"

#include "Library/GameElements/CameraElement.h"
#include "Tools/SampleDisc/SampleCourse.h"
#include "Tools/SampleDisc/SampleLevelModel.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <cmath>

namespace {

// Along the course from a little above the start (0) to the finish (1).
float CourseZ(float s) {
    const float from = SampleCourse::COURSE_START_Z - 8.0f;
    return from + (SampleCourse::COURSE_END_Z - from) * s;
}

// The eye swings from side to side over the lane while it flies down.
Vector3 EyeAt(float s) {
    const float z = CourseZ(s);
    const float x = 7.0f * std::sin(3.0f * s);
    return Vector3(x, SampleLevelModel::Height(x, z) + SampleCameraPath::EYE_HEIGHT, z);
}

Vector3 TargetAt(float s) {
    const float z = std::fmin(CourseZ(s) + SampleCameraPath::LOOK_AHEAD, SampleCourse::COURSE_END_Z + 10.0f);
    return Vector3(0.0f, SampleLevelModel::Height(0.0f, z) + 1.0f, z);
}

// A path bound to the element starts at the element's position.
void Lay(CameraElement& element, EditableSpline& path, Vector3 (*at)(float)) {
    element.SetPosition(at(0.0f));
    path.AddPoints(SampleCameraPath::PATH_POINTS);
    for (int i = 0; i < SampleCameraPath::PATH_POINTS; ++i) {
        path.SetPoint(static_cast<unsigned int>(i), at(static_cast<float>(i) / (SampleCameraPath::PATH_POINTS - 1)));
    }
}

}  // namespace

void SampleCameraPath::AddTo(TextSettingsWriter& writer) {
    CameraElement element;
    element.SetName(NAME);
    Lay(element, element.lookAtSpline, &TargetAt);
    // Last, so that the element stands where its camera starts.
    Lay(element, element.spline, &EyeAt);
    // Leaning into the swings, the first and last points level.
    for (int i = 1; i + 1 < PATH_POINTS; ++i) {
        element.SetAngle(static_cast<unsigned int>(i), i % 2 == 1 ? ROLL : -ROLL);
    }
    element.movementMode = CameraElement::MM_FORWARD;
    element.splineSpeed = 1.0f / FLIGHT_TIME;
    element.firstPointDelay = 1.0f;
    element.lastPointDelay = 1.0f;
    element.easeInTime = 2.0f;
    element.easeOutTime = 2.0f;
    writer.AddObject(&element, true);
}
