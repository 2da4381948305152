#pragma once
#include "Library/GameElements/CameraElement.h"

class LevelFlight;

// The level demo's flight through a camera element: the level flight's eye and target curves
// sampled into the element's camera and look-at paths, flown forward once with eased ends and
// a gentle roll that swings from side to side, the way a level's pre-race camera flies.
class CameraPathFlight {
public:
    // Points sampled along each path.
    static constexpr int PATH_POINTS = 9;
    // The share of the path that each eased end covers.
    static constexpr float EASE_SHARE = 0.1f;
    // The roll of every other camera path point, radians.
    static constexpr float ROLL = 0.12f;

    // The flight draws through level (which must outlive it) and lasts the given frames.
    CameraPathFlight(LevelFlight& level, int frames);

    // Moves the element on by a frame and draws the level through its camera.
    void RenderFrame();

    const CameraElement& GetElement() const { return element; }

private:
    LevelFlight& level;
    CameraElement element;
};
