/*
 * Drives the biathlete through the race's situations and the animations of each. The constructor
 * builds the model, the two animation objects and the shadow, registers the library and caches its
 * sequences in ANIM_NAMES order. GotoState routes a terrain change through a waiting state of
 * TRANSITIONS when one fits. SwitchState then runs LeaveState and EnterState, and EnterState picks
 * an animation object or forces a one-shot animation. Each frame, Update advances the current
 * object, copies its kick impulse, lets UpdateState finish waiting states or set stateFinished for
 * the controllers, lays the shadow, and only then updates the model through the base class.
 */
#include "Game/Disciplines/Biathlon/BiathlonCharacter.h"

#include "Game/Disciplines/Biathlon/BiathlonDownhillAnimation.h"
#include "Game/Disciplines/Biathlon/BiathlonMovementAnimation.h"
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Game/VisualFx/CharacterShadow.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/AnimationSystem/Animation.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Math/Random.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Sound/SoundEngine.h"

#include <array>

// The order must match Anim: AnimName, FetchAnimations and the animations array all index by it.
const char* const BiathlonCharacter::ANIM_NAMES[ANIM_COUNT] = {
    "Idle",
    "Stand",
    "IdleToLeft",
    "IdleToRight",
    "LeftToRight",
    "RightToLeft",
    "LeftToIdle",
    "RightToIdle",
    "LeftWait",
    "RightWait",
    "LeftFastToRightFast",
    "RightFastToLeftFast",
    "RightFastToRight",
    "LeftUphillToRightUphill",
    "RightUphillToLeftUphill",
    "LeftToRightUphill",
    "LeftUphillWait",
    "RightUphillWait",
    "IdleToLeftUphill",
    "IdleToRightUphill",
    "LeftUphillToIdle",
    "RightUphillToIdle",
    "IdleToDown",
    "DownToIdle",
    "DownSlow",
    "DownUnbalanceLeft",
    "DownUnbalanceRight",
    "DownFast",
    "Exhausted",
    "LeftToExhausted",
    "ExhaustedToLeft",
    "LeftUphillToExhausted",
    "ExhaustedToLeftUphill",
    "SlamLeft",
    "SlamRight",
    "DownHill",
    "FinishLineNeutral",
    "DoneGood",
    "DoneBad",
    "IdleToShoot",
    "ShootToIdle",
};

const char* const BiathlonCharacter::ANIM_GROUP_NAMES[ANIM_GROUP_COUNT] = {"DownHill"};

// For example, with state EVEN, GotoState(STATE_DOWNHILL) matches the first row and enters
// STATE_EVEN_TO_DOWNHILL. UpdateState moves on to STATE_DOWNHILL once the movement object is in
// its base pose.
const BiathlonCharacter::Transition BiathlonCharacter::TRANSITIONS[TRANSITION_COUNT] = {
    {STATE_EVEN_TO_DOWNHILL, STATE_EVEN, STATE_DOWNHILL},
    {STATE_EVEN_TO_UPHILL, STATE_EVEN, STATE_UPHILL},
    {STATE_DOWNHILL_TO_EVEN, STATE_DOWNHILL, STATE_EVEN},
    {STATE_UPHILL_TO_EVEN, STATE_UPHILL, STATE_EVEN},
    {STATE_UNINITALIZED, STATE_UNINITALIZED, STATE_UNINITALIZED},
    {STATE_UNINITALIZED, STATE_UNINITALIZED, STATE_UNINITALIZED},
    {STATE_UNINITALIZED, STATE_UNINITALIZED, STATE_UNINITALIZED},
};

// The order matters. The model comes first because the library is registered with its scene. The
// name is set before SetAnimationLibrary because it is the library's key. Sequences and bones are
// looked up only once both exist. Clear runs last because it uses the animation objects.
BiathlonCharacter::BiathlonCharacter() {
    characterModel = new CharacterModel(CHARACTER_BIATHLON, false, false);
    characterModel->LoadAssets(CustomizationOptions());
    if (GrannyModel* const model = characterModel->GetBaseModel(); model != nullptr) {
        model->EnableVda(true);
    }
    moveAnimation = new BiathlonMovementAnimation(this);
    downhillAnimation = new BiathlonDownhillAnimation(this);
    shadow = new CharacterShadow();
    animLibName = ANIMATION_LIB_NAME;
    SetAnimationLibrary(ANIMATION_LIB_NAME);
    FetchAnimations();
    FindArmBones();
    SetStatus(STATUS_TRANSPARENT, true);
    Clear();
}

