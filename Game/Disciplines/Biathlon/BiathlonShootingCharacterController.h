#pragma once
#include "Game/Disciplines/Biathlon/BiathlonCharacterController.h"
#include "Library/Math/Vector2.h"

class BiathlonShootingArea;
class BiathlonShootingCameraController;
class PerspectiveController;

// The controller of the skier at a range: it places him at the range, zooms the camera in,
// takes the five shots with a reload before each, and zooms out again a second after the
// last. The sway of the aim grows with the skier's exhaustion and the time taken.
class BiathlonShootingCharacterController : public BiathlonCharacterController {
public:
    static constexpr int SHOTS = 5;
    // Before this the rifle is not ready, and the zoom back waits for it.
    static constexpr float READY_TIME = 1.0f;
    static constexpr float POST_SHOOTING_WAIT = 1.0f;
    // The zoom takes a third of a second either way.
    static constexpr float ZOOM_RATE = 3.0f;
    // The aim's sway grows by this per second at the range.
    static constexpr float SWAY_PER_SECOND = 0.1f;
    static constexpr float DEFAULT_FOV = 0.785398163f;

    BiathlonShootingCharacterController(BiathlonCharacter* character, BiathlonLogic* logic,
                                        PerspectiveController* perspectiveController);

    // A range without its area (null) counts as shot at once: there is nothing to aim at, and
    // the run must go on.
    void EnterShootingArea(BiathlonShootingArea* area, BiathlonShootingCameraController* camera);
    void SetActiveController(bool on) override;
    bool IsShootingReady() const;
    // Only before the fifth shot.
    void Reload();
    // True for a hit; a miss costs the penalty.
    bool Shoot(const Vector2& screenPosition);
    bool IsShootingOver() const;
    int GetTargetHits() const;
    void Update(float deltaTime) override;
    void Render() override {}

    float timeSinceStart = 0.0f;
    float postShootingWaitTime = POST_SHOOTING_WAIT;
    int shotCount = 0;
    int numGoodShots = 0;
    bool requireReload = false;
    float originalFov = DEFAULT_FOV;
    // Not owned.
    BiathlonShootingArea* area = nullptr;
    BiathlonShootingCameraController* cameraController = nullptr;
    PerspectiveController* perspectiveController;

private:
    void PlaceSkier();
    void ZoomTo(float factor);
    void SayShot(bool hit) const;
};
