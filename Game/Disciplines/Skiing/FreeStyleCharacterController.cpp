/*
 * Drives one freestyle jump attempt as a state machine: idle, the optional warm-up, the ramp with
 * prewind steering, jump timing, air tricks, then a fail or a landing and the finish. Each state
 * is entered through Switch, which runs its Enter method and sizes the sync point flags for the
 * new main animation. Update advances the character model first, then the current state's handler,
 * then fires the main animation's sync points, fades the break loop and places the shadow. Tricks
 * play on trackers on a separate animation layer whose weights SetLayerWeights drives, while the
 * HUD pieces and the listener receive texts, score bar values and named messages. ResetPosition
 * records whether the warm-up is shown, and Start reads that flag.
 */
#include "Game/Disciplines/Skiing/FreeStyleCharacterController.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/Disciplines/Skiing/Characters/BoardingFreeStyleCharacter.h"
#include "Game/Disciplines/Skiing/FreeStyleInputMapper.h"
#include "Game/Disciplines/Skiing/FreeStyleSettings.h"
#include "Game/Disciplines/Skiing/Logics/BaseLogic.h"
#include "Game/Hud/HudPrewind.h"
#include "Game/Hud/HudTrickStatus.h"
#include "Game/VisualFx/CharacterShadow.h"
#include "Game/VisualFx/CrashStarFx.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/AnimationSystem/Animation.h"
#include "Library/AnimationSystem/AnimationGroup.h"
#include "Library/CompetitionType.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/Granny/AnimationLayer.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannySkeleton.h"
#include "Library/Input/InputController.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Math/Math.h"
#include "Library/Math/Random.h"
#include "Library/Message/MessageListener.h"
#include "Library/Message/MessageServer.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/Voice.h"
#include "Library/Text/TextManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int TEXT_PREWIND_PROMPT = 55200;
constexpr int TEXT_JUMP_PROMPT = 55201;
constexpr int TEXT_TOO_EARLY = 55500;
constexpr int TEXT_TOO_LATE = 55501;
constexpr int TEXT_SNOWBOARD_TRICKS = 55000;
constexpr int TEXT_SKI_TRICKS = 55100;
constexpr const char* WINDUP = "windup";
constexpr const char* COMMAND_CRASH_HIT = "CrashHit:";
constexpr const char* COMMAND_CRASH_STAR = "CrashHitStar";
constexpr const char* COMMAND_START_BREAK = "StartBreak:";
constexpr const char* COMMAND_STOP_BREAK = "StopBreak:";
constexpr const char* COMMAND_PARTICLES = "OnFireParticles:";
// The sound events' data: a prefix of this length, then the word.
constexpr size_t SOUND_EVENT_PREFIX = 10;
// "CRASH" and a separator before the count.
constexpr size_t CRASH_COUNT_OFFSET = 6;

// With no current event this answers false, so the snowboard loops are chosen then.
bool IsSkiing() {
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    return event != nullptr && event->disciplineType == DISCIPLINE_SKIING;
}

// Compares only the prefix's length, so "CrashHit:3" starts with "CrashHit:" and an empty prefix
// matches any text.
bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The sound engine may hand back null voices; these wrappers let every caller skip the check.
void SetRideVoiceVolume(Voice* voice, float volume) {
    if (voice != nullptr) {
        voice->SetVolume(volume);
    }
}

void Play(Voice* voice) {
    if (voice != nullptr) {
        voice->Play();
    }
}

void Stop(Voice* voice) {
    if (voice != nullptr) {
        voice->Stop();
    }
}

// A divided time of the settings, never below the smallest one.
float Divisor(float time) {
    return std::max(time, FreeStyleSettings::MIN_TIME);
}

}  // namespace

// atof gives 0 for text it cannot read, so "", "abc", "0" and negative values all fall back to
// MIN_TIME with a warning, while "0.5" gives 0.5. A positive result keeps the break fade's
// divisions defined.
float FreeStyleCharacterController::ReadFadeTime(const char* text) {
    const float time = static_cast<float>(std::atof(text));
    if (time > 0.0f) {
        return time;
    }
    Warning("FreeStyleCharacterController: a turn loop fade of \"%s\" s; %g s is used\n", text,
            static_cast<double>(FreeStyleSettings::MIN_TIME));
    return FreeStyleSettings::MIN_TIME;
}

FreeStyleCharacterController::FreeStyleCharacterController(BaseLogic* logic, HudTrickStatus* hudStatus_,
                                                           HudPrewind* prewindHud_, FreeStyleSettings* settings_)
    : settings(settings_), hudStatus(hudStatus_), prewindHud(prewindHud_) {
    // A given logic makes the rider; without one a boarding freestyle character is created here.
    // The controller owns the rider either way and deletes it in the destructor.
    character = logic != nullptr ? logic->CreateCharacter() : new BoardingFreeStyleCharacter();
    if (character != nullptr) {
        character->SetPosition(Vector3::ZERO);
        // Render draws the rider over its shadow; drawn by the element containers too, each
        // frame would draw the whole figure twice.
        character->SetStatus(STATUS_NO_RENDER, true);
    }
    // Enters idle so the rider holds its pre-race clip when it has one.
    Switch(STATE_IDLE);
    SoundEngine* const engine = SoundEngine::Instance();
    // Both loops are created once and stopped at once: the ramp starts the drive loop, and a
    // StartBreak sync point starts the break loop.
    driveLoop = engine->CreateSfx(IsSkiing() ? "WSD_SKI_LOOP" : "WSD_SB_LOOP");
    breakLoop = engine->CreateSfx(IsSkiing() ? "WSD_SKI_TURN_LOOP" : "WSD_SB_TURN_LOOP");
    Stop(driveLoop);
    Stop(breakLoop);
    shadow = new CharacterShadow();
    // Needs the character created above, since the trackers are looked up on its model.
    FetchTrickTrackers();
    for (FastParticleSystem*& system : hitParticleSystem) {
        system = new FastParticleSystem();
        // Each hit system is owned by the controller and deleted in the destructor.
        system->parent = this;
    }
    crashStarFx = new CrashStarFx();
    // The star effect stays off until a CrashHitStar sync point, and every Switch turns it off
    // again.
    crashStarFx->isEnabled = false;
}

