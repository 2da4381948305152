#pragma once

class btRigidBody;

// A body of the collision world; the subclass makes and owns the library body.
class PhysicsBody {
public:
    PhysicsBody() = default;
    virtual ~PhysicsBody() = default;
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    btRigidBody* GetBulletBody() const { return body; }

protected:
    btRigidBody* body = nullptr;
};
