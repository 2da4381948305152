/*
 * Drives a skiing-type rider's animations as a small state machine. Each action sets state and
 * plays its sequence, and Crash and Land also play a sound picked for the current event. Update
 * then finds the arm bones and eases the lean and speed factors toward the targets the controller
 * set. After that, ChainAnimations returns one-shot sequences to the drive group or loops a jump's
 * middle part. Build must run first to create the model and library, and Customize or
 * CustomizeFreeStyle swaps them for a new look. BlendThreeParts, for subclasses, weights the drive
 * group's three parts and picks an overlay from the eased speed factor and lean.
 */
#include "Game/Disciplines/Skiing/Characters/SkiingBaseCharacter.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Library/AnimationSystem/Animation.h"
#include "Library/AnimationSystem/AnimationGroup.h"
#include "Library/AnimationSystem/AnimationLibrary.h"
#include "Library/AnimationSystem/AnimationSyncPoint.h"
#include "Library/GrannyKit/TrackMask.h"
#include "Library/Graphics/Granny/AnimationLayer.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannySkeleton.h"
#include "Library/Math/Math.h"
#include "Library/Math/Matrix4.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Sound/SoundEngine.h"

#include <cstdio>

// Indexed by JumpType. JumpAnimation joins a prefix with one of these, so jumpEnd with index 2
// gives "jumpEndSmall".
const char* const SkiingBaseCharacter::jumpSuffixes[JUMPTYPE_COUNT] = {"LargeActive", "LargePassive", "Small"};

namespace {

// The start animation's point that the race's start (race time 0) falls on.
constexpr const char* START_SYNC_POINT = "AccelerateStart";
constexpr const char* HOP_ANIMATION = "bunnyHop";
// Shared by Land and DriveCycleSequences, so the landing names listed are the ones played.
constexpr const char* LANDING_PREFIX = "jumpEnd";

struct DisciplineSound {
    DisciplineType discipline;
    // NO_COMPETITION: any competition of the discipline.
    CompetitionType competition;
    const char* name;
    int variants;
};
// The tube race has none here: the tube rider plays its own.
constexpr DisciplineSound CRASH_SOUNDS[] = {
    {DISCIPLINE_SKIING, NO_COMPETITION, "WSD_SKI_CRASH", 7},
    {DISCIPLINE_SNOWBOARDING, NO_COMPETITION, "WSD_SNOWBOARD_CRASH", 7},
    {DISCIPLINE_SLEDDING, SLEDDING_OBSTACLE_RACE, "WSD_SLED_CRASH", 7},
};
// There is no sledding or tube entry, so those landings play no sound here.
constexpr DisciplineSound LANDING_SOUNDS[] = {
    {DISCIPLINE_SKIING, NO_COMPETITION, "WSD_SKI_JUMP_LAND", 3},
    {DISCIPLINE_SNOWBOARDING, NO_COMPETITION, "WSD_SB_JUMP_LAND", 4},
};

template <std::size_t N>
const DisciplineSound* SoundOfCurrentEvent(const DisciplineSound (&sounds)[N]) {
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    if (event == nullptr) {
        return nullptr;
    }
    for (const DisciplineSound& sound : sounds) {
        // The first matching entry wins, so an entry for one competition must come before a
        // NO_COMPETITION entry of the same discipline to take effect.
        if (sound.discipline == event->disciplineType &&
            (sound.competition == NO_COMPETITION || sound.competition == event->competitionType)) {
            return &sound;
        }
    }
    return nullptr;
}

}  // namespace

SkiingBaseCharacter::~SkiingBaseCharacter() = default;

void SkiingBaseCharacter::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("SkiingBaseCharacter", name);
    BaseCharacter::Serialize(serializer, name);
    // Both tightness values follow the base character's values, inside this class's section.
    serializer->Update("LeaningTightness", &leaningTightness);
    serializer->Update("SpeedFactorTightness", &speedFactorTightness);
    serializer->SectionEnd();
}

// ---- controller's values ----

