// One frame of a state with 1,000 game elements: the update with culling against the level's
// camera frustum, then the opaque pass and the transparent pass sorted back to front. A fifth
// of the elements are transparent, in three priorities; they stand scattered around the
// camera, so that about three quarters of them are culled. The camera turns a little every
// frame, so the transparent runs are re-sorted from a new place each time.

#include "Tests/Support/ScatteredElements.h"
#include "Game/GameServices.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/GameElements/GameElement.h"
#include "Library/GameElements/GameElementContainer.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Main/GameHooks.h"
#include "Library/Main/MainProgram.h"
#include "Library/Math/Matrix4.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int ELEMENT_COUNT = 1000;

void PlaceCamera(Level& level, Camera& camera, float angle) {
    camera.position = Vector3(0.0f, 5.0f, 0.0f);
    const Vector3 target(std::sin(angle) * 10.0f, 5.0f, std::cos(angle) * 10.0f);
    Matrix4 view;
    view.BuildLookAt(camera.position, target, Vector3::Y_AXIS);
    Matrix4 projection;
    projection.BuildPerspective(0.8f, 4.0f / 3.0f, 1.0f, 400.0f, true);
    level.currentCameraFrustum.FromMatrix4(view * projection);
    level.currentCameraFrustum.Normalize();
}

void BM_GameElementFrame(benchmark::State& state) {
    GameElementContainer* const container = GameElementContainer::Instance();
    container->Destroy();
    Level level;
    Camera camera;
    // The container culls against the level it reaches through the game's hooks.
    GameServices::Register(MainProgram::Instance()->GetSteps(), *GameHooks::Instance());
    World::Instance()->activeLevel = &level;
    CameraManager* const cameras = CameraManager::Instance();
    cameras->Init();
    cameras->AddCamera(&camera, "BenchmarkCamera", 0);
    cameras->SetActiveCamera(&camera, false, 0.0f, 0);

    auto elements = ScatteredElements::Make(ELEMENT_COUNT);

    float angle = 0.0f;
    for (auto _ : state) {
        PlaceCamera(level, camera, angle);
        angle += 0.01f;
        container->Update(1.0f / 60.0f);
        container->RenderOpaque();
        container->RenderTransparent();
    }
    long long culled = 0;
    for (const auto& element : elements) {
        culled += element->isCulled ? 1 : 0;
    }
    state.counters["culled"] = static_cast<double>(culled);
    state.counters["drawnPerFrame"] =
        benchmark::Counter(static_cast<double>(ScatteredElements::Element::draws), benchmark::Counter::kAvgIterations);

    elements.clear();
    container->Destroy();
    World::Instance()->activeLevel = nullptr;
    CameraManager::Instance()->Exit();
}
BENCHMARK(BM_GameElementFrame);

}  // namespace