FreeStyleCharacterController::~FreeStyleCharacterController() {
    delete character;
    delete shadow;
    for (FastParticleSystem* system : hitParticleSystem) {
        delete system;
    }
    delete crashStarFx;
    SoundEngine* const engine = SoundEngine::Instance();
    // Each loop is stopped before it is released, and only non-null voices are handed back to the
    // engine.
    for (Voice** loop : {&driveLoop, &breakLoop}) {
        Stop(*loop);
        if (*loop != nullptr) {
            engine->ReleaseSfx(*loop);
        }
    }
}

void FreeStyleCharacterController::Serialize(Serializer* serializer, const char* name) {
    // The Fx section nests inside the controller's section, so the two SectionEnd calls close them
    // innermost first.
    serializer->Section("SkiingCharacterController", name);
    serializer->Update("CharacterShadow", shadow);
    serializer->Update("Character", character);
    serializer->Section("Fx", name);
    char key[32];
    for (int i = 0; i < HIT_SYSTEM_COUNT; ++i) {
        // Keys start at 1: the first system is stored as HitParticleSystem1.
        std::snprintf(key, sizeof(key), "HitParticleSystem%d", i + 1);
        serializer->Hint("popup", "");
        serializer->Update(key, hitParticleSystem[i]);
    }
    serializer->Hint("popup", "");
    serializer->Update("CrashStarFx", crashStarFx);
    serializer->SectionEnd();
    serializer->SectionEnd();
}

// ---- the rider's model ----

void FreeStyleCharacterController::FetchTrickTrackers() {
    // Looks the trick trackers up by a two-digit name from the index: index 0 gives "trick01",
    // index 11 gives "trick12". Missing ones stay null and are warned about. The trick layer is
    // taken from the first tracker only, so without "trick01" there is no layer and every layer
    // weight change is ignored.
    GrannyModel* const model = character != nullptr ? character->GetModel() : nullptr;
    char name[24];
    for (int i = 0; i < TRICK_COUNT; ++i) {
        std::snprintf(name, sizeof(name), "trick%02i", i + 1);
        trickAnimations[i] = model != nullptr ? model->GetAnimationTracker(name) : nullptr;
        if (trickAnimations[i] != nullptr) {
            // Found trackers go to layer 1 so the tricks blend over the main animation.
            trickAnimations[i]->SetLayer(1);
        } else {
            Warning("FreeStyleCharacterController: the rider has no trick animation %s\n", name);
        }
    }
    trickLayer = model != nullptr && trickAnimations[0] != nullptr ? model->GetAnimationLayer(trickAnimations[0]->GetLayer())
                                                                   : nullptr;
    // ResetPosition calls this right after its own SetLayerWeights(0, 0), so after a reset the
    // layer holds these weights.
    SetLayerWeights(0.0f, 1.0f);
}

void FreeStyleCharacterController::SetLayerWeights(float none, float all) {
    // Without a trick layer this does nothing, so callers need not check for one.
    if (trickLayer != nullptr) {
        trickLayer->SetLayeringWeights(none, all);
    }
}

Vector3 FreeStyleCharacterController::GetPosition() const {
    return RiderBonePosition("bindRig1:bjCOG");
}

// Answers the translation of the bone's matrix as FindBoneMatrix gives it; a missing character or
// bone gives the origin instead of failing.
Vector3 FreeStyleCharacterController::RiderBonePosition(const char* bone) const {
    Matrix4 matrix = Matrix4::IDENTITY;
    if (character == nullptr || !character->FindBoneMatrix(bone, matrix)) {
        return Vector3::ZERO;
    }
    return matrix.GetTranslation();
}

void FreeStyleCharacterController::GetBoneMatrix(const char* bone, Matrix4& out) const {
    GrannyModel* const model = character != nullptr ? character->GetModel() : nullptr;
    const GrannySkeleton* const skeleton = model != nullptr ? model->GetSkeleton() : nullptr;
    // FindBone answers a negative index for an unknown bone; the posed matrix then stays identity,
    // so out is just the half turn times the controller's matrix.
    const int index = skeleton != nullptr ? skeleton->FindBone(bone, -1) : -1;
    Matrix4 posed = Matrix4::IDENTITY;
    if (index >= 0) {
        model->GetPosedBoneMatrix(index, posed);
    }
    // The rider is drawn turned by half a turn relative to the controller.
    out = posed * Matrix4::CreateRotationY(Math::PI) * GetMatrix();
}

int FreeStyleCharacterController::Gender() const {
    // Without a character or model the male gender is answered.
    return character != nullptr && character->characterModel != nullptr ? character->characterModel->GetOptions().gender
                                                                         : CustomizationOptions::GENDER_MALE;
}

// ---- the attempt ----

void FreeStyleCharacterController::Start() {
    // showPreRace is the flag of the last ResetPosition; with it the warm-up clip plays before the
    // ramp.
    Switch(showPreRace ? STATE_START : STATE_RAMP);
}

