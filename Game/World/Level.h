#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/Math/Frustum.h"

// A level of the world: a game element, created from the state's settings like the others.
// So far it holds only the camera frustum its elements are culled against; its sectors, its
// drawing and its collision come with the world.
class Level : public GameElement {
public:
    Level();
    ~Level() override;

    void Update(float deltaTime) override;
    void Render() override;

    Frustum currentCameraFrustum;
};
