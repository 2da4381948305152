#pragma once
#include <filesystem>
#include <memory>

class BoidGroup;
class TerrainDecal;

// The particle demo's scenery on the sample level (option --scenery): a target ring laid as
// a decal on the snow where the flight ends, and a flock circling above it. The sample disc
// has no bird, so the flock flies the disc's crate, made small, written beside the level.
class SceneryScene {
public:
    SceneryScene();
    ~SceneryScene();
    SceneryScene(const SceneryScene&) = delete;
    SceneryScene& operator=(const SceneryScene&) = delete;

    // Needs the disc with the sample level as root and the level loaded through the world;
    // writes the decal's texture beside the level. False when the decal finds no ground.
    bool Build(const std::filesystem::path& root);
    void Release();

    // One frame of the flock.
    void Step();
    // Draws the decal and the flock with the camera in force.
    void Render();

private:
    std::unique_ptr<TerrainDecal> decal;
    std::unique_ptr<BoidGroup> flock;
};