void FreeStyleCharacterController::ResetPosition(const Vector3&, float, bool showPreRace_) {
    // GetCurrentAnimation reads currentTrick, so the running trick is stopped before currentTrick
    // is cleared.
    if (AnimationTracker* const trick = GetCurrentAnimation(); trick != nullptr) {
        trick->Stop();
        trick->SetWeight(0.0f);
    }
    currentTrick = TRICK_NONE;
    if (character != nullptr) {
        character->StopAnimation();
        character->Reset();
    }
    if (hudStatus != nullptr) {
        hudStatus->Reset();
    }
    if (prewindHud != nullptr) {
        prewindHud->Reset();
        prewindHud->SetVisible(false);
    }
    trickPointsCounted = false;
    timer = 0.0f;
    SetLayerWeights(0.0f, 0.0f);
    if (character != nullptr) {
        CharacterManager* const characters = CharacterManager::Instance();
        // The trackers are fetched again below, after the options are applied, so they are looked
        // up on the model as it stands then.
        character->SetCustomizationOptions(
            characters->GetCustomizationOptions(characters->GetCurrentCharacter(static_cast<unsigned>(playerIndex))));
    }
    FetchTrickTrackers();
    Stop(driveLoop);
    Stop(breakLoop);
    breakSoundActive = false;
    // While the flags are null UpdateSyncPoints does nothing, until Switch allocates flags for a
    // main animation with sync points.
    animationSyncPointsHandled.reset();
    animSyncPointCount = 0;
    for (AnimationTracker* trick : trickAnimations) {
        if (trick != nullptr) {
            trick->SetWeight(0.0f);
        }
    }
    currentMainAnimation = nullptr;
    failReason = FAIL_NONE;
    Switch(STATE_IDLE);
    // The rider stands where its idle clip puts it from this frame on: unposed it would stand
    // in its bind pose at the level's origin, where the default camera looks from before the
    // pre-race cutscene starts (and the state updates the rider only from then on).
    if (character != nullptr) {
        character->Update(0.0f);
    }
    showPreRace = showPreRace_;
    rightPrewind = false;
    // Lets the first ramp frame past the prewind window do its one-time work in UpdatePrewind.
    startPrewind = true;
}

AnimationTracker* FreeStyleCharacterController::GetCurrentAnimation() const {
    // Null for TRICK_NONE or any index outside the trackers.
    return currentTrick >= 0 && currentTrick < TRICK_COUNT ? trickAnimations[currentTrick] : nullptr;
}

bool FreeStyleCharacterController::IsPose() const {
    const AnimationTracker* const tracker = GetCurrentAnimation();
    // A pose counts as held once its clock reaches POSE_HELD_SHARE of its duration; with a share
    // of 0.5 and a 2 s clip that would be from 1 s on. Animated tricks never count.
    return tracker != nullptr && currentTrick <= TRICK_POSES_END &&
           tracker->GetLocalClock() >= POSE_HELD_SHARE * tracker->GetLocalDuration();
}

int FreeStyleCharacterController::GetCurrentPrewind() const {
    if (rampAnimation == nullptr) {
        return 0;
    }
    // Only a part weighing more than 0.5 can win, and ties keep the earlier part: weights 0.3 and
    // 0.7 give 1, weights 0.5 and 0.5 give 0, and no windup group gives 0.
    int best = 0;
    float bestWeight = 0.5f;
    for (int i = 0; i < std::min(rampAnimation->GetAnimationSequencePartCount(), static_cast<int>(PREWIND_COUNT)); ++i) {
        if (rampAnimation->GetAnimationPartWeight(i) > bestWeight) {
            bestWeight = rampAnimation->GetAnimationPartWeight(i);
            best = i;
        }
    }
    return best;
}

int FreeStyleCharacterController::GetTrickInput() const {
    // The first pressed action in order wins; -1 means no trick button is down.
    for (int action = FreeStyleInputMapper::ACTION_TRICK_FIRST; action <= FreeStyleInputMapper::ACTION_TRICK_LAST;
         ++action) {
        if (ReadInput(action) != 0.0f) {
            const int trick = action - FreeStyleInputMapper::ACTION_TRICK_FIRST;
            // Button 2 with a direction is the same pose as the direction alone.
            return trick >= 4 && trick <= 7 ? trick - 4 : trick;
        }
    }
    return -1;
}

float FreeStyleCharacterController::ReadInput(int action) const {
    // Input is read through the remote assigned to this controller's player.
    return InputController::Instance()->ReadInput(action, PlayerLogic::Instance()->GetWiiMote(playerIndex));
}

void FreeStyleCharacterController::Pause(bool paused) {
    if (paused) {
        Stop(driveLoop);
        Stop(breakLoop);
        return;
    }
    // On resuming only the ramp restarts its loops, and the break loop only while its fade has not
    // finished.
    if (state == STATE_RAMP) {
        Play(driveLoop);
        if (breakSoundActive) {
            Play(breakLoop);
        }
    }
}

// ---- states ----

void FreeStyleCharacterController::PlayMain(const char* name, bool force) {
    // Clears the main animation when there is no rider, so MainFinished treats the state's clip as
    // done.
    if (character == nullptr) {
        currentMainAnimation = nullptr;
        return;
    }
    const String sequence(name);
    if (force) {
        character->ForceAnimation(sequence);
    } else {
        character->PlayAnimation(sequence);
    }
    // The main animation is what MainFinished and UpdateSyncPoints watch; it is null when the
    // rider lacks the clip.
    currentMainAnimation = character->GetAnimation(sequence);
}

// A main animation the rider lacks counts as finished, so a missing clip cannot hold the jump.
bool FreeStyleCharacterController::MainFinished() const {
    return currentMainAnimation == nullptr || currentMainAnimation->IsFinished();
}

void FreeStyleCharacterController::Switch(States s) {
    if (crashStarFx != nullptr) {
        crashStarFx->isEnabled = false;
    }
    // EnterState runs while state still holds the old state.
    EnterState(s);
    state = s;
    if (currentMainAnimation == nullptr) {
        return;
    }
    animSyncPointCount = static_cast<int>(currentMainAnimation->GetSyncPointCount());
    if (animSyncPointCount > 0) {
        // make_unique value-initialises the array, so every sync point of the new animation starts
        // unhandled.
        animationSyncPointsHandled = std::make_unique<bool[]>(static_cast<size_t>(animSyncPointCount));
    }
}

