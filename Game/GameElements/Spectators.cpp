#include "Game/GameElements/Spectators.h"

#include "Game/GameElements/BillboardQuad.h"
#include "Game/GameElements/SpectatorSettings.h"
#include "Game/VisualFx/ShaderStates.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/Granny/GrannyMesh.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Graphics/Techniques/CombinerStage.h"
#include "Library/Math/Frustum.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Random.h"
#include "Library/Math/Sphere.h"

#include <algorithm>
#include <cmath>

Spectators::Spectators() {
    SetStatus(STATUS_SELF_CULLING, true);
    SpectatorSettings::Instance()->Add(this);
}

Spectators::~Spectators() {
    SpectatorSettings::Instance()->Remove(this);
}

void Spectators::UpdateCulling(const Frustum&) {
    isCulled = false;
}

void Spectators::DoCulling() {
    const Level* const level = World::Instance()->activeLevel;
    const Frustum* const frustum = level != nullptr && level->frustumCullingEnabled ? &level->currentCameraFrustum : nullptr;
    const Camera* const camera = CameraManager::Instance()->GetActiveCamera(0);
    const float height = SpectatorSettings::Instance()->characterHeight;
    for (Spectator& spectator : spectators) {
        const float radius = 0.6f * height * spectator.scale;
        const Sphere sphere(spectator.position + Vector3(0.0f, 0.5f * height * spectator.scale, 0.0f), radius);
        spectator.isCulled = frustum != nullptr && frustum->Intersects(sphere) == INTERSECT_OUTSIDE;
        if (camera == nullptr) {
            continue;
        }
        Vector3 d = spectator.position - camera->position;
        const float length = d.FastLength();
        // Behind the eye, beyond its own size: never in view, whatever the sphere test says.
        if (length > radius && camera->direction.DotProduct(d / length) < 0.0f) {
            spectator.isCulled = true;
        }
    }
}

namespace {

using RS = RenderStates;

float RandomUnit() {
    return static_cast<float>(Random::Int()) * Random::INV_RAND_MAX_FLOAT;
}

// Seconds an animation plays before the spectator may change it.
float PlayTime(const SpectatorSettings::SpectatorAnimation& animation) {
    const float shortest = static_cast<float>(animation.minPlayTime);
    return shortest + RandomUnit() * (static_cast<float>(animation.maxPlayTime) - shortest);
}

// The spectator's texture and tint for the next draw.
void SetLook(const Spectators::Spectator& spectator, Texture* texture, RenderStatesBuffer& states) {
    states.Set(RS::TEXTURE, texture, 0);
    states.Set(RS::COMBINER_CONSTANT, Color(spectator.greyTint, spectator.greyTint, spectator.greyTint, 1.0f), 0);
    GraphicsManager::Instance()->FlushRenderStates();
}

}  // namespace

void Spectators::Update(float deltaTime) {
    const SpectatorSettings* const settings = SpectatorSettings::Instance();
    if (!settings->changeAnimations || settings->animations.empty()) {
        return;
    }
    for (Spectator& spectator : spectators) {
        spectator.restPlayTime -= deltaTime;
        if (spectator.restPlayTime < 0.0f) {
            spectator.animationIdx = settings->GetRandomAnimation(spectator.animationIdx);
            spectator.restPlayTime = PlayTime(settings->animations[spectator.animationIdx]);
        }
    }
}

float Spectators::BillboardPhase(float duration, float durationLeft, float offset) {
    if (!(duration > 0.0f)) {
        return 0.0f;
    }
    float t = duration - durationLeft + offset;
    t = std::fmod(t, duration);
    if (t < 0.0f) {
        t += duration;
    }
    return std::min(t / duration, std::nextafter(1.0f, 0.0f));
}

