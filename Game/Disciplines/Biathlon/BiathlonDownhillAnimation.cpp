/*
 * Plays the tuck as a small state machine. Play forces the downhill group and enters the loop at
 * once, and every loop update recomputes the four blend weights from leanFactor and
 * accelerateFactor. A base-pose request starts the stand-up animation and parks the state in
 * STATE_STOP, where Update does nothing.
 */
#include "Game/Disciplines/Biathlon/BiathlonDownhillAnimation.h"

#include "Game/Disciplines/Biathlon/BiathlonCharacter.h"

#include <algorithm>
#include <cmath>

void BiathlonDownhillAnimation::Play() {
    wantBasePose = false;
    leanFactor = 0.0f;
    state = STATE_LOOP;
    character->ForceBiathlonAnimation(BiathlonCharacter::ANIM_DOWN_HILL);
    // Running one update here sets the blend weights within the same call rather than a frame
    // later.
    Update(0.0f);
}

void BiathlonDownhillAnimation::Update(float) {
    switch (state) {
    case STATE_START:
        if (character->IsActiveAnimationFinished()) {
            character->ForceBiathlonAnimation(BiathlonCharacter::ANIM_DOWN_HILL);
            UpdateLeaning();
            state = STATE_LOOP;
        }
        break;
    case STATE_LOOP:
        UpdateLeaning();
        if (wantBasePose) {
            character->ForceBiathlonAnimation(BiathlonCharacter::ANIM_DOWN_TO_IDLE);
            state = STATE_STOP;
        }
        break;
    default:
        break;
    }
}

// Leaning takes weight from the balanced pair; the crouch shares the rest between slow and fast.
void BiathlonDownhillAnimation::UpdateLeaning() {
    const float l = leanFactor;
    const float a = accelerateFactor;
    const float s = 1.0f - std::fabs(l);
    // With lean -0.4 and accelerate 0.5, s is 0.6: slow and fast get 0.3 each, left off-balance
    // gets 0.4 and right gets 0, which together make 1.
    character->SetBiathlonAnimationWeight(BiathlonCharacter::ANIM_DOWN_SLOW, s * (1.0f - a));
    character->SetBiathlonAnimationWeight(BiathlonCharacter::ANIM_DOWN_UNBALANCE_LEFT, std::max(-l, 0.0f));
    character->SetBiathlonAnimationWeight(BiathlonCharacter::ANIM_DOWN_FAST, s * a);
    character->SetBiathlonAnimationWeight(BiathlonCharacter::ANIM_DOWN_UNBALANCE_RIGHT, std::max(l, 0.0f));
}
