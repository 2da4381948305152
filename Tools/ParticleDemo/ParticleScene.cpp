/*
 * Builds and runs the demo's snow effects. Build writes three generated TGA textures, checks that
 * the active level has a collision mesh, then makes a board trail with spray systems on both sides
 * and a separate spark burst. Step takes the flight's moment t once per frame. It derives the
 * rider's ground point, direction and speed from RiderAt, feeds them to the trail and fires the
 * burst once. Render then draws the trail, the transparent objects it hands out, and the burst.
 * Both return at once until Build has made the trail, and Release drops everything and re-arms the
 * burst.
 */
#include "Tools/ParticleDemo/ParticleScene.h"

#include "Game/VisualFx/TrailFx.h"
#include "Game/World/DisciplineHelper.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/File/FileSystem.h"
#include "Library/Math/Math.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Quaternion.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/ParticleSystem/FloatEmitterFactory.h"
#include "Library/ParticleSystem/VectorEmitterFactory.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"
#include "Tools/LevelDemo/LevelFlight.h"
#include "Tools/Texture/TgaWriter.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace {

constexpr const char* FLAKE = "<CP>/Misc/<TP>/flake.tga";
constexpr int TEXTURE_SIDE = 32;
constexpr float TRACK_HALF_WIDTH = 0.7f;
// The rider faces this far off its line: it carves, and the spray flies.
constexpr float CARVE_ANGLE = 0.6f;
// Flight moment at which Step fires the burst; with 240 frames t = frame/239, so frame 204 (t ≈
// 0.854) is the first to reach it.
constexpr float BURST_MOMENT = 0.85f;

// Alpha falls from 1 at the centre to 0 at radius 1 and goes negative beyond, which WriteTexture
// clamps to 0, so the corners are transparent.
float Round(float u, float v) {
    return 1.0f - std::sqrt(u * u + v * v);
}
float Opaque(float, float) {
    return 1.0f;
}
// Across the track (v): two grooves of the edges, a lighter middle.
float Grooves(float, float v) {
    return 0.45f + 0.4f * std::fabs(v);
}
// Faint stripes: the grey always stays between 0.08 and 0.18.
float Glints(float u, float v) {
    return 0.08f + 0.1f * std::fabs(std::sin(9.0f * u + 3.0f * v));
}

// Callers add height to their points before this lookup, e.g. RiderAt adds 5 units over the flight
// target and Step adds 2 to each track edge.
Vector3 Ground(const Vector3& p) {
    return DisciplineHelper::CalcTerrain(p);
}

// Every system here gets the same empty first name and the constants 0.15 and 0.4; only the
// colours and the texture differ.
void SetColors(FastParticleSystem& system, const Color (&colors)[4], const char* texture) {
    system.Create(String(), String(texture), colors, 0.15f, 0.4f);
}

}  // namespace

bool ParticleScene::WriteTexture(const std::filesystem::path& file, float (*grey)(float, float), float (*alpha)(float, float)) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < TEXTURE_SIDE; ++y) {
        for (int x = 0; x < TEXTURE_SIDE; ++x) {
            // Texel centres mapped to -1..1: with 32 texels, x = 0 gives -0.96875 and x = 31 gives
            // 0.96875, so no texel lies exactly on an edge.
            const float u = (x + 0.5f) / TEXTURE_SIDE * 2.0f - 1.0f;
            const float v = (y + 0.5f) / TEXTURE_SIDE * 2.0f - 1.0f;
            // Both channels are clamped to 0..1 before scaling, so the functions may return values
            // outside it; the cast truncates, so 0.999 becomes 254.
            const auto g = static_cast<std::uint8_t>(255.0f * Math::Clamp(grey(u, v), 0.0f, 1.0f));
            rgba.insert(rgba.end(), {g, g, g, static_cast<std::uint8_t>(255.0f * Math::Clamp(alpha(u, v), 0.0f, 1.0f))});
        }
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    // Encoding comes first, so a failed encode creates no folder and no file.
    if (!TgaWriter::Write(rgba, TEXTURE_SIDE, TEXTURE_SIDE, TgaWriter::Options(), bytes, error)) {
        return false;
    }
    // Creates the whole folder chain if it is missing, so a fresh disc root works.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Success here means only that the stream reported no error after the write.
    return out.good();
}

ParticleScene::ParticleScene() = default;

ParticleScene::~ParticleScene() {
    Release();
}

Vector3 ParticleScene::RiderAt(float t) {
    return Ground(LevelFlight::TargetAt(t) + Vector3(0.0f, 5.0f, 0.0f));
}

