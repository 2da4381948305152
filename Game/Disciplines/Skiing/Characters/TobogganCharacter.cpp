/*
 * Builds the tube rider, which can ride forwards or backwards. isReversed chooses the overlay, the
 * drive group's part, and the bounce and crash animations. It also moves currentAngle towards 0 or
 * REVERSED_ANGLE at TURN_RATE per second. The angle turns the rider about the vertical axis only
 * while drawing and in bone matrices; the element's own matrix stays unturned. A bounce returns to
 * driving once its animation ends, bounces and crashes are ignored while crashed, and a landing
 * only plays a sound.
 */
#include "Game/Disciplines/Skiing/Characters/TobogganCharacter.h"

#include "Game/Disciplines/Player/CharacterModel.h"
#include "Library/AnimationSystem/AnimationGroup.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Math/Math.h"
#include "Library/Math/Matrix4.h"
#include "Library/Serialization/Serializer.h"

namespace {

constexpr const char* TOBOGGAN_OVERLAYS[] = {"rideHard", "rideHardReverse"};
constexpr int FORWARD_OVERLAY = 0;
constexpr int REVERSE_OVERLAY = 1;
// The bounce off a wall or an obstacle, riding forwards and riding backwards.
constexpr const char* BOUNCE_FRONT_ANIMATION = "bounceFront";
constexpr const char* BOUNCE_REAR_ANIMATION = "bounceRear";

}  // namespace

TobogganCharacter::TobogganCharacter() {
    Build(CHARACTER_TUBERACING, LIBRARY);
    SetOverlays(TOBOGGAN_OVERLAYS, 2);
}

void TobogganCharacter::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("TobogganCharacter", name);
    SkiingBaseCharacter::Serialize(serializer, name);
    serializer->SectionEnd();
}

void TobogganCharacter::Update(float deltaTime) {
    SkiingBaseCharacter::Update(deltaTime);
    if (state == STATE_BOUNCING && ActiveAnimationEnded()) {
        Drive();
    }
    Turn(deltaTime);
    UpdatePose();
}

void TobogganCharacter::Turn(float deltaTime) {
    // No clamp: the last step may pass 0 or 180 degrees.
    if (isReversed && currentAngle < REVERSED_ANGLE) {
        currentAngle += TURN_RATE * deltaTime;
    } else if (!isReversed && currentAngle > 0.0f) {
        currentAngle -= TURN_RATE * deltaTime;
    }
}

void TobogganCharacter::UpdatePose() {
    if (driveGroup == nullptr) {
        return;
    }
    // The overlays start only from a current speed of 0.2, and 2/7 is added to their speed.
    const BlendStyle style{2.0f / 7.0f, 0.2f, 0.2f, 1.0f};
    const float speed = OverlaySpeed(style);
    if (!OverlaysRun(style)) {
        // Off the drive state, or below 0.2, every overlay fades out over 0.2.
        SelectOverlay(-1, speed, style.overlayFade);
    } else {
        // A change of direction swaps the overlay at once, with no fade.
        SelectOverlay(isReversed ? REVERSE_OVERLAY : FORWARD_OVERLAY, speed, 0.0f);
    }
    ScrubDriveGroup(style);
    // Only one part carries weight: part 0 riding forwards, part 1 reversed.
    driveGroup->SetAnimationPartWeight(0, isReversed ? 0.0f : 1.0f);
    driveGroup->SetAnimationPartWeight(1, isReversed ? 1.0f : 0.0f);
}

Matrix4 TobogganCharacter::TurnMatrix() const {
    return Matrix4::CreateRotationY(currentAngle * Math::DEG_TO_RAD);
}

void TobogganCharacter::Render() {
    // The turn is applied only around drawing. The kept matrix is put back afterwards, so
    // everything else reads the unturned matrix.
    const Matrix4 kept = GetMatrix();
    SetMatrix(TurnMatrix() * kept);
    SkiingBaseCharacter::Render();
    SetMatrix(kept);
}

void TobogganCharacter::GetBoneMatrix(int boneIndex, Matrix4& outMatrix, bool useScale) const {
    GrannyModel* const model = characterModel != nullptr ? characterModel->GetBaseModel() : nullptr;
    if (model == nullptr) {
        // Without a model, outMatrix is left as it was.
        return;
    }
    Matrix4 bone;
    model->GetPosedBoneMatrix(boneIndex, bone);
    // The turn is folded into the bone matrix, so bone positions turn with the drawn model.
    outMatrix = bone * Matrix4::CreateScale(scaleFactor, scaleFactor, scaleFactor) * TurnMatrix();
    if (useScale) {
        outMatrix = outMatrix * Matrix4::CreateScale(model->GetScale());
    }
    outMatrix = outMatrix * model->GetWorldMatrix();
}

void TobogganCharacter::Reset() {
    // Direction and angle are cleared together, so the tube starts facing forwards.
    isReversed = false;
    currentAngle = 0.0f;
    SkiingBaseCharacter::Reset();
    characterModel->SetMatrix(Matrix4::IDENTITY);
    characterModel->Update(0.0f);
}

void TobogganCharacter::SetCustomizationOptions(const CustomizationOptions& options) {
    Customize(options, LIBRARY);
}

void TobogganCharacter::ResetReversed() {
    isReversed = false;
    currentAngle = 0.0f;
}

void TobogganCharacter::Bounce(float) {
    // No bounce while crashed, so the crash animation is not cut off.
    if (state == STATE_CRASH) {
        return;
    }
    PlayAnimation(isReversed ? BOUNCE_REAR_ANIMATION : BOUNCE_FRONT_ANIMATION);
    state = STATE_BOUNCING;
    PlayRiderSound("WSD_TOBBOGAN_CRASH_OBSTACLE", 6);
}

void TobogganCharacter::Crash(CrashType) {
    // A second crash neither restarts the animation nor repeats the sound.
    if (state == STATE_CRASH) {
        return;
    }
    state = STATE_CRASH;
    // The crash type is ignored; only the direction chooses the animation.
    PlayAnimation(isReversed ? "crashReverse" : "crashFast");
    PlayRiderSound("WSD_TOBBOGAN_CRASH_GENERIC", 6);
}

void TobogganCharacter::Land() {
    // State and animation stay as they were; the landing only makes a sound.
    PlayRiderSound("WSD_TOB_JUMP_LAND", 4);
}

// The tube neither hops nor lands on an animation; it waits for the end of its bounces.
std::vector<String> TobogganCharacter::SequencesToMoveOn() const {
    return {String(START_ANIMATION), String(STAND_UP_ANIMATION), String(BOUNCE_FRONT_ANIMATION),
            String(BOUNCE_REAR_ANIMATION)};
}
