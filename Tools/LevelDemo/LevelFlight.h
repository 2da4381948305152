#pragma once
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/LookAtController.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Math/Vector3.h"

class StreamingModel;

// The level demo's flight: the sample disc's slope level loaded through the streaming-model
// manager as a level sector loads it, seen from a camera that flies down the slope and
// swings from side to side over the demo's run. Each frame culls the level's meshes against
// the camera, queues their batches and flushes the render queue.
class LevelFlight {
public:
    static constexpr float FRAME_TIME = 1.0f / 60.0f;

    LevelFlight();
    ~LevelFlight();
    LevelFlight(const LevelFlight&) = delete;
    LevelFlight& operator=(const LevelFlight&) = delete;

    // Needs a started graphics manager and the disc (with the sample level) as the file
    // system's root; false when the level does not load.
    bool Build(int frames);
    void Release();

    // The camera's eye and target at a moment of the flight, from 0 (start) to 1 (end).
    static Vector3 EyeAt(float t);
    static Vector3 TargetAt(float t);

    // Places the camera for the frame, culls and queues the level, and draws the queue.
    void RenderFrame(int frame);
    // Moves the camera's matrices on by a frame, then culls, queues and draws the level as
    // that camera sees it.
    void DrawThrough(Camera& viewer);

    StreamingModel* GetModel() const { return level; }
    // Batches the last frame drew.
    unsigned GetDrawnPolygons() const { return drawnPolygons; }

private:
    LookAtController view;
    PerspectiveController lens;
    Camera camera;
    StreamingModel* level = nullptr;
    int frames = 1;
    unsigned drawnPolygons = 0;
};