bool ParticleScene::Build(const std::filesystem::path& root, int frames) {
    Release();
    // Fewer than two frames count as one; with 240 frames and FRAME_TIME 1/60 the run lasts 4
    // seconds, which Step uses to turn change per unit of t into change per second.
    duration = FRAME_TIME * static_cast<float>(frames > 1 ? frames : 1);
    // The effects' textures lie in the common folder's misc textures.
    FileSystem::Instance()->SetShortcut("<TP>", "Textures", false);
    const std::filesystem::path textures = root / "common" / "Misc" / "Textures";
    // The flake is white everywhere with Round as alpha; the two trail textures are opaque with
    // their pattern in grey. They are written before the ground check, so they stay on disc when
    // Build then fails.
    if (!WriteTexture(textures / "flake.tga", [](float, float) { return 1.0f; }, Round) ||
        !WriteTexture(textures / "trailBoard.tga", Grooves, Opaque) ||
        !WriteTexture(textures / "trailBoardBright.tga", Glints, Opaque)) {
        return false;
    }
    // The ground is the collision mesh of the level the flight loaded through the world.
    const Level* const level = World::Instance()->activeLevel;
    // Without a collision mesh Build fails before any effect exists, so Step and Render stay
    // inert.
    if (level == nullptr || level->GetCollisionMesh() == nullptr) {
        return false;
    }

    trail = std::make_unique<TrailFx>(TrailFx::TRAILTYPE_BOARD, false);
    TrailFx::TrailSettings settings;
    settings.trailSegmentCount = 90;
    settings.baseAlpha = 0.9f;
    settings.uvScaling = 2.0f;
    trail->SetTrailSettings(settings);
    // Reaches into the trail's side systems, so it must follow the make_unique above;
    // ConfigureBurst likewise needs burst created first.
    ConfigureSpray();
    burst = std::make_unique<FastParticleSystem>();
    ConfigureBurst();
    return true;
}

void ParticleScene::ConfigureSpray() {
    const Color snow[4] = {Color(1.0f, 1.0f, 1.0f, 0.9f), Color(1.0f, 1.0f, 1.0f, 0.85f),
                           Color(0.92f, 0.95f, 1.0f, 0.6f), Color(1.0f, 1.0f, 1.0f, 0.0f)};
    // Each spray level gets a left and a right system with the same setup; later levels have
    // larger flakes (0.18 + 0.08·i, so 0.26 at i = 1) and faster poses.
    for (int i = 0; i < TrailFx::SPRAY_COUNT; ++i) {
        for (const bool left : {true, false}) {
            FastParticleSystem* const system = left ? trail->GetLeftSystem(i) : trail->GetRightSystem(i);
            system->numParticles = 400;
            system->rotatePosOS = true;
            system->rotateVelocityOS = true;
            system->gravity = Vector3(0.0f, -9.81f, 0.0f);
            system->positionEmitter.Set(
                VectorEmitterFactory::CreateBoxEmitter(Vector3(0.0f, 0.15f, -0.3f), Vector3(0.3f, 0.05f, 0.4f)));
            system->velocityEmitter.Set(VectorEmitterFactory::CreateBoxEmitter(Vector3::ZERO, Vector3::ONE));
            system->lifeTimeEmitter.Set(FloatEmitterFactory::CreateLinearEmitter(0.7f, 0.25f));
            system->sizeEmitter.Set(FloatEmitterFactory::CreateLinearEmitter(0.18f + 0.08f * i, 0.06f));
            system->deltaSizeEmitter.Set(FloatEmitterFactory::CreateConstantEmitter(0.35f));
            system->angleEmitter.Set(FloatEmitterFactory::CreateLinearEmitter(0.0f, Math::PI));
            SetColors(*system, snow, FLAKE);
            // Thrown to the own side: out, up and back; further out the more the rider slides.
            const float side = left ? -1.0f : 1.0f;
            TrailFx::ParticleInterpolationSettings* const poses =
                left ? trail->leftParticleSettings[i] : trail->rightParticleSettings[i];
            // How far out each pose throws: pose 0 throws the left side 5 and the right side 2,
            // pose 2 the reverse, pose 1 both 1.5; the upward part follows as 2.5 + 0.5·outer, so
            // 5 gives 5.0 and 2 gives 3.5.
            const float outer[TrailFx::POSE_COUNT] = {left ? 5.0f : 2.0f, 1.5f, left ? 2.0f : 5.0f};
            for (int pose = 0; pose < TrailFx::POSE_COUNT; ++pose) {
                // The straight pose keeps speed 60 on every level; the others use 90 + 60·i, so 90
                // at i = 0 and 150 at i = 1.
                poses[pose].emitterSpeed = pose == TrailFx::POSE_STRAIGHT ? 60.0f : 90.0f + 60.0f * i;
                poses[pose].gravity = Vector3(0.0f, -9.81f, 0.0f);
                poses[pose].velocityPos = Vector3(side * outer[pose], 2.5f + 0.5f * outer[pose], -1.0f);
                poses[pose].velocitySize = Vector3(1.2f, 1.0f, 1.5f);
            }
        }
        trail->particleSpeedUp[i] = 0.03f;
        trail->particleOpacityMinSpeed[i] = 5.0f;
        trail->particleOpacityMaxSpeed[i] = 20.0f;
        trail->particleCreationRate[i] = 6;
    }
}

