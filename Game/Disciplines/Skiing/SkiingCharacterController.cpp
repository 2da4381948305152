/*
 * Builds and owns the rider's character, its snow spray, hit and landing bursts, shadow and crash
 * stars, and frees them all in the destructor. ResetController puts the run state back to a
 * standing start and reloads the player's customisation; Reset is the same call at the origin.
 * GetSettings picks the tuning set anew on every call from whether the balance board is active, so
 * a device change takes effect on the next step. Serialize writes the contact offsets, both tuning
 * banks, the effect objects and the boosting values, each group in its own section nested inside
 * the class section.
 */
#include "Game/Disciplines/Skiing/SkiingCharacterController.h"

#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Skiing/Characters/SkiingBaseCharacter.h"
#include "Game/Disciplines/Skiing/Characters/SkiingCharacter.h"
#include "Game/Disciplines/Skiing/Logics/BaseLogic.h"
#include "Game/VisualFx/CharacterShadow.h"
#include "Game/VisualFx/CrashStarFx.h"
#include "Library/CompetitionType.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Math/Matrix4.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Util/String.h"

#include <cstdio>

SkiingCharacterController::SkiingCharacterController(BaseLogic* logic, SkiingSettings* skiingSettings)
    : skiingSettings(skiingSettings) {
    // A null logic is allowed and falls through to the plain skier below.
    character = logic != nullptr ? logic->CreateCharacter() : nullptr;
    // The step and the frame update drive the character on every call: a logic that makes
    // none gets the plain skier, as a race without a logic does.
    if (character == nullptr) {
        character = new SkiingCharacter();
    }
    character->SetPosition(Vector3::ZERO);
    // Render draws the rider over its shadow; drawn by the element containers too, each frame
    // would draw the whole figure twice.
    character->SetStatus(STATUS_NO_RENDER, true);
    particleSystem = new FastParticleSystem();
    particleSystem->parent = this;
    for (FastParticleSystem*& burst : hitParticleSystem) {
        burst = new FastParticleSystem();
        burst->parent = this;
    }
    shadow = new CharacterShadow();
    crashStarFx = new CrashStarFx();
    crashStarFx->isEnabled = false;
}

SkiingCharacterController::~SkiingCharacterController() {
    delete shadow;
    // The controller deletes the character whether the logic or this constructor made it, so it
    // owns the character in both cases.
    delete character;
    delete particleSystem;
    delete crashStarFx;
    for (FastParticleSystem* burst : hitParticleSystem) {
        delete burst;
    }
}

// The origin with heading 0; the race calls ResetController directly to start from a real start
// position.
void SkiingCharacterController::Reset() { ResetController(Vector3::ZERO, 0.0f); }

void SkiingCharacterController::ResetController(const Vector3& startPos, float startRotation) {
    GameElement::Reset();
    character->Reset();
    // The slot is looked up by playerIndex, so playerIndex must be set before a reset for the
    // right rider's customisation to load.
    const unsigned int slot = CharacterManager::Instance()->GetCurrentCharacter(static_cast<unsigned int>(playerIndex));
    character->SetCustomizationOptions(CharacterManager::Instance()->GetCustomizationOptions(slot));
    SetMatrix(Matrix4::IDENTITY);
    steeringEnabled = false;
    accelerationEnabled = false;
    position = startPos;
    lastGroundPosition = startPos;
    SetPosition(startPos);
    velocity = Vector3::ZERO;
    rotationAngle = Math::ShiftAngle(startRotation);
    rotationAngleZ = 0.0f;
    slope = 0.0f;
    // Filling the speed history with zeros makes GetSpeed read 0 straight after a reset instead of
    // averaging in the last run's speed.
    speedSmoother.Fill(0.0f);
    timeStepSum = 0.0f;
    velocitySum = Vector3::ZERO;
    isJumping = false;
    crashTime = 0.0f;
    boost = 0.0f;
    bounceCount = 0;
    bounceForce = Vector3::ZERO;
    // A factor of 1 is no boost, which GetBoostFactor reports as 0.
    currentBoostFactor = 1.0f;
    powerStartTimer = -1.0f;
    if (character->GetModel() != nullptr) {
        character->GetModel()->EnableVda(true);
    }
    // The spray and bursts of the last run would otherwise stay on screen at the old position.
    ClearParticleSystems();
}

// The indices are public and the step reads the set hundreds of times a second: one written
// past the bank (not through SetControlTypes) reads the first set rather than beyond the array.
SkiingCharacterController::Settings& SkiingCharacterController::GetSettings() {
    const bool board = BalanceBoardInput::Instance()->IsActivated();
    const unsigned int index = board ? controlSettingsWbc : controlSettings;
    // An out-of-range index falls back to set 0, e.g. an index of 12 with 10 sets reads set 0.
    const unsigned int inBank = index < static_cast<unsigned int>(CONTROL_SET_COUNT) ? index : 0u;
    return board ? settingsWbc[inBank] : settings[inBank];
}

const SkiingCharacterController::Settings& SkiingCharacterController::GetSettings() const {
    // The non-const overload only reads state, so calling it through the cast changes nothing.
    return const_cast<SkiingCharacterController*>(this)->GetSettings();
}

// The event file gives competition numbers up to 13, but only the ten slope competitions have
// a tuning set: any other number would index past the bank.
static unsigned int CheckedControlType(unsigned int type, const char* device) {
    if (type < static_cast<unsigned int>(SkiingCharacterController::CONTROL_SET_COUNT)) {
        return type;
    }
    Warning("Control type %u (%s) names no slope competition; the first control set is used", type, device);
    return 0;
}

