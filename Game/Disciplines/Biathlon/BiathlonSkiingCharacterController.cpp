/*
 * Builds, tears down and tunes the skier's course controller, and produces its sound, snow and
 * crash-star effects each frame. The constructor makes the loop voice, four particle systems and
 * the crash stars, and the destructor frees them. Clear puts the pace back to its start values and
 * leaves state at STATE_COUNT, so the next SwitchState always runs EnterState. SetActiveController
 * resumes in stateAfterActivation, which the range sets when it hands over. The getters turn
 * terrain, state and pace into blur, speed lines and the pulse display.
 */
#include "Game/Disciplines/Biathlon/BiathlonSkiingCharacterController.h"

#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Hud/HudBalanceIndicator.h"
#include "Game/Hud/HudRythmIndicator.h"
#include "Game/VisualFx/CrashStarFx.h"
#include "Library/Main/Cast.h"
#include "Library/Math/Matrix4.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/Voice.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

namespace {

constexpr float HALF_PI = 1.57079632679f;
constexpr const char* HEAD_BONE = "bindRig1:bjHead";

}  // namespace

BiathlonSkiingCharacterController::BiathlonSkiingCharacterController(BiathlonCharacter* character_,
                                                                     BiathlonLogic* logic_, BiathlonCourse* course_,
                                                                     HudRythmIndicator* rythm,
                                                                     HudBalanceIndicator* balanceShown)
    : BiathlonCharacterController(character_, logic_),
      course(course_),
      rythmIndicator(rythm),
      balanceIndicator(balanceShown) {
    // Stays null when the engine gives no voice; every later use checks for that.
    biathlonLoop = SoundEngine::Instance()->CreateSfx(LOOP_SOUND);
    for (FastParticleSystem*& system : hitParticleSystem) {
        system = new FastParticleSystem();
        // The systems name this controller as parent, so their emitters follow the skier.
        system->parent = this;
    }
    crashStarFx = new CrashStarFx();
    crashStarFx->isEnabled = false;
    crashCounter = 0;
    Clear();
    // Clear has already set STATE_COUNT; a fresh controller runs no state until Reset or
    // activation switches it.
    state = STATE_COUNT;
}

BiathlonSkiingCharacterController::~BiathlonSkiingCharacterController() {
    if (biathlonLoop != nullptr) {
        biathlonLoop->Stop();
        SoundEngine::Instance()->ReleaseSfx(biathlonLoop);
    }
    for (FastParticleSystem* system : hitParticleSystem) {
        delete system;
    }
    delete crashStarFx;
}

void BiathlonSkiingCharacterController::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("BiathlonSkiingCharacterController", name);
    serializer->Section("ContactPoints", name);
    // Large enough for "HitParticleSystem4", the longest key built below.
    char key[32];
    for (int i = 0; i < CONTACT_COUNT; ++i) {
        // Keys count from 1, so index 0 is stored as ContactOffset1.
        std::snprintf(key, sizeof(key), "ContactOffset%d", i + 1);
        serializer->Update(key, &contactPointOffsets[i]);
    }
    serializer->SectionEnd();
    serializer->Section("Sound", name);
    serializer->Update("ContactOffset", &soundContactOffset);
    serializer->Update("StepTime", &soundStepTime);
    serializer->Update("UphillTime", &soundUphillTime);
    serializer->Update("StepRandom", &soundStepRandom);
    serializer->Update("MinUphillVolume", &soundMinUphillVolume);
    serializer->Update("SoundLoopPitchVolume", &soundLoopPitchStrength);
    serializer->Update("SoundLoopVolumeStrength", &soundLoopVolumeStrength);
    serializer->SectionEnd();
    serializer->Section("Fx", name);
    for (int i = 0; i < HIT_SYSTEM_COUNT; ++i) {
        std::snprintf(key, sizeof(key), "HitParticleSystem%d", i + 1);
        // The hint is given again before each system, since each Update takes its own hint.
        serializer->Hint("popup", "");
        serializer->Update(key, hitParticleSystem[i]);
    }
    serializer->Hint("popup", "");
    serializer->Update("CrashStarFx", crashStarFx);
    serializer->SectionEnd();
    serializer->SectionEnd();
}