void FreeStyleCharacterController::EnterState(States s) {
    switch (s) {
    case STATE_IDLE:
        // Without a preRace00 clip the main animation stays as it was.
        if (character != nullptr && character->HasAnimation("preRace00")) {
            PlayMain("preRace00", true);
        }
        break;
    case STATE_START:
        if (prewindHud != nullptr) {
            prewindHud->SetVisible(false);
        }
        PlayMain("warmup_0", true);
        if (currentMainAnimation != nullptr) {
            // Restarts the warm-up from its beginning even if it played before.
            currentMainAnimation->SetClock(0.0f);
        }
        break;
    case STATE_RAMP:
        EnterRamp();
        break;
    case STATE_JUMP:
        EnterJump();
        break;
    case STATE_AIR:
        EnterAir();
        break;
    case STATE_FAIL:
        EnterFail();
        break;
    case STATE_LANDING:
        EnterLanding();
        break;
    case STATE_FINSHED:
        EnterFinished();
        break;
    }
}

void FreeStyleCharacterController::EnterRamp() {
    rightPrewind = false;
    if (prewindHud != nullptr) {
        prewindHud->SetVisible(true);
        prewindHud->Reset();
        // The HUD gets a random target zone that UpdateRamp later compares with where the player
        // steered.
        prewindHud->SetTarget(Random::Int(4));
    }
    // The drive loop starts silent; UpdateRamp fades it in from driveLoopStart on.
    SetRideVoiceVolume(driveLoop, 0.0f);
    Play(driveLoop);
    if (character != nullptr) {
        character->PlayAnimation(WINDUP);
    }
    SetStatusText(TEXT_PREWIND_PROMPT);
    AnimationSequence* const windup = character != nullptr ? character->GetAnimationSequence(WINDUP) : nullptr;
    // rampAnimation stays null when the windup is not an animation group; UpdateRamp then moves to
    // the jump on its first frame.
    rampAnimation = windup != nullptr && windup->GetType() == AnimationSequence::AST_ANIMATION_GROUP
                        ? static_cast<AnimationGroup*>(windup)
                        : nullptr;
    if (rampAnimation != nullptr) {
        rampAnimation->SetAllActive(true);
        for (int i = 0; i < PREWIND_COUNT; ++i) {
            // Only part 0, the plain windup, weighs in at first; UpdatePrewind blends a steered
            // zone's part in later.
            rampAnimation->SetAnimationPartWeight(i, i == 0 ? 1.0f : 0.0f);
        }
    }
    // -1 marks that no jump was pressed yet; UpdateJump sets it to 0 or 1.
    jumpAnimationIndex = -1;
}

void FreeStyleCharacterController::EnterJump() {
    // The jump clip follows the prewind zone that dominates the windup: prewind 2 plays "jump_2".
    currentPrewind = static_cast<PrewindModes>(GetCurrentPrewind());
    char name[16];
    std::snprintf(name, sizeof(name), "jump_%i", static_cast<int>(currentPrewind));
    PlayMain(name, false);
    timer = 0.0f;
    // Keeps the too-early message shown instead of the jump prompt.
    if (failReason != FAIL_JUMP_TOO_EARLY) {
        SetStatusText(TEXT_JUMP_PROMPT);
    }
}

void FreeStyleCharacterController::EnterAir() {
    Stop(driveLoop);
    char name[24];
    // Index 1 is the late, long jump: with prewind 1 it plays "air_01_long", otherwise
    // "air_01_short".
    if (jumpAnimationIndex == 1) {
        SoundEngine::Instance()->PlaySfx("WSD_PERFECT_LAUNCH", 1.0f, 0.0f);
        std::snprintf(name, sizeof(name), "air_0%i_long", static_cast<int>(currentPrewind));
    } else {
        std::snprintf(name, sizeof(name), "air_0%i_short", static_cast<int>(currentPrewind));
    }
    PlayMain(name, false);
    ClearStatusText();
}

void FreeStyleCharacterController::EnterFail() {
    SetStatusText(failReason == FAIL_JUMP_TOO_EARLY ? TEXT_TOO_EARLY : TEXT_TOO_LATE);
    // After a fail the prewind no longer counts.
    currentPrewind = PREWIND_NONE;
    PlayMain("fail_0", false);
    Stop(driveLoop);
    SoundEngine::Instance()->PlaySfxRandom("WSD_CROWD_2D_DISAPPOINT", 4, 0.2f, 1.0f);
    timer = 0.0f;
}

void FreeStyleCharacterController::EnterLanding() {
    AnimationTracker* const trick = GetCurrentAnimation();
    if (trick != nullptr) {
        trick->SetWeight(0.0f);
        trick->Stop();
    }
    SetLayerWeights(0.0f, 0.0f);
    ClearStatusText();
    if (hudStatus != nullptr) {
        hudStatus->Reset();
    }
    VoiceOver* const voice = VoiceOver::Instance();
    // Landing while any trick still runs counts as a crash.
    crashed = currentTrick != TRICK_NONE;
    if (!crashed) {
        Send("OnLanding");
        voice->Play("FG", 1, 10);
        voice->PlayNonVerbal("WIN", static_cast<VoiceOver::Gender>(Gender()), 7);
    } else {
        Send("OnCrashed");
        voice->Play("CR", 1, 2);
        voice->PlayNonVerbal("LOSE", static_cast<VoiceOver::Gender>(Gender()), 3);
        // The hit particles stay quiet until a CrashHit sync point in the crash clip turns them
        // on.
        for (FastParticleSystem* system : hitParticleSystem) {
            system->autoGenerateParticles = false;
        }
    }
    currentTrick = TRICK_NONE;
    char name[24];
    // The clip is chosen by outcome and jump length: a crash after a short jump plays
    // "crash_short", a clean long jump "land_long".
    std::snprintf(name, sizeof(name), jumpAnimationIndex == 1 ? "%s_long" : "%s_short", crashed ? "crash" : "land");
    PlayMain(name, false);
}

void FreeStyleCharacterController::EnterFinished() {
    if (animationSyncPointsHandled != nullptr) {
        SetRideVoiceVolume(driveLoop, 0.0f);
    }
    Stop(breakLoop);
    ClearStatusText();
    // Clearing the main animation stops sync point handling in the finished state.
    currentMainAnimation = nullptr;
}

