#pragma once
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/LookAtController.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Math/Vector3.h"
#include "Tools/LevelDemo/LevelCrowd.h"

class Level;

// The level demo's flight: the sample disc's slope level loaded by name through the world, as
// a game state loads a level (its settings, its sectors streaming their models, its collision
// mesh), seen from a camera that flies down the slope and swings from side to side over the
// demo's run, kept above the snow by the terrain the collision mesh answers under it, with the
// crowd of the disc's global settings along the course. Each frame draws what a race state
// draws: the sky, then the sectors culled against the camera with the crowd's shadows, and the
// level's elements (the spectators among them) under the level's fog.
class LevelFlight {
public:
    static constexpr float FRAME_TIME = 1.0f / 60.0f;
    // The camera keeps this high above the snow.
    static constexpr float EYE_HEIGHT = 9.0f;

    LevelFlight();
    ~LevelFlight();
    LevelFlight(const LevelFlight&) = delete;
    LevelFlight& operator=(const LevelFlight&) = delete;

    // Needs a started graphics manager and the disc (with the sample level) as the file
    // system's root; false when the level does not load. The flight's last frame is at
    // endOfFlight of the way down (1: the whole way).
    bool Build(int frames, float endOfFlight = 1.0f);
    void Release();

    // The camera's planned eye and target at a moment of the flight, from 0 (start) to 1
    // (end), above the slope's own surface.
    static Vector3 EyeAt(float t);
    static Vector3 TargetAt(float t);

    // Places the camera for the frame (over the terrain found under it), lets the world update
    // the level and draws the frame.
    void RenderFrame(int frame);
    // Moves the viewer's matrices on by a frame, lets the world update the level and the crowd
    // from where the viewer stands and draws the level as the viewer sees it.
    void DrawThrough(Camera& viewer);
    // The frame from the flight's camera (or the viewer) as it stands: the sky, the sectors
    // culled, queued and drawn, the level's elements; answers the batches the sectors queued.
    unsigned DrawLevel() { return DrawLevel(camera); }
    unsigned DrawLevel(const Camera& viewer);

    Level* GetLevel() const;
    const Vector3& GetEye() const { return view.position; }
    // The terrain height under the camera in the last frame.
    float GetTerrainHeight() const { return terrainHeight; }
    // Batches the last frame's sectors queued and primitives the whole frame drew through the
    // render queue.
    unsigned GetDrawnBatches() const { return drawnBatches; }
    unsigned GetDrawnPolygons() const { return drawnPolygons; }

private:
    // The level's culling frustum for this frame's view.
    static void SetFrustum(Level& level, const Camera& viewer);

    LookAtController view;
    PerspectiveController lens;
    Camera camera;
    LevelCrowd crowd;
    int frames = 1;
    float end = 1.0f;
    bool built = false;
    float terrainHeight = 0.0f;
    unsigned drawnBatches = 0;
    unsigned drawnPolygons = 0;
};
