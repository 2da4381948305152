#pragma once
#include "Game/GameServices.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/GameElements/GameElement.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Main/GameHooks.h"
#include "Library/Main/MainProgram.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector3.h"

#include <memory>
#include <vector>

// The game elements of the frame benchmarks and tests: a fifth of them transparent, in three
// priorities, scattered around the origin so that about three quarters of them fall outside a
// camera looking along the ground. They count their draws.
namespace ScatteredElements {

class Element : public GameElement {
public:
    explicit Element(int priority_) : priority(priority_) {}
    int GetPriority() const override { return priority; }
    void Update(float deltaTime) override { elapsed += deltaTime; }
    void Render() override { ++draws; }

    int priority;
    float elapsed = 0.0f;
    static inline long long draws = 0;
};

// A small generator of its own, so the scene does not depend on the game's random state.
inline float NextUnit(unsigned int& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

inline std::vector<std::unique_ptr<Element>> Make(int count) {
    unsigned int seed = 1;
    std::vector<std::unique_ptr<Element>> elements;
    elements.reserve(count);
    for (int i = 0; i < count; ++i) {
        const bool transparent = i % 5 == 0;
        auto element = std::make_unique<Element>(transparent ? 14 + i % 3 : static_cast<int>(NextUnit(seed) * 30.0f));
        if (transparent) {
            // Set at the start as well, so that it survives a Reset.
            element->SetStatus(GameElement::STATUS_TRANSPARENT, true);
        }
        element->SetPosition(Vector3(NextUnit(seed) * 400.0f - 200.0f, NextUnit(seed) * 10.0f,
                                     NextUnit(seed) * 400.0f - 200.0f));
        element->boundingSphere.radius = 1.0f + NextUnit(seed) * 3.0f;
        elements.push_back(std::move(element));
    }
    return elements;
}

// Makes the level active with a camera 5 units up looking along the ground (+z), its frustum
// the level's culling frustum; the camera becomes the active one. The container reaches the
// level through the game's hooks, which are registered here as the game registers them.
inline void LookAlongTheGround(Level& level, Camera& camera) {
    GameServices::Register(MainProgram::Instance()->GetSteps(), *GameHooks::Instance());
    camera.position = Vector3(0.0f, 5.0f, 0.0f);
    Matrix4 view;
    view.BuildLookAt(camera.position, Vector3(0.0f, 5.0f, 10.0f), Vector3::Y_AXIS);
    Matrix4 projection;
    projection.BuildPerspective(0.8f, 4.0f / 3.0f, 1.0f, 400.0f, true);
    level.currentCameraFrustum.FromMatrix4(view * projection);
    level.currentCameraFrustum.Normalize();
    World::Instance()->activeLevel = &level;
    CameraManager* const cameras = CameraManager::Instance();
    cameras->Init();
    cameras->AddCamera(&camera, "GroundCamera", 0);
    cameras->SetActiveCamera(&camera, false, 0.0f, 0);
}

}  // namespace ScatteredElements