// The model itself is deleted by the base destructor, which runs after this one.
BiathlonCharacter::~BiathlonCharacter() {
    delete moveAnimation;
    delete downhillAnimation;
    delete shadow;
}

// The base class's section is written nested inside this one.
void BiathlonCharacter::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("BiathlonCharacter", name);
    serializer->Hint("filename", "");
    serializer->Update("CharacterShadow", shadow);
    BaseCharacter::Serialize(serializer, name);
    serializer->SectionEnd();
}

// An entry stays null where the library lacks the name. This must run again after every library
// change, because the pointers come from the library.
void BiathlonCharacter::FetchAnimations() {
    for (int i = 0; i < ANIM_COUNT; ++i) {
        animations[i] = GetAnimationSequence(ANIM_NAMES[i]);
    }
    for (int i = 0; i < ANIM_GROUP_COUNT; ++i) {
        animGroups[i] = GetAnimationSequence(ANIM_GROUP_NAMES[i]);
    }
}

void BiathlonCharacter::FindArmBones() {
    leftArmBoneIndex = CalcBoneIndex("bjLeftForeArm");
    rightArmBoneIndex = CalcBoneIndex("bjRightForeArm");
}

// The current object is stopped. The state is set to STATE_COUNT, so the next GotoState is always
// a change, and since no row starts from STATE_COUNT it switches straight to the state asked for.
void BiathlonCharacter::Clear() {
    kickForce = 0.0f;
    stateFinished = false;
    isHappyMood = false;
    SwitchAnimation(nullptr);
    state = STATE_COUNT;
    moveAnimation->Reset();
}

// The library is removed before the avatar changes and registered again afterwards, so it loads
// against the updated model. The cached sequences are then fetched anew.
void BiathlonCharacter::SetCustomizationOptions(const CustomizationOptions& options) {
    RemoveAnimationLibrary();
    characterModel->UpdateAvatar(options);
    EnableEquipment(true);
    characterModel->EnableHeadGear(true);
    SetAnimationLibrary(ANIMATION_LIB_NAME);
    SyncAllAnimationTrackers(false);
    FetchAnimations();
}

// ---- situations ----

void BiathlonCharacter::GotoState(State newState) {
    if (newState == state) {
        return;
    }
    // Already waiting in the transition state that leads to newState: the wait is left to finish.
    // For example, in STATE_EVEN_TO_DOWNHILL, GotoState(STATE_DOWNHILL) changes nothing.
    for (const Transition& row : TRANSITIONS) {
        if (row.transition == state && row.to == newState && row.transition != STATE_UNINITALIZED) {
            return;
        }
    }
    // The empty rows are skipped, so that only the four listed ways can route a change through a
    // waiting state.
    for (const Transition& row : TRANSITIONS) {
        if (row.from == state && row.to == newState && row.transition != STATE_UNINITALIZED) {
            SwitchState(row.transition);
            return;
        }
    }
    SwitchState(newState);
}

void BiathlonCharacter::SwitchState(State newState) {
    if (newState == state) {
        return;
    }
    // state keeps the old value until EnterState returns, so EnterState and LeaveState both still
    // see the state being left.
    stateTransition = true;
    LeaveState(state, newState);
    EnterState(newState, state);
    stateTransition = false;
    state = newState;
}

void BiathlonCharacter::EnterState(State newState, State) {
    // stateFinished is cleared on every entry, so the controllers never read a value left over
    // from an earlier state.
    stateFinished = false;
    switch (newState) {
    case STATE_EVEN:
        SwitchAnimation(moveAnimation);
        moveAnimation->wantUphill = false;
        break;
    case STATE_DOWNHILL:
        leanFactor = 0.0f;
        SwitchAnimation(downhillAnimation);
        break;
    case STATE_UPHILL:
        SwitchAnimation(moveAnimation);
        moveAnimation->wantUphill = true;
        break;
    case STATE_DOWNHILL_CRASH:
        crashDelayTimer = CRASH_SOUND_DELAY;
        SwitchAnimation(nullptr);
        // The lean at the crash picks the side: a negative lean slams left, while zero or a
        // positive lean slams right.
        ForceBiathlonAnimation(leanFactor < 0.0f ? ANIM_SLAM_LEFT : ANIM_SLAM_RIGHT);
        break;
    case STATE_FINISHED:
        SwitchAnimation(nullptr);
        ForceBiathlonAnimation(ANIM_FINISH_LINE_NEUTRAL);
        break;
    case STATE_PREPARE_FOR_SHOOTING:
        if (currentAnimation != nullptr) {
            currentAnimation->GotoBasePose();
        }
        break;
    case STATE_FINISH_SHOOTING:
        ForceBiathlonAnimation(ANIM_SHOOT_TO_IDLE);
        break;
    case STATE_EVEN_TO_DOWNHILL:
        moveAnimation->GotoBasePose();
        break;
    case STATE_DOWNHILL_TO_EVEN:
        downhillAnimation->GotoBasePose();
        break;
    default:
        break;
    }
}

