#pragma once
#include "Library/Math/Vector3.h"

#include <filesystem>
#include <memory>
#include <vector>

class FastParticleSystem;
class RenderAble;
class TrailFx;

// The particle demo's effects on the sample level: a rider carving down the slope behind the
// level flight's camera target, leaving a trail in the snow and throwing spray to its sides,
// and a burst of sparks going off beside the run. The rider's tracks lie on the ground found
// through the level's collision mesh.
class ParticleScene {
public:
    static constexpr float FRAME_TIME = 1.0f / 60.0f;

    ParticleScene();
    ~ParticleScene();
    ParticleScene(const ParticleScene&) = delete;
    ParticleScene& operator=(const ParticleScene&) = delete;

    // Needs the disc with the sample level as root (written under root), a started graphics
    // and texture manager and the level loaded through the world, whose collision mesh is the
    // ground; writes the effects' textures beside the level; the rider runs down the slope in
    // frames frames. False without a ground.
    bool Build(const std::filesystem::path& root, int frames);
    void Release();

    // One frame of the effects at the flight's moment t (0 .. 1).
    void Step(float t);
    // Draws the trail, the spray and the burst with the camera in force.
    void Render();

    // Writes a square TGA texture whose texel at (u, v) in -1..1 has the grey and alpha the
    // functions give.
    static bool WriteTexture(const std::filesystem::path& file, float (*grey)(float, float),
                             float (*alpha)(float, float));

    // The rider's place on the ground at the flight's moment t.
    static Vector3 RiderAt(float t);

private:
    void ConfigureSpray();
    void ConfigureBurst();

    std::unique_ptr<TrailFx> trail;
    std::unique_ptr<FastParticleSystem> burst;
    std::vector<RenderAble*> transparent;
    bool burstFired = false;
    float duration = 1.0f;
};
