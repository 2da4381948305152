#pragma once
#include "Library/GameElements/EditableSplineElement.h"

class Obstacle;

// An obstacle that travels along the element's spline: round and round, jumping back to the
// start, or swinging back and forth between the ends. The race tests the carried obstacle like
// any other; the container neither updates nor draws it, the moving obstacle does.
class MovingObstacle : public EditableSplineElement {
public:
    static constexpr const char* CLASS_NAME = "MovingObstacle";

    MovingObstacle();
    ~MovingObstacle() override;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;

    // The spline parameter at the current time.
    float CalcSplineTime() const;
    Obstacle* GetObstacle() const { return obstacle; }

    float currentTime = 0.0f;
    float splinePos = 0.0f;
    float speedFactor = 1.0f;
    bool useSplineDirection = false;
    bool pingPong = false;

private:
    Obstacle* obstacle;
};
