/*
 * Keeps the race's running totals for the state and its controllers. Update adds frame time to the
 * timer until progress reaches 1 and then copies the skier's progress; a miss adds the penalty to
 * both the timer and penaltyTime. Reaching a range raises a flag that ShootingEventReached hands
 * out once. The text and tutorial helpers pass through to the state's hud and the tutorial
 * pointer, and do nothing while those are unset.
 */
#include "Game/Disciplines/Biathlon/BiathlonLogic.h"

#include "Game/Disciplines/Biathlon/BiathlonCharacter.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingArea.h"
#include "Game/Disciplines/DisciplineState.h"
#include "Game/Hud/HudIngameTutorial.h"
#include "Library/Debug/Debug.h"
#include "Library/Main/Cast.h"
#include "Library/Serialization/Serializer.h"

void BiathlonLogic::Settings::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("Settings", name);
    serializer->Hint("tooltip time penalty if wrong shoot", "");
    serializer->Update("shootTimePenalty", &shootTimePenalty);
    serializer->Hint("tooltip regeneration after shooting event in", "");
    serializer->Update("regenerationAfterShooting", &regenerationAfterShooting);
    serializer->Hint("tooltip speed is multiplied with max speed", "");
    serializer->Update("maxSpeed", &maxSpeed);
    serializer->SectionEnd();
    // A skier who never moves forward never reaches the finish.
    if (serializer->IsReading() && !(maxSpeed > 0.0f)) {
        // Zero, negative and NaN speeds all fail this test; it runs only when reading, so writing
        // keeps whatever value is held.
        Warning("BiathlonSettings: a maxSpeed of %g leaves the skier standing; %g is used\n",
                static_cast<double>(maxSpeed), static_cast<double>(DEFAULT_MAX_SPEED));
        maxSpeed = DEFAULT_MAX_SPEED;
    }
}

BiathlonLogic::BiathlonLogic(DisciplineState* state_, BiathlonCharacter* character_, BiathlonCourse* course_)
    : state(state_), character(character_), course(course_) {
    // Only the race counters are reset; settings keep their in-class defaults until serialized.
    Reset();
}

void BiathlonLogic::AddSettingsToCast(Cast* cast) {
    if (cast != nullptr) {
        cast->AddMember(&settings, SETTINGS_MEMBER, false, false);
    }
}

void BiathlonLogic::Reset() {
    timer = 0.0f;
    penaltyTime = 0.0f;
    progress = 0.0f;
    shootingEvent = 0;
    shootingEventReached = false;
}

void BiathlonLogic::Update(float deltaTime) {
    if (!CheckFinishCondition()) {
        // The check sees the progress copied last frame, so the frame in which the skier first
        // reaches 1 still adds its time, and the timer stops from the next frame on.
        timer += deltaTime;
    }
    if (character != nullptr) {
        progress = character->progress;
    }
}

void BiathlonLogic::ReachShootingEvent(int index) {
    // With shootingEvent 1, index 0 is ignored and index 1 or 2 raises the flag.
    if (index >= shootingEvent) {
        shootingEventReached = true;
    }
}

bool BiathlonLogic::ShootingEventReached() {
    // A second call in the same frame answers false.
    const bool reached = shootingEventReached;
    shootingEventReached = false;
    return reached;
}

Vector3 BiathlonLogic::GetShootingAreaPosition() const {
    // No list, a negative index or an index past the last range all answer the origin, as does a
    // null entry.
    if (shootingAreas == nullptr || shootingEvent < 0 ||
        static_cast<std::size_t>(shootingEvent) >= shootingAreas->size()) {
        return Vector3::ZERO;
    }
    const BiathlonShootingArea* const area = (*shootingAreas)[static_cast<std::size_t>(shootingEvent)];
    return area != nullptr ? area->GetPosition() : Vector3::ZERO;
}

void BiathlonLogic::AddWrongShoot() {
    // With shootTimePenalty 2, three misses add 6 seconds to the race time and record the same 6
    // in penaltyTime.
    timer += settings.shootTimePenalty;
    penaltyTime += settings.shootTimePenalty;
}

void BiathlonLogic::AddIngameText(const String& message, Hud::TextColor color) const {
    if (state != nullptr && state->hud != nullptr) {
        state->hud->AddIngameText(message, Vector2(0.0f, INGAME_TEXT_Y), Align2d::ANCHOR_TOP_CENTER, color, 1.0f);
    }
}

void BiathlonLogic::AddNeutralIngameText(const String& message) const { AddIngameText(message, Hud::TC_NEUTRAL); }

void BiathlonLogic::AddPositiveIngameText(const String& message) const { AddIngameText(message, Hud::TC_POSITIVE); }

bool BiathlonLogic::IsBalanceBoardUsed() const { return state != nullptr && state->IsBalanceBoardUsed(); }

void BiathlonLogic::ShowSlide(int slide, float time) const {
    if (tutorial != nullptr) {
        tutorial->SetSlide(static_cast<HudIngameTutorial::Slide>(slide), time);
    }
}

void BiathlonLogic::ShowSlidingInfo() const {
    // Without a state the board counts as unused, so the remote slide is shown.
    ShowSlide(IsBalanceBoardUsed() ? HudIngameTutorial::SLIDE_SLIDE_BOARD : HudIngameTutorial::SLIDE_SLIDE_REMOTE,
              SLIDE_TIME);
}

void BiathlonLogic::ShowBalacingInfo() const {
    ShowSlide(IsBalanceBoardUsed() ? HudIngameTutorial::SLIDE_BALANCING_BOARD
                                   : HudIngameTutorial::SLIDE_BALANCING_REMOTE,
              SLIDE_TIME);
}

void BiathlonLogic::ShowReloadInfo() const { ShowSlide(HudIngameTutorial::SLIDE_RELOAD, SLIDE_TIME); }

void BiathlonLogic::ShowShootingInfo() const { ShowSlide(HudIngameTutorial::SLIDE_SHOOTING, SLIDE_TIME); }

void BiathlonLogic::ShowSprintingInfo() const { ShowSlide(HudIngameTutorial::SLIDE_SPRITING, SLIDE_TIME); }

void BiathlonLogic::HideTutorialInfo() const { ShowSlide(HudIngameTutorial::SLIDE_NONE, 0.0f); }