void BiathlonSkiingCharacterController::AddSettingsToCast(Cast* cast) {
    if (cast != nullptr) {
        // A null cast adds nothing, and the settings keep their built-in defaults.
        cast->AddMember(&settings, SETTINGS_MEMBER, false, false);
    }
}

void BiathlonSkiingCharacterController::Reset() {
    if (character != nullptr) {
        CharacterManager* const characters = CharacterManager::Instance();
        // The player's current character slot picks the look the skier is dressed in.
        const unsigned int slot = characters->GetCurrentCharacter(static_cast<unsigned int>(playerIndex));
        character->SetCustomizationOptions(characters->GetCustomizationOptions(slot));
    }
    Clear();
    // Clear left state at STATE_COUNT, so this always enters riding and runs OnChangeTerrain for
    // the current terrain.
    SwitchState(STATE_RIDING);
    if (rythmIndicator != nullptr) {
        rythmIndicator->FinishAnimations();
    }
    if (balanceIndicator != nullptr) {
        balanceIndicator->SetAlpha(0.0f, false);
    }
}

void BiathlonSkiingCharacterController::Clear() {
    lastTrigger = nullptr;
    progress = 0.0f;
    speed = 0.0f;
    slope = 0.0f;
    kickForce = 0.0f;
    balance = 0.0f;
    terrain = BiathlonTrigger::TYPE_EVEN;
    steer = 0.0f;
    exhaustionDir = 0.0f;
    lean = 0.0f;
    lastLean = 0.0f;
    leanSide = 0.0f;
    sprintSpeed = 0.0f;
    stepTimer = 0.0f;
    // Half the downhill push, until acceleration input sets this.
    accelerationFactor = 0.5f;
    // A placeholder until SetActiveController copies the character's own exhaustion.
    exhaustion = 0.5f;
    leanSpeed = 1.5f;
    finishSpeedLimit = 1.0f;
    // FLT_MAX stays FLT_MAX when frame time is added, so the idle hint counts as due until the
    // first kick.
    lastKick[LEFT] = FLT_MAX;
    lastKick[RIGHT] = FLT_MAX;
    shootingIdx = 0;
    stateAfterActivation = STATE_RIDING;
    state = STATE_COUNT;
    SetLoopVolume(0.0f);
    if (biathlonLoop != nullptr) {
        // The loop starts playing at volume zero; UpdateSound raises it with the pace.
        biathlonLoop->Play();
    }
}

void BiathlonSkiingCharacterController::Render() { crashStarFx->Render(); }

void BiathlonSkiingCharacterController::SetActiveController(bool on) {
    // Deactivation only records the flag, so the state and pace stay as they were for the next
    // activation.
    active = on;
    if (!on) {
        return;
    }
    if (character != nullptr) {
        exhaustion = character->exhaustion;
    }
    // Resumes in riding, or in STATE_FINISH_SHOOTING after a range has set it.
    SwitchState(stateAfterActivation);
    // A zero-time step places the skier on the terrain without moving him, though any pending kick
    // impulse is still added.
    UpdatePhysics(0.0f);
}

void BiathlonSkiingCharacterController::OnSwitchState() { SetLoopVolume(0.0f); }

void BiathlonSkiingCharacterController::EnableSound(bool on) {
    if (biathlonLoop == nullptr) {
        return;
    }
    if (on) {
        biathlonLoop->Play();
    } else {
        biathlonLoop->Stop();
    }
}

void BiathlonSkiingCharacterController::SetLoopVolume(float volume) const {
    if (biathlonLoop != nullptr) {
        biathlonLoop->SetVolume(volume);
    }
}

void BiathlonSkiingCharacterController::SetExhaustion(float value) { exhaustion = std::clamp(value, 0.0f, 1.0f); }

void BiathlonSkiingCharacterController::FillTransparentObjects(std::vector<RenderAble*>& objects) const {
    for (FastParticleSystem* system : hitParticleSystem) {
        objects.push_back(system);
    }
}

float BiathlonSkiingCharacterController::GetBlurFactor() const {
    if (terrain == BiathlonTrigger::TYPE_DOWNHILL) {
        // Neither value is clamped, so a downhill pace of 1.2 gives 0.6.
        return 0.5f * speed;
    }
    return state == STATE_SPRINTING ? 0.5f * sprintSpeed : 0.0f;
}

