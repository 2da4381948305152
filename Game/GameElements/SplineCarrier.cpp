/*
 * Places a game element at a spline's point for parameter t and can also turn it about the
 * vertical to the spline's heading there.
 */
#include "Game/GameElements/SplineCarrier.h"

#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/GameElement.h"
#include "Library/Math/Quaternion.h"

#include <cmath>

void SplineCarrier::Place(GameElement& element, const EditableSpline& spline, float t, bool faceAlongSpline) {
    Vector3 direction(0.0f, 0.0f, 0.0f);
    const Vector3 position = spline.GetPosition(t, &direction);
    element.SetPosition(position);
    if (faceAlongSpline) {
        // atan2(x, z) measures the heading from +Z toward +X and ignores y, so direction (1,0,0)
        // gives π/2 and (0,0,1) gives 0.
        element.SetRotation(Quaternion(Vector3::Y_AXIS, std::atan2(direction.x, direction.z)));
    }
}
