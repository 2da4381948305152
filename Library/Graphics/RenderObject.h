#pragma once
#include "Library/Base/Object.h"
#include "Library/Graphics/RenderAble.h"
#include "Library/Math/Matrix4.h"

class Quaternion;
class Vector3;

// A named, drawable object placed in the world by its matrix (rows right, up, direction,
// translation). Every change of placement ends in UpdateModelMatrices, where derived classes
// move their model along.
class RenderObject : public Object, public RenderAble {
public:
    RenderObject() = default;

    virtual void SetPosition(const Vector3& position);
    virtual Vector3 GetPosition() const;
    virtual void SetRotation(const Quaternion& rotation);
    virtual Quaternion GetRotation() const;
    // Plain render objects have no scale of their own.
    virtual const Vector3& GetScale() const;
    virtual void SetScale(const Vector3& scale);
    virtual void SetMatrix(const Matrix4& newMatrix);
    virtual const Matrix4& GetMatrix() const;
    virtual void Update(float deltaTime) = 0;
    virtual void UpdateModelMatrices();

    Matrix4 matrix;
};
