#pragma once
#include <memory>

class btCollisionObject;
class CollisionShape;
class Matrix4;
class Vector3;

// A library collision object over a shape (not owned); the library object's user pointer is
// this object, so that a hit leads back to it.
class CollisionObject {
public:
    CollisionObject(CollisionShape* shape, bool isStatic, bool isKinematic);
    ~CollisionObject();
    CollisionObject(const CollisionObject&) = delete;
    CollisionObject& operator=(const CollisionObject&) = delete;

    btCollisionObject* GetBulletObject() const { return object.get(); }
    void SetPosition(const Vector3& position);
    // The basis rows become the matrix's right, up and dir.
    void SetRotation(const Matrix4& rotationMatrix);

private:
    CollisionShape* shape;
    std::unique_ptr<btCollisionObject> object;
};