// ---- frame ----

void FreeStyleCharacterController::Update(float dt) {
    if (character != nullptr) {
        // The rider is advanced first so the state handlers read this frame's clocks.
        character->Update(dt);
    }
    switch (state) {
    case STATE_START:
    case STATE_FAIL:
        if (MainFinished()) {
            // The warm-up leads to the ramp, the fail clip to the finish; idle and finished have
            // no handler.
            Switch(state == STATE_START ? STATE_RAMP : STATE_FINSHED);
        }
        break;
    case STATE_RAMP:
        UpdateRamp(dt);
        break;
    case STATE_JUMP:
        UpdateJump(dt);
        break;
    case STATE_AIR:
        UpdateAir(dt);
        break;
    case STATE_LANDING:
        UpdateLanding(dt);
        break;
    default:
        break;
    }
    UpdateSyncPoints();
    UpdateBreakFade(dt);
    UpdateShadow(dt);
}

void FreeStyleCharacterController::UpdateRamp(float dt) {
    timer += dt;
    const float t = timer;
    // The drive loop rises from 0 at driveLoopStart to full over driveLoopFade: a start of 1 s and
    // a fade of 2 s give 0.5 at 2 s.
    if (t >= settings->driveLoopStart) {
        SetRideVoiceVolume(driveLoop, Math::Clamp((t - settings->driveLoopStart) /
                                             Divisor(settings->driveLoopFade),
                                         0.0f, 1.0f));
    }
    UpdatePrewind(dt);
    // The ramp ends when the windup finishes or is missing; rightPrewind records whether the
    // steered zone matched the HUD's target.
    if (rampAnimation == nullptr || rampAnimation->IsFinished()) {
        if (prewindHud != nullptr) {
            rightPrewind = prewindHud->targetPrewind == prewindHud->currentPrewind;
            prewindHud->Reset();
            prewindHud->SetVisible(false);
        }
        Switch(STATE_JUMP);
    }
    // Pressing jump on the ramp does not fail at once; it marks the reason and keeps the message,
    // and UpdateJump fails only if no jump follows.
    if (ReadInput(FreeStyleInputMapper::ACTION_JUMP) != 0.0f) {
        failReason = FAIL_JUMP_TOO_EARLY;
        SetStatusText(TEXT_TOO_EARLY);
    }
}

void FreeStyleCharacterController::UpdatePrewind(float dt) {
    if (prewindHud == nullptr) {
        return;
    }
    // During PREWIND_WINDOW the player steers the HUD marker: the balance board sets its position
    // directly, clamped to -1..1, while buttons move it by PREWIND_SPEED times dt per frame.
    if (timer < PREWIND_WINDOW) {
        const int zoneBefore = prewindHud->currentPrewind;
        if (BalanceBoardInput::Instance()->IsActivated()) {
            prewindHud->SetRelativePosition(
                Math::Clamp(ReadInput(FreeStyleInputMapper::ACTION_PREWIND_AXIS_1), -1.0f, 1.0f),
                Math::Clamp(ReadInput(FreeStyleInputMapper::ACTION_PREWIND_AXIS_2), -1.0f, 1.0f));
        } else {
            const float step = PREWIND_SPEED * dt;
            float dx = 0.0f;
            float dy = 0.0f;
            dx -= ReadInput(FreeStyleInputMapper::ACTION_PREWIND_UP) != 0.0f ? step : 0.0f;
            dx += ReadInput(FreeStyleInputMapper::ACTION_PREWIND_DOWN) != 0.0f ? step : 0.0f;
            dy += ReadInput(FreeStyleInputMapper::ACTION_PREWIND_LEFT) != 0.0f ? step : 0.0f;
            dy -= ReadInput(FreeStyleInputMapper::ACTION_PREWIND_RIGHT) != 0.0f ? step : 0.0f;
            prewindHud->MovePosition(dx, dy);
        }
        // A sound plays only when the marker enters a zone from none.
        if (zoneBefore < 0 && prewindHud->currentPrewind >= 0) {
            SoundEngine::Instance()->PlaySfx("WSD_MOVE_COMPLETE", 1.0f, 0.0f);
        }
        return;
    }
    // Runs once per attempt, on the first frame after the window.
    if (startPrewind) {
        if (failReason != FAIL_JUMP_TOO_EARLY) {
            ClearStatusText();
        }
        if (prewindHud->currentPrewind >= 0 && prewindHud->currentPrewind == prewindHud->targetPrewind) {
            Send("OnShowMultiplicator");
        }
        startPrewind = false;
    }
    const int zone = prewindHud->currentPrewind;
    if (zone >= 0 && rampAnimation != nullptr) {
        // The steered zone's part, zone + 1 since part 0 is the plain windup, fades in over
        // PREWIND_BLEND while part 0 fades out; with a blend of 0.5 s, 0.25 s past the window both
        // weigh 0.5.
        const float w = Math::Clamp((timer - PREWIND_WINDOW) / PREWIND_BLEND, 0.0f, 1.0f);
        rampAnimation->SetAnimationPartWeight(zone + 1, w);
        rampAnimation->SetAnimationPartWeight(0, 1.0f - w);
    }
}

void FreeStyleCharacterController::UpdateJump(float dt) {
    timer += dt;
    // Only the first press counts; a press after LONG_JUMP_TIME gives the long jump.
    if (jumpAnimationIndex < 0 && ReadInput(FreeStyleInputMapper::ACTION_JUMP) != 0.0f) {
        jumpAnimationIndex = timer > LONG_JUMP_TIME ? 1 : 0;
        VoiceOver::Instance()->Play(jumpAnimationIndex == 1 ? "JL" : "JS", 1, 10);
        ClearStatusText();
    }
    if (!MainFinished()) {
        return;
    }
    // Without a press the jump fails as too late, unless a too-early press already set the reason.
    if (jumpAnimationIndex < 0) {
        if (failReason == FAIL_NONE) {
            failReason = FAIL_JUMP_TOO_LATE;
        }
        Switch(STATE_FAIL);
    } else {
        Switch(STATE_AIR);
    }
}