void SkiingBaseCharacter::SetLeanFactor(float factor) {
    // Only the target is clamped. Update eases currentLeanFactor toward it, so GetLeanFactor lags
    // behind a new value.
    targetLeanFactor = Math::Clamp(factor, -1.0f, 1.0f);
}

float SkiingBaseCharacter::GetLeanFactor() const {
    return currentLeanFactor;
}

void SkiingBaseCharacter::SetSpeedFactor(float factor) {
    targetSpeedFactor = Math::Clamp(factor, 0.0f, 1.0f);
}

float SkiingBaseCharacter::GetSpeedFactor() const {
    return currentSpeedFactor;
}

// Unlike the two factors, speed takes effect at once, with no easing.
void SkiingBaseCharacter::SetCurrentSpeed(float speed) {
    currentSpeed = Math::Clamp(speed, 0.0f, 1.0f);
}

float SkiingBaseCharacter::InterpolateValue(float target, float current, float tightness, float dt) {
    // Moves current by the fraction dt * tightness of the gap: target 1, current 0 and tightness 5
    // at dt 0.02 give 0.1. When dt * tightness equals 1, it lands on the target.
    return current + dt * (target - current) * tightness;
}

// ---- actions ----

void SkiingBaseCharacter::Drive() {
    // The guard keeps a repeated call from restarting the drive group every frame.
    if (state == STATE_DRIVE) {
        return;
    }
    state = STATE_DRIVE;
    PlayAnimation(driveGroupName);
}

void SkiingBaseCharacter::Start(float raceTime) {
    if (state == STATE_START) {
        return;
    }
    PlayAnimation(START_ANIMATION);
    // The play time is the sync point's time plus raceTime: with the point at 2.0 s, a race time
    // of 0.5 plays from 2.5, and a negative time plays from before the point. A missing point
    // counts as 0.
    if (Animation* const start = GetAnimation(START_ANIMATION); start != nullptr) {
        const AnimationSyncPoint* const sync = start->GetSyncPoint(AnimationSyncPoint::ASPT_ANIMATION_SYNC, START_SYNC_POINT);
        start->SetPlayTime((sync != nullptr ? sync->GetTime() : 0.0f) + raceTime);
    }
    state = STATE_START;
}

void SkiingBaseCharacter::PlayerConfirm() {
    // state is cleared first so that Start's guard cannot skip a start already under way.
    state = STATE_NONE;
    Start(-CONFIRM_LEAD_TIME);
}

void SkiingBaseCharacter::Crash(CrashType type) {
    // A crash already playing is not restarted. CRASH_SLOW plays crashSlow, and any other type
    // plays crashFast.
    if (state == STATE_CRASH) {
        return;
    }
    state = STATE_CRASH;
    PlayAnimation(type == CRASH_SLOW ? "crashSlow" : "crashFast");
    if (const DisciplineSound* const sound = SoundOfCurrentEvent(CRASH_SOUNDS); sound != nullptr) {
        PlayRiderSound(sound->name, sound->variants);
    }
}

void SkiingBaseCharacter::StandUp() {
    if (state == STATE_STANDUP) {
        return;
    }
    state = STATE_STANDUP;
    PlayAnimation(STAND_UP_ANIMATION);
}

void SkiingBaseCharacter::StartJump(JumpType type) {
    // There is no guard, so each call restarts jumpStart. The type is kept for jumpMiddle and the
    // landing, which build their names from it.
    jumpType = type;
    state = STATE_JUMP;
    PlayJumpAnimation("jumpStart");
}

void SkiingBaseCharacter::Land() {
    state = STATE_LANDING;
    PlayJumpAnimation(LANDING_PREFIX);
    if (const DisciplineSound* const sound = SoundOfCurrentEvent(LANDING_SOUNDS); sound != nullptr) {
        PlayRiderSound(sound->name, sound->variants);
    }
}

void SkiingBaseCharacter::Hop() {
    state = STATE_HOP;
    PlayAnimation(HOP_ANIMATION);
}

void SkiingBaseCharacter::Finish() {
    // Only the state changes: the playing sequence goes on, and ChainAnimations leaves STATE_DONE
    // alone.
    state = STATE_DONE;
}