void ParticleScene::ConfigureBurst() {
    const Color sparks[4] = {Color(1.0f, 1.0f, 0.85f, 1.0f), Color(1.0f, 0.8f, 0.3f, 1.0f),
                             Color(1.0f, 0.45f, 0.1f, 0.85f), Color(0.5f, 0.15f, 0.05f, 0.0f)};
    burst->numParticles = 300;
    // No automatic emission: the particles come from the 250 CreateParticle calls in Step, within
    // the capacity of 300.
    burst->autoGenerateParticles = false;
    burst->positionEmitter.Set(VectorEmitterFactory::CreateSphereEmitter(Vector3::ZERO, 0.3f));
    burst->velocityEmitter.Set(VectorEmitterFactory::CreateSphereEmitter(Vector3(0.0f, 5.0f, 0.0f), 7.0f));
    burst->lifeTimeEmitter.Set(FloatEmitterFactory::CreateLinearEmitter(1.6f, 0.4f));
    burst->sizeEmitter.Set(FloatEmitterFactory::CreateLinearEmitter(0.3f, 0.1f));
    burst->deltaSizeEmitter.Set(FloatEmitterFactory::CreateConstantEmitter(-0.1f));
    burst->gravity = Vector3(0.0f, -6.0f, 0.0f);
    SetColors(*burst, sparks, FLAKE);
    // A fixed place beside the run's end: the ground under the flight's final target offset by
    // (-7, 5, -4), then lifted 1 unit.
    burst->position = Ground(LevelFlight::TargetAt(1.0f) + Vector3(-7.0f, 5.0f, -4.0f)) + Vector3(0.0f, 1.0f, 0.0f);
}

void ParticleScene::Release() {
    transparent.clear();
    burst.reset();
    trail.reset();
    // Re-arms the burst so a rebuilt scene fires it again.
    burstFired = false;
}

void ParticleScene::Step(float t) {
    if (trail == nullptr) {
        return;
    }
    // t + dt samples the path 1/120 of the run ahead; over a 4-second run that spans 1/30 s, and
    // dividing the gap by dt·duration gives velocity per second.
    const float dt = 1.0f / 120.0f;
    const Vector3 here = RiderAt(t);
    const Vector3 ahead = RiderAt(t + dt);
    const Vector3 velocity = (ahead - here) * (1.0f / (dt * duration));
    // Only the horizontal part of the motion sets the line, so the slope does not tilt the track's
    // width.
    Vector3 line(velocity.x, 0.0f, velocity.z);
    line.Normalize();
    // Y cross line is horizontal and perpendicular to the line, scaled so the two track edges lie
    // 1.4 apart before each is dropped to the ground from 2 units above.
    const Vector3 across = Vector3::Y_AXIS.CrossProduct(line) * TRACK_HALF_WIDTH;
    trail->UpdateTrailData(0, Ground(here - across + Vector3(0.0f, 2.0f, 0.0f)),
                           Ground(here + across + Vector3(0.0f, 2.0f, 0.0f)), 1.0f);
    Vector3 facing = line;
    // Facing sways ±0.6 rad around the line, one full swing over the run; at t = 0 it starts at
    // 0.6·sin 0.8 ≈ 0.43.
    facing.RotateY(CARVE_ANGLE * std::sin(t * 2.0f * Math::PI + 0.8f));
    trail->UpdateParticleData(facing, velocity, velocity.Length());
    trail->SetPosition(here);
    trail->SetRotation(Quaternion(Math::MatrixFromForwardVector(facing)));
    trail->Update(FRAME_TIME);
    // Fires once: burstFired stays set until Release, so later frames only update the sparks.
    if (!burstFired && t >= BURST_MOMENT) {
        for (int i = 0; i < 250; ++i) {
            burst->CreateParticle();
        }
        burstFired = true;
    }
    burst->Update(FRAME_TIME);
}

void ParticleScene::Render() {
    if (trail == nullptr) {
        return;
    }
    trail->Render();
    // Cleared before refilling so the list holds only this frame's objects.
    transparent.clear();
    trail->FillTransparentObjects(transparent);
    for (RenderAble* item : transparent) {
        item->Render();
    }
    burst->Render();
}
