/*
 * Holds a camera's two matrices and keeps its world axes and position in step with the view
 * matrix. SetViewMatrix keeps them consistent; a direct write to viewMatrix needs
 * OnViewMatrixChanged afterwards.
 */
#include "Library/Graphics/Camera/BaseCamera.h"

#include "Library/Graphics/GraphicsManager.h"

void BaseCamera::Apply() {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    graphics->SetMatrix(viewMatrix, MATRIXSTACK_VIEW);
    graphics->SetMatrix(projectionMatrix, MATRIXSTACK_PROJECTION);
}

// The base camera has nothing to advance; Camera overrides this to run its controllers.
void BaseCamera::Update(float) {}

void BaseCamera::SetViewMatrix(const Matrix4& matrix) {
    viewMatrix = matrix;
    OnViewMatrixChanged();
}

void BaseCamera::OnViewMatrixChanged() {
    const Matrix4& m = viewMatrix;
    right = Vector3(m[0][0], m[1][0], m[2][0]);
    up = Vector3(m[0][1], m[1][1], m[2][1]);
    direction = Vector3(m[0][2], m[1][2], m[2][2]);
    const Vector3 t = m.GetTranslation();
    // Each component is minus one matrix row dotted with the translation. Example: identity
    // rotation with translation (0, 0, -5) puts the camera at (0, 0, 5).
    position = Vector3(-(m[0][0] * t.x + m[0][1] * t.y + m[0][2] * t.z),
                       -(m[1][0] * t.x + m[1][1] * t.y + m[1][2] * t.z),
                       -(m[2][0] * t.x + m[2][1] * t.y + m[2][2] * t.z));
}

Matrix4 BaseCamera::GetTransformation() const {
    Matrix4 world;
    // The axes go in as rows here, where the view matrix held them as columns.
    world.SetRight(right);
    world.SetUp(up);
    world.SetDir(direction);
    world.SetTranslation(position.x, position.y, position.z);
    return world;
}
