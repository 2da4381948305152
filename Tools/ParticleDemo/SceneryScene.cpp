/*
 * Lays a ring decal on the terrain near the flight's end and sets a flock circling above it. Build
 * writes the decal texture and the sample models, creates the decal and lays it on the level, then
 * places the flock 6 units over the decal's position and resets it. Step only advances the flock,
 * and Render draws whichever parts exist, so both are harmless before Build.
 */
#include "Tools/ParticleDemo/SceneryScene.h"

#include "Game/Disciplines/Fx/TerrainDecal.h"
#include "Game/GameElements/BoidGroup.h"
#include "Game/GameElements/TerrainDecalPlacer.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Tools/LevelDemo/LevelFlight.h"
#include "Tools/ParticleDemo/ParticleScene.h"
#include "Tools/SampleDisc/SampleModels.h"

#include <cmath>
#include <string>

namespace {

constexpr const char* DECAL_TEXTURE = "<CP>/Misc/<TP>/target.tga";
constexpr float FRAME_TIME = 1.0f / 60.0f;
// Where the decal lies and the flock circles: beside the end of the flight.
const Vector3 SPOT_OFFSET(-4.0f, 0.0f, 6.0f);

// Two rings, the inner one thicker.
float Rings(float u, float v) {
    const float r = std::sqrt(u * u + v * v);
    // Alpha by radius: 1 inside 0.3 and between 0.8 and 0.95, 0.8 between 0.5 and 0.6, else 0; r =
    // 0.55 gives 0.8 and r = 0.7 gives 0.
    return (r > 0.8f && r < 0.95f) || r < 0.3f ? 1.0f : (r > 0.5f && r < 0.6f ? 0.8f : 0.0f);
}
float White(float, float) {
    return 1.0f;
}

}  // namespace

SceneryScene::SceneryScene() = default;

SceneryScene::~SceneryScene() {
    Release();
}

bool SceneryScene::Build(const std::filesystem::path& root) {
    Release();
    Level* const level = World::Instance()->activeLevel;
    std::string error;
    if (level == nullptr ||
        !ParticleScene::WriteTexture(root / "common" / "Misc" / "Textures" / "target.tga", White, Rings) ||
        !SampleModels::Write(root, error)) {
        return false;
    }
    const Vector3 spot = LevelFlight::TargetAt(1.0f) + SPOT_OFFSET;

    decal = std::make_unique<TerrainDecal>();
    decal->textureFilename = DECAL_TEXTURE;
    decal->size = Vector2(6.0f, 6.0f);
    decal->boxExtend = Vector3(3.5f, 3.0f, 3.5f);
    decal->clipPlanes = Vector2(-5.0f, 5.0f);
    decal->baseColor = Color(0.85f, 0.1f, 0.1f, 0.9f);
    decal->SetPosition(spot);
    decal->Create();
    // Fails when the decal finds no ground; the decal object stays until Release.
    if (!TerrainDecalPlacer::LayOnTerrain(*decal, *level)) {
        return false;
    }

    flock = std::make_unique<BoidGroup>();
    // The sample bird and its flapping, where a flock looks for them by default.
    flock->count = 14;
    flock->radius = 6;
    flock->MAX_ANIMS = 7;
    flock->SetPosition(decal->GetPosition() + Vector3(0.0f, 6.0f, 0.0f));
    // Runs after count, radius and position are set, so the group starts from them.
    flock->ResetGroup();
    return true;
}

void SceneryScene::Release() {
    flock.reset();
    decal.reset();
}

void SceneryScene::Step() {
    if (flock != nullptr) {
        flock->Update(FRAME_TIME);
    }
}

void SceneryScene::Render() {
    if (decal != nullptr) {
        decal->Render();
    }
    if (flock != nullptr) {
        flock->Render();
    }
}
