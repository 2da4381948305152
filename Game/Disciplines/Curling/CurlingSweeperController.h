#pragma once
#include "Game/Disciplines/Curling/CurlingCurlerController.h"
#include "Game/Disciplines/Events/Team.h"
#include "Library/Math/Vector3.h"

class CurlingStone;
class Voice;

// One of the two sweepers: waits at the start of the sweep area, runs ahead of the shot stone
// on its side of the stone's path (sweeper 0 on the positive-x side, sweeper 1 on the
// negative-x side), and sweeps when its player shakes the remote (or the computer decides).
// Its sweep factor is what the stone physics damps and steers the stone by.
class CurlingSweeperController : public CurlingCurlerController {
public:
    static constexpr const char* CLASS_NAME = "CurlingSweeperController";
    static constexpr const char* SWEEP_LOOP = "WSD_CURL_BRUSH_LOOP";
    // A stone this slow (squared speed) no longer draws the sweepers along.
    static constexpr float MIN_STONE_SPEED_SQUARED = 0.001f;
    // Past this far to its side a sweeper has left the sheet and stops.
    static constexpr float SIDE_LIMIT = 2.3f;
    // The lateral spring that keeps a sweeper beside the stone's path.
    static constexpr float SPRING = 40.0f;
    static constexpr float SPRING_DAMPING = 10.0f;
    static constexpr float MAX_VELOCITY_X = 50.0f;

    enum State {
        STATE_NONE = 0,
        STATE_READY = 1,
        STATE_SLIDING = 2,
        STATE_DONE = 3,
    };

    explicit CurlingSweeperController(int newIndex);
    ~CurlingSweeperController() override;
    CurlingSweeperController(const CurlingSweeperController&) = delete;
    CurlingSweeperController& operator=(const CurlingSweeperController&) = delete;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    virtual void EnableSound(bool enable);

    void ResetSweeper(Team);
    void GoToStartPosition();
    void EnableSweep(bool enable);
    // 0 without sweeping allowed; else the computer's or the player's decision (0 or above).
    float GetSweepFactor() const;
    // The point of the stone's path at that z.
    Vector3 Predict(float z) const;
    void Switch(State newState);
    void SetPostGame();

    int index;
    State state = STATE_NONE;
    bool enableSweep = false;
    CurlingStone* targetStone = nullptr;
    float brushGroupFactor = 0.0f;
    bool endOfAreaReached = false;
    Vector3 lastPosition;
    float maxSpeed = 5.0f;
    float velocityX = 0.0f;
    // Owned.
    Voice* sweepLoop = nullptr;

private:
    void UpdateAnimation(float deltaTime);
    // Follows the sliding stone; the stone's squared speed is above the minimum.
    void FollowStone(float deltaTime);
    void Finish();
};
