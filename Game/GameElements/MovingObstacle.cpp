/*
 * Owns one Obstacle and moves it along the element's spline. Each Update advances a clock, turns
 * it into a spline parameter, places the obstacle there and then updates it. The obstacle is
 * flagged so the container leaves its updating and drawing to this element.
 */
#include "Game/GameElements/MovingObstacle.h"

#include "Game/GameElements/Obstacle.h"
#include "Game/GameElements/SplineCarrier.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>
#include <cmath>

MovingObstacle::MovingObstacle() : obstacle(new Obstacle()) {
    SetStatus(STATUS_SELF_CULLING, true);
    obstacle->SetStatus(STATUS_NO_UPDATE | STATUS_NO_RENDER, true);
}

MovingObstacle::~MovingObstacle() {
    delete obstacle;
}

float MovingObstacle::CalcSplineTime() const {
    if (pingPong) {
        // Ping-pong with speed 1 and splinePos 0: time 0 gives 0.5, time π/2 gives 1 and time 3π/2
        // gives 0; the clamp keeps a shifted swing within 0 to 1.
        return std::clamp(0.5f + 0.5f * std::sin(currentTime * speedFactor) + splinePos, 0.0f, 1.0f);
    }
    // Looping with speed 0.5 and splinePos 0.2: time 3 gives 1.7, which fmod wraps to 0.7.
    return std::fmod(currentTime * speedFactor + splinePos, 1.0f);
}

void MovingObstacle::Update(float deltaTime) {
    currentTime += deltaTime;
    SplineCarrier::Place(*obstacle, *GetSpline(), CalcSplineTime(), useSplineDirection);
    obstacle->Update(deltaTime);
}

void MovingObstacle::Render() {
    obstacle->Render();
}

void MovingObstacle::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    EditableSplineElement::Serialize(serializer, name);
    serializer->Update("SpeedFactor", &speedFactor);
    serializer->Update("Use Spline Dir", &useSplineDirection);
    serializer->Update("PingPong", &pingPong);
    serializer->Hint("popup", "");
    serializer->Update("Obstacle", obstacle);
    serializer->SectionEnd();
}