void FreeStyleCharacterController::UpdateAir(float dt) {
    if (currentTrick == TRICK_NONE) {
        const int input = GetTrickInput();
        // While this is set a new trick starts only once the read input is no longer a playable
        // trick, so a held button does not restart the trick it just ended.
        if (waitForTrickRelease) {
            waitForTrickRelease = IsPlayableTrick(input);
        } else if (input >= 0) {
            StartTrick(input);
        }
    } else if (GetCurrentAnimation() == nullptr) {
        EndTrick();
    } else if (currentTrick <= TRICK_POSES_END) {
        UpdatePose(dt);
    } else {
        UpdateAnimatedTrick(dt);
    }
    if (hudStatus != nullptr) {
        hudStatus->SetDisplayScoreBar(IsPlayableTrick(currentTrick));
    }
    // The air clip ending lands the rider even mid-trick, which EnterLanding counts as a crash.
    if (MainFinished()) {
        Switch(STATE_LANDING);
    }
}

void FreeStyleCharacterController::StartTrick(int trick) {
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    // Skis are told by the competition type here, unlike IsSkiing, which reads the discipline
    // type.
    const bool skiing = event != nullptr && event->competitionType == SKIING_FREESTYLE;
    // The trick's name text is its index after the base of its sport: trick 3 on skis reads
    // TEXT_SKI_TRICKS + 3.
    const char* const trickName = TextManager::Instance()->GetText((skiing ? TEXT_SKI_TRICKS : TEXT_SNOWBOARD_TRICKS) + trick, 0);
    const int prewind = GetCurrentPrewind();
    if (hudStatus != nullptr) {
        // With a prewind the name is shown under the prewind's own text, read at TEXT_JUMP_PROMPT
        // plus the prewind.
        hudStatus->SetText(prewind != 0 ? String::Create("%s<br>%s", TextManager::Instance()->GetText(TEXT_JUMP_PROMPT + prewind, 0),
                                                         trickName)
                                        : String(trickName));
    }
    // Every tracker is silenced first so only the new trick shows.
    for (AnimationTracker* tracker : trickAnimations) {
        if (tracker != nullptr) {
            tracker->SetWeight(0.0f);
        }
    }
    currentTrick = static_cast<Tricks>(trick);
    AnimationTracker* const tracker = GetCurrentAnimation();
    if (tracker != nullptr) {
        tracker->SetWeight(1.0f);
        tracker->StartForward();
        tracker->SetSpeed(settings->GetAnmiationSpeed(trick));
        // The score bar divides by the duration minus the lead-out, so such a trick would run over
        // the smallest divisor.
        if (IsPlayableTrick(trick) && tracker->GetLocalDuration() <= settings->GetTrickInfo(trick).blendLeadout) {
            Warning("FreeStyleCharacterController: trick %i lasts no longer than its blend lead-out; its score bar "
                    "runs over the smallest time\n",
                    trick + 1);
        }
    }
    SetLayerWeights(0.0f, 0.0f);
    playbackTrickSkipped = false;
    trickPointsCounted = false;
    inputTimer = 0.0f;
    waitForTrickRelease = IsPlayableTrick(trick);
    if (hudStatus != nullptr) {
        hudStatus->SetScoreBarValue(0.0f);
    }
}

// For TRICK_INPUT_DELAY after a trick starts the input counts as still holding it, so a brief
// release at the start does not cancel it.
int FreeStyleCharacterController::HeldTrickInput(float dt) {
    inputTimer += dt;
    return inputTimer >= TRICK_INPUT_DELAY ? GetTrickInput() : currentTrick;
}

// Callers ensure the trick has a tracker. While held the pose plays forward and the layer weight
// follows its clock's share: 0.6 s of a 1.2 s clip gives 0.5.
void FreeStyleCharacterController::UpdatePose(float dt) {
    const int input = HeldTrickInput(dt);
    AnimationTracker* const tracker = GetCurrentAnimation();
    const float speed = settings->GetAnmiationSpeed(currentTrick);
    const float duration = Divisor(tracker->GetLocalDuration());
    if (input == currentTrick) {
        tracker->SetSpeed(speed);
        SetLayerWeights(0.0f, Math::Clamp(tracker->GetLocalClock() / duration, 0.0f, 1.0f));
        return;
    }
    // The clock may have run past the end while held; clamping it keeps the backward play and the
    // weight inside the clip.
    tracker->SetLocalClock(std::min(tracker->GetLocalClock(), tracker->GetLocalDuration()));
    tracker->SetSpeed(-speed);
    SetLayerWeights(0.0f, Math::Clamp(tracker->GetLocalClock() / duration, 0.0f, 1.0f));
    // Released and played back to its start, the pose ends and frees the trick slot.
    if (tracker->GetLocalClock() <= 0.0f) {
        tracker->SetWeight(0.0f);
        tracker->Stop();
        ClearStatusText();
        currentTrick = TRICK_NONE;
    }
}

