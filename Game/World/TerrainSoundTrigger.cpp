/*
 * Plays a positional sound while the active camera is within a trigger radius of the element. Each
 * Update decides from the camera distance whether the trigger is active and creates the effect on
 * first need. It then either starts the sound (once, or after random pauses) or, while it plays,
 * sets the volume from the distance and the pan from the side it lies on in view space. Leaving
 * the radius resets the play-once state, and the global switch, when off, mutes the trigger and
 * resets it each frame.
 */
#include "Game/World/TerrainSoundTrigger.h"

#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Math/Math.h"
#include "Library/Math/Random.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/Voice.h"

#include <cfloat>
#include <cmath>

namespace {

// Radii closer than this are one circle: beyond it there is no fade, only silence.
constexpr float MIN_FADE_RANGE = 0.01f;

} // namespace

bool TerrainSoundTrigger::soundTriggersEnabled = false;
// Optional hook; while it is null, no trigger is ever in the pre-game phase.
bool (*TerrainSoundTrigger::isPreGamePhase)() = nullptr;

void TerrainSoundTrigger::Register() {
    FactoryRegister<GameElement, TerrainSoundTrigger>::RegisterOnce(CLASS_NAME);
}

// Starts far away, so the first Update never sees the camera leaving the radius.
TerrainSoundTrigger::TerrainSoundTrigger() : prevDistance(FLT_MAX) {}

TerrainSoundTrigger::~TerrainSoundTrigger() {
    if (sound != nullptr) {
        SoundEngine::Instance()->ReleaseSfx(sound);
    }
}

void TerrainSoundTrigger::Serialize(Serializer* serializer, const char* name) {
    Vector3 position = GetPosition();
    serializer->Section(CLASS_NAME, name);
    GameElement::Serialize(serializer, name);
    serializer->Update("Sound", soundName);
    serializer->Update("Volume", &masterVolume);
    serializer->Update("Play Once", &playOnce);
    serializer->Update("Min Pause Length", &pauseMinLength);
    serializer->Update("Max Pause Length", &pauseMaxLength);
    serializer->Update("TriggerRadius", &radiusTrigger);
    serializer->Update("Radiusfull", &radiusFull);
    serializer->Update("Trigger Position", &position);
    serializer->Update("Pan strength", &panStrength);
    serializer->SectionEnd();
    SetPosition(position);
}

void TerrainSoundTrigger::Restart() {
    playedOnce = false;
    isActive = false;
}

float TerrainSoundTrigger::GetDistanceToCamera() const {
    const Camera* const camera = CameraManager::Instance()->GetActiveCamera(0);
    if (camera == nullptr) {
        // No camera counts as infinitely far, outside any radius.
        return FLT_MAX;
    }
    return (camera->position - GetPosition()).Length();
}

bool TerrainSoundTrigger::InPreGame() {
    return isPreGamePhase != nullptr && isPreGamePhase();
}

void TerrainSoundTrigger::Update(float deltaTime) {
    float volumeFactor = masterVolume;
    if (!soundTriggersEnabled) {
        Restart();
        volumeFactor = 0.0f;
    }
    if (GetDistanceToCamera() < radiusTrigger) {
        isActive = true;
    } else {
        // Only a crossing from inside to outside resets, so a play-once sound can play again on
        // the next entry.
        if (prevDistance < radiusTrigger) {
            Restart();
        }
        isActive = false;
    }
    if (isActive && soundName.GetLength() != 0) {
        if (sound == nullptr) {
            sound = SoundEngine::Instance()->CreateSfx(soundName.c_str());
            // A failed creation leaves the pointer null, and the next active frame tries again.
            if (sound == nullptr) {
                return;
            }
        }
        if (sound->IsPlaying()) {
            Steer(volumeFactor);
        } else {
            StartWhenDue(deltaTime);
        }
    } else if (!isActive && sound != nullptr) {
        sound->Stop();
        SoundEngine::Instance()->ReleaseSfx(sound);
    }
    prevDistance = GetDistanceToCamera();
}

void TerrainSoundTrigger::StartWhenDue(float deltaTime) {
    // The countdown runs on every active frame while the sound is silent, even in the pre-game
    // phase, where nothing starts.
    nextPlay -= deltaTime;
    if (InPreGame()) {
        return;
    }
    if (playOnce) {
        if (!playedOnce) {
            sound->Play();
            // Starts silent; the next Update finds it playing and sets the real volume.
            sound->SetVolume(0.0f);
            playedOnce = true;
        }
    } else if (nextPlay < 0.0f) {
        sound->Play();
        sound->SetVolume(0.0f);
        const float r = static_cast<float>(Random::Int()) / 32767.0f;
        // The next pause lies between the two lengths, placed by r.
        nextPlay = pauseMinLength + (pauseMaxLength - pauseMinLength) * r;
    }
}

void TerrainSoundTrigger::Steer(float volumeFactor) {
    sound->SetVolume(DistanceVolume(GetDistanceToCamera()) * volumeFactor);
    sound->SetPan(Pan());
}

float TerrainSoundTrigger::DistanceVolume(float distance) const {
    if (distance <= radiusFull) {
        return 1.0f;
    }
    const float range = radiusTrigger - radiusFull;
    // Full radius 10, trigger radius 30 and distance 20 give 1 - 10/20 = 0.5; radii closer than
    // the minimum give silence beyond the full radius.
    const float volume = std::fabs(range) < MIN_FADE_RANGE ? 0.0f : 1.0f - (distance - radiusFull) / range;
    return Math::Clamp(volume, 0.0f, 1.0f);
}

float TerrainSoundTrigger::Pan() const {
    // The position in view space; after normalising, the sign of x tells left from right.
    Vector3 inView = GraphicsManager::Instance()->GetMatrix(MATRIXSTACK_VIEW) * GetPosition();
    // An element at the eye has no side.
    if (inView.SquaredLength() == 0.0f) {
        return 0.0f;
    }
    inView.Normalize();
    const float x = inView.x;
    // x = -0.5 with strength 2 gives 0.25, negated to -0.25; a larger strength pulls off-centre
    // sounds toward the middle.
    float pan = std::pow(std::fabs(x), panStrength);
    if (x < 0.0f) {
        pan = -pan;
    }
    return Math::Clamp(pan, -1.0f, 1.0f);
}

void TerrainSoundTrigger::Render() {}