void SkiingBaseCharacter::Reset() {
    BaseCharacter::Reset();
    // Cleared so that Drive's guard passes and the drive group starts again.
    state = STATE_NONE;
    Drive();
}

// ---- positions ----

Vector3 SkiingBaseCharacter::GetCenterPosition() const {
    return GetPosition();
}

Vector3 SkiingBaseCharacter::BonePosition(int boneIndex) const {
    Matrix4 bone = Matrix4::IDENTITY;
    GetBoneMatrix(boneIndex, bone, false);
    return bone.GetTranslation();
}

bool SkiingBaseCharacter::FindBoneMatrix(const char* boneName, Matrix4& out) const {
    const GrannyModel* const model = characterModel != nullptr ? characterModel->GetBaseModel() : nullptr;
    const GrannySkeleton* const skeleton = model != nullptr ? model->GetSkeleton() : nullptr;
    const int bone = skeleton != nullptr && boneName != nullptr ? skeleton->FindBone(boneName, -1) : -1;
    // A missing model, skeleton, name or bone gives false and leaves out untouched.
    if (bone < 0) {
        return false;
    }
    GetBoneMatrix(bone, out, true);
    return true;
}

Vector3 SkiingBaseCharacter::GetLeftArmPosition() const {
    return BonePosition(leftArmBoneIndex);
}

Vector3 SkiingBaseCharacter::GetRightArmPosition() const {
    return BonePosition(rightArmBoneIndex);
}

// ---- frame ----

void SkiingBaseCharacter::Update(float deltaTime) {
    // Bones are looked for before the base update, and the factors are eased before
    // ChainAnimations, which may start Drive.
    FindArmBones();
    BaseCharacter::Update(deltaTime);
    currentLeanFactor = InterpolateValue(targetLeanFactor, currentLeanFactor, leaningTightness, deltaTime);
    currentSpeedFactor = InterpolateValue(targetSpeedFactor, currentSpeedFactor, speedFactorTightness, deltaTime);
    ChainAnimations();
}

void SkiingBaseCharacter::UpdateModelMatrices() {
    BaseCharacter::UpdateModelMatrices();
}

void SkiingBaseCharacter::Render() {
    BaseCharacter::Render();
}

void SkiingBaseCharacter::FindArmBones() {
    // A skeleton still loading has no bones yet: look again next frame.
    if (leftArmBoneIndex == -1) {
        leftArmBoneIndex = CalcBoneIndex("bjLeftForeArm");
    }
    if (rightArmBoneIndex == -1) {
        rightArmBoneIndex = CalcBoneIndex("bjRightForeArm");
    }
}

void SkiingBaseCharacter::ChainAnimations() {
    // STATE_JUMP moves from jumpStart to jumpMiddle, and since the state stays, jumpMiddle replays
    // each time it ends until Land. Drive, crash, done and none keep their sequence.
    switch (state) {
    case STATE_STANDUP:
    case STATE_LANDING:
    case STATE_HOP:
    case STATE_START:
        if (ActiveAnimationEnded()) {
            Drive();
        }
        break;
    case STATE_JUMP:
        if (ActiveAnimationEnded()) {
            PlayJumpAnimation("jumpMiddle");
        }
        break;
    default:
        break;
    }
}

bool SkiingBaseCharacter::ActiveAnimationEnded() const {
    const Animation* const active = GetActiveAnimation();
    // No active animation answers false, so the state waits. ANIMATION_END_TIME lets the switch
    // come just before the true end.
    return active != nullptr && active->GetRemainingTime() < ANIMATION_END_TIME;
}

void SkiingBaseCharacter::PlayJumpAnimation(const char* prefix) {
    PlayAnimation(JumpAnimation(prefix, jumpType));
}

String SkiingBaseCharacter::JumpAnimation(const char* prefix, JumpType type) {
    char name[64];
    std::snprintf(name, sizeof(name), "%s%s", prefix, jumpSuffixes[type]);
    return String(name);
}