// Callers ensure the trick has a tracker.
void FreeStyleCharacterController::UpdateAnimatedTrick(float dt) {
    const int input = HeldTrickInput(dt);
    AnimationTracker* const tracker = GetCurrentAnimation();
    const FreeStyleSettings::TrickInfo& info = settings->GetTrickInfo(currentTrick);
    const float clock = tracker->GetLocalClock();
    const float left = tracker->GetLocalDurationLeft();
    // A trick pressed again while it fades back is held again, from wherever the fade has
    // taken it.
    if (input == currentTrick) {
        if (hudStatus != nullptr) {
            // The bar fills over the part before the lead-out: a 2 s trick with a 0.5 s lead-out
            // at 0.75 s shows 0.5.
            hudStatus->SetScoreBarValue(
                clock / Divisor(tracker->GetLocalDuration() - info.blendLeadout));
        }
        // The layer fades in over the lead-in, out over the lead-out, and is full between.
        if (clock <= info.blendLeadin) {
            SetLayerWeights(0.0f, Math::Clamp(clock / Divisor(info.blendLeadin), 0.0f, 1.0f));
        } else if (left <= info.blendLeadout) {
            SetLayerWeights(0.0f, Math::Clamp(left / Divisor(info.blendLeadout), 0.0f, 1.0f));
            // OnFreeStyleTrickEnded is sent once per trick, on entering the lead-out or, failing
            // that, when the clip runs out.
            if (!trickPointsCounted) {
                trickPointsCounted = true;
                Send("OnFreeStyleTrickEnded");
            }
        } else {
            SetLayerWeights(0.0f, 1.0f);
        }
        if (left < 0.0f) {
            if (!trickPointsCounted) {
                trickPointsCounted = true;
                Send("OnFreeStyleTrickEnded");
            }
            EndTrick();
        }
        return;
    }
    waitForTrickRelease = false;
    const float fadeBack = Divisor(settings->fadeBackTime);
    if (!playbackTrickSkipped) {
        // Back to its start in the first half, on to its end in the second, within the fade-back.
        const float s = clock / fadeBack;
        // In the first half the speed takes the clip back to its start within the fade-back: at
        // 0.4 s with a 0.5 s fade-back it plays at -0.8 times the trick's speed.
        tracker->SetSpeed((clock <= left ? -s : s) * info.speed);
        // timer, the state's clock, is reused here as the fade-back's countdown, which brings the
        // layer weight from 1 down to 0.
        timer = fadeBack;
        playbackTrickSkipped = true;
    }
    timer -= dt;
    SetLayerWeights(0.0f, Math::Clamp(timer / fadeBack, 0.0f, 1.0f));
    if (timer <= 0.0f) {
        if (!tracker->IsFinished()) {
            tracker->SetWeight(0.0f);
            tracker->Stop();
        }
        // An abort is reported only when the trick's points were not already counted.
        if (!trickPointsCounted) {
            Send("OnFreeStyleTrickAborted");
        }
        EndTrick();
    }
}

void FreeStyleCharacterController::EndTrick() {
    // The tracker is left as it is; StartTrick and the landing silence the trackers.
    currentTrick = TRICK_NONE;
    ClearStatusText();
    SetLayerWeights(0.0f, 0.0f);
}

void FreeStyleCharacterController::UpdateLanding(float dt) {
    // The crash effects run only after a crash, the star following the head bone.
    if (crashed) {
        for (FastParticleSystem* system : hitParticleSystem) {
            system->Update(dt);
        }
        crashStarFx->pivotPoint = RiderBonePosition("bindRig1:bjHead");
        crashStarFx->Update(dt);
    }
    if (!MainFinished()) {
        return;
    }
    StopHitParticles();
    crashStarFx->isEnabled = false;
    Switch(STATE_FINSHED);
}

void FreeStyleCharacterController::StopHitParticles() {
    for (FastParticleSystem* system : hitParticleSystem) {
        system->autoGenerateParticles = false;
        // Long enough for every particle to die.
        system->Update(100.0f);
    }
}

void FreeStyleCharacterController::ClearParticleSystems() {
    StopHitParticles();
}

// ---- sync points, loops, shadow ----

void FreeStyleCharacterController::UpdateSyncPoints() {
    // Each sync point fires once per main animation, on the first frame its time is at or before
    // the clock.
    if (currentMainAnimation == nullptr || animationSyncPointsHandled == nullptr) {
        return;
    }
    // The handlers may switch the state and so replace the animation.
    Animation* const animation = currentMainAnimation;
    // Taking the smaller count keeps the loop within the flags allocated by Switch.
    const int count = std::min(animSyncPointCount, static_cast<int>(animation->GetSyncPointCount()));
    // The loop stops as soon as a handler has switched to another main animation.
    for (int k = 0; k < count && animation == currentMainAnimation; ++k) {
        const AnimationSyncPoint* const point = animation->GetSyncPoint(static_cast<unsigned>(k));
        if (point == nullptr || animationSyncPointsHandled[k] || point->GetTime() > animation->GetClock()) {
            continue;
        }
        // Null data is passed on as an empty text.
        const char* const data = point->GetData().c_str() != nullptr ? point->GetData().c_str() : "";
        // Points of any other type are neither handled nor marked.
        if (point->GetType() == AnimationSyncPoint::ASPT_ANIMATION_SYNC) {
            animationSyncPointsHandled[k] = true;
            HandleAnimationSync(data);
        } else if (point->GetType() == AnimationSyncPoint::ASPT_SOUND_EVENT) {
            animationSyncPointsHandled[k] = true;
            HandleSoundEvent(data);
        }
    }
}

void FreeStyleCharacterController::HandleAnimationSync(const char* data) {
    // "CrashHit:2" re-arms every hit emitter and sends 2 with OnFireCrashParticle.
    if (StartsWith(data, COMMAND_CRASH_HIT)) {
        for (FastParticleSystem* system : hitParticleSystem) {
            system->autoGenerateParticles = true;
            for (int i = 0; i < system->positionEmitter.GetCount(); ++i) {
                system->positionEmitter.MarkEmitterAsAlive(i);
            }
            system->emitterTime = 0.0f;
        }
        int hit = std::atoi(data + std::strlen(COMMAND_CRASH_HIT));
        Send("OnFireCrashParticle", &hit);
    } else if (std::strcmp(data, COMMAND_CRASH_STAR) == 0) {
        crashStarFx->ResetParticles();
        crashStarFx->isEnabled = true;
        // The star takes the rider's depth bias only while the rider uses its bias matrix.
        crashStarFx->depthBias = character != nullptr && character->useBiasMatrix ? character->depthBias : 0.0f;
    } else if (StartsWith(data, COMMAND_START_BREAK)) {
        // "StartBreak:t" plays the break loop from silence and fades it in over t seconds.
        breakFadeTime = ReadFadeTime(data + std::strlen(COMMAND_START_BREAK));
        breakFadeTimer = 0.0f;
        breakFadeIn = true;
        SetRideVoiceVolume(breakLoop, 0.0f);
        Play(breakLoop);
        breakSoundActive = true;
    } else if (StartsWith(data, COMMAND_STOP_BREAK)) {
        // "StopBreak:t" fades the loop out over t seconds from full volume.
        breakFadeTime = ReadFadeTime(data + std::strlen(COMMAND_STOP_BREAK));
        breakFadeTimer = breakFadeTime;
        breakFadeIn = false;
    } else if (StartsWith(data, COMMAND_PARTICLES)) {
        const char* const name = data + std::strlen(COMMAND_PARTICLES);
        // Particle names other than these two are ignored.
        if (std::strcmp(name, "LongLand") == 0) {
            Send("OnFireLongLandParticle");
        } else if (std::strcmp(name, "ShortLand") == 0) {
            Send("OnFireShortLandParticle");
        }
    }
}

