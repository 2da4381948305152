/*
 * Keeps the object's placement in a single matrix. Position and rotation are read from it and
 * written into it, and each setter ends in UpdateModelMatrices, which does nothing at this level.
 * Scale always reads as one, and setting it has no effect.
 */
#include "Library/Graphics/RenderObject.h"

#include "Library/Math/Matrix3.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/Vector3.h"

void RenderObject::SetPosition(const Vector3& position) {
    // Only the translation changes; the rotation stays as it was.
    matrix.SetTranslation(position.x, position.y, position.z);
    UpdateModelMatrices();
}

Vector3 RenderObject::GetPosition() const {
    return matrix.GetTranslation();
}

void RenderObject::SetRotation(const Quaternion& rotation) {
    matrix.SetRotation(rotation);
    UpdateModelMatrices();
}

Quaternion RenderObject::GetRotation() const {
    return Quaternion(matrix.GetRotation());
}

const Vector3& RenderObject::GetScale() const {
    return Vector3::ONE;
}

void RenderObject::SetScale(const Vector3&) {}

void RenderObject::SetMatrix(const Matrix4& newMatrix) {
    matrix = newMatrix;
    UpdateModelMatrices();
}

const Matrix4& RenderObject::GetMatrix() const {
    return matrix;
}

void RenderObject::UpdateModelMatrices() {}