// Setting the same object does nothing. Going from uphill to even therefore keeps the movement
// object playing and only changes wantUphill.
void BiathlonCharacter::SwitchAnimation(BiathlonAnimation* animation) {
    if (animation == currentAnimation) {
        return;
    }
    if (currentAnimation != nullptr) {
        currentAnimation->Stop();
    }
    currentAnimation = animation;
    if (currentAnimation != nullptr) {
        currentAnimation->Play();
    }
}

// ---- frame ----

void BiathlonCharacter::Update(float deltaTime) {
    // The object runs first, so kickForce and the base-pose checks in UpdateState see this frame's
    // movement. The base update runs last and hands the model the element's matrix.
    if (currentAnimation != nullptr) {
        currentAnimation->Update(deltaTime);
    }
    kickForce = moveAnimation->kickForce;
    UpdateState(deltaTime);
    UpdateShadow(deltaTime);
    BaseCharacter::Update(deltaTime);
}

void BiathlonCharacter::UpdateState(float deltaTime) {
    switch (state) {
    case STATE_DOWNHILL:
        downhillAnimation->leanFactor = leanFactor;
        downhillAnimation->accelerateFactor = accelerateFactor;
        break;
    case STATE_DOWNHILL_CRASH:
        UpdateCrash(deltaTime);
        break;
    case STATE_FINISHED:
        // Once the neutral finish animation ends, the good or bad one is played. It is asked for
        // again whenever the active sequence reports finished.
        if (IsActiveAnimationFinished()) {
            PlayBiathlonAnimation(isHappyMood ? ANIM_DONE_GOOD : ANIM_DONE_BAD);
        }
        break;
    case STATE_PREPARE_FOR_SHOOTING:
        UpdatePrepareForShooting();
        break;
    case STATE_FINISH_SHOOTING:
        stateFinished = IsActiveAnimationFinished();
        break;
    case STATE_EVEN_TO_DOWNHILL:
        if (moveAnimation->IsInBasePose()) {
            SwitchState(STATE_DOWNHILL);
        }
        break;
    case STATE_DOWNHILL_TO_EVEN:
        if (downhillAnimation->IsInBasePose()) {
            SwitchState(STATE_EVEN);
        }
        break;
    // Entering or leaving uphill needs no pose, so this waiting state lasts a single frame.
    case STATE_EVEN_TO_UPHILL:
        SwitchState(STATE_UPHILL);
        break;
    case STATE_UPHILL_TO_EVEN:
        SwitchState(STATE_EVEN);
        break;
    default:
        break;
    }
}

void BiathlonCharacter::UpdateCrash(float deltaTime) {
    // The sounds and the voice-over play once, on the frame the timer crosses zero, and clamping
    // it to zero keeps them from playing again. At 60 frames a second, the 0.5-second delay is
    // about 30 frames.
    if (crashDelayTimer > 0.0f) {
        crashDelayTimer -= deltaTime;
        if (crashDelayTimer <= 0.0f) {
            crashDelayTimer = 0.0f;
            SoundEngine* const sound = SoundEngine::Instance();
            sound->PlaySfxRandom("WSD_BLATHLETE_CRASH_SNOW", CRASH_VARIANTS, SOUND_MIN_INTERVAL, 1.0f);
            sound->PlaySfxRandom("WSD_CROWD_2D_GASP", CRASH_VARIANTS, 0.2f, 1.0f);
            VoiceOver::Instance()->Play("CR", 1, 10);
        }
    }
    stateFinished = IsActiveAnimationFinished();
}

