#pragma once
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"

class FogHorizon;
class GrannyAnimation;
class GrannyModel;
class Matrix3;

// One bird of a flock: an animated model with a velocity and a tint. Its placement is its
// model's; a bird whose model file cannot be loaded keeps a placement of its own, so that the
// flock still flies (invisibly) instead of touching a model it does not have.
class Boid {
public:
    Boid(const String& modelName, const String& animationName);
    virtual ~Boid();
    Boid(const Boid&) = delete;
    Boid& operator=(const Boid&) = delete;

    // Restarts the flying animation from its beginning.
    void StartAnimation();
    // Whether the flying animation runs (it loops for ever once started).
    bool IsAnimating() const;
    // Advances the model's animation.
    void Update(float deltaTime);
    void Render();
    // Wholly past the fog's horizon (a bird without a model draws nothing anyway).
    bool HiddenBy(const FogHorizon& horizon) const;

    const Matrix4& GetMatrix() const;
    void SetMatrix(const Matrix4& newMatrix);
    Vector3 GetPosition() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Matrix3& rotation);

    Vector3 velocity = Vector3::ZERO;
    Color color = Color::WHITE;
    GrannyAnimation* animation = nullptr;
    GrannyModel* model = nullptr;  // owned

private:
    Matrix4 placement;
};
