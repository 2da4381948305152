#pragma once
#include "Game/Disciplines/Biathlon/BiathlonAnimation.h"

// The tuck of the downhill sections: the "DownHill" group, whose slow, fast and two
// off-balance members are weighted by the skier's lean and crouch; leaving, it stands up
// through "DownToIdle".
class BiathlonDownhillAnimation : public BiathlonAnimation {
public:
    enum State : int {
        STATE_START = 0,
        STATE_LOOP = 1,
        STATE_STOP = 2,
        STATE_COUNT = 3,
    };

    explicit BiathlonDownhillAnimation(BiathlonCharacter* owner) : BiathlonAnimation(owner) {}

    void Update(float deltaTime) override;
    void Play() override;
    void Stop() override {}
    void GotoBasePose() override { wantBasePose = true; }
    // The next animation object can always take over from the tuck.
    bool IsInBasePose() const override { return true; }

    void UpdateLeaning();

    State state = STATE_COUNT;
    float leanFactor = 0.0f;
    float accelerateFactor = 0.0f;
    bool wantBasePose = false;
};