float BiathlonSkiingCharacterController::GetSpeedLineStrength() const {
    if (terrain == BiathlonTrigger::TYPE_DOWNHILL) {
        return std::clamp(0.5f * speed, 0.0f, 1.0f);
    }
    // A sprint's lines need both pace and sprint input: 0.8 × 0.5 gives 0.4.
    return state == STATE_SPRINTING ? std::clamp(speed * sprintSpeed, 0.0f, 1.0f) : 0.0f;
}

bool BiathlonSkiingCharacterController::ShowPulse() const {
    return state == STATE_RIDING && terrain != BiathlonTrigger::TYPE_DOWNHILL;
}

// The loop fades in over the first steps and follows the pace; downhill it is the pace alone.
void BiathlonSkiingCharacterController::UpdateSound(float deltaTime) {
    // The timer runs even without a voice, and only Clear puts it back to zero, so the fade
    // happens once after each Clear.
    stepTimer += deltaTime;
    if (biathlonLoop == nullptr) {
        return;
    }
    const float s = std::clamp(speed, 0.0f, 1.0f);
    const float fade = soundStepTime > 0.0f ? std::clamp(stepTimer / soundStepTime, 0.0f, 1.0f) : 1.0f;
    // A sine ease from 0 to 1 over soundStepTime.
    const float w = std::sin(fade * HALF_PI);
    if (terrain == BiathlonTrigger::TYPE_DOWNHILL) {
        biathlonLoop->SetVolume(s);
        return;
    }
    // With strength 0.5 the volume starts at half the pace and reaches the full pace once faded:
    // pace 0.8 with w 0.707 gives 0.4 + 0.283 ≈ 0.68.
    biathlonLoop->SetVolume(
        std::clamp(s * (1.0f - soundLoopVolumeStrength) + soundLoopVolumeStrength * s * w, 0.0f, 1.0f));
    // The pitch rises from 1 - strength (0.75 by default) to 1 as the fade completes; the downhill
    // branch leaves the last pitch in place.
    biathlonLoop->SetPitch(soundLoopPitchStrength * w + (1.0f - soundLoopPitchStrength));
}

// A crash throws snow from every hit system once, as it begins, for as long as it lasts.
void BiathlonSkiingCharacterController::UpdateParticles(float deltaTime) {
    // Without a character, STATE_COUNT is used, which never counts as a crash.
    const BiathlonCharacter::State skierState = character != nullptr ? character->state : BiathlonCharacter::STATE_COUNT;
    const bool crashing = skierState == BiathlonCharacter::STATE_DOWNHILL_CRASH;
    // A crash that is already running does not restart the emitters; only the first update after
    // the state change does.
    if (crashing && lastCharacterState != skierState) {
        for (FastParticleSystem* system : hitParticleSystem) {
            for (int i = 0; i < system->positionEmitter.GetCount(); ++i) {
                system->positionEmitter.MarkEmitterAsAlive(i);
            }
            system->emitterTime = 0.0f;
        }
    }
    lastCharacterState = skierState;
    for (FastParticleSystem* system : hitParticleSystem) {
        // Every system is still updated when not crashing, so particles already thrown live out
        // their time.
        system->autoGenerateParticles = crashing;
        system->Update(deltaTime);
    }
    UpdateCrashStars(deltaTime);
}

void BiathlonSkiingCharacterController::UpdateCrashStars(float deltaTime) {
    if (character == nullptr) {
        return;
    }
    crashStarFx->FollowCrash(character->state == BiathlonCharacter::STATE_DOWNHILL_CRASH,
                             character->useBiasMatrix ? character->depthBias : 0.0f);
    // Built once and reused by every controller, so the bone name is not rebuilt each frame.
    static const String headBone(HEAD_BONE);
    const int bone = character->CalcBoneIndex(headBone);
    // If the rig lacks the head bone, the stars keep their last pivot.
    if (bone >= 0) {
        Matrix4 head = Matrix4::IDENTITY;
        character->GetBoneMatrix(bone, head, true);
        crashStarFx->pivotPoint = head.GetTranslation();
    }
    crashStarFx->Update(deltaTime);
}
