#pragma once
#include "Library/Graphics/Camera/Camera.h"

#include <filesystem>
#include <memory>

class CharacterShadow;
class CrashStarFx;
class SpeedLine;

// The particle demo's effects around the rider (option --rider-fx): its blob shadow on the
// snow, crash stars circling over its head and speed lines before the camera, all from the
// sample disc's models and textures. The speed lines and the stars face the camera the level
// flight drew the frame with, which this scene mirrors on the camera manager's first stack.
class RiderFxScene {
public:
    RiderFxScene();
    ~RiderFxScene();
    RiderFxScene(const RiderFxScene&) = delete;
    RiderFxScene& operator=(const RiderFxScene&) = delete;

    // Needs the disc as root and the level loaded through the world; writes the effects'
    // models and textures there. False when they cannot be written or loaded.
    bool Build(const std::filesystem::path& root);
    void Release();

    // Places the effects at the flight's moment t (0 .. 1).
    void Step(float t);
    // Draws them with the camera in force.
    void Render();

private:
    std::unique_ptr<CharacterShadow> shadow;
    std::unique_ptr<CrashStarFx> stars;
    std::unique_ptr<SpeedLine> lines;
    Camera viewer;
    bool viewerRegistered = false;
};
