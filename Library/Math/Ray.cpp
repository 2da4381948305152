/*
 * Transforms a ray: the origin fully, the direction without translation.
 */
#include "Library/Math/Ray.h"

#include "Library/Math/Matrix4.h"

void Ray::Transform(const Matrix4& matrix) {
    origin = matrix * origin;
    direction = matrix.GetRotation() * direction;
}