void Spectators::Render() {
    const SpectatorSettings* const settings = SpectatorSettings::Instance();
    const Camera* const camera = CameraManager::Instance()->GetActiveCamera(0);
    if (settings->meshLodChains.empty() || camera == nullptr) {
        return;
    }
    GraphicsManager* const graphics = GraphicsManager::Instance();
    graphics->PushMatrix(MATRIXSTACK_WORLD);
    graphics->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_WORLD);
    RenderStatesBuffer states;
    states.Set(RS::ALPHA_TEST, 1);
    states.Set(RS::ALPHA_REFERENCE, 254);
    CombinerStage::Color(&states, 0, RS::COMBINEROP_MODULATE, RS::COMBINERARG_TEXTURE, RS::COMBINERARG_CONSTANT);
    CombinerStage::Alpha(&states, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_TEXTURE);
    ShaderStates::Both(&states, 1, RS::COMBINEROP_DISABLE, RS::COMBINERARG_TEXTURE);
    for (const Spectator& spectator : spectators) {
        // A spectator without usable choices (empty lists in the settings) is left out.
        if (spectator.isCulled || spectator.meshLodChainIdx >= settings->meshLodChains.size() ||
            spectator.animationIdx >= settings->animations.size()) {
            continue;
        }
        const std::vector<SpectatorSettings::SpectatorMeshLod>& chain =
            settings->meshLodChains[spectator.meshLodChainIdx].lod;
        if (spectator.lodIndex != SpectatorSettings::BILLBOARD_LOD) {
            if (spectator.lodIndex < chain.size()) {
                RenderMesh(spectator, chain[spectator.lodIndex].meshIdx, camera->position);
            }
        } else if (!chain.empty()) {
            RenderBillboard(spectator, chain[0].meshIdx, camera->position);
        }
    }
    states.Reset();
    graphics->PopMatrix(MATRIXSTACK_WORLD);
}

void Spectators::RenderMesh(const Spectator& spectator, unsigned meshIdx, const Vector3& eye) const {
    SpectatorSettings* const settings = SpectatorSettings::Instance();
    if (meshIdx >= settings->meshes.size() || spectator.animationIdx >= settings->meshes[meshIdx].meshes.size() ||
        spectator.textureIdx >= settings->textures.size()) {
        return;
    }
    // Facing the camera, then turned by the spectator's own small angle.
    const Vector3 toEye = BillboardQuad::FacingDirection(spectator.position, eye);
    Matrix4 placement;
    placement.SetRight(Vector3(toEye.z, 0.0f, -toEye.x));
    placement.SetUp(Vector3(0.0f, 1.0f, 0.0f));
    placement.SetDir(toEye);
    placement.SetTranslation(spectator.position.x, spectator.position.y, spectator.position.z);
    Matrix4 turn;
    turn.SetRight(Vector3(spectator.rotationDeltaCos, 0.0f, -spectator.rotationDeltaSin));
    turn.SetDir(Vector3(spectator.rotationDeltaSin, 0.0f, spectator.rotationDeltaCos));
    const float s = spectator.scale;
    GraphicsManager* const graphics = GraphicsManager::Instance();
    graphics->SetMatrix(turn * Matrix4::CreateScale(s, s, s) * placement, MATRIXSTACK_WORLD);
    graphics->ApplyMatrices();
    RenderStatesBuffer look;
    SetLook(spectator, settings->textures[spectator.textureIdx].texture, look);
    for (GrannyMesh* mesh : settings->meshes[meshIdx].meshes[spectator.animationIdx]) {
        mesh->Render(nullptr);
    }
    look.Reset();
}

void Spectators::RenderBillboard(const Spectator& spectator, unsigned firstMesh, const Vector3& eye) const {
    SpectatorSettings* const settings = SpectatorSettings::Instance();
    const AnimationTracker* const tracker = settings->animations[spectator.animationIdx].tracker;
    if (tracker == nullptr) {
        return;
    }
    const float t =
        BillboardPhase(tracker->GetLocalDuration(), tracker->GetLocalDurationLeft(), spectator.billboardTimeOffset);
    RenderTarget* const picture =
        settings->GetBillboard(settings->CalcBillboardHash(firstMesh, spectator.animationIdx, spectator.textureIdx, t));
    if (picture == nullptr) {
        return;
    }
    GraphicsManager* const graphics = GraphicsManager::Instance();
    graphics->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_WORLD);
    graphics->ApplyMatrices();
    RenderStatesBuffer look;
    SetLook(spectator, picture->GetTexture(), look);
    const Vector3 d = BillboardQuad::FacingDirection(eye, spectator.position);
    const float c = spectator.rotationDeltaCos;
    const float s = spectator.rotationDeltaSin;
    const Vector3 right(c * d.z - s * d.x, 0.0f, -c * d.x - s * d.z);
    const Vector3 halfWidth = right * (settings->characterWidth * 0.5f * spectator.scale);
    const Vector3 up(0.0f, settings->characterHeight * spectator.scale, 0.0f);
    const Vector3 footRight = spectator.position + halfWidth;
    const Vector3 footLeft = spectator.position - halfWidth;
    BillboardQuad::Draw(footRight, footLeft, footRight + up, footLeft + up);
    look.Reset();
}
