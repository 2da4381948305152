#include "Tools/LevelDemo/CameraPathFlight.h"

#include "Library/Graphics/Camera/Camera.h"
#include "Tools/LevelDemo/LevelFlight.h"

#include <vector>

namespace {

std::vector<Vector3> Sample(Vector3 (*curve)(float)) {
    std::vector<Vector3> points;
    for (int i = 0; i < CameraPathFlight::PATH_POINTS; ++i) {
        points.push_back(curve(static_cast<float>(i) / (CameraPathFlight::PATH_POINTS - 1)));
    }
    return points;
}

// Lays the path through the points; its first point is the element's position for now.
void LayPath(CameraElement& element, EditableSpline& path, const std::vector<Vector3>& points) {
    element.SetPosition(points.front());
    path.AddPoints(static_cast<int>(points.size()));
    for (unsigned int i = 0; i < points.size(); ++i) {
        path.SetPoint(i, points[i]);
    }
}

}  // namespace

CameraPathFlight::CameraPathFlight(LevelFlight& level_, int frames) : level(level_) {
    element.SetName("LevelDemoCamera");
    LayPath(element, element.lookAtSpline, Sample(&LevelFlight::TargetAt));
    LayPath(element, element.spline, Sample(&LevelFlight::EyeAt));
    for (int i = 1; i < PATH_POINTS; i += 2) {
        element.SetAngle(static_cast<unsigned int>(i), (i % 4 == 1) ? ROLL : -ROLL);
    }
    element.movementMode = CameraElement::MM_FORWARD;
    // An eased end of share e takes about 4 e / speed (slowing to 5 % on the way), so at twice
    // the plain speed the whole path takes 0.8 of the flight's time and the end is reached.
    const float seconds = static_cast<float>(frames > 1 ? frames - 1 : 1) * LevelFlight::FRAME_TIME;
    element.splineSpeed = 2.0f / seconds;
    // A window of ease time t covers t / 2 * speed of the path.
    element.easeInTime = 2.0f * EASE_SHARE / element.splineSpeed;
    element.easeOutTime = element.easeInTime;
    element.Reset();
    // Aims the camera at the start of the path before the first frame moves it.
    element.Update(0.0f);
}

void CameraPathFlight::RenderFrame() {
    level.DrawThrough(*element.GetCamera());
    element.Update(LevelFlight::FRAME_TIME);
}