void SkiingCharacterController::SetControlTypes(unsigned int remote, unsigned int board) {
    controlSettings = CheckedControlType(remote, "remote");
    controlSettingsWbc = CheckedControlType(board, "balance board");
}

float SkiingCharacterController::GetSpeed() const { return speedSmoother.GetAverage(); }

float SkiingCharacterController::GetBoostFactor() const {
    // A multiplier of 1 would divide by zero, so no boost is reported instead.
    if (boostMultiplier == 1.0f) {
        return 0.0f;
    }
    // With a multiplier of 3 and a current factor of 2, this gives (2 - 1) / (3 - 1) = 0.5.
    return (currentBoostFactor - 1.0f) / (boostMultiplier - 1.0f);
}

void SkiingCharacterController::ClearParticleSystems() {
    if (particleSystem != nullptr) {
        particleSystem->RemoveAllParticles();
    }
    for (FastParticleSystem* burst : hitParticleSystem) {
        if (burst != nullptr) {
            burst->RemoveAllParticles();
        }
    }
}

void SkiingCharacterController::FillTransparentObjects(std::vector<RenderAble*>& objects) {
    // Every system is handed over whether or not it has live particles; all of them belong to the
    // transparent pass, not to Render.
    objects.push_back(particleSystem);
    for (FastParticleSystem* burst : hitParticleSystem) {
        objects.push_back(burst);
    }
}

void SkiingCharacterController::Render() {
    // The shadow is left out once the character reaches STATE_DONE, while the figure and the stars
    // are still drawn.
    if (character->state != SkiingBaseCharacter::STATE_DONE) {
        shadow->Render();
    }
    character->Render();
    crashStarFx->Render();
}

void SkiingCharacterController::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    serializer->Section("ContactPoints", name);
    for (int i = 0; i < CONTACT_COUNT; ++i) {
        char key[32];
        // The keys count from 1, so offset 0 is stored as ContactOffset1 and offset 1 as
        // ContactOffset2.
        std::snprintf(key, sizeof(key), "ContactOffset%d", i + 1);
        serializer->Update(key, &contactPointOffsets[i]);
    }
    serializer->SectionEnd();
    // The remote bank and the board bank share one layout and differ only by section name.
    SerializeBank(serializer, "Regular", name, settings);
    SerializeBank(serializer, "BalanceBoard", name, settingsWbc);
    SerializeEffects(serializer);
    SerializeBoosting(serializer, name);
    serializer->Update("InvisibleWallBounceFactor", &invisibleWallBounceFactor);
    serializer->Update("BounceDampening", &bounceDampening);
    serializer->Update("CrashBounceCount", &crashBounceCount);
    serializer->Update("CrashBounceInterval", &bounceCountInterval);
    serializer->SectionEnd();
}

// Set i is named after competition i.
void SkiingCharacterController::SerializeBank(Serializer* serializer, const char* section, const char* name,
                                              Settings* bank) {
    serializer->Section(section, name);
    for (int i = 0; i < CONTROL_SET_COUNT; ++i) {
        serializer->Hint("popup", "");
        // Each entry is keyed by the competition's name, so reordering CompetitionType would bind
        // stored sets to other competitions.
        serializer->Update(CompetitionName(static_cast<CompetitionType>(i)), &bank[i]);
    }
    serializer->SectionEnd();
}

void SkiingCharacterController::SerializeEffects(Serializer* serializer) {
    serializer->Update("SkiingCharacter", character);
    serializer->Hint("popup", "");
    serializer->Update("ParticleSystem", particleSystem);
    serializer->Update("BackOffset", &snowOffset);
    for (int i = 0; i < BURST_SYSTEM_COUNT; ++i) {
        char key[32];
        // The landing burst has its own key, while the four crash bursts are stored as
        // HitParticleSystem1 to HitParticleSystem4.
        if (i == LANDING_BURST) {
            std::snprintf(key, sizeof(key), "LandParticleSystem");
        } else {
            std::snprintf(key, sizeof(key), "HitParticleSystem%d", i + 1);
        }
        serializer->Hint("popup", "");
        serializer->Update(key, hitParticleSystem[i]);
    }
    serializer->Hint("popup", "");
    serializer->Update("CrashStarFx", crashStarFx);
    serializer->Update("CharacterShadow", shadow);
}

void SkiingCharacterController::SerializeBoosting(Serializer* serializer, const char* name) {
    serializer->Section("Boosting", name);
    // The file keys differ from the field names, so renaming a field keeps stored values and
    // changing a key string drops them.
    serializer->Update("jumpForce", &manualJumpForce);
    serializer->Update("jumpGravity", &manualJumpGravity);
    serializer->Update("boost Points", &manualJumpBoostPoints);
    serializer->Update("Boost Speed Multiplier", &boostMultiplier);
    serializer->Update("Boost Depletion Rate", &boostDepletionRate);
    serializer->Update("Power Start Duration", &powerStartDuration);
    serializer->Update("Power Start Start", &powerStartStart);
    serializer->Update("Power Start End", &powerStartEnd);
    serializer->Update("Boost Start Tightness", &boostStartTightness);
    serializer->Update("Boost End Tightness", &boostEndTightness);
    serializer->SectionEnd();
}
