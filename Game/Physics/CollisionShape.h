#pragma once

class btCollisionShape;

// Owns one library shape.
class CollisionShape {
public:
    CollisionShape() = default;
    ~CollisionShape();
    CollisionShape(const CollisionShape&) = delete;
    CollisionShape& operator=(const CollisionShape&) = delete;

    // Takes the shape over, deleting any held before.
    void SetBulletShape(btCollisionShape* newShape);
    btCollisionShape* GetBulletShape() const { return shape; }
    void SetMargin(float margin);

private:
    btCollisionShape* shape = nullptr;
};
