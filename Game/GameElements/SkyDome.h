#pragma once
#include "Library/Graphics/RenderObject.h"

// The sky around the camera. The world owns the one dome, adds it to every level's cast as
// "Sky dome" so that the level's settings configure it, updates it each frame and draws it
// before the level. So far it keeps its turning speed and the time it has run; its model
// layers come with the scenery.
class SkyDome : public RenderObject {
public:
    SkyDome() = default;
    ~SkyDome() override;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    // No layers yet: nothing to draw.
    void Render() override;

    // Degrees per second the layers turn.
    float rotationSpeed = 0.0f;
    // Seconds of updates; the layers' turn is taken from it, so it only grows.
    float totalTime = 0.0f;
};