std::vector<String> SkiingBaseCharacter::DriveCycleSequences() const {
    // The one-shot sequences ChainAnimations waits on before Drive. jumpStart is left out because
    // it leads to jumpMiddle, not to driving.
    std::vector<String> sequences = {String(START_ANIMATION), String(STAND_UP_ANIMATION), String(HOP_ANIMATION)};
    for (int type = 0; type < JUMPTYPE_COUNT; ++type) {
        sequences.push_back(JumpAnimation(LANDING_PREFIX, static_cast<JumpType>(type)));
    }
    return sequences;
}

// ---- helpers of the subclasses ----

bool SkiingBaseCharacter::IsCurrentDiscipline(int discipline) {
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    return event != nullptr && event->disciplineType == discipline;
}

bool SkiingBaseCharacter::IsCurrentCompetition(int competition) {
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    return event != nullptr && event->competitionType == competition;
}

void SkiingBaseCharacter::PlayRiderSound(const char* name, int variants) const {
    SoundEngine::Instance()->PlaySfxRandom(name, variants, SOUND_MIN_INTERVAL, 1.0f);
}

AnimationGroup* SkiingBaseCharacter::FindDriveGroup() const {
    // Null without a library, and BlendThreeParts does nothing on a null group.
    return animLib != nullptr ? animLib->GetSequence<AnimationGroup>(driveGroupName.c_str()) : nullptr;
}

// ---- building and dressing ----

void SkiingBaseCharacter::Build(int characterType, const char* library, bool freeStyle) {
    // Model, library, trackers and drive group run in this order because the group is looked up in
    // the library just set. The model starts on a default look.
    characterModel = new CharacterModel(static_cast<CharacterType>(characterType), freeStyle, false);
    characterModel->LoadAssets(CustomizationOptions(), false);
    animLibName = library;
    SetAnimationLibrary(animLibName);
    SyncAllAnimationTrackers(false);
    driveGroup = FindDriveGroup();
}

void SkiingBaseCharacter::SetOverlays(const char* const* names, int count) {
    // Counts above MAX_OVERLAYS keep only the first MAX_OVERLAYS names, and a count of 0 or less
    // leaves none.
    overlayCount = count < MAX_OVERLAYS ? count : MAX_OVERLAYS;
    for (int i = 0; i < overlayCount; ++i) {
        overlays[i] = names[i];
    }
}

void SkiingBaseCharacter::Customize(const CustomizationOptions& options, const char* library) {
    // Overlays stop before their library is removed, and driveGroup is looked up again in the new
    // library before the drive group plays.
    StopOverlays(CUSTOMIZATION_OVERLAY_FADE);
    RemoveAnimationLibrary();
    characterModel->UpdateAvatar(options, false);
    characterModel->EnableEquipment(true);
    characterModel->EnableHeadGear(true);
    SetAnimationLibrary(library);
    SyncAllAnimationTrackers(false);
    driveGroup = FindDriveGroup();
    PlayAnimation(driveGroupName);
}

void SkiingBaseCharacter::BuildTrickLayer(AnimationLayer*& layer, TrackMask*& mask) const {
    GrannyModel* const model = characterModel != nullptr ? characterModel->GetBaseModel() : nullptr;
    // Both outputs are nulled first, so a missing model leaves no stale pointers.
    layer = nullptr;
    mask = nullptr;
    if (model == nullptr) {
        return;
    }
    // A new look on the same model keeps its layer: adding one per look would stack them.
    layer = model->GetAnimationLayerCount() > 0 ? model->GetAnimationLayer(1) : model->AddAnimationLayer(0.0f, 0.0f);
    layer->SetDelta(false);
    const GrannySkeleton* const skeleton = model->GetSkeleton();
    // A fresh mask weighs every bone 1; the root and camera bones, when found, get 0 on this
    // layer.
    mask = new TrackMask(skeleton != nullptr ? skeleton->GetBoneCount() : 0, 1.0f);
    for (const char* fixed : {"bindRig1:bjRoot", "bindRig1:bjCamera"}) {
        if (const int bone = skeleton != nullptr ? skeleton->FindBone(fixed, -1) : -1; bone >= 0) {
            mask->SetBoneWeight(bone, 0.0f);
        }
    }
    layer->SetTrackMask(mask);
}

