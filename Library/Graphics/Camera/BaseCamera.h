#pragma once
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector3.h"

// A view and a projection matrix, and the camera's place in the world read back from the
// view: everything that draws or culls asks for position, direction, up and right, so they
// are kept beside the matrix instead of being recomputed by each reader.
class BaseCamera {
public:
    BaseCamera() = default;
    virtual ~BaseCamera() = default;

    // Makes the two matrices the graphics manager's view and projection.
    virtual void Apply();
    virtual void Update(float deltaTime);

    void SetViewMatrix(const Matrix4& matrix);
    // Reads the axes and the world position back from the view matrix: the axes are its
    // columns, and the position undoes the translation row through the transposed rotation.
    void OnViewMatrixChanged();
    // The camera's world matrix: rows right, up, direction, then the position.
    Matrix4 GetTransformation() const;

    Matrix4 viewMatrix;
    Matrix4 projectionMatrix;
    Vector3 position = Vector3::ZERO;
    Vector3 direction = Vector3::ZERO;
    Vector3 up = Vector3::ZERO;
    Vector3 right = Vector3::ZERO;
};