void FreeStyleCharacterController::HandleSoundEvent(const char* data) {
    const bool voiceOver = StartsWith(data, "VoiceOver");
    const bool nonVerbal = StartsWith(data, "NonVerbal");
    // Any other data is played as the name of a sound effect.
    if (!voiceOver && !nonVerbal) {
        SoundEngine::Instance()->PlaySfx(data, 1.0f, 0.0f);
        return;
    }
    // Data no longer than the prefix leaves an empty word, which matches neither case below.
    const char* const word = std::strlen(data) > SOUND_EVENT_PREFIX ? data + SOUND_EVENT_PREFIX : "";
    if (voiceOver) {
        // Only "FinishBad", in any case, has a voice-over.
        if (String(word).CompareNoCase("FinishBad") == 0) {
            VoiceOver::Instance()->Play("FB", 1, 10);
        }
        return;
    }
    // A crash cue plays only when the random draw is even; "CRASH_3" reads 3 as its count.
    if (Random::Int(0, 2) % 2 == 0 && StartsWith(word, "CRASH")) {
        const int count = std::strlen(word) > CRASH_COUNT_OFFSET ? std::atoi(word + CRASH_COUNT_OFFSET) : 0;
        VoiceOver::Instance()->PlayNonVerbal("CRASH", static_cast<VoiceOver::Gender>(Gender()), count);
    }
}

void FreeStyleCharacterController::UpdateBreakFade(float dt) {
    // A negative fade time marks that no fade is running.
    if (!breakSoundActive || breakFadeTime < 0.0f) {
        return;
    }
    if (breakFadeIn) {
        breakFadeTimer = std::min(breakFadeTimer + dt, breakFadeTime);
        // The volume is the elapsed share of the fade: 0.25 s into a 0.5 s fade gives 0.5;
        // ReadFadeTime keeps the divisor positive.
        SetRideVoiceVolume(breakLoop, breakFadeTimer / breakFadeTime);
        if (breakFadeTimer >= breakFadeTime) {
            breakFadeTime = -1.0f;
        }
        return;
    }
    breakFadeTimer = std::max(breakFadeTimer - dt, 0.0f);
    SetRideVoiceVolume(breakLoop, breakFadeTimer / breakFadeTime);
    // Once faded out the loop counts as inactive, so Pause does not restart it.
    if (breakFadeTimer <= 0.0f) {
        breakFadeTime = -1.0f;
        breakSoundActive = false;
    }
}

void FreeStyleCharacterController::UpdateShadow(float dt) {
    Matrix4 root = Matrix4::IDENTITY;
    GetBoneMatrix("bindRig1:bjRoot", root);
    // The blobs lie under the bones where the rider is drawn; the half turn's matrix only
    // gives the direction the rider looks.
    const Vector3 centre = RiderBonePosition("bindRig1:bjRoot");
    const Vector3 look = (root.GetRotation().Inverse() * Matrix3::CreateRotationY(Math::PI)).GetLookVector();
    Vector3 ground;
    Vector3 normal;
    // CalcTerrain gives the ground point and its normal under the given point.
    DisciplineHelper::CalcTerrain(centre, ground, normal, nullptr);
    shadow->SetParameters(centre, ground, look, normal);
    struct Arm {
        const char* bone;
        bool left;
    };
    // Each forearm gets a blob of its own, projected onto the ground under that bone.
    for (const Arm arm : {Arm{"bindRig1:bjLeftForeArm", true}, Arm{"bindRig1:bjRightForeArm", false}}) {
        const Vector3 point = RiderBonePosition(arm.bone);
        DisciplineHelper::CalcTerrain(point, ground, normal, nullptr);
        if (arm.left) {
            shadow->SetLeftBlobParams(true, point, ground, look, normal);
        } else {
            shadow->SetRightBlobParams(true, point, ground, look, normal);
        }
    }
    shadow->Update(dt);
}

// ---- text, messages, drawing ----

void FreeStyleCharacterController::SetStatusText(int textId) {
    if (hudStatus != nullptr) {
        // The text id is looked up through the text manager on every call.
        hudStatus->SetText(String(TextManager::Instance()->GetText(textId, 0)));
    }
}

void FreeStyleCharacterController::ClearStatusText() {
    if (hudStatus != nullptr) {
        hudStatus->SetText(String(""));
    }
}

void FreeStyleCharacterController::Send(const char* message, void* data) {
    // Without a listener the message is dropped; its id is looked up by name each time.
    if (listener != nullptr) {
        listener->OnMessage(MessageServer::Instance()->GetMessageId(message), data);
    }
}

void FreeStyleCharacterController::Render() {
    // The shadow is drawn first so the rider covers it.
    shadow->Render();
    if (character != nullptr) {
        character->Render();
    }
}

void FreeStyleCharacterController::RenderFx() {
    crashStarFx->Render();
}

void FreeStyleCharacterController::FillTransparentObjects(std::vector<RenderAble*>& list) {
    // Appends the hit systems without clearing the list.
    for (FastParticleSystem* system : hitParticleSystem) {
        list.push_back(system);
    }
}