// The animation object brings the skier to its base pose first; then the skier stops to shoot.
void BiathlonCharacter::UpdatePrepareForShooting() {
    if (currentAnimation != nullptr && currentAnimation->IsInBasePose()) {
        SwitchAnimation(nullptr);
    }
    // This is also reached at once when no object was playing on entry. The shooting animation is
    // asked for every frame, and stateFinished turns true when it ends.
    if (currentAnimation == nullptr) {
        PlayBiathlonAnimation(ANIM_IDLE_TO_SHOOT);
        stateFinished = IsActiveAnimationFinished();
    }
}

void BiathlonCharacter::Render() {
    // The shadow is drawn before the skier.
    shadow->Render();
    BaseCharacter::Render();
}

// ---- kicks and sounds ----

void BiathlonCharacter::MakeKick(int side) { moveAnimation->AddKick(side); }

void BiathlonCharacter::PlayKickSound(int side) const {
    const float volume = 0.75f + 0.25f * Random::Unit();
    const char* name = "WSD_BA_STEP";
    // Only uphill strokes tell the sides apart: a negative side gets the A sound and any other
    // side the B sound.
    if (state == STATE_UPHILL) {
        name = side < 0 ? "WSD_BA_STEP_UPHILL_A" : "WSD_BA_STEP_UPHILL_B";
    }
    SoundEngine::Instance()->PlaySfxRandom(name, STEP_VARIANTS, SOUND_MIN_INTERVAL, volume);
}

void BiathlonCharacter::SetSprint(bool on) { moveAnimation->sprint = on; }

void BiathlonCharacter::SetSprintSpeed(float sprintSpeed) { moveAnimation->sprintSpeed = sprintSpeed; }

// ---- animations ----

// The names as strings made once, so that the animations asked for every frame (idle, the
// rifle taken up) allocate nothing.
const String& BiathlonCharacter::AnimName(Anim anim) {
    // The table is built on the first call only. anim must lie between 0 and ANIM_COUNT - 1, so
    // ANIM_NONE may not be passed. For example, ANIM_IDLE gives "Idle".
    static const auto names = [] {
        std::array<String, ANIM_COUNT> made;
        for (int i = 0; i < ANIM_COUNT; ++i) {
            made[static_cast<std::size_t>(i)] = ANIM_NAMES[i];
        }
        return made;
    }();
    return names[static_cast<std::size_t>(anim)];
}

void BiathlonCharacter::ForceBiathlonAnimation(Anim anim) { ForceAnimation(AnimName(anim)); }

void BiathlonCharacter::PlayBiathlonAnimation(Anim anim) { PlayAnimation(AnimName(anim)); }

void BiathlonCharacter::SetBiathlonAnimationWeight(Anim anim, float weight) {
    // Does nothing for a sequence the library lacks. anim must be a real index, not ANIM_NONE.
    if (animations[anim] != nullptr) {
        animations[anim]->SetWeight(weight);
    }
}

bool BiathlonCharacter::IsActiveAnimationFinished() const {
    const AnimationSequence* const active = GetActiveAnimationSequence();
    // Returning true with nothing active lets a state that waits on its animation end at once when
    // nothing plays.
    return active == nullptr || active->IsFinished();
}

// ---- shadow ----

void BiathlonCharacter::UpdateShadow(float deltaTime) {
    const Vector3 position = GetPosition();
    const Vector3 dir = GetMatrix().GetDir();
    Vector3 ground;
    Vector3 normal;
    DisciplineHelper::CalcTerrain(position, ground, normal, nullptr);
    shadow->SetParameters(position, ground, dir, normal);
    // The blobs follow the forearm bones, measured without the model's own scale.
    ShadowBlob(leftArmBoneIndex, true);
    ShadowBlob(rightArmBoneIndex, false);
    shadow->Update(deltaTime);
}

void BiathlonCharacter::ShadowBlob(int bone, bool left) {
    // A negative index means CalcBoneIndex found no such bone, so that arm gets no blob.
    if (bone < 0) {
        return;
    }
    Matrix4 boneMatrix;
    GetBoneMatrix(bone, boneMatrix, false);
    const Vector3 arm = boneMatrix.GetTranslation();
    Vector3 ground;
    Vector3 normal;
    DisciplineHelper::CalcTerrain(arm, ground, normal, nullptr);
    if (left) {
        shadow->SetLeftBlobParams(true, arm, ground, boneMatrix.GetDir(), normal);
    } else {
        shadow->SetRightBlobParams(true, arm, ground, boneMatrix.GetDir(), normal);
    }
}
