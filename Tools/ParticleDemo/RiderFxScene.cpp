/*
 * Places a blob shadow, circling crash stars and two speed-line models around the rider that
 * ParticleScene::RiderAt gives. Build writes the sample effect files and configures the three
 * effects from them. It also registers viewer as a camera and makes it active, and Release
 * unregisters it only when viewerRegistered is set. Step sets the effects on the ground under the
 * rider each frame. Render copies the current view matrix into viewer before updating and drawing
 * the lines. Both do nothing until Build has made the shadow.
 */
#include "Tools/ParticleDemo/RiderFxScene.h"

#include "Game/VisualFx/CharacterShadow.h"
#include "Game/VisualFx/CrashStarFx.h"
#include "Game/VisualFx/SpeedLine.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/ParticleSystem/FloatEmitterFactory.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"
#include "Tools/LevelDemo/LevelFlight.h"
#include "Tools/ParticleDemo/ParticleScene.h"
#include "Tools/SampleDisc/SampleRiderEffects.h"

#include <string>

namespace {

constexpr const char* VIEWER_ID = "riderFx";
constexpr int STAR_COUNT = 6;
// The rider's head over its ground point, and the stars' circle over that.
constexpr float HEAD_HEIGHT = 1.7f;
constexpr float STAR_HEIGHT = 0.6f;
// A fast run: the lines stand out and scroll.
constexpr float RIDER_SPEED = 26.0f;

// "<CP>/..." for a disc path "common/...".
String GamePath(const char* discPath) {
    // Drops the first six characters whatever they are, so the argument must begin with "common".
    return String(("<CP>" + std::string(discPath).substr(std::string("common").size())).c_str());
}

}  // namespace

RiderFxScene::RiderFxScene() = default;

RiderFxScene::~RiderFxScene() {
    Release();
}

bool RiderFxScene::Build(const std::filesystem::path& root) {
    Release();
    std::string error;
    // The files come first, since every texture and model path below points at them.
    if (!SampleRiderEffects::Write(root, error)) {
        return false;
    }
    shadow = std::make_unique<CharacterShadow>();
    shadow->mainBlob.textureFile = GamePath(SampleRiderEffects::BODY_SHADOW_TGA);
    shadow->leftBlob.textureFile = GamePath(SampleRiderEffects::ARM_SHADOW_TGA);
    shadow->rightBlob.textureFile = GamePath(SampleRiderEffects::ARM_SHADOW_TGA);
    shadow->mainBlob.size = Vector2(1.6f, 2.6f);
    shadow->maxShadowDistance = 6.0f;
    shadow->LoadTextures();

    stars = std::make_unique<CrashStarFx>();
    stars->lifeTimeEmitter.Set(FloatEmitterFactory::CreateConstantEmitter(60.0f));
    stars->sizeEmitter.Set(FloatEmitterFactory::CreateConstantEmitter(0.7f));
    stars->frequencyEmitter.Set(FloatEmitterFactory::CreateConstantEmitter(5.0f));
    stars->numParticles = STAR_COUNT;
    stars->radius = 2.0f;
    stars->yScaling = 0.2f;
    stars->rotationSpeed = 2.5f;
    const Color colours[4] = {Color(1.0f, 1.0f, 0.4f, 1.0f), Color(1.0f, 0.9f, 0.2f, 1.0f),
                              Color(1.0f, 0.6f, 0.1f, 1.0f), Color(1.0f, 0.4f, 0.0f, 0.0f)};
    stars->Create(GamePath(SampleRiderEffects::CRASH_STAR_TGA), colours, 0.1f, 0.1f);

    lines = std::make_unique<SpeedLine>();
    const char* const models[2] = {SampleRiderEffects::SPEED_LINES, SampleRiderEffects::BOOST_LINES};
    for (int i = 0; i < 2; ++i) {
        SpeedLine::SpeedLineSettings& instance = lines->instances[i];
        instance.modelName = GamePath(models[i]);
        instance.minSpeed = 5.0f;
        instance.maxSpeed = 30.0f;
        instance.minTextureSpeed = 0.5f;
        instance.maxTextureSpeed = 4.0f;
        instance.minAlpha = 0.0f;
        instance.maxAlpha = i == 0 ? 0.6f : 0.45f;
    }
    lines->Create();
    // 26 lies inside the 5..30 speed range set for both line instances.
    lines->speed = RIDER_SPEED;

    // Registered even when the loads checked below fail; the flag lets Release undo it in either
    // case.
    CameraManager::Instance()->AddCamera(&viewer, VIEWER_ID, 0);
    CameraManager::Instance()->SetActiveCamera(&viewer, false, 0.0f, 0);
    viewerRegistered = true;
    // False when any texture or model failed to load; the objects stay until Release.
    return shadow->mainBlob.texture != nullptr && stars->texture != nullptr && lines->instances[0].model != nullptr &&
           lines->instances[1].model != nullptr;
}

void RiderFxScene::Release() {
    if (viewerRegistered) {
        CameraManager::Instance()->RemoveCamera(&viewer, 0);
        viewerRegistered = false;
    }
    lines.reset();
    stars.reset();
    shadow.reset();
}

void RiderFxScene::Step(float t) {
    if (shadow == nullptr) {
        return;
    }
    const Vector3 here = ParticleScene::RiderAt(t);
    // The horizontal direction towards the point 0.01 of the run ahead, normalized.
    Vector3 heading = ParticleScene::RiderAt(t + 0.01f) - here;
    heading.y = 0.0f;
    heading.Normalize();
    Vector3 ground;
    Vector3 normal;
    // Terrain is queried from 1 unit over the rider, giving the ground point and its normal.
    DisciplineHelper::CalcTerrain(here + Vector3(0.0f, 1.0f, 0.0f), ground, normal, nullptr);
    // The rider is airborne a little over the snow, so the shadow is a shade lighter.
    shadow->SetParameters(ground + Vector3(0.0f, 0.8f, 0.0f), ground + normal * 0.02f, heading, normal);
    // The stars circle 2.3 above the ground: head height 1.7 plus 0.6.
    stars->pivotPoint = ground + Vector3(0.0f, HEAD_HEIGHT + STAR_HEIGHT, 0.0f);
    stars->Update(ParticleScene::FRAME_TIME);
    lines->UpdateAtLookPosition(ground + Vector3(0.0f, HEAD_HEIGHT, 0.0f));
}

void RiderFxScene::Render() {
    if (shadow == nullptr) {
        return;
    }
    // The flight has just drawn the level through its own camera: the lines follow that view.
    viewer.SetViewMatrix(GraphicsManager::Instance()->GetMatrix(MATRIXSTACK_VIEW));
    // Updated here rather than in Step, so it runs after viewer has taken this frame's view
    // matrix.
    lines->Update(ParticleScene::FRAME_TIME);
    shadow->Render();
    stars->Render();
    lines->Render();
}
