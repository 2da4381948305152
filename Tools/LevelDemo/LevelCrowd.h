#pragma once

class Camera;

// The level demo's crowd, run the way the program and a race state run it: the crowd's
// resources read from the "Global" cast's settings before the level loads (its spectator groups
// make their choices from them), the pictures and ground shadows made once the level is in,
// and every frame the crowd's update (animations, culling, detail levels) for the camera the
// frame is seen through, then the skinning before the level's elements are drawn.
class LevelCrowd {
public:
    LevelCrowd() = default;
    ~LevelCrowd();
    LevelCrowd(const LevelCrowd&) = delete;
    LevelCrowd& operator=(const LevelCrowd&) = delete;

    // Needs the disc's settings as the file system's root and its shortcuts set.
    void Load();
    // Once the level is in.
    void Start();
    // The viewer becomes the active camera the crowd ranks and turns its spectators by.
    void Update(Camera& viewer, float deltaTime);
    void Skin();
    void Release();

private:
    void Watch(Camera& viewer);

    bool createdCast = false;
    Camera* addedCamera = nullptr;
    bool startedCameras = false;
    bool loaded = false;
};