void SkiingBaseCharacter::HidePoles() const {
    for (const char* poles : {"SuperG_PolesShape", "Slalom_PolesShape", "Neutral_PolesShape"}) {
        characterModel->SetMeshVisible(poles, false);
    }
}

void SkiingBaseCharacter::CustomizeFreeStyle(const CustomizationOptions& options, const char* library, bool hidePoles) {
    // Unlike Customize, this does not stop the overlays, and the drive group is neither looked up
    // again nor played.
    RemoveAnimationLibrary();
    characterModel->UpdateAvatar(options, false);
    characterModel->EnableEquipment(true);
    if (hidePoles) {
        HidePoles();
    }
    characterModel->EnableHeadGear(true);
    SetAnimationLibrary(library);
    SyncAllAnimationTrackers(false);
}

// ---- drive blend ----

float SkiingBaseCharacter::OverlaySpeed(const BlendStyle& style) const {
    // For example, an addend of 0.2 at speed 0.9 clamps to 1.0.
    return Math::Clamp(style.overlaySpeedAddend + currentSpeed, 0.0f, 1.0f);
}

bool SkiingBaseCharacter::OverlaysRun(const BlendStyle& style) const {
    // Overlays run only while driving and at or above the speed floor.
    return currentSpeed >= style.overlaySpeedFloor && state == STATE_DRIVE;
}

void SkiingBaseCharacter::SelectOverlay(int playing, float speed, float fade) {
    // Every overlay but the chosen one fades out; -1, or any index out of range, stops them all
    // and plays none.
    for (int i = 0; i < overlayCount; ++i) {
        if (i != playing) {
            StopOverlayAnimation(overlays[i], fade);
        }
    }
    if (playing < 0 || playing >= overlayCount) {
        return;
    }
    PlayOverlayAnimation(overlays[playing], fade);
    if (Animation* const overlay = GetOverlayAnimation(overlays[playing]); overlay != nullptr) {
        overlay->SetSpeed(speed);
    }
}

void SkiingBaseCharacter::StopOverlays(float fade) {
    SelectOverlay(-1, 0.0f, fade);
}

void SkiingBaseCharacter::ScrubDriveGroup(const BlendStyle& style) const {
    // Lean 0 puts the clock at the group's middle. With leanScale 1, lean 1 sets it to 0 and lean
    // -1 to the total time.
    driveGroup->SetClock(0.5f * (1.0f - style.leanScale * currentLeanFactor) * driveGroup->GetTotalTime());
}

void SkiingBaseCharacter::BlendThreeParts(const BlendStyle& style, PartWeights weights) {
    if (driveGroup == nullptr) {
        return;
    }
    const float speed = OverlaySpeed(style);
    const float s = currentSpeedFactor;
    if (!OverlaysRun(style)) {
        SelectOverlay(-1, speed, style.overlayFade);
    } else if (s < 0.3f) {
        SelectOverlay(0, speed, style.overlayFade);
    } else if (s < 0.6f) {
        SelectOverlay(1, speed, style.overlayFade);
    } else {
        // Riding hard cuts straight to the fast overlay.
        SelectOverlay(2, speed, 0.0f);
    }
    ScrubDriveGroup(style);
    const bool upper = s > 0.5f;
    // The weights always sum to 1: s = 0.25 gives parts 0, 0.5, 0.5, and s = 0.75 gives 0.5, 0.5,
    // 0. An s of exactly 0.5 counts as lower, giving w = 1 and a full part 1.
    float w = upper ? 2.0f * (s - 0.5f) : 2.0f * s;
    if (weights == PartWeights::SHARPENED) {
        // Sharpened keeps w at 0 below 0.4 and at 1 above 0.6, ramping in between: w 0.5 stays
        // 0.5, and w 0.45 becomes 0.25.
        w = w < 0.4f ? 0.0f : (w > 0.6f ? 1.0f : (w - 0.4f) / 0.2f);
    }
    driveGroup->SetAnimationPartWeight(0, upper ? w : 0.0f);
    driveGroup->SetAnimationPartWeight(1, upper ? 1.0f - w : w);
    driveGroup->SetAnimationPartWeight(2, upper ? 0.0f : 1.0f - w);
}
